/*
 * Keeps a picture and a label style for each state of a pressable control, turns touches into
 * those states and into taps, and lays out icon and label over the skin. Touches move
 * `_touchState` and `_touchId`, and a release over the button goes on to trigger(). Validation
 * runs measure(), unless both sides are set explicitly, and then refresh(). Both go through
 * fitContent(), which leaves the shared `_text` styled for the current state, so what it measures
 * is also what is drawn.
 */
#include "platform/kit/button.hpp"

#include "platform/base/containers.hpp"

namespace qm {
namespace {

/// From a state to its selected twin.
constexpr int SELECTED_OFFSET = static_cast<int>(ButtonState::SELECTED);

} // namespace

Button::Button(Skin up, Skin down, Skin disabled) {
    setSkins(std::move(up), std::move(down), std::move(disabled));
}

// The face takes no touches, so a point on the skins falls through to Control::hitContent, which
// answers with the button itself. Index 0 puts the face behind children that were added before.
void Button::onCreate() {
    Control::onCreate();
    _face->setTouchable(false);
    addChildAt(_face, 0);
    listen(this, Events::TOUCH, &Button::onTouch);
}

void Button::onDispose() {
    _skins = {};
    _icons = {};
    Control::onDispose();
}

// Without this, a button taken away in mid-press would come back still DOWN and still following
// the old touch.
void Button::onRemovedFromStage() {
    Control::onRemovedFromStage();
    cancelPress();
}

void Button::setSkin(ButtonState state, Skin skin) {
    store(_skins, state, std::move(skin));
}

void Button::setSkins(Skin up, Skin down, Skin disabled) {
    setSkin(ButtonState::UP, std::move(up));
    setSkin(ButtonState::DOWN, std::move(down));
    setSkin(ButtonState::DISABLED, std::move(disabled));
}

void Button::setIcon(ButtonState state, Skin icon) {
    store(_icons, state, std::move(icon));
}

void Button::store(ByState<Skin>& pictures, ButtonState state, Skin picture) {
    const auto userOf = [&](const Skin& wanted) {
        return findIf(pictures, [&](const Skin& each) { return each.object == wanted.object; });
    };
    // One picture may serve several states, and has then been stretched already.
    if (const Skin* known = userOf(picture)) picture.naturalSize = known->naturalSize;
    // The slot changes hands before the second lookup: otherwise the former picture would still be
    // found in it and never leave the face. It stays a child while another state uses it.
    const Skin former = std::exchange(pictures[slot(state)], picture);
    if (!userOf(former)) _face->removeChild(former.object);
    // Skins go to the bottom and icons to the top, which keeps the label between them.
    _face->addChildAt(picture.object, &pictures == &_skins ? 0 : _face->numChildren());
    invalidate();
}

// For a selected button that is pressed, the order is SELECTED_DOWN, SELECTED, DOWN, UP. The UP
// entry is returned even when it is empty, so callers have to test what they get.
template <class T>
const T& Button::current(const ByState<T>& values) const {
    const ButtonState plain = isEnabled() ? _touchState : ButtonState::DISABLED;
    for (const ButtonState candidate : {state(), _selected ? ButtonState::SELECTED : plain, plain}) {
        if (values[slot(candidate)]) return values[slot(candidate)];
    }
    return values[slot(ButtonState::UP)];
}

// Relies on the selected states following the plain ones in the same order: DOWN is 2, and 2 + 4
// gives SELECTED_DOWN. Being disabled hides any touch state.
ButtonState Button::state() const {
    const ButtonState plain = isEnabled() ? _touchState : ButtonState::DISABLED;
    return static_cast<ButtonState>(static_cast<int>(plain) + (_selected ? SELECTED_OFFSET : 0));
}

const BitmapText* Button::labelRenderer() {
    // The text is filled in only by fitContent(), so a label set just now shows up here after
    // validating.
    validate();
    return _text->text().empty() ? nullptr : _text.get();
}

void Button::setSelected(bool selected) {
    if (change(_selected, selected)) raise(Events::CHANGE);
}

void Button::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (!enabled) cancelPress();
}

std::optional<Cursor> Button::cursor() const {
    if (const auto own = Control::cursor()) return own;
    return isEnabled() ? std::optional(Cursor::HAND) : std::nullopt;
}

void Button::cancelPress() {
    _touchId.reset();
    change(_touchState, ButtonState::UP);
}

void Button::onTouch(const TouchEvent& event) {
    if (!isEnabled()) return;
    const Touch* touch = _touchId ? event.touchWithId(*_touchId) : nullptr;
    if (!touch) {
        // With no touch to follow, the state starts again from UP, which also ends a hover once
        // the pointer has left.
        cancelPress();
        if (const Touch* began = event.touch(this, TouchPhase::BEGAN)) {
            _touchId = began->id;
            change(_touchState, ButtonState::DOWN);
        } else if (event.touch(this, TouchPhase::HOVER)) {
            change(_touchState, ButtonState::HOVER);
        }
        return;
    }
    // A press that has swiped away is no tap, even back over the button.
    const bool inside = touch->staysNear() && touch->isInside(this);
    if (touch->phase == TouchPhase::ENDED) {
        // The press is forgotten before trigger(), so listeners already see the button released.
        cancelPress();
        if (inside) trigger();
    } else {
        // Keeping down affects only the look: the release above still has to be inside to count as
        // a tap.
        change(_touchState, inside || _keepsDown ? ButtonState::DOWN : ButtonState::UP);
    }
}

