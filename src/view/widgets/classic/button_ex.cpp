/*
 * Runs the overlay's buttons as state machines over the skins of a template. Pointer events set
 * the over and down flags, and a listener on each frame moves the over skin's alpha toward the
 * over flag until it arrives and cancels itself. Disabling and blocking both make the button
 * inert, which the handlers test before they change the look. The buy button adds a price field
 * from the template around it, and the time button replaces that figure with a duration through
 * the virtual setNumericValue().
 */
#include "view/widgets/classic/button_ex.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "platform/display/display.hpp"
#include "view/graphics/wrap_template.hpp"
#include "view/widgets/game_utils_drawing.hpp"

namespace qm::classic {

void ButtonEX::onCreate() {
    Sprite::onCreate();
    // The button takes the template's place first; the children are then looked up inside the
    // template.
    wrapTemplate(ref(this), _skinButton);

    const auto part = [this](std::string_view name) -> Ref<DisplayObject> {
        if (auto found = _skinButton->child(name)) return found;
        // An empty sprite stands in for a missing up, over or down skin, so the handlers can use
        // these three without a null test. The active and disabled skins stay null when absent and
        // are tested at each use.
        return make<Sprite>();
    };
    if (const auto border = _skinButton->child<Sprite>("border")) GameUtils::convertToBitmapData(*border);
    _skinUp = part("skinUp");
    _skinOver = part("skinOver");
    _skinDown = part("skinDown");
    _skinActive = _skinButton->child("skinActive");
    _skinDisable = _skinButton->child("skinDisable");
    _label = _skinButton->child<VectorText>("label");

    _skinOver->setAlpha(0);
    _skinDown->setVisible(false);
    if (_skinActive) _skinActive->setVisible(false);
    // A disabled skin rules this out even when `hitCreat` was given.
    if (!_skinDisable && _hitCreat) setHitArea(Rect({}, _skinButton->size()));
    setLabel(_firstLabel);

    // Before any user's listener, so that a disabled or blocked button can stop what reaches them.
    listen(this, Events::ROLL_OUT, [this](const DisplayEvent& event) { rollOut(event); });
    listen(this, Events::ROLL_OVER, [this](const DisplayEvent& event) { rollOver(event); });
    listen(this, Events::MOUSE_DOWN, [this](const DisplayEvent& event) { mouseDown(event); });
    listen(this, Events::MOUSE_UP, [this](const DisplayEvent& event) { mouseUp(event); });
    listen(this, Events::CLICK, [this](const DisplayEvent& event) {
        if (inert()) event.stopImmediatePropagation();
    });
    _skinButton->setTouchGroup(true);
    setTouchGroup(true);
    setUseHandCursor(true);
    initClickHelper();
}

void ButtonEX::onDispose() {
    // Ends the frame listener before the base class takes the button down, so no fade step runs on
    // a disposed button.
    _fade.cancel();
    _clickHelper.reset();
    Sprite::onDispose();
}

void ButtonEX::initClickHelper() {
    _clickHelper = make<ClickHelper>(weak(this), SENSITIVITY, false, ClickHelper::Measure::BOUNDS);
}

bool ButtonEX::pointerIsOver() const {
    // The hit is usually some child, such as a skin or the label, so the search climbs through the
    // parents until it meets this button.
    for (const DisplayObject* hit = &display().hitTest(display().pointerPosition()); hit; hit = hit->parent()) {
        if (hit == this) return true;
    }
    return false;
}

void ButtonEX::mouseDown(const DisplayEvent& event) {
    if (inert()) return event.stopImmediatePropagation();
    _down = true;
    _skinDown->setVisible(true);
    // The over skin disappears at once, without a fade; mouseUp() brings it back if the pointer is
    // still there.
    _skinOver->setVisible(false);
    _skinOver->setAlpha(0);
}

void ButtonEX::mouseUp(const DisplayEvent& event) {
    if (inert()) return event.stopImmediatePropagation();
    _down = false;
    _skinDown->setVisible(false);
    // Asks the display anew instead of relying on the old flag, since the pointer may have left
    // while it was pressed. The over skin then jumps to 1 or 0.
    _over = pointerIsOver();
    _skinOver->setVisible(_over);
    _skinOver->setAlpha(_over ? 1 : 0);
}

void ButtonEX::rollOut(const DisplayEvent& event) {
    if (_blockOverOut) return;
    if (_disable) event.stopImmediatePropagation();
    _over = false;
    if (inert()) return;
    // Only the picture of the press goes; `_down` stays set, so that coming back with the pointer
    // still held shows it again.
    if (_down) return _skinDown->setVisible(false);
    startFade();
}

void ButtonEX::rollOver(const DisplayEvent& event) {
    if (_blockOverOut) return;
    if (_disable) event.stopImmediatePropagation();
    if (inert()) return;
    // The pointer was released outside, where this button got no MOUSE_UP, so the stale press is
    // dropped here.
    if (_down && !display().pointerDown()) {
        _down = false;
        _skinDown->setVisible(false);
    }
    if (_down) return _skinDown->setVisible(true);
    _over = true;
    // A running fade reads `_over` at each step, so it turns round by itself and needs no second
    // listener.
    if (fading()) return;
    _skinOver->setVisible(true);
    startFade();
}

// A fade under way goes on from where it stands, toward the over state as it now is.
void ButtonEX::startFade() {
    if (fading()) return;
    _fade = listen(this, Events::ENTER_FRAME, [this] { fadeStep(); });
}

void ButtonEX::fadeStep() {
    // Starting from 0 the alpha goes 0.3, 0.6, 0.9, then 1.2, which is cut to 1, so a full fade
    // takes four frames. The way back, 0.7, 0.4, 0.1, -0.2, is as long and ends at 0. A press
    // skips the steps and arrives at once.
    double alpha = _skinOver->alpha();
    if (_down) {
        alpha = _over ? 1 : 0;
    } else {
        alpha += _over ? FADE_STEP : -FADE_STEP;
    }
    const bool arrived = _over ? alpha >= 1 : alpha <= 0;
    if (arrived) alpha = _over ? 1 : 0;
    _skinOver->setAlpha(alpha);
    if (!arrived) return;
    // The exact comparison holds because an arrived alpha was just assigned 1 or 0.
    if (_down) _skinDown->setVisible(alpha == 1);
    _fade.cancel();
}

void ButtonEX::setStateOver(bool over) {
    // Leaving the over state also ends the down state, provided showOver() returns true.
    if (ButtonLook::showOver(_over, over, *_skinOver) && !over) setStateDown(false);
}

void ButtonEX::setStateDown(bool down) {
    ButtonLook::showDown(_down, down, *_skinDown, *_skinOver);
}

void ButtonEX::setDisable(bool disable) {
    // Set before the rest, because inert() reads it for the cursor below.
    _disable = disable;
    _skinOver->setVisible(!disable);
    _skinDown->setVisible(!disable && _down);
    if (!_over) _skinOver->setAlpha(0);
    setUseHandCursor(!inert());
    if (_skinDisable) {
        _skinDisable->setVisible(disable);
    } else {
        // Without a disabled skin the whole button is dimmed, to 0.6 unless setAlphaDisable()
        // chose another value.
        setAlpha(disable ? _alphaDisable : 1);
    }
}

void ButtonEX::setBlock(bool block) {
    _block = block;
    setUseHandCursor(!inert());
    if (_blockOverOut) return;
    // Cleared on blocking and unblocking alike, so an unblocked button fades toward its plain look
    // until the pointer enters again.
    _over = false;
    if (inert()) return;
    if (_down) return _skinDown->setVisible(false);
    startFade();
}

void ButtonEX::setSelected(bool selected) {
    _selected = selected;
    if (_skinActive) _skinActive->setVisible(selected);
}

void ButtonEX::setAlphaDisable(double alpha) {
    _alphaDisable = alpha;
    if (_skinDisable) _skinDisable->setAlpha(alpha);
    if (_disable) setAlpha(alpha);
}

void ButtonEX::setLabel(const std::string& text) {
    if (_label) _label->setText(text);
}

Ref<Sprite> ButtonBuyEX::buttonOf(const Ref<Sprite>& template_) {
    auto button = template_ ? template_->child<Sprite>("btn") : nullptr;
    if (!button) throw std::invalid_argument("MovieClip \"btn\" is needed in template");
    return button;
}

ButtonBuyEX::ButtonBuyEX(Ref<Sprite> template_, std::string label, int value, std::string description, int data)
    : ButtonEX(buttonOf(template_), std::move(label), data),
      _madeWith(std::move(template_)),
      _template(_madeWith.get()),
      _description(std::move(description)),
      _value(value) {}

void ButtonBuyEX::onCreate() {
    ButtonEX::onCreate();
    // The strong reference ends with this function. Only the weak one remains, so the button does
    // not keep its own parent alive.
    const Ref<Sprite> template_ = std::move(_madeWith);
    _valueField = template_->child<VectorText>("value");
    if (!_valueField) throw std::invalid_argument("TextField \"value\" is needed in template");
    const auto description = template_->child<VectorText>("descriptionLabel");
    if (!_description.empty() && !description) {
        throw std::invalid_argument("TextField \"descriptionLabel\" is needed in template");
    }
    // Needs `_valueField`, and being called here rather than in the constructor it reaches the
    // override of ButtonTimeEX.
    setNumericValue(_value);
    if (_description.empty()) return;
    auto style = description->style();
    style.bold = true;
    description->setStyle(std::move(style));
    description->setText(_description);
}

void ButtonBuyEX::onDispose() {
    _template.reset();
    ButtonEX::onDispose();
}

void ButtonBuyEX::setNumericValue(int value) {
    _value = value;
    _valueField->setText(MathEX::numberToString(value, false));
}

void ButtonBuyEX::setVisible(bool visible) {
    // The template may already be gone, in which case only the button's own visibility changes.
    if (auto* template_ = _template.get()) template_->setVisible(visible);
    ButtonEX::setVisible(visible);
}

namespace {

std::string orDefault(std::string given, const std::string& fallback) {
    return given.empty() ? fallback : given;
}

} // namespace

// The suffixes are there before the button is built, which shows the first value.
ButtonTimeEX::ButtonTimeEX(Ref<Sprite> template_, std::string label, int seconds, std::string shortDay,
                           std::string shortHour, std::string shortMinute, std::string shortSecond, int data)
    : ButtonBuyEX(std::move(template_), std::move(label), seconds, {}, data),
      _day(orDefault(std::move(shortDay), Language::common::dayShortCaption())),
      _hour(orDefault(std::move(shortHour), Language::common::hourShortCaption())),
      _minute(orDefault(std::move(shortMinute), Language::common::minuteShortCaption())),
      _second(orDefault(std::move(shortSecond), Language::common::secondsShortCaption())) {}

void ButtonTimeEX::setNumericValue(int seconds) {
    // The base call stores the number and writes it as a plain figure, which the next line
    // overwrites: 3720 seconds with the suffixes "h" and "m" end as "01h 02m". The order matters,
    // or the figure would replace the duration.
    ButtonBuyEX::setNumericValue(seconds);
    valueField().setText(MathEX::getTimeToStringUniversal(seconds, _day, _hour, _minute, _second));
}

} // namespace qm::classic
