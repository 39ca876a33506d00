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

protected:
    void onCreate() override;

private:
    void onClick();
    void blinkTo(double brightness, std::function<void()> then);

    /// The one that blinks.
    static inline Weak<BuildingInteractions> _waitOpenDialog;

    Sprite& _view;
    double _brightness = 0;
};

} // namespace qm
