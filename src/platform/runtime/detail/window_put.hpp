#pragma once

#include "platform/base/geometry.hpp"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qm {

/// Hands the changed rectangles of a window's back buffer to its X server itself, for a driver whose swap can only send
/// the whole picture: a software driver's swap copies every pixel of the window to the server, also when a few walkers
/// moved. The back buffer stays as it was drawn, which a driver that keeps it between swaps needs.
///
/// An X error that the server answers one of its requests with turns it off for good, with a notice, where Xlib's own
/// handler would end the process; errors of other requests go on to the handler that was there before.
class WindowPut {
public:
    /// Null unless the window is an X window of a 24-bit true-colour visual, and the calls that this needs are there;
    /// always null in a build without X.
    static std::unique_ptr<WindowPut> forWindow(SDL_Window* window);
    ~WindowPut();
    WindowPut(const WindowPut&) = delete;

    /// Reads each rectangle (from the top left, in the buffer's pixels) from the current context's back buffer, of the
    /// given size, and puts on the window what of it lies inside. False when it could not put them all, and a swap
    /// must show the picture.
    bool put(std::span<const Rect> areas, int width, int height);

private:
    struct Server;
    explicit WindowPut(std::unique_ptr<Server> server);

    std::unique_ptr<Server> _server;
    std::vector<std::uint8_t> _read, _sent; ///< kept from one present to the next, with their room
};

} // namespace qm
