/*
 * Passes calls for drawing, the cursor, text entry and events on to a native window, or does
 * without one when the kind is NONE. Full screen, activity, cursor and text entry are remembered
 * here either way, so logic reads the same state without graphics.
 */
#include "platform/runtime/window.hpp"

#include "platform/runtime/detail/native_window.hpp"

#include <algorithm>
#include <cmath>

namespace qm {

Window::Window(const WindowOptions& options, Input& input) : _screenSize(options.size) {
    if (options.kind != WindowKind::NONE) {
        // Made in the body, when every other member is already initialised, because the native
        // window is handed `*this`.
        _native = std::make_unique<NativeWindow>(options, *this, input);
        _screenSize = _native->launchSize();
    } else if (_screenSize == PixelSize{}) {
        // `viewport()` divides by both sides of the screen size, so a request of 0 x 0 cannot
        // stay.
        _screenSize = NativeWindow::DEFAULT_SIZE;
    }
}

// Defined here, where `NativeWindow` is complete; the header only declares it, and `unique_ptr`
// needs the whole type to delete it.
Window::~Window() = default;

PixelSize Window::drawableSize() const {
    return _native ? _native->drawableSize() : _screenSize;
}

Rect Window::viewport() const {
    const PixelSize drawable = drawableSize();
    // The smaller ratio lets the whole screen fit. A 768 x 1024 screen in a drawable of 1000 x
    // 1024 gets min(1.30, 1) = 1 and stands at x = (1000 - 768) / 2 = 116, y = 0.
    const double scale = std::min(static_cast<double>(drawable.width) / _screenSize.width,
                                  static_cast<double>(drawable.height) / _screenSize.height);
    // At least one pixel a side, so that a drawable of size 0 gives no empty rectangle.
    const double width = std::max(1.0, std::round(_screenSize.width * scale));
    const double height = std::max(1.0, std::round(_screenSize.height * scale));
    return {std::floor((drawable.width - width) / 2), std::floor((drawable.height - height) / 2), width, height};
}

void Window::present(std::span<const Rect> changed) {
    if (_native) _native->present(changed);
}

int Window::bufferAge() const {
    return _native ? _native->bufferAge() : 0;
}

void Window::setRepairArea(std::span<const Rect> areas) {
    if (_native) _native->setRepairArea(areas);
}

void Window::loseContext() {
    // The new context comes before the signal, as listeners upload to it at once.
    if (_native) _native->createContext();
    contextLost.emit();
}

void Window::setActive(bool value) {
    // The value is stored before the signal goes out, so a listener that asks `isActive()` gets
    // the new state.
    if (std::exchange(_active, value) != value) (value ? activated : deactivated).emit();
}

void Window::setFullScreen(bool value) {
    // If the native window answers false, the flag stays as it was and no signal is raised.
    if (_fullScreen == value || (_native && !_native->setFullScreen(value))) return;
    _fullScreen = value;
    fullScreenChanged.emit();
}

void Window::setCursor(Cursor cursor) {
    if (std::exchange(_cursor, cursor) != cursor && _native) _native->setCursor(cursor);
}

void Window::setTextEntry(bool value) {
    if (std::exchange(_takesText, value) != value && _native) _native->setTextEntry(value);
}

void Window::setClipboardText(const std::string& text) {
    if (_native) _native->setClipboardText(text);
}

void Window::setKeepAwake(bool value) {
    if (_native) _native->setKeepAwake(value);
}

void Window::pumpEvents() {
    if (_native) _native->pumpEvents();
}

} // namespace qm
