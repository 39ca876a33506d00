#pragma once

#include "platform/kit/control.hpp"

namespace qm {

/// A fill that grows over a background, to the right or upward. At the minimum the fill has its natural length.
class ProgressBar : public Control {
public:
    ProgressBar() = default;
    ProgressBar(Skin background, Skin fill);

    /// Read within the range, so the three may be set in any order. The range is 0 to 1 at first.
    double value() const;
    void setValue(double value);
    double minimum() const { return _minimum; }
    double maximum() const { return _maximum; }
    void setMinimum(double minimum) { change(_minimum, minimum); }
    void setMaximum(double maximum) { change(_maximum, maximum); }

    void setDirection(Axis direction) { change(_direction, direction); }
    void setPadding(Padding padding) { change(_padding, padding); }

    DisplayObject* fillSkin() const { return _fill.object.get(); }
    void setBackgroundSkin(Skin skin);
    void setFillSkin(Skin skin);
    void setFillDisabledSkin(Skin skin);

protected:
    Size measure() const override;
    void refresh() override;
    /// Where the fill lies at a value, for a subclass with a second one. In an empty range every value is the minimum.
    Rect fillArea(double value) const;

private:
    const Skin& currentFill() const { return !isEnabled() && _disabledFill ? _disabledFill : _fill; }

    Skin _background, _fill, _disabledFill;
    Padding _padding;
    Axis _direction = Axis::HORIZONTAL;
    double _value = 0;
    double _minimum = 0;
    double _maximum = 1;
};

} // namespace qm
