#include "platform/runtime/detail/window_put.hpp"

#include <SDL_syswm.h>

#include <GLES2/gl2.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>

namespace qm {

struct WindowPut::Server {
    ::Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    GC context = nullptr;
    void(GL_APIENTRY* readPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;

    ~Server() {
        if (context) XFreeGC(display, context);
    }
};

std::unique_ptr<WindowPut> WindowPut::forWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto server = std::make_unique<Server>();
    server->display = info.info.x11.display;
    server->window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!server->display || !XGetWindowAttributes(server->display, server->window, &attributes)) return nullptr;
    // The pixels go as the server keeps them: blue, green, red and a spare byte, in 32 bits each.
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
    return std::unique_ptr<WindowPut>(new WindowPut(std::move(server)));
}

WindowPut::WindowPut(std::unique_ptr<Server> server) : _server(std::move(server)) {}

WindowPut::~WindowPut() = default;

bool WindowPut::put(std::span<const Rect> areas, int height) {
    for (const Rect& area : areas) {
        const int left = std::max(0, int(std::floor(area.x)));
        const int top = std::max(0, int(std::floor(area.y)));
        const int width = int(std::ceil(area.right())) - left;
        const int rows = std::min(height, int(std::ceil(area.bottom()))) - top;
        if (width <= 0 || rows <= 0) continue;
        const auto bytes = std::size_t(width) * std::size_t(rows) * 4;
        _read.resize(bytes);
        _sent.resize(bytes);
        // The buffer's rows go from the bottom up, and its pixels are red, green, blue and alpha.
        _server->readPixels(left, height - top - rows, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, _read.data());
        const auto rowBytes = std::size_t(width) * 4;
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
        XImage* image =
            XCreateImage(_server->display, _server->visual, 24, ZPixmap, 0, reinterpret_cast<char*>(_sent.data()),
                         unsigned(width), unsigned(rows), 32, int(rowBytes));
        if (!image) return false;
        const bool fits = image->bits_per_pixel == 32;
        if (fits) {
            XPutImage(_server->display, _server->window, _server->context, image, 0, 0, left, top, unsigned(width),
                      unsigned(rows));
        }
        image->data = nullptr; // ours, not the image's to free
        XDestroyImage(image);
        if (!fits) return false;
    }
    XFlush(_server->display);
    return true;
}

} // namespace qm
