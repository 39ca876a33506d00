#pragma once

#include "platform/display/sprite.hpp"
#include "platform/runtime/timer.hpp"

namespace qm {

/// What a SpriteSEX raises on itself: `listen(building, TouchEXEvent::TOUCH_CLICK, &City::onClick)`.
/// One press gives DOWN, any number of MOVE, at most one LONG, UP, and perhaps CLICK.
namespace TouchEXEvent {

inline constexpr LocalEvent<TouchEvent> TOUCH_DOWN{"touchDownEX"};
inline constexpr LocalEvent<TouchEvent> TOUCH_MOVE{"touchMoveEX"};
inline constexpr LocalEvent<TouchEvent> TOUCH_UP{"touchUpEX"};
/// The press was neither long, nor dragged, nor reset, and it ended over the sprite.
inline constexpr LocalEvent<TouchEvent> TOUCH_CLICK{"touchClickEX"};
/// Held for a second; it carries the event of the press.
inline constexpr LocalEvent<TouchEvent> TOUCH_LONG{"touchLongEX"};
inline constexpr LocalEvent<TouchEvent> TOUCH_OVER{"touchOverEX"};
/// Without touches when the overlay has taken the pointer.
inline constexpr LocalEvent<TouchEvent> TOUCH_OUT{"touchOutEX"};

} // namespace TouchEXEvent

/// The sprite of the scenes: it tells a click from a drag, and knows long presses and hovering.
class SpriteSEX : public Sprite {
public:
    /// The longest way, summed over both axes and all moves, that still makes a click or a long press.
    static constexpr int MAX_TRAVEL = 10;
    static constexpr Milliseconds LONG_PRESS{1000};

    /// The token removes it again.
    template <class F>
    Token addEventListenerEX(Scope& owner, const LocalEvent<TouchEvent>& type, F listener) {
        return on(owner, type, std::move(listener));
    }

    /// The present press will end without a click.
    void resetclick() { _mouseDown = false; }
    bool thisOver() const { return _mouseOver; }

protected:
    void onCreate() override;

private:
    void handleTouches(const TouchEvent& event);
    void handleTouch(const Touch& touch, const TouchEvent& event);
    void endPress();
    void checkLongPress();
    void setMouseOver(bool over);

    bool _mouseOver = false;
    bool _mouseDown = false;
    bool _longTouch = false;
    int _phasesMoved = 0;
    TouchEvent _lastEvent;
    Token _overlayWatch;
    Timer _timer{scope(), LONG_PRESS, Timer::ONCE, [this] { checkLongPress(); }};
};

/// Can be hit by a polygon in place of its children.
class SpriteSEXHIT : public SpriteSEX {
public:
    /// (`cx`, `cy`) is where the sprite's origin lies among the points. Fewer than four are ignored.
    void creatHitTest(std::vector<Point> points, int cx = 0, int cy = 0);
    void removeHitTest() { setHitArea(std::vector<Point>()); }
};

/// While it uses the hand cursor, it shows that of the city's edit mode instead.
class GameModeCursorSpriteSEX : public SpriteSEXHIT {
public:
    std::optional<Cursor> cursor() const override;

protected:
    void onCreate() override;
    /// Whether the pointer is to show this sprite's cursor after that event.
    virtual bool interactsWith(const TouchEvent& event) { return event.touch(this) != nullptr; }

private:
    Cursor _currentCursor = Cursor::HAND;
    bool _interacting = true;
};

/// A building's view. With the hand cursor on, it raises TOUCH_BUILDING at every touch.
class GameModeCursorSpriteSEXHIT : public GameModeCursorSpriteSEX {
public:
    /// For effects. Every reordering lifts it over the other children; adding one does not.
    const Ref<Sprite>& topLayer() const { return _topLayer; }

    void setChildIndex(DisplayPtr child, int index) override;
    void swapChildrenAt(int first, int second) override;

protected:
    void onCreate() override;
    bool interactsWith(const TouchEvent&) override { return thisOver(); }

private:
    void liftTopLayer() { Sprite::setChildIndex(_topLayer, numChildren() - 1); }

    Ref<Sprite> _topLayer;
};

} // namespace qm
