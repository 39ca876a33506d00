/*
 * Turns raw presses, moves and keys into signals, remembering for each held pointer where it began
 * and whether it has travelled.
 */
#include "platform/runtime/input.hpp"

namespace qm {

using Phase = PointerInput::Phase;

void Input::press(Point position, int id) {
    release(position, id); // A release that the system never reported must not leave a touch held.
    _contacts[id] = {position};
    pointer.emit({Phase::BEGAN, id, position});
}

void Input::move(Point position, int id) {
    const auto found = _contacts.find(id);
    if (found == _contacts.end()) {
        if (id == PointerInput::MOUSE) pointer.emit({Phase::HOVER, id, position});
        return;
    }
    Contact& contact = found->second;
    // Once set, this stays: pressed at x 100, a move to 105 reports nothing, 106 does, and so does
    // a return to 101.
    contact.travelling |= distance(position, contact.origin) >= TAP_SLOP;
    if (contact.travelling) pointer.emit({Phase::MOVED, id, position});
}

void Input::release(Point position, int id) {
    // A release without a press, or a second one, erases nothing and so reports nothing.
    if (_contacts.erase(id) > 0) pointer.emit({Phase::ENDED, id, position});
}

void Input::pressKey(KeyInput key) {
    if (key.code == Key::ESCAPE) key.code = _escapeCode = _escapeIsBack ? Key::BACK : Key::ESCAPE;
    keyDown.emit(key);
}

void Input::releaseKey(KeyInput key) {
    if (key.code == Key::ESCAPE) key.code = _escapeCode;
    keyUp.emit(key);
}

} // namespace qm
