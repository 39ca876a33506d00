/*
 * Turns touches, the wheel, keys and resizes into a position and a scale of the scene's sprite.
 * Zooming goes through `zoomTo`, which clamps the scale, keeps one point in place and emits
 * `cameraZoom`; movement goes through `bounded`, which holds a limited scene to its view. A drag
 * moves the sprite directly, and its end starts a glide that runs each frame until it is slow
 * enough. `_scale` and `_minScale` are shared by all of these, so the minimum has to be known
 * before the first scale is chosen.
 */
#include "view/scenes/camera/camera.hpp"

#include "game/core/events/scene.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"
#include "platform/runtime/timer.hpp"

namespace qm {
namespace {

constexpr int MAX_SMALL_SCREEN_WIDTH = 1280;

constexpr double SCROLL_START_THRESHOLD = 50;
constexpr double SCROLL_SPEED_IMPULSE = 1.5;
constexpr double SCROLL_SPEED_MODIFIER = 0.92;
constexpr double SCROLL_STOP_SPEED = 6.1;
constexpr double KEY_STEP = 35;

constexpr double WHEEL_ZOOM_STEP = 0.16;
constexpr double WHEEL_SECONDS = 0.08;

constexpr int DOUBLE_TOUCH_TIME_MIN = 50;
constexpr int DOUBLE_TOUCH_TIME_MAX = 500;
constexpr double DOUBLE_TOUCH_DISTANCE = 50;
constexpr double DOUBLE_TOUCH_SECONDS = 0.2;

Point screenCenter() {
    return display().stage().localBounds().center();
}

// With a limit of 0 and a view of 1000, a scene of 3000 may stand from -2000 to 0. A scene of 800
// cannot fill the view, so the wanted position is ignored and it is centred at 100.
double boundedOnAxis(double position, double limit, double sceneLength, double viewLength) {
    if (sceneLength < viewLength) return limit + (viewLength - sceneLength) / 2;
    return clampTo(position, std::min(limit, viewLength - sceneLength), limit);
}

} // namespace

void Camera::onCreate() {
    auto& stage = display().stage();
    const bool small = stage.stageWidth() <= MAX_SMALL_SCREEN_WIDTH;
    MAX_ZOOM = small ? 1.2 : 2;
    MIN_ZOOM = small ? 0.6 : 1;
    MIN_UNLIM_SCALE = small ? 0.6 : 0.75;

    // The minimum is built from the limits set just above, and the starting scale from the
    // minimum, so this order matters.
    updateMinScale();
    _scale = std::max(MAX_ZOOM, _minScale);
    _map->setScale(_scale);
    moveTo(viewCenter() - Point(_sceneSize.width, _sceneSize.height) / 2);

    _map->on(scope(), Events::TOUCH, [this](const TouchEvent& event) { onTouches(event.touchesOf(_map)); });
    _map->on(scope(), Events::SCROLL, bound(&Camera::onWheel));
    stage.on(scope(), Events::KEY_DOWN, bound(&Camera::onKey));
    stage.on(scope(), Events::RESIZE, bound(&Camera::onResize));
    listen(ManagerStream::POINTER_MOVE_CAMERA, [this](const TouchEvent* event) { onTouches(event->touches); });
}

Rect Camera::getShowRectangle() const {
    return {std::floor(-_map->x() / _scale), std::floor(-_map->y() / _scale), std::ceil(_view.width / _scale),
            std::ceil(_view.height / _scale)};
}

void Camera::lookAt(Point point, double zoom) {
    if (zoom >= 0) setZoom(zoom);
    moveTo(viewCenter() - point * _scale);
}

void Camera::setZoom(double coeff) {
    zoomTo(std::trunc(coeff * 100) / 100);
}

double Camera::getZoom() const {
    // With a minimum of 1 and a maximum of 2, a scale of 1.25 gives 0.25. Where the view's size
    // pushes the minimum up to the maximum or beyond, there is no span to divide by and the zoom
    // is 0.
    return MAX_ZOOM > _minScale ? (_scale - _minScale) / (MAX_ZOOM - _minScale) : 0;
}

void Camera::setScale(double zoom) {
    zoomTo(scaleAt(zoom));
}

Point Camera::bounded(Point position) const {
    if (_unlimited) return position;
    return {boundedOnAxis(position.x, _view.x, _sceneSize.width * _scale, _view.width),
            boundedOnAxis(position.y, _view.y, _sceneSize.height * _scale, _view.height)};
}

void Camera::moveTo(Point position) {
    const auto allowed = bounded(position);
    _map->setPosition(roundHalfUp(allowed.x), roundHalfUp(allowed.y));
}

void Camera::updateMinScale() {
    _minScale = _unlimited ? MIN_UNLIM_SCALE
                           : std::max({_view.width / _sceneSize.width, _view.height / _sceneSize.height, MIN_ZOOM});
}

void Camera::zoomTo(double scale, Point pull) {
    const double before = std::exchange(_scale, clampTo(scale, _minScale, MAX_ZOOM));
    _map->setScale(_scale);
    const auto fixed = viewCenter() + pull;
    // Take a fixed point at 500, the sprite at -300 and a scale going from 1 to 2: the new
    // position is 500 - 800 * 2 = -1100, and scene point 800 is still at 500. Near an edge
    // `moveTo` may shift it to stay in bounds.
    moveTo(fixed - (fixed - _map->position()) * (_scale / before));
    cameraZoom.emit();
}

void Camera::tweenScale(double scale, double seconds, Point pull) {
    // Each step goes through `zoomTo`, so a target beyond the limits is clamped and `cameraZoom`
    // is emitted all along the way.
    const TweenValue zoom{"zoom", [this] { return _scale; }, [this, pull](double to) { zoomTo(to, pull); }, scale};
    Tween::startValues(scope(), this, seconds, {.values = {zoom}, .ease = Ease::LINEAR});
}

void Camera::onTouches(const std::vector<Touch>& all) {
    std::vector<const Touch*> fingers;
    for (const auto& touch : all) {
        // A hovering pointer is no finger; counted, it would drag the scene or turn a drag into a
        // pinch.
        if (touch.phase != TouchPhase::HOVER) fingers.push_back(&touch);
    }
    if (fingers.size() == 1) return onFinger(*fingers[0]);
    if (fingers.empty()) return;

    const double now = distance(fingers[0]->position, fingers[1]->position);
    const double before = distance(fingers[0]->previousPosition, fingers[1]->previousPosition);
    // Fingers that go from 100 to 120 pixels apart multiply the scale by 1.2, around the view's
    // centre. Further fingers are ignored.
    if (now != before) zoomTo(_scale * (now / before));
}

void Camera::onFinger(const Touch& touch) {
    const auto movement = touch.position - touch.previousPosition;
    if (touch.phase == TouchPhase::BEGAN) {
        _lastMovement = {};
        _dragging = false;
        // Putting a finger down stops a scene that is still gliding.
        _glide.cancel();
    } else if (touch.phase == TouchPhase::MOVED) {
        _lastMovement = movement;
    } else if (touch.phase == TouchPhase::ENDED) {
        // A last movement of 20 pixels gives a speed of 30 a frame. Multiplied by 0.92 each time,
        // it falls below 6.1 after 20 steps, and the next frame ends the glide.
        _speed = _lastMovement * SCROLL_SPEED_IMPULSE;
        _glide.cancel();
        _glide = everyFrame(scope(), [this] { glide(); });
        if (isDoubleTap(touch)) {
            // Twice the way, so that the tapped point is drawn toward the centre.
            return tweenScale(scaleAt(getZoom() < 0.5 ? 1 : 0), DOUBLE_TOUCH_SECONDS,
                              (touch.position - screenCenter()) * 2);
        }
    }

    // The scene stays put until the finger is 50 pixels from its start. From then on `_dragging`
    // keeps it following, even back near the start.
    if (!_dragging && distance(touch.position, touch.startPosition) < SCROLL_START_THRESHOLD) return;
    _dragging = true;
    // The end of a drag has just been noted as a first tap by `isDoubleTap`; forgetting it keeps a
    // drag and a following tap from making a double tap.
    _firstTapTime.reset();
    moveTo(_map->position() + movement);
    cameraMove.emit();
}

bool Camera::isDoubleTap(const Touch& touch) {
    const auto now = uptimeMs();
    // A first tap has no earlier time, so its elapsed time is 0 and fails the lower bound. Taps at
    // 1000 and 1300 ms are 300 apart and can pair; one at 1600 instead is 600 late and becomes the
    // new first tap.
    const auto elapsed = now - _firstTapTime.value_or(now);
    const double apart = distance(touch.position, std::exchange(_lastTap, touch.position).value_or(touch.position));
    if (elapsed > DOUBLE_TOUCH_TIME_MIN && elapsed < DOUBLE_TOUCH_TIME_MAX && apart < DOUBLE_TOUCH_DISTANCE &&
        dynamic_cast<const Image*>(touch.target())) {
        // Forgotten so that a third quick tap starts a new pair.
        _firstTapTime.reset();
        return true;
    }
    if (!_firstTapTime || elapsed > DOUBLE_TOUCH_TIME_MAX) _firstTapTime = now;
    return false;
}

void Camera::glide() {
    if (std::abs(_speed.x) < SCROLL_STOP_SPEED && std::abs(_speed.y) < SCROLL_STOP_SPEED) {
        _glide.cancel();
        _dragging = false;
        return _map->setPosition(std::trunc(_map->x()), std::trunc(_map->y()));
    }
    _speed = _speed * SCROLL_SPEED_MODIFIER;
    // Set without `moveTo`, whose rounding would drop the fraction of each step; whole pixels come
    // back when the glide ends.
    _map->setPosition(bounded(_map->position() + _speed));
    cameraMove.emit();
}

void Camera::onWheel(const WheelInput& wheel) {
    if (wheel.notches == 0) return;
    // Only the sign of the notches counts, so each event asks for the same step however far the
    // wheel turned. The pull keeps the point under the pointer in place.
    tweenScale(_scale + std::copysign(WHEEL_ZOOM_STEP, wheel.notches), WHEEL_SECONDS, wheel.position - viewCenter());
}

void Camera::onKey(const KeyInput& key) {
    // The left key moves the sprite right, which brings what lies to the left into view. Opposite
    // keys would cancel out, and the step grows with the scale, so it covers the same stretch of
    // the scene at any zoom.
    const Point direction((key.code == Key::LEFT) - (key.code == Key::RIGHT),
                          (key.code == Key::UP) - (key.code == Key::DOWN));
    if (direction != Point()) moveTo(_map->position() + direction * (KEY_STEP * _scale));
}

void Camera::onResize() {
    // Taken before the view changes, so that the scene point in the old centre lands in the new
    // one, as far as the bounds allow.
    const auto offset = _map->position() - viewCenter();
    _view = {_view.origin(), display().stage().size()};
    moveTo(viewCenter() + offset);
    updateMinScale();
    if (_scale < _minScale) zoomTo(_minScale);
}

} // namespace qm
