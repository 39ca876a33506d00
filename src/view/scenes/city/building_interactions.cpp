/*
 * Passes the view's touch events on as signals, and holds a click back until a blink has played. A
 * click brightens the view, takes it back to normal and only then emits `clicked`; the other
 * signals go out at once. `_waitOpenDialog` is static, so one blinking building drops the clicks
 * on all the others.
 */
#include "view/scenes/city/building_interactions.hpp"

#include "game/model/city_proxy.hpp"
#include "view/graphics/sprite_sex.hpp"

namespace qm {
namespace {

/// Each way.
constexpr double BLINK_SECONDS = 0.15;
/// A step of 0.05 for each of the frames that it lasts at the city's 30 a second.
constexpr double BLINK_BRIGHTNESS = 0.25;

} // namespace

void BuildingInteractions::onCreate() {
    _view.setUseHandCursor(true);
    _view.on(scope(), TouchEXEvent::TOUCH_CLICK, [this] { onClick(); });
    _view.on(scope(), TouchEXEvent::TOUCH_DOWN, [this] { pressed.emit(); });
    _view.on(scope(), TouchEXEvent::TOUCH_MOVE, [this] { moved.emit(); });
    _view.on(scope(), TouchEXEvent::TOUCH_OVER, [this] {
        _mouseOver = true;
        over.emit();
    });
    for (const auto* leaving : {&TouchEXEvent::TOUCH_OUT, &TouchEXEvent::TOUCH_UP}) {
        _view.on(scope(), *leaving, [this] {
            _mouseOver = false;
            out.emit();
        });
    }
}

void BuildingInteractions::onClick() {
    if (_waitOpenDialog || CityProxy::createMode || CityProxy::editMode()) return;
    _waitOpenDialog = this;
    blinkTo(BLINK_BRIGHTNESS, [this] {
        blinkTo(0, [this] {
            // The matrix is taken off, not left at brightness 0, and the gate opens before
            // `clicked` goes out, about 0.3 seconds after the tap.
            _view.setColorMatrix(std::nullopt);
            _waitOpenDialog.reset();
            clicked.emit();
        });
    });
}

// Starts from the brightness reached last: 0 to 0.25, then 0.25 to 0.
void BuildingInteractions::blinkTo(double brightness, std::function<void()> then) {
    const auto apply = [this](double value) {
        _brightness = value;
        _view.setColorMatrix(ColorMatrix::brightness(value));
    };
    Tween::startValues(scope(), this, BLINK_SECONDS,
                       {.values = {{"brightness", [this] { return _brightness; }, apply, brightness}},
                        .ease = Ease::LINEAR,
                        .onComplete = std::move(then)});
}

} // namespace qm
