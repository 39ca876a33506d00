#pragma once

#include "platform/base/geometry.hpp"
#include "platform/base/signal.hpp"

#include <map>
#include <string>

namespace qm {

/// The codes of `KeyInput`. A letter or a digit has the code of its capital character: 'C', '7'.
namespace Key {
inline constexpr int BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ALT = 18, ESCAPE = 27, SPACE = 32;
inline constexpr int PAGE_UP = 33, PAGE_DOWN = 34, END = 35, HOME = 36, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40;
inline constexpr int INSERT = 45, DELETE = 46, NUMPAD_0 = 96, NUMPAD_ADD = 107, NUMPAD_SUBTRACT = 109, F1 = 112;
inline constexpr int EQUAL = 187, COMMA = 188, MINUS = 189, PERIOD = 190, SLASH = 191, BACKQUOTE = 192;

/// The device's own keys.
inline constexpr int MENU = 16777234, BACK = 16777238, SEARCH = 16777247;
} // namespace Key

struct KeyInput {
    int code = 0;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

/// Positions are in the screen's pixels, whatever size the window has been given.
struct PointerInput {
    enum class Phase { BEGAN, MOVED, ENDED, HOVER };

    /// The mouse is touch 0; fingers follow.
    static constexpr int MOUSE = 0;

    Phase phase = Phase::HOVER;
    int id = MOUSE;
    Point position;
};

struct WheelInput {
    Point position;
    /// Positive away from the player.
    int notches = 0;
};

/// What the player does. The window feeds it and a test does the same, so both pass through one set of rules.
class Input {
public:
    /// Many buttons give up a tap on any move, so a pressed pointer reports none until it has travelled this far.
    static constexpr double TAP_SLOP = 6;

    Signal<PointerInput> pointer;
    /// The mouse has left the window.
    Signal<> pointerLeft;
    Signal<WheelInput> wheel;
    /// A held key repeats. Keys have no default action that a listener would have to suppress.
    Signal<KeyInput> keyDown;
    Signal<KeyInput> keyUp;
    /// Typed or pasted UTF-8, while the window takes text (`Window::setTextEntry`).
    Signal<std::string> text;

    /// Esc is the device's back key, except while this is switched off (an overlay dialog is open).
    void setEscapeIsBack(bool value) { _escapeIsBack = value; }

    void press(Point position, int id = PointerInput::MOUSE);
    /// A mouse that is not pressed hovers.
    void move(Point position, int id = PointerInput::MOUSE);
    void release(Point position, int id = PointerInput::MOUSE);
    void pressKey(KeyInput key);
    void releaseKey(KeyInput key);

private:
    struct Contact {
        Point origin;
        bool travelling = false;
    };

    std::map<int, Contact> _contacts;
    bool _escapeIsBack = true;
    /// Esc comes up as the key it went down as, though its press may have opened or closed a dialog.
    int _escapeCode = Key::BACK;
};

/// The installed runtime's input.
Input& input();

} // namespace qm
