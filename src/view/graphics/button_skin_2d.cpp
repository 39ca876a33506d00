/*
 * Turns touches into the look of a button by showing, hiding and fading the children of a skin.
 * `onTouch` sorts each event into press, release, hover and leave, and the handlers keep `_over`
 * and `_pressed` in step with the pictures. Hovering fades `_skinOver` in or out frame by frame,
 * while a press swaps it for `_skinDown` at once. Disabling or blocking holds these reactions
 * back.
 */
#include "view/graphics/button_skin_2d.hpp"

#include "view/graphics/wrap_template.hpp"

namespace qm {

namespace {

constexpr double FADE_STEP = 0.3;
constexpr double DISABLED_ALPHA = 0.6;

} // namespace

void ButtonSkin2D::onCreate() {
    SpriteSEX::onCreate();
    wrapTemplate(ref(this), _skin);

    // An empty sprite stands in for a missing part, so these three are never null; the two
    // optional parts are tested at each use.
    const auto required = [this](std::string_view name) -> Ref<DisplayObject> {
        if (auto part = _skin->child(name)) return part;
        return make<Sprite>();
    };
    _skinUp = required("skinUp");
    _skinOver = required("skinOver");
    _skinDown = required("skinDown");
    _skinDisable = _skin->child("skinDisable");
    _skinActive = _skin->child("skinActive");
    _skinOver->setAlpha(0);
    for (const auto& hidden : {_skinDown, _skinDisable, _skinActive}) {
        if (hidden) hidden->setVisible(false);
    }
    if (const auto hit = _skin->child("skinHit")) hit->setAlpha(0);
    if (_hitCreat && !_skinDisable) addQuad(_skin->bounds(), BLACK, 0);

    setLabel(std::move(_firstLabel));
    listen(this, Events::TOUCH, &ButtonSkin2D::onTouch);
    showCursor();
}

void ButtonSkin2D::destroy() {
    unlisten(this, Events::TOUCH, &ButtonSkin2D::onTouch);
    unlisten(this, Events::ENTER_FRAME, &ButtonSkin2D::fade);
    _textField.reset();
}

void ButtonSkin2D::onTouch(const TouchEvent& touches, const DisplayEvent& event) {
    const bool frozen = _disabled || _blocked;
    const bool hovered = touches.touch(this, TouchPhase::HOVER);
    const bool began = touches.touch(this, TouchPhase::BEGAN);
    const bool ended = touches.touch(this, TouchPhase::ENDED);
    const auto* pointer = touches.touch(this);
    const bool left = !pointer || !pointer->isInside(this);

    // A blocked button stops only presses and releases here; a disabled one also stops hovering
    // and leaving, unless `_blockOverOut` is set.
    if ((frozen && (began || ended)) || (_disabled && !_blockOverOut && (hovered || left))) {
        event.stopImmediatePropagation();
    }
    if (began && !frozen) setStateDown(true);
    if (ended && !frozen) release();
    if (_blockOverOut) return;
    if (hovered && !frozen) rollOver();
    if (left) rollOut();
}

void ButtonSkin2D::release() {
    // Must come first: lifting a press sets the alpha of `_skinOver` to 0, and the lines below
    // then light it fully without a fade.
    setStateDown(false);
    _over = true;
    _skinOver->setAlpha(1);
}

void ButtonSkin2D::rollOver() {
    setStateDown(false);
    _over = true;
    _skinOver->setVisible(true);
    startFade();
}

void ButtonSkin2D::rollOut() {
    _over = false;
    if (_disabled || _blocked) return;
    _pressed ? _skinDown->setVisible(false) : startFade();
}

void ButtonSkin2D::startFade() {
    listen(this, Events::ENTER_FRAME, &ButtonSkin2D::fade);
}

void ButtonSkin2D::fade() {
    const double step = _pressed ? 1 : FADE_STEP;
    // From 0 the alpha goes 0.3, 0.6, 0.9 and 1, so a fade takes four frames. The clamp gives
    // exactly 0 or 1 at the end, which the comparison below relies on.
    const double alpha = std::clamp(_skinOver->alpha() + (_over ? step : -step), 0.0, 1.0);
    _skinOver->setAlpha(alpha);
    if (alpha != (_over ? 1 : 0)) return;
    if (_pressed) _skinDown->setVisible(_over);
    unlisten(this, Events::ENTER_FRAME, &ButtonSkin2D::fade);
}

void ButtonSkin2D::setLabel(std::string label) {
    if (_textField) _textField->setText(std::move(label));
}

void ButtonSkin2D::setStateOver(bool over) {
    if (std::exchange(_over, over) == over) return;
    _skinOver->setAlpha(over ? 1 : 0);
    if (!over) setStateDown(false);
}

void ButtonSkin2D::setStateDown(bool pressed) {
    const bool changed = std::exchange(_pressed, pressed) != pressed;
    _skinDown->setVisible(pressed);
    _skinOver->setVisible(!pressed);
    // Only a real change resets the alpha. `rollOver` calls this on every hover event, and would
    // otherwise start its own fade over each time.
    if (changed) _skinOver->setAlpha(0);
}

void ButtonSkin2D::setDisable(bool disabled) {
    _disabled = disabled;
    _skinOver->setVisible(!disabled);
    _skinDown->setVisible(!disabled && _pressed);
    if (!_over) _skinOver->setAlpha(0);
    // Without a picture for the disabled state the whole button is dimmed instead.
    _skinDisable ? _skinDisable->setVisible(disabled) : setAlpha(disabled ? DISABLED_ALPHA : 1);
    showCursor();
}

void ButtonSkin2D::setBlock(bool blocked) {
    _blocked = blocked;
    showCursor();
    // When blocking, `rollOut` only forgets the hover, because `_blocked` is already set. When
    // unblocking, it clears the look left from before, and the button lights up again at the next
    // hover.
    if (!_blockOverOut) rollOut();
}

void ButtonSkin2D::setSelected(bool selected) {
    _selected = selected;
    if (_skinActive) _skinActive->setVisible(selected);
}

void ButtonSkin2D::setButtonMode(bool on) {
    _buttonMode = on;
    showCursor();
}

} // namespace qm
