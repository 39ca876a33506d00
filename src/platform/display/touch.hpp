#pragma once

#include "platform/display/events.hpp"

#include <optional>
#include <vector>

namespace qm {

/// How far a touch may ever be from where it began, in any direction, and still end as a tap. A swipe is never a tap,
/// even one that no scroller follows.
inline constexpr double TAP_TRAVEL = 10;

/// STATIONARY: listed in an event that another touch caused.
enum class TouchPhase { HOVER, BEGAN, MOVED, STATIONARY, ENDED };

/// The mouse (id 0) or a finger. Positions are the screen's pixels.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::HOVER;
    Point position;
    Point previousPosition;
    Point startPosition; ///< where it began
    bool moved = false;  ///< since it began
    double reach = 0;    ///< the furthest it has been from where it began
    /// What it began on (or hovers over) and that object's ancestors at the time. They hear the touch to its end, even
    /// if the tree changes meanwhile.
    std::vector<Weak<DisplayObject>> path;

    /// It has stayed within a tap's travel all along.
    bool staysNear() const { return reach < TAP_TRAVEL; }
    DisplayObject* target() const { return path.empty() ? nullptr : path.front().get(); }
    /// Whether it is held by (or hovers over) that object or one of its descendants.
    bool isTouching(DisplayPtr object) const;
    /// Whether a press at its present position would reach that object or one of its descendants.
    bool isInside(DisplayPtr object) const;

    Point locationIn(DisplayPtr space) const;
    Point previousLocationIn(DisplayPtr space) const;
    Point movementIn(DisplayPtr space) const { return locationIn(space) - previousLocationIn(space); }
};

/// Lists every present touch. An object hears it once, however many of them it holds. The object that the mouse has
/// just left hears one that has no touch over it.
struct TouchEvent {
    std::vector<Touch> touches;

    /// The first touch of that object (and phase), or null.
    const Touch* touch(DisplayPtr object, std::optional<TouchPhase> phase = {}) const;
    const Touch* touchWithId(int id) const;
    std::vector<Touch> touchesOf(DisplayPtr object, std::optional<TouchPhase> phase = {}) const;
    /// It has a touch that has not ended.
    bool interactsWith(DisplayPtr object) const;
};

/// When the end of a touch counts as a tap.
enum class Tap {
    INSIDE,  ///< it ends over the object, no scroller has taken it, and it stayed within a tap's travel
    SHORT,   ///< it stayed within a tap's travel, wherever it ends
    STILL,   ///< it never moved
    RELEASE, ///< always
};

bool isTap(const TouchEvent& event, DisplayPtr object, Tap rule);

} // namespace qm
