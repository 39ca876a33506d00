#include "platform/runtime/detail/window_put.hpp"

#include "platform/base/fault.hpp"

#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

// A build for a system without X has no window to put on: `forWindow` finds none.
#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#define QM_PUTS_ON_X 1
#include <GLES2/gl2.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace qm {

#ifdef QM_PUTS_ON_X

namespace {

/// The X errors of a window's puts.
struct Watch {
    /// The serial numbers of the first and the last request that one present's puts made, 0 for none.
    struct Requests {
        unsigned long first = 0, last = 0;
    };

    ::Display* display = nullptr;
    /// Those of the last two presents: the server's answer to a request comes back some time after it went.
    std::array<Requests, 2> recent{};
    int error = 0; ///< the code of the first X error that one of them met
    bool told = false;
};

/// The one window that puts, while it lasts: its requests are those whose errors are ours to take.
Watch* watched = nullptr;
/// What handled X errors before ours: SDL's, which ends in Xlib's own, which ends the process.
XErrorHandler former = nullptr;

int onXError(::Display* display, XErrorEvent* event) {
    if (watched && display == watched->display) {
        for (const auto& requests : watched->recent) {
            if (requests.first != 0 && event->serial >= requests.first && event->serial <= requests.last) {
                if (watched->error == 0) watched->error = event->error_code;
                return 0;
            }
        }
    }
    return former ? former(display, event) : 0;
}

} // namespace

struct WindowPut::Server {
    ::Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    GC context = nullptr;
    void(GL_APIENTRY* readPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;
    Watch watch;

    ~Server();
};

WindowPut::Server::~Server() {
    if (context) XFreeGC(display, context);
    if (watched != &watch) return;
    // Errors that are still on their way find no window, and go where the others go.
    watched = nullptr;
    const XErrorHandler current = XSetErrorHandler(former);
    if (current != &onXError) XSetErrorHandler(current); // another came after ours, and calls on it
}

std::unique_ptr<WindowPut> WindowPut::forWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (watched || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto server = std::make_unique<Server>();
    server->display = server->watch.display = info.info.x11.display;
    server->window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!server->display || !XGetWindowAttributes(server->display, server->window, &attributes)) return nullptr;
    // The pixels go as 32-bit values of 0xXXRRGGBB, which the server keeps as they are.
    const Visual* visual = attributes.visual;
    if (attributes.depth != 24 || !visual || visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 ||
        visual->blue_mask != 0xff) {
        return nullptr;
    }
    int formats = 0;
    XPixmapFormatValues* listed = XListPixmapFormats(server->display, &formats);
    const bool fourBytes = listed && std::any_of(listed, listed + formats, [](const XPixmapFormatValues& format) {
                               return format.depth == 24 && format.bits_per_pixel == 32;
                           });
    if (listed) XFree(listed);
    server->readPixels = reinterpret_cast<decltype(server->readPixels)>(SDL_GL_GetProcAddress("glReadPixels"));
    if (!fourBytes || !server->readPixels) return nullptr;
    server->visual = attributes.visual;
    server->context = XCreateGC(server->display, server->window, 0, nullptr);
    if (!server->context) return nullptr;
    watched = &server->watch;
    const XErrorHandler previous = XSetErrorHandler(&onXError);
    if (previous != &onXError) former = previous;
    return std::unique_ptr<WindowPut>(new WindowPut(std::move(server)));
}

bool WindowPut::put(std::span<const Rect> areas, int width, int height) {
    Server& server = *_server;
    Watch& watch = server.watch;
    if (watch.error != 0) {
        if (!std::exchange(watch.told, true)) {
            reportNotice("the X server refused a part of the window (error " + std::to_string(watch.error) +
                         "): the whole picture goes with each present from now on");
        }
        return false;
    }
    const unsigned long first = NextRequest(server.display);
    for (const Rect& area : areas) {
        // Of the buffer only, which a rectangle that strays beyond it would read past.
        const int left = std::clamp(int(std::floor(area.x)), 0, width);
        const int top = std::clamp(int(std::floor(area.y)), 0, height);
        const int columns = std::clamp(int(std::ceil(area.right())), left, width) - left;
        const int rows = std::clamp(int(std::ceil(area.bottom())), top, height) - top;
        if (columns == 0 || rows == 0) continue;
        const auto rowBytes = std::size_t(columns) * 4;
        const auto bytes = rowBytes * std::size_t(rows);
        if (_read.size() < bytes) {
            _read.resize(bytes);
            _sent.resize(bytes);
        }
        // The buffer's rows go from the bottom up, and its pixels are red, green, blue and alpha.
        server.readPixels(left, height - top - rows, columns, rows, GL_RGBA, GL_UNSIGNED_BYTE, _read.data());
        for (int row = 0; row < rows; ++row) {
            const std::uint8_t* from = _read.data() + std::size_t(rows - 1 - row) * rowBytes;
            std::uint8_t* to = _sent.data() + std::size_t(row) * rowBytes;
            for (std::size_t pixel = 0; pixel < rowBytes; pixel += 4) {
                to[pixel] = from[pixel + 2];
                to[pixel + 1] = from[pixel + 1];
                to[pixel + 2] = from[pixel];
                to[pixel + 3] = 0xff;
            }
        }
        // Described in place, with no allocation: least significant byte first, as they lie in memory, which Xlib
        // turns round for a server of the other order.
        XImage image{};
        image.width = columns;
        image.height = rows;
        image.format = ZPixmap;
        image.data = reinterpret_cast<char*>(_sent.data());
        image.byte_order = LSBFirst;
        image.bitmap_unit = 32;
        image.bitmap_bit_order = LSBFirst;
        image.bitmap_pad = 32;
        image.depth = 24;
        image.bytes_per_line = int(rowBytes);
        image.bits_per_pixel = 32;
        image.red_mask = server.visual->red_mask;
        image.green_mask = server.visual->green_mask;
        image.blue_mask = server.visual->blue_mask;
        if (!XInitImage(&image)) return false;
        XPutImage(server.display, server.window, server.context, &image, 0, 0, left, top, unsigned(columns),
                  unsigned(rows));
    }
    watch.recent = {Watch::Requests{first, NextRequest(server.display) - 1}, watch.recent[0]};
    XFlush(server.display);
    return true;
}

#else

struct WindowPut::Server {};

std::unique_ptr<WindowPut> WindowPut::forWindow(SDL_Window*) {
    return nullptr;
}

bool WindowPut::put(std::span<const Rect>, int, int) {
    return false;
}

#endif

WindowPut::WindowPut(std::unique_ptr<Server> server) : _server(std::move(server)) {}

WindowPut::~WindowPut() = default;

} // namespace qm
