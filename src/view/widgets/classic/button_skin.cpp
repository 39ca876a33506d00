/*
 * Turns the named children of a template sprite into the states of a button, and widens the area
 * in which touches reach it. Creation collects the skins and hooks up the pointer events; from
 * then on handlers and setters write shared flags such as _over, _down and _disable and adjust the
 * skins to match. The setters dereference skins found in onCreate, so creation must come first.
 * ButtonSkinIPhone adds a ClickHelper, which listens to the same button and swaps its hit area
 * between idle and pressed.
 */
#include "view/widgets/classic/button_skin.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"
#include "view/graphics/wrap_template.hpp"

namespace qm {

namespace {

/// How much larger than the idle area the pressed one is.
constexpr double PRESSED_GROWTH = 1.34;

void restyle(VectorText& field, const std::function<void(VectorStyle&)>& change) {
    auto style = field.style();
    change(style);
    field.setStyle(std::move(style));
}

void resize(DisplayPtr object, double width, double height) {
    if (object && width > 0) object->setWidth(width);
    if (object && height > 0) object->setHeight(height);
}

} // namespace

void ButtonSkin::onCreate() {
    Sprite::onCreate();
    wrapTemplate(ref(this), _skinButton);

    // A missing skin becomes an empty sprite without a parent: it draws nothing, yet the handlers
    // can set its alpha and visibility without a null check.
    const auto part = [this](std::string_view name) -> Ref<DisplayObject> {
        if (auto found = _skinButton->child(name)) return found;
        return make<Sprite>();
    };
    _texture = part("texture");
    _skinUp = part("skinUp");
    _skinOver = part("skinOver");
    _skinDown = part("skinDown");
    _skinBackground = part("skinBackground");
    // These stay null when the template lacks them, because the absence itself picks a branch:
    // setSelected falls back to the down skin, setDisable to fading the whole button.
    _skinActive = _skinButton->child("skinActive");
    _skinDisable = _skinButton->child("skinDisable");
    _label = _skinButton->child<VectorText>("label");
    _disableLabel = _skinButton->child<VectorText>("disableLabel");

    _skinOver->setAlpha(0);
    for (const DisplayPtr hidden : std::vector<DisplayPtr>{_skinDown, _skinActive, _skinDisable, _disableLabel}) {
        if (hidden) hidden->setVisible(false);
    }
    if (_skinDisable) {
        prepareDisabledSkin();
    } else if (_hitCreat) {
        setHitArea(Rect({}, _skinButton->size()));
    }

    for (const auto& field : {_label, _disableLabel}) {
        if (!field) continue;
        restyle(*field, [this](VectorStyle& style) {
            style.bold = _bold;
            style.letterSpacing = _letterSpacing;
        });
    }
    setLabel(_firstLabel);

    listen(this, Events::ROLL_OUT, [this](const DisplayEvent& event) { rollOut(event); });
    listen(this, Events::ROLL_OVER, [this](const DisplayEvent& event) { rollOver(event); });
    listen(this, Events::MOUSE_DOWN, [this](const DisplayEvent& event) { mouseDown(event); });
    listen(this, Events::MOUSE_UP, [this](const DisplayEvent& event) { mouseUp(event); });
    listen(this, Events::CLICK, [this](const DisplayEvent& event) {
        if (inert()) event.stopImmediatePropagation();
    });
    setTouchGroup(true);
    setUseHandCursor(true);
}

/// An up skin of several layers lends its second, usually an icon, to the disabled look.
void ButtonSkin::prepareDisabledSkin() {
    const auto up = _skinUp.as<Sprite>();
    const auto disabled = _skinDisable.as<Sprite>();
    if (up && disabled && up->numChildren() > 1) {
        // The icon gets its own transparency below, so the skin around it turns opaque: at the
        // default 0.6 the icon would end up at 0.6 * 0.5 = 0.3.
        _alphaDisable = 1;
        auto* icon = up->childAt(1);
        const auto copy =
            display().drawToBitmap(icon, toInt(std::ceil(icon->width())), toInt(std::ceil(icon->height())));
        disabled->addImage(Texture::fromBitmap(copy))->setAlpha(0.5);
    }
    _skinDisable->setAlpha(_alphaDisable);
}

void ButtonSkin::mouseDown(const DisplayEvent& event) {
    if (inert()) return event.stopImmediatePropagation();
    if (_blockUpDown) return;
    _down = true;
    _skinDown->setVisible(true);
    _skinOver->setVisible(false);
    _skinOver->setAlpha(0);
}

void ButtonSkin::mouseUp(const DisplayEvent& event) {
    if (inert()) event.stopImmediatePropagation();
    // A press may have begun before the button was disabled or blocked. setStateDown(false) takes
    // that pressed look back, and does nothing if there is none.
    if (inert() || _blockUpDown) return setStateDown(false);
    _down = false;
    _over = true;
    // A selected button without a look of its own for it shows as pressed.
    _skinDown->setVisible(_selected && !_skinActive);
    _skinOver->setVisible(true);
    _skinOver->setAlpha(1);
}

void ButtonSkin::rollOut(const DisplayEvent& event) {
    if (_blockOverOut) return;
    if (_disable) event.stopImmediatePropagation();
    _over = false;
    // _down is kept although the skin goes, so that rollOver can bring the pressed look back if
    // the pointer returns while still held.
    if (!inert() && _down) _skinDown->setVisible(false);
}

void ButtonSkin::rollOver(const DisplayEvent& event) {
    if (_blockOverOut) return;
    if (_disable) event.stopImmediatePropagation();
    if (inert()) return;
    if (_down) {
        // The release may have happened away from the button, so the display is asked. If the
        // pointer is still held, the button looks pressed again; otherwise it counts as hovered.
        _down = display().pointerDown();
        _skinDown->setVisible(_down);
    }
    if (!_down) _over = true;
}

bool ButtonLook::showOver(bool& state, bool over, DisplayObject& skinOver) {
    if (std::exchange(state, over) == over) return false;
    skinOver.setAlpha(over ? 1 : 0);
    return true;
}

bool ButtonLook::showDown(bool& state, bool down, DisplayObject& skinDown, DisplayObject& skinOver) {
    if (std::exchange(state, down) == down) return false;
    skinDown.setVisible(down);
    skinOver.setAlpha(0);
    // After a release the over skin is visible again but still transparent, until something raises
    // its alpha.
    skinOver.setVisible(!down);
    return true;
}

void ButtonSkin::setStateOver(bool over) {
    // Leaving the over state also ends the down state, but just on a real change: with _over
    // already false, a pressed button stays pressed.
    if (ButtonLook::showOver(_over, over, *_skinOver) && !over) setStateDown(false);
}

void ButtonSkin::setStateDown(bool down) {
    ButtonLook::showDown(_down, down, *_skinDown, *_skinOver);
}

void ButtonSkin::setSelected(bool selected) {
    _selected = selected;
    (_skinActive ? _skinActive : _skinDown)->setVisible(selected);
}

void ButtonSkin::setDisable(bool disable) {
    _disable = disable;
    _skinOver->setVisible(!disable);
    _skinDown->setVisible(!disable && _down);
    _skinBackground->setVisible(!disable);
    if (!_over) _skinOver->setAlpha(0);
    setUseHandCursor(!inert());

    if (!_skinDisable) {
        setAlpha(disable ? _alphaDisable : 1);
        setStateDown(false);
        setStateOver(false);
        return;
    }
    _skinDisable->setVisible(disable);
    _skinUp->setVisible(!disable);
    if (_disableLabel) _disableLabel->setVisible(disable);
    // The normal label gives way just when a disabled one replaces it; otherwise it stays readable
    // over the disabled skin.
    if (_disableLabel && _label) _label->setVisible(!disable);
}

void ButtonSkin::setBlock(bool block) {
    _block = block;
    setUseHandCursor(!inert());
    if (_blockOverOut) return;
    _over = false;
    _skinOver->setVisible(!block);
    if (_skinDisable) _skinDisable->setVisible(inert());
    if (!inert() && _down) _skinDown->setVisible(false);
}

void ButtonSkin::setAlphaDisable(double alpha) {
    _alphaDisable = alpha;
    if (_skinDisable) _skinDisable->setAlpha(alpha);
    if (_disable) setAlpha(alpha);
}

void ButtonSkin::setLabel(const std::string& text) {
    if (_label) _label->setText(text);
    if (_disableLabel) _disableLabel->setText(text);
}

void ButtonSkin::setLabelLetterSpacing(double spacing) {
    if (_label) restyle(*_label, [&](VectorStyle& style) { style.letterSpacing = spacing; });
}

void ButtonSkin::setLabelColor(Color color, std::optional<Color> shadow, double strength) {
    if (!_label) return;
    restyle(*_label, [&](VectorStyle& style) {
        style.color = color;
        style.bold = true;
    });
    if (shadow)
        _label->setShadow(Shadow{.color = *shadow, .distance = 1, .angle = 270, .blur = 1, .strength = strength});
}

void ClickHelper::onCreate() {
    update(_sensitivity);
    auto* target = _target.get();
    if (!target) return;
    target->on(scope(), Events::MOUSE_DOWN, [this] { press(); });
    target->on(scope(), Events::MOUSE_UP, [this] { release(); });
    // A finger lifted off the target must shrink the area and restore the order too, or the target
    // would stay enlarged and on top.
    target->on(scope(), Events::RELEASE_OUTSIDE, [this] { release(); });
}

void ClickHelper::onDispose() {
    discard(_testPaint);
    if (auto* target = _target.get()) target->setHitArea(std::vector<Point>());
}

// The given value replaces the stored sensitivity, so a call without an argument returns it to
// 1.3. The old test paint goes before measuring, because as a child of the target it could count
// in the size.
void ClickHelper::update(double sensitivity) {
    auto* target = _target.get();
    if (!target) return;
    discard(_testPaint);
    _sensitivity = sensitivity;
    _size = target->size();
    // The pressed area is measured on what the target reports once the idle area lies among its children, and is
    // centred on the target like the idle one.
    _pressedBase =
        _measure == Measure::BOUNDS ? target->boundsIn(target).united(areaOf(_size, _sensitivity)).size() : _size;
    if (buttonsTestMode) _testPaint = target->addChildAt(make<Quad>(0, 0), 0);
    showArea(false);
}

// The offset comes from _size and not from `base`, which keeps both areas concentric. A target of
// 100 by 40 at 1.3 gives 130 by 52 at (-15, -6). Pressed, on the same base, the factor is 1.3 *
// 1.34 = 1.742, giving 174.2 by 69.68 at (-37.1, -14.84).
Rect ClickHelper::areaOf(Size base, double scale) const {
    const Size scaled{base.width * scale, base.height * scale};
    return {(_size.width - scaled.width) / 2, (_size.height - scaled.height) / 2, scaled.width, scaled.height};
}

void ClickHelper::showArea(bool pressed) {
    const Rect area = pressed ? areaOf(_pressedBase, _sensitivity * PRESSED_GROWTH) : areaOf(_size, _sensitivity);
    _target.get()->setHitArea(area);
    if (!_testPaint) return;
    _testPaint->setPosition(area.origin());
    _testPaint->setNaturalSize(area.size());
    _testPaint->setColor(pressed ? 0xFF0000 : 0xFF00FF);
}

void ClickHelper::press() {
    auto* target = _target.get();
    if (!target) return;
    showArea(true);
    // A second press before the release must not store the index again: the target is already in
    // front, and its own place would be lost.
    if (auto* parent = target->parent(); parent && _needSendToTop && _index < 0) {
        _index = parent->childIndex(target);
        parent->bringToFront(target);
    }
}

void ClickHelper::release() {
    auto* target = _target.get();
    if (!target) return;
    showArea(false);
    const int index = std::exchange(_index, -1);
    if (target->parent() && index >= 0) target->parent()->setChildIndex(target, index);
}

void ButtonSkinIPhone::onCreate() {
    // width() and height() answer from _size, so it must be filled before the base class sets up
    // the button.
    _size = _skinButton->size();
    ButtonSkin::onCreate();
    listen(this, Events::RELEASE_OUTSIDE, [this](const DisplayEvent& event) { rollOut(event); });
    _clickHelper = make<ClickHelper>(weak(this), _sensitivity, _needSendToTop);
}

void ButtonSkinIPhone::onDispose() {
    _clickHelper.reset();
    ButtonSkin::onDispose();
}

void ButtonSkinIPhone::update() {
    _size = _skinButton->size();
    if (_clickHelper) _clickHelper->update(_sensitivity);
}

void ButtonSkinIPhone::setBtnSize(double width, double height) {
    // Resizing the skins can change the template's extent, so the measuring and the touch areas
    // follow afterwards.
    for (const auto& skin : {_skinDown, _skinUp, _skinDisable, _texture}) resize(skin, width, height);
    update();
}

void ButtonSkinIPhone::setLabelPosition(double x, double y, double width, double height) {
    if (!_label) return;
    _label->setPosition(x, y);
    resize(_label, width, height);
}

} // namespace qm
