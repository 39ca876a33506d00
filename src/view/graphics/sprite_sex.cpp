/*
 * Turns raw touches into the presses, clicks, long presses and hovering of the TouchEXEvent
 * events. Each touch passes through one switch on its phase, which shares the press flags, the
 * travelled distance and the timer with the long-press check. The derived sprites build on that
 * hover state and on touch events to choose a cursor, announce touches and keep an effects layer
 * on top.
 */
#include "view/graphics/sprite_sex.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/events/building.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"
#include "view/graphics/game_cursor.hpp"

namespace qm {

void SpriteSEX::onCreate() {
    Sprite::onCreate();
    listen(this, Events::TOUCH, &SpriteSEX::handleTouches);
}

void SpriteSEX::handleTouches(const TouchEvent& event) {
    // While the sprite is not touchable nothing is raised, but a release must still clear the
    // press, or its travel would count towards the next one.
    if (!touchable()) {
        if (event.touch(this, TouchPhase::ENDED)) endPress();
        return;
    }
    for (const auto& touch : event.touches) handleTouch(touch, event);

    // The touches are handled first, so a release has already cleared the hover flag and brings no
    // TOUCH_OUT here.
    if (_mouseOver && !event.touch(this)) {
        setMouseOver(false);
        _longTouch = false;
        _timer.stop();
        raise(TouchEXEvent::TOUCH_OUT, event);
    }
}

void SpriteSEX::handleTouch(const Touch& touch, const TouchEvent& event) {
    switch (touch.phase) {
    case TouchPhase::BEGAN:
        if (AppSettings::typeApp == "device") _timer.restart();
        _lastEvent = event;
        _longTouch = false;
        raise(TouchEXEvent::TOUCH_DOWN, event);
        _mouseDown = true;
        break;
    case TouchPhase::MOVED: {
        const auto step = touch.position - touch.previousPosition;
        // Moves of (3, 4) and (-2, 1) add 7 and 3; the sum of 10 still allows a click, and one
        // more pixel rules it out. Going back does not reduce it.
        _phasesMoved = toInt(_phasesMoved + std::abs(step.x) + std::abs(step.y));
        raise(TouchEXEvent::TOUCH_MOVE, event);
        break;
    }
    case TouchPhase::ENDED:
        setMouseOver(false);
        raise(TouchEXEvent::TOUCH_UP, event);
        // A finger lifted off the sprite, or over something that has opened on top of it meanwhile, is no click.
        if (_mouseDown && !_longTouch && _phasesMoved <= MAX_TRAVEL && touch.isInside(this)) {
            raise(TouchEXEvent::TOUCH_CLICK, event);
        }
        endPress();
        break;
    case TouchPhase::HOVER:
        if (_mouseOver || !touch.isTouching(this)) break;
        setMouseOver(true);
        raise(TouchEXEvent::TOUCH_OVER, event);
        break;
    case TouchPhase::STATIONARY: break;
    }
}

void SpriteSEX::endPress() {
    _timer.stop();
    _mouseDown = _longTouch = false;
    _phasesMoved = 0;
}

void SpriteSEX::checkLongPress() {
    if (_phasesMoved > MAX_TRAVEL) return;
    // Travel counts afresh from here, but the release gives no click, since _longTouch stays set
    // until the press ends or the pointer leaves.
    _phasesMoved = 0;
    _longTouch = true;
    raise(TouchEXEvent::TOUCH_LONG, _lastEvent);
}

// A scene has thousands of these sprites, so only the hovered one listens to the overlay.
void SpriteSEX::setMouseOver(bool over) {
    _mouseOver = over;
    // The old watch goes before a new one is made, so a sprite holds at most one.
    _overlayWatch.cancel();
    if (!over) return;
    _overlayWatch = listen(display().overlay(), Events::TOUCH_OUT, [this] {
        if (!touchable()) return;
        setMouseOver(false);
        raise(TouchEXEvent::TOUCH_OUT, {});
    });
}

void SpriteSEXHIT::creatHitTest(std::vector<Point> points, int cx, int cy) {
    // Too few points leave an earlier hit area in place. With cx = 10 and cy = 5, the point (30,
    // 20) becomes (20, 15).
    if (points.size() < 4) return;
    for (auto& point : points) point -= {cx, cy};
    setHitArea(std::move(points));
}

void GameModeCursorSpriteSEX::onCreate() {
    SpriteSEXHIT::onCreate();
    using namespace UserActionStream;
    listen(CHANGE_EDIT_STATE_MOVE_NOT_SELECT, [this] { _currentCursor = GameCursor::GAME_MOVE_CURSOR; });
    listen(CHANGE_EDIT_STATE_ROTATION, [this] { _currentCursor = GameCursor::GAME_ROTATE_CURSOR; });
    listen(CLICK_STOP_EDIT_BUILDING, [this] { _currentCursor = GameCursor::GAME_HAND_CURSOR; });
    listen(this, Events::TOUCH, [this](const TouchEvent& event) { _interacting = interactsWith(event); });
}

std::optional<Cursor> GameModeCursorSpriteSEX::cursor() const {
    // No cursor from the base stays none; otherwise the mode's cursor shows during interaction,
    // and the arrow without it.
    if (!SpriteSEXHIT::cursor()) return std::nullopt;
    return _interacting ? _currentCursor : GameCursor::defaultArrow();
}

void GameModeCursorSpriteSEXHIT::onCreate() {
    GameModeCursorSpriteSEX::onCreate();
    _topLayer = add<Sprite>();
    listen(this, Events::TOUCH, [this] {
        if (cursor()) dispatch(UserActionStream::TOUCH_BUILDING);
    });
}

// With four children, one moved to index 3 ends at 2, because the top layer then takes 3.
void GameModeCursorSpriteSEXHIT::setChildIndex(DisplayPtr child, int index) {
    Sprite::setChildIndex(child, index);
    liftTopLayer();
}

void GameModeCursorSpriteSEXHIT::swapChildrenAt(int first, int second) {
    Sprite::swapChildrenAt(first, second);
    liftTopLayer();
}

} // namespace qm
