/*
 * A touch is asked about in two ways: by the path recorded when it began, which its moves do not
 * change, and by a new hit test at its present position. `isTap` joins them: the path picks the
 * object's ended touch, and the rule decides whether the hit test is needed too.
 */
#include "platform/display/touch.hpp"

#include "platform/display/display.hpp"

namespace qm {
namespace {

bool matches(const Touch& touch, DisplayPtr object, std::optional<TouchPhase> phase) {
    return (!phase || touch.phase == phase) && touch.isTouching(object);
}

// INSIDE checks the travel first, so a touch that went too far costs no hit test. A reach of
// exactly 10 is already too far.
bool endsAsTap(const Touch& touch, DisplayPtr object, Tap rule) {
    switch (rule) {
    case Tap::INSIDE: return touch.staysNear() && touch.isInside(object);
    case Tap::SHORT: return touch.staysNear();
    case Tap::STILL: return !touch.moved;
    case Tap::RELEASE: break;
    }
    return true;
}

} // namespace

bool Touch::isTouching(DisplayPtr object) const {
    return object && std::ranges::any_of(path, [&](const auto& holder) { return holder.get() == object.get(); });
}

bool Touch::isInside(DisplayPtr object) const {
    // Climbs from the object hit, so a hit on a descendant counts; a null object gives false.
    const DisplayObject* hit = &display().hitTest(position);
    while (hit && hit != object.get()) hit = hit->parent();
    return hit != nullptr;
}

Point Touch::locationIn(DisplayPtr space) const {
    return space ? space->globalToLocal(position) : position;
}

Point Touch::previousLocationIn(DisplayPtr space) const {
    return space ? space->globalToLocal(previousPosition) : previousPosition;
}

const Touch* TouchEvent::touch(DisplayPtr object, std::optional<TouchPhase> phase) const {
    const auto found = std::ranges::find_if(touches, [&](const Touch& each) { return matches(each, object, phase); });
    // Points into this event's `touches`, so it lasts no longer than they do.
    return found == touches.end() ? nullptr : &*found;
}

const Touch* TouchEvent::touchWithId(int id) const {
    const auto found = std::ranges::find(touches, id, &Touch::id);
    return found == touches.end() ? nullptr : &*found;
}

std::vector<Touch> TouchEvent::touchesOf(DisplayPtr object, std::optional<TouchPhase> phase) const {
    auto result = touches;
    std::erase_if(result, [&](const Touch& each) { return !matches(each, object, phase); });
    return result;
}

bool TouchEvent::interactsWith(DisplayPtr object) const {
    // A hover counts too, as ENDED alone is left out.
    return std::ranges::any_of(
        touches, [&](const Touch& each) { return each.phase != TouchPhase::ENDED && each.isTouching(object); });
}

bool isTap(const TouchEvent& event, DisplayPtr object, Tap rule) {
    const Touch* touch = event.touch(object, TouchPhase::ENDED);
    return touch && endsAsTap(*touch, object, rule);
}

} // namespace qm
