/*
 * Draws a fill over a background in proportion to a value within a range. The value is stored as
 * given and clamped where it is read, and a refresh stretches the fill of the enabled or disabled
 * state over the computed area.
 */
#include "platform/kit/progress_bar.hpp"

#include "platform/base/numbers.hpp"

namespace qm {

ProgressBar::ProgressBar(Skin background, Skin fill) {
    setBackgroundSkin(std::move(background));
    setFillSkin(std::move(fill));
}

double ProgressBar::value() const {
    return clampTo(_value, _minimum, _maximum);
}

void ProgressBar::setValue(double value) {
    // Clamped values are compared: in a range of 0 to 1, going from 1 to 3 stores 3 but raises
    // nothing.
    const double former = this->value();
    change(_value, value);
    if (this->value() != former) raise(Events::CHANGE);
}

void ProgressBar::setBackgroundSkin(Skin skin) {
    replaceSkin(_background, std::move(skin), childAt(0));
}

void ProgressBar::setFillSkin(Skin skin) {
    replaceSkin(_fill, std::move(skin));
}

void ProgressBar::setFillDisabledSkin(Skin skin) {
    replaceSkin(_disabledFill, std::move(skin));
}

Size ProgressBar::measure() const {
    return _background ? _background.naturalSize : _padding.around(currentFill().naturalSize);
}

Rect ProgressBar::fillArea(double value) const {
    const Rect room = _padding.inside(actualSize());
    const double share = _maximum > _minimum ? clampTo((value - _minimum) / (_maximum - _minimum), 0, 1) : 0;
    const double full = along(_direction, room.size());
    // With a natural length of 20 in a room of 100, a share of 0.25 gives 40. The `min` keeps a
    // fill longer than the room from sticking out.
    const double length = std::lerp(std::min(along(_direction, currentFill().naturalSize), full), full, share);
    if (_direction == Axis::HORIZONTAL) return {room.x, room.y, length, room.height};
    return {room.x, room.bottom() - length, room.width, length};
}

void ProgressBar::refresh() {
    const Skin& fill = currentFill();
    _background.cover(localBounds());
    for (const Skin* each : {&_fill, &_disabledFill}) each->setVisible(each->object == fill.object);
    fill.cover(fillArea(_value));
}

} // namespace qm
