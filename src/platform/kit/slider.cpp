/*
 * Holds a number within a range and turns it into the place of a thumb and back. Inside, lengths
 * count from the minimum's end; distanceOf and placePart alone convert to and from the downward y
 * of a vertical slider. A touch is known by `_touchId`, and `_grip` tells whether it drags or is
 * still undecided, so both are cleared together in endTouch. Drags and taps end in setValue, which
 * rounds, clamps and raises the change.
 */
#include "platform/kit/slider.hpp"

#include "platform/base/numbers.hpp"
#include "platform/kit/scroller.hpp"

namespace qm {

void Slider::onCreate() {
    Control::onCreate();
    listen(this, Events::TOUCH, &Slider::onTouch);
}

void Slider::onRemovedFromStage() {
    Control::onRemovedFromStage();
    endTouch();
}

void Slider::setValue(double value) {
    // With a range of 0 to 10 and a step of 3, 7 becomes 6. The maximum itself skips the rounding,
    // which would make it 9 and put it out of reach.
    if (_step > 0 && value < _maximum) value = _minimum + roundHalfUp((value - _minimum) / _step) * _step;
    if (change(_value, clampTo(value, _minimum, _maximum))) raise(Events::CHANGE);
}

void Slider::setMinimum(double minimum) {
    // The new end is stored first, because setValue clamps against it. An infinite or NaN end is
    // ignored.
    if (std::isfinite(minimum) && change(_minimum, minimum) && _value < minimum) setValue(minimum);
}

void Slider::setMaximum(double maximum) {
    if (std::isfinite(maximum) && change(_maximum, maximum) && _value > maximum) setValue(maximum);
}

void Slider::setThumb(Ref<Button> thumb) {
    if (thumb) thumb->setKeepsDown(true);
    replacePart(_thumb, std::move(thumb));
}

void Slider::setMinimumTrack(Ref<Button> track) {
    // Taken before `refresh` stretches the track, so that `measure` does not feed on the slider's
    // own size. Setting the same track again keeps the first record, since the track may be
    // stretched by then.
    if (track != _minimumTrack) _minimumTrackSize = track ? track->size() : Size();
    replacePart(_minimumTrack, std::move(track), _thumb);
}

void Slider::setMaximumTrack(Ref<Button> track) {
    if (track != _maximumTrack) _maximumTrackSize = track ? track->size() : Size();
    replacePart(_maximumTrack, std::move(track), _thumb);
}

Size Slider::measure() const {
    const Axis cross = across(_direction);
    const double tracks = along(_direction, _minimumTrackSize) + along(_direction, _maximumTrackSize);
    const double breadth = std::max(
        {along(cross, _minimumTrackSize), along(cross, _maximumTrackSize), _thumb ? along(cross, _thumb->size()) : 0});
    return oriented<Size>(_direction, std::max(tracks, thumbLength()), breadth);
}

double Slider::thumbLength() const {
    return _thumb ? along(_direction, _thumb->size()) : 0;
}

double Slider::thumbStart() const {
    // An empty range puts the thumb at the start instead of dividing by zero. Value 5 of 0 to 10,
    // in a slider 230 long with a thumb of 30, gives 0.5 * 200 = 100.
    const double share = _maximum > _minimum ? (_value - _minimum) / (_maximum - _minimum) : 0;
    return std::round(share * std::max(0.0, along(_direction, actualSize()) - thumbLength()));
}

double Slider::valueAt(double thumbStart) const {
    const double travel = along(_direction, actualSize()) - thumbLength();
    // The inverse of thumbStart: 50 of a travel of 200 is 2.5 in a range of 0 to 10. A thumb with
    // no room to travel leaves the value as it is.
    return travel > 0 ? std::lerp(_minimum, _maximum, clampTo(thumbStart / travel, 0, 1)) : _value;
}

double Slider::distanceOf(const Touch& touch) const {
    const Point point = globalToLocal(touch.position);
    return _direction == Axis::HORIZONTAL ? point.x : actualSize().height - point.y;
}

void Slider::placePart(Button& part, double start) const {
    const Axis cross = across(_direction);
    // In a height of 200, a part 30 high that starts at 0 stands at y = 170, at the bottom.
    if (_direction == Axis::VERTICAL) start = actualSize().height - start - part.height();
    const double inset = roomBefore(VerticalAlign::CENTER, along(cross, actualSize()) - along(cross, part.size()));
    part.setPosition(oriented<Point>(_direction, start, inset));
    part.setEnabled(isEnabled());
    part.validate();
}

void Slider::refresh() {
    const double length = along(_direction, actualSize());
    // A thumb of 30 that starts at 100 has the tracks meet at 115.
    const double seam = _maximumTrack ? thumbStart() + std::floor(thumbLength() / 2) : length;
    const auto stretch = [&](const Ref<Button>& track, double from, double to) {
        if (!track) return;
        _direction == Axis::HORIZONTAL ? track->setWidth(to - from) : track->setHeight(to - from);
        placePart(*track, from);
    };
    stretch(_minimumTrack, 0, seam);
    stretch(_maximumTrack, seam, length);
    if (_thumb) placePart(*_thumb, thumbStart());
}

DisplayObject* Slider::hitContent(Point point, bool forTouch) {
    // The whole breadth of the slider is its track, however thin the tracks' pictures are.
    DisplayObject* hit = Control::hitContent(point, forTouch);
    return hit && (_minimumTrack.get() == hit || _maximumTrack.get() == hit) ? this : hit;
}

void Slider::onTouch(const TouchEvent& event) {
    const Touch* touch = _touchId ? event.touchWithId(*_touchId) : nullptr;
    if (!touch || touch->phase == TouchPhase::BEGAN || !isEnabled()) {
        endTouch();
        const Touch* began = event.touch(this, TouchPhase::BEGAN);
        if (!began || !isEnabled()) return;
        const bool onThumb = _thumb && began->isTouching(_thumb);
        // Foreign children, such as a box for the number, may lie beside the track.
        if (!onThumb && !localBounds().contains(began->locationIn(this))) return;
        _touchId = began->id;
        // Keeps the thumb from jumping: the finger holds it where it was pressed.
        if (onThumb) _grip = distanceOf(*began) - thumbStart();
    } else if (touch->phase == TouchPhase::MOVED) {
        const Point way = touch->position - touch->startPosition;
        // A press on the track becomes a drag only when it has gone further along than across: 10
        // by 4 does, 4 by 4 does not yet.
        if (!_grip && std::abs(along(_direction, way)) <= std::abs(along(across(_direction), way))) return;
        if (!Scroller::claimTouch(*this)) return endTouch();
        // A drag begun on the track takes the thumb by its middle.
        _grip = _grip.value_or(thumbLength() / 2);
        setValue(valueAt(distanceOf(*touch) - *_grip));
    } else if (touch->phase == TouchPhase::ENDED) {
        // Must be worked out before endTouch, which clears the grip.
        const bool tapped = !_grip && touch->staysNear() && touch->isInside(this);
        endTouch();
        if (tapped) pageToward(valueAt(distanceOf(*touch) - thumbLength() / 2));
    }
}

void Slider::endTouch() {
    _touchId.reset();
    _grip.reset();
}

void Slider::pageToward(double target) {
    // From 20 with a page of 10, a tap at 75 leads to 30, and a tap at 26 straight to 26.
    setValue(_page > 0 ? clampTo(target, _value - _page, _value + _page) : target);
}

} // namespace qm
