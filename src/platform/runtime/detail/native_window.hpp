#pragma once

#include "platform/runtime/input.hpp"
#include "platform/runtime/window.hpp"

#include <SDL.h>

#include <map>
#include <memory>

namespace qm {

/// The SDL side of `Window`.
class NativeWindow {
public:
    static constexpr PixelSize DEFAULT_SIZE{768, 1024};

    NativeWindow(const WindowOptions& options, Window& owner, Input& input);
    ~NativeWindow();

    PixelSize launchSize() const { return _launchSize; }
    PixelSize drawableSize() const;

    void createContext();
    void present(std::span<const Rect> changed);
    int bufferAge() const;
    void setRepairArea(std::span<const Rect> areas);
    bool setFullScreen(bool value);
    void setCursor(Cursor cursor);
    void setTextEntry(bool value);
    void setClipboardText(const std::string& text);
    void setKeepAwake(bool value);
    void pumpEvents();

private:
    struct VideoSystem {
        explicit VideoSystem(WindowKind kind);
        ~VideoSystem();
    };

    /// What the system's surface tells of its buffers, and the calls that it offers for them.
    struct Surface;

    void onWindowEvent(const SDL_WindowEvent& event);
    void onMouseButton(const SDL_MouseButtonEvent& event);
    void onFinger(const SDL_TouchFingerEvent& event);
    void onKey(const SDL_KeyboardEvent& event);

    /// From the window's own units, or from fractions of its sides, to the screen's pixels.
    Point toScreen(int x, int y) const;
    Point fractionToScreen(double x, double y) const;

    Window& _owner;
    Input& _input;
    VideoSystem _video;
    bool _offscreen;
    PixelSize _launchSize;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> _window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> _context{nullptr, SDL_GL_DeleteContext};
    std::unique_ptr<SDL_Cursor, decltype(&SDL_FreeCursor)> _cursor{nullptr, SDL_FreeCursor};
    std::unique_ptr<Surface> _surface;
    std::map<SDL_FingerID, int> _touchIds;
    Point _mouse;
};

} // namespace qm