void Button::trigger() {
    raise(Events::TRIGGERED);
    // A listener of TRIGGERED may have disposed the button.
    if (_toggle && !disposed()) setSelected(!_selected);
}

Axis Button::contentAxis() const {
    const bool beside = _iconPosition == IconPosition::LEFT || _iconPosition == IconPosition::RIGHT;
    return beside ? Axis::HORIZONTAL : Axis::VERTICAL;
}

Size Button::fitContent() const {
    const Skin& icon = current(_icons);
    const Size iconSize = icon ? icon.object->size() : Size();
    const auto& style = current(_labelStyles);
    _text->setText(style ? _label : std::string());
    // A label without a style was emptied above, so past this point `style` holds a value.
    if (_text->text().empty()) return iconSize;

    const Axis axis = contentAxis();
    const double taken = icon ? along(axis, iconSize) + _gap : 0;
    const double room = explicitWidth().value_or(maxSize().width) - _padding.left - _padding.right;
    const double beside = axis == Axis::HORIZONTAL ? taken : 0;
    TextStyle fitted = *style;
    if (_labelMargin > 0) {
        // What the skin leaves between the margins, as the button stands before its content widens it.
        const Skin& up = _skins[slot(ButtonState::UP)];
        const double width = explicitWidth().value_or((up ? up : current(_skins)).naturalSize.width);
        const double fits = width - _padding.left - _padding.right - beside - 2 * _labelMargin;
        // Measured at the style's own size, since the text may still carry the smaller one of an
        // earlier call.
        _text->setStyle(fitted);
        const double natural = _text->size().width;
        const double size = style->size > 0 ? style->size : style->font ? style->font->nativeSize() : 0;
        // With an UP skin 200 wide, a margin of 10 and no icon or padding, 180 fits. A label 240
        // wide at size 20 then shrinks to 15; with a smallest share of 0.8 it stops at 16, and
        // measure() widens the button for the rest.
        if (natural > fits && natural > 0 && size > 0)
            fitted = fitted.sized(size * std::max(_smallestLabel, std::max(0.0, fits) / natural));
    }
    _text->setStyle(fitted.atMost(std::min(style->maxWidth, room - beside - 2 * _labelMargin)));
    const Size text = _text->size();
    // An icon of 32 by 32, a gap of 8 and a text of 100 by 20 side by side make 140 by 32.
    return oriented<Size>(axis, taken + along(axis, text),
                          std::max(along(across(axis), iconSize), along(across(axis), text)));
}

Size Button::measure() const {
    Size content = _padding.around(fitContent());
    if (!_text->text().empty()) content.width += 2 * _labelMargin;
    const Skin& up = _skins[slot(ButtonState::UP)];
    // The natural size counts here, as refresh() stretches the skin and its present size would
    // feed back into the measure.
    const Size skin = (up ? up : current(_skins)).naturalSize;
    return {std::max(content.width, skin.width), std::max(content.height, skin.height)};
}

void Button::refresh() {
    const Skin& skin = current(_skins);
    const Skin& icon = current(_icons);
    // Compared by object and not by state, since one picture may stand in several slots and a
    // later slot would hide it again.
    for (const Skin& each : _skins) each.setVisible(each.object == skin.object);
    for (const Skin& each : _icons) each.setVisible(each.object == icon.object);
    skin.cover(localBounds());

    const Size content = fitContent();
    const Rect room = _padding.inside(actualSize());
    const Axis axis = contentAxis();
    const auto aligned = [&](Size size) {
        return room.origin() + Point(roomBefore(_horizontalAlign, room.width - size.width),
                                     roomBefore(_verticalAlign, room.height - size.height));
    };
    // Along the axis, the two stand at the ends of the content; across it, each is aligned by itself.
    const auto put = [&](DisplayObject& part, bool first, Point offset) {
        // In a room 200 wide, centred content of 140 starts at 30: an icon of 32 stands there, and
        // a label of 100 starts at 30 + 140 - 100 = 70, just past the gap of 8.
        const double start =
            along(axis, aligned(content)) + (first ? 0 : along(axis, content) - along(axis, part.size()));
        part.setPosition(oriented<Point>(axis, start, along(across(axis), aligned(part.size()))) + offset);
    };
    const bool iconFirst = _iconPosition == IconPosition::LEFT || _iconPosition == IconPosition::TOP;
    if (icon) put(*icon.object, iconFirst, _iconOffset);
    if (!_text->text().empty()) put(*_text, !iconFirst, _labelOffset);
}

} // namespace qm
