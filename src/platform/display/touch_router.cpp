/*
 * Pointer input waits in a queue until `deliverQueued` splits it into rounds, in which one touch
 * changes at most once. For a round, `apply` brings the held touches up to date, `deliverRound`
 * sends them up the paths recorded when they began, and `sendMouseEvents` derives the overlay's
 * roll, press and click events from them. Wheel input skips the queue. Paths run from the
 * innermost object to its root, and `inOverlay` relies on that order.
 */
#include "platform/display/touch_router.hpp"

namespace qm {
namespace {

using Phase = PointerInput::Phase;

/// Where a mouse that has left the window hovers.
constexpr Point NOWHERE{-1e6, -1e6};

template <class List, class Value>
bool has(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

void TouchRouter::enqueue(const PointerInput& input) {
    _position = input.position;
    // One move a frame, so that speeds read from touches do not depend on how often the device reports.
    const auto last = std::find_if(_queue.rbegin(), _queue.rend(), [&](auto& each) { return each.id == input.id; });
    const bool moves = input.phase == Phase::MOVED || input.phase == Phase::HOVER;
    // Folding looks at this pointer's latest entry alone, so a move does not cross a press or
    // release: BEGAN, MOVED, MOVED queues two entries, the second with the newest position.
    if (moves && last != _queue.rend() && last->phase == input.phase) {
        last->position = input.position;
    } else {
        _queue.push_back(input);
    }
}

void TouchRouter::onPointerLeft() {
    // A hover queued while the mouse is pressed would make `apply` drop the held touch, and its
    // end would go unheard.
    if (!pressed()) _queue.push_back({Phase::HOVER, PointerInput::MOUSE, NOWHERE});
}

void TouchRouter::onWheel(const WheelInput& wheel) {
    if (DisplayObject& hit = hitTest(wheel.position); &hit != &_stage) hit.raise(Events::SCROLL, wheel);
}

DisplayObject& TouchRouter::hitTest(Point position) const {
    // Later children win over earlier ones, and the whole overlay over the stage.
    for (int i = _overlay.numChildren() - 1; i >= 0; --i) {
        auto* sprite = dynamic_cast<Sprite*>(_overlay.childAt(i));
        if (!sprite || sprite->alpha() == 0 || !sprite->transform().inverted()) continue;
        if (auto* hit = sprite->hitTest(sprite->globalToLocal(position))) return *hit;
    }
    DisplayObject* hit = _stage.hitTest(position);
    return hit ? *hit : _stage;
}

TouchRouter::Path TouchRouter::pathAt(Point position) const {
    Path path;
    if (position == NOWHERE) return path;
    for (DisplayObject* object = &hitTest(position); object; object = object->parent()) path.emplace_back(object);
    return path;
}

void TouchRouter::deliverQueued() {
    while (!_queue.empty()) {
        for (Touch& touch : _held) {
            touch.phase = TouchPhase::STATIONARY;
            touch.previousPosition = touch.position;
        }
        // A round takes the waiting input up to the first that would change one touch twice.
        std::vector<Touch> changed;
        // With BEGAN 1, BEGAN 2, MOVED 1 waiting, the first round takes both presses and the
        // second the move. Input that `apply` drops does not close a round.
        while (!_queue.empty() && std::ranges::find(changed, _queue.front().id, &Touch::id) == changed.end()) {
            if (auto touch = apply(_queue.front())) changed.push_back(std::move(*touch));
            _queue.pop_front();
        }
        deliverRound(changed);
    }
}

std::optional<Touch> TouchRouter::apply(const PointerInput& input) {
    if (input.phase == Phase::BEGAN || input.phase == Phase::HOVER) {
        const bool began = input.phase == Phase::BEGAN;
        const Point at = input.position;
        const Touch touch{input.id, began ? TouchPhase::BEGAN : TouchPhase::HOVER, at, at, at, false, 0, pathAt(at)};
        // A press or hover replaces a held touch of the same id, so `_held` has at most one entry
        // per id.
        std::erase_if(_held, [&](const Touch& each) { return each.id == input.id; });
        if (began) _held.push_back(touch);
        return touch;
    }
    const auto touch = std::ranges::find(_held, input.id, &Touch::id);
    if (touch == _held.end()) return std::nullopt;
    touch->phase = input.phase == Phase::MOVED ? TouchPhase::MOVED : TouchPhase::ENDED;
    touch->moved |= input.phase == Phase::MOVED;
    touch->position = input.position;
    touch->reach = std::max(touch->reach, distance(touch->startPosition, touch->position));
    return *touch;
}

void TouchRouter::deliverRound(const std::vector<Touch>& changed) {
    // Copied before the ended ones go, so this event still lists them while `pressed` no longer
    // counts them. Hovers are added because `_held` does not keep them.
    std::vector<Touch> touches = _held;
    std::ranges::copy_if(changed, std::back_inserter(touches), [](auto& t) { return t.phase == TouchPhase::HOVER; });
    std::erase_if(_held, [](const Touch& touch) { return touch.phase == TouchPhase::ENDED; });

    std::vector<DisplayObject*> told;
    for (const Touch& touch : changed) {
        if (touch.id == PointerInput::MOUSE) {
            showCursorOf(touch.path);
            Path left = std::exchange(_mousePath, touch.path);
            std::erase_if(left, [&](const auto& object) { return has(touch.path, object); });
            if (!left.empty()) deliverAlong(left, touches, told);
        }
        deliverAlong(touch.path, touches, told);
        sendMouseEvents(touch);
    }
}

void TouchRouter::deliverAlong(const Path& path, const std::vector<Touch>& touches, std::vector<DisplayObject*>& told) {
    const auto nearest = std::ranges::find_if(path, [](const auto& object) { return object.get() != nullptr; });
    if (nearest == path.end()) return;

    // Neither root learns of the other's touches.
    TouchEvent payload{touches};
    // An object taken off its stage since the touch began has none to ask, so the path's last
    // entry decides.
    const bool overlay = nearest->get()->stage() ? nearest->get()->stage() == &_overlay : inOverlay(path);
    std::erase_if(payload.touches, [&](const Touch& t) { return t.path.empty() || inOverlay(t.path) != overlay; });

    DisplayEvent event(*nearest->get(), &payload);
    for (const auto& weak : path) {
        DisplayObject* object = weak.get();
        // An object told earlier in the round is skipped, but the climb goes on to its ancestors;
        // one whose `deliver` returns false ends it.
        if (!object || has(told, object)) continue;
        told.push_back(object);
        if (!object->deliver(Events::TOUCH.key, event)) return;
    }
}

void TouchRouter::sendMouseEvents(const Touch& touch) {
    const bool taken = inOverlay(touch.path);
    const bool fresh = touch.phase == TouchPhase::BEGAN || touch.phase == TouchPhase::HOVER;
    if (taken && fresh) _overlay.raise(Events::TOUCH_OUT);
    if (!taken && !fresh) return; // the stage keeps a touch that began on it

    // `touch.path` stays as it was when the touch began, so a move or end needs a new hit test to
    // find what lies under it now.
    Path under = fresh ? touch.path : pathAt(touch.position);
    if (!inOverlay(under)) under.clear();
    rollTo(under, touch.position);

    DisplayObject* over = under.empty() ? nullptr : under.front().get();
    if (touch.phase == TouchPhase::BEGAN && over) over->raise(Events::MOUSE_DOWN, touch.position);
    if (touch.phase != TouchPhase::ENDED) return;
    if (over) over->raise(Events::MOUSE_UP, touch.position);

    // A button swaps its skins while it is pressed, so the click goes to the nearest object that holds both ends, and
    // those on the way there have been released outside.
    for (const auto& weak : touch.path) {
        DisplayObject* object = weak.get();
        if (!object || object == &_overlay) continue;
        // Pressed on a button's icon and released on its label: the icon hears RELEASE_OUTSIDE,
        // the button CLICK, and the loop stops there. Released off the overlay, `under` is empty
        // and no click comes.
        if (has(under, weak)) {
            object->raise(Events::CLICK, touch.position);
            break;
        }
        object->raise(Events::RELEASE_OUTSIDE, touch.position);
    }
    // A lifted finger no longer points at anything, whereas the mouse goes on hovering.
    if (touch.id != PointerInput::MOUSE) rollTo({}, touch.position);
}

// Objects on both paths hear nothing: going from icon and button to label and button, the icon
// rolls out, the label over, and the button stays as it is. Outs run from the innermost object,
// overs from the outermost.
void TouchRouter::rollTo(Path path, Point position) {
    const Path former = std::exchange(_rolledOver, path);
    for (const auto& object : former) {
        if (object && !has(path, object)) object.get()->raise(Events::ROLL_OUT, position);
    }
    std::ranges::reverse(path);
    for (const auto& object : path) {
        if (object && !has(former, object)) object.get()->raise(Events::ROLL_OVER, position);
    }
}

void TouchRouter::setDefaultCursor(Cursor cursor) {
    _defaultCursor = cursor;
    showCursorOf(_mousePath);
}

void TouchRouter::showCursorOf(const Path& path) const {
    // The innermost object that names a cursor wins; those that are gone are passed over.
    for (const auto& object : path) {
        if (const auto cursor = object ? object.get()->cursor() : std::nullopt) return window().setCursor(*cursor);
    }
    window().setCursor(_defaultCursor);
}

} // namespace qm
