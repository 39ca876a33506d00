#pragma once

#include "platform/base/geometry.hpp"
#include "platform/base/signal.hpp"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace qm {

class Input;
class NativeWindow;

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

enum class WindowKind {
    /// No graphics at all, for tests of logic. Input can still be fed.
    NONE,
    /// A real OpenGL ES 2 context that needs no display.
    OFFSCREEN,
    DESKTOP,
};

struct WindowOptions {
    WindowKind kind = WindowKind::DESKTOP;
    std::string title{};
    /// Left empty it is 3:4 and fits the desktop, or 768 x 1024 where there is none.
    PixelSize size{};
};

enum class Cursor { ARROW, HAND, MOVE, ROTATE, RESIZE, TEXT };

/// The device's screen, shown in a window whose OpenGL ES 2 context is current from launch to exit.
class Window {
public:
    /// Throws when the system gives no window or no context.
    Window(const WindowOptions& options, Input& input);
    ~Window();

    /// Restored, and minimised.
    Signal<> activated;
    Signal<> deactivated;
    /// The picture was uncovered or resized and must be drawn again though nothing in it changed.
    Signal<> exposed;
    Signal<> fullScreenChanged;
    /// The system took the context away. A new and empty one is current: upload everything again.
    Signal<> contextLost;
    Signal<> closeRequested;

    bool hasGraphics() const { return _native != nullptr; }

    /// The device's full-screen size, fixed at launch.
    PixelSize screenSize() const { return _screenSize; }

    /// The pixels of the window as it is now, and the centred part of them that shows the screen, between bars.
    PixelSize drawableSize() const;
    Rect viewport() const;

    /// Shows what has been drawn. Given areas of the drawable's pixels, it tells the system that only they changed.
    void present(std::span<const Rect> changed = {});

    /// How many presents ago the picture now in the drawing buffer was drawn: 1 when it holds the last one, 0 when its
    /// content is unknown and everything must be drawn. Some systems keep it, some say how old it is, others neither.
    int bufferAge() const;
    /// Where the next picture will draw, in the drawable's pixels, when it will not draw everywhere. Some systems
    /// keep only those areas of the buffer valid for drawing, and must be told before the first draw.
    void setRepairArea(std::span<const Rect> areas);

    /// Puts a new context in the place of the present one and raises `contextLost`.
    void loseContext();

    bool isActive() const { return _active; }
    void setActive(bool value);

    bool isFullScreen() const { return _fullScreen; }
    void setFullScreen(bool value);

    Cursor cursor() const { return _cursor; }
    void setCursor(Cursor cursor);

    /// While on, typing and pasting raise `Input::text`, and a phone shows its keyboard.
    bool takesText() const { return _takesText; }
    void setTextEntry(bool value);

    void setClipboardText(const std::string& text);
    void setKeepAwake(bool value);

    /// Hands the system's waiting events to the signals above and to the input.
    void pumpEvents();

private:
    PixelSize _screenSize;
    std::unique_ptr<NativeWindow> _native;
    bool _active = true;
    bool _fullScreen = false;
    bool _takesText = false;
    Cursor _cursor = Cursor::ARROW;
};

/// The installed runtime's window.
Window& window();

/// Chooses how many threads a software graphics driver draws with, unless the player has (LP_NUM_THREADS). It sets the
/// environment, which no other thread may read meanwhile: a program that starts threads before its window calls this
/// first; the window's set-up calls it otherwise. Only the first call does anything.
void chooseDriverThreads();

} // namespace qm
