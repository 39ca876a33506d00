#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

/// Turns a tap on a building into a blink, and reports it when that is over. While any building blinks, and while the
/// city is edited or a building placed, taps are dropped.
class BuildingInteractions : public Object {
public:
    /// The view is a `SpriteSEX`, and its owner.
    explicit BuildingInteractions(Sprite& view) : _view(view) {}

    Signal<> clicked;
    /// A touch began on the building.
    Signal<> pressed;
    /// The pointer came over it; it left, or a touch ended; a touch on it moved.
    Signal<> over;
    Signal<> out;
    Signal<> moved;

    /// The pointer is over the building.
    bool mouseOver() const { return _mouseOver; }

protected:
    void onCreate() override;

private:
    void onClick();
    void blinkTo(double brightness, std::function<void()> then);

    /// The one that blinks.
    static inline Weak<BuildingInteractions> _waitOpenDialog;

    Sprite& _view;
    double _brightness = 0;
    bool _mouseOver = false;
};

} // namespace qm
