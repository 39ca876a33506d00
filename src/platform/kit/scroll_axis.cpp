/*
 * Moves a scroll position through four states: held by a finger, gliding to a target, thrown with
 * a speed, or at rest. `step` is to run once a frame, both to sample the finger's speed during a
 * drag and to advance a glide or throw. Starting a glide or a jump ends the other motions.
 */
#include "platform/kit/scroll_axis.hpp"

#include "platform/base/numbers.hpp"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// Speeds are pixels a frame.
constexpr double FRICTION = 0.935;
constexpr double FRICTION_BEYOND_EDGE = 0.4;
constexpr double SLOWEST_THROW = 2;
constexpr double RESTING_SPEED = 0.5;
constexpr double PAGE_TURNING_SPEED = 12;
/// How much the latest frame counts toward the finger's speed.
constexpr double LATEST_WEIGHT = 0.7;
/// The share of a drag beyond an edge that the content follows.
constexpr double STRETCH = 0.33;
constexpr int SETTLING_FRAMES = 10;

} // namespace

double ScrollAxis::withinRange(double position) const {
    return clampTo(position, 0, _maximum);
}

bool ScrollAxis::isMoving() const {
    return !_held && (_glide || _velocity != 0);
}

void ScrollAxis::setMaximum(double maximum) {
    _maximum = std::max(0.0, maximum);
    if (_glide) _glide->to = withinRange(_glide->to);
    // A throw is left alone here, since `stepThrow` meets the new edge itself.
    if (!_held && !isMoving()) _position = withinRange(_position);
}

void ScrollAxis::jumpTo(double position) {
    _glide.reset();
    _velocity = 0;
    _held = false;
    _position = withinRange(position);
}

void ScrollAxis::glideTo(double position, int frames) {
    if (frames <= 0 || withinRange(position) == _position) return jumpTo(position);
    _velocity = 0;
    _held = false;
    _glide = Glide{_position, withinRange(position), frames};
}

void ScrollAxis::shift(double distance) {
    _position += distance;
    _grabbedAt += distance;
    // This moves too, so that the shift is not taken for speed of the finger.
    _lastFramePosition += distance;
    if (!_glide) return;
    _glide->from += distance;
    if (_glide->to > 0) _glide->to += distance;
}

void ScrollAxis::grab() {
    _glide.reset();
    _velocity = 0;
    _held = true;
    _lastFramePosition = _position;
    // Undoes the stretch of `dragTo`: caught at -33, an elastic axis counts as grabbed at -100, so
    // a drag of 0 leaves it at -33 and nothing jumps.
    _grabbedAt = withinRange(_position) + (_position - withinRange(_position)) / STRETCH;
}

void ScrollAxis::dragTo(double distance) {
    const double wanted = _grabbedAt + distance;
    _position = withinRange(wanted) + (_elastic ? (wanted - withinRange(wanted)) * STRETCH : 0);
}

void ScrollAxis::release() {
    if (!_held) return;
    // Counts movement since the last frame, and must come before `_held` is cleared, or `step`
    // would not sample it.
    if (_position != _lastFramePosition) step();
    _held = false;
    if (_pageLength > 0) {
        const double page = _position / _pageLength;
        const bool flicked = std::abs(_velocity) >= PAGE_TURNING_SPEED;
        // With pages of 100, letting go at 130 settles on 100, but a flick forward goes to 200.
        const double target = !flicked ? std::round(page) : _velocity > 0 ? std::ceil(page) : std::floor(page);
        glideTo(target * _pageLength, SETTLING_FRAMES);
    } else if (_position != withinRange(_position) || std::abs(_velocity) < SLOWEST_THROW) {
        glideTo(_position, SETTLING_FRAMES);
    }
}

void ScrollAxis::step() {
    if (_held) {
        _velocity = std::lerp(_velocity, _position - _lastFramePosition, LATEST_WEIGHT);
        _lastFramePosition = _position;
    } else if (_glide) {
        // Slows toward the end: halfway through the frames, 0.5 cubed leaves an eighth of the way
        // to go.
        const double left = 1 - double(++_glide->done) / _glide->frames;
        _position = std::lerp(_glide->to, _glide->from, left * left * left);
        if (_glide->done >= _glide->frames) jumpTo(_glide->to);
    } else if (_velocity != 0) {
        stepThrow();
    }
}

void ScrollAxis::stepThrow() {
    _position += _velocity;
    const bool beyond = _position != withinRange(_position);
    if (beyond && !_elastic) return jumpTo(_position);
    _velocity *= beyond ? FRICTION_BEYOND_EDGE : FRICTION;
    // Inside the range this glide has nowhere to go and simply stops; beyond an edge it springs
    // back.
    if (std::abs(_velocity) < (beyond ? SLOWEST_THROW : RESTING_SPEED)) glideTo(_position, SETTLING_FRAMES);
}

} // namespace qm
