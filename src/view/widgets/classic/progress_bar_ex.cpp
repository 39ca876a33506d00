/*
 * Shows a value by sliding a mask across a line, with an optional light and text. Creation
 * collects the template's children, wraps the line and the light in holders and empties the bar;
 * each update then turns the value into a mask position and tweens mask and light together. The
 * subclass adds its background, tint and width once the base has found the line, and places the
 * light by the mask instead of the forward position.
 */
#include "view/widgets/classic/progress_bar_ex.hpp"

#include "platform/base/numbers.hpp"
#include "view/graphics/wrap_template.hpp"

namespace qm {

namespace {

/// How far the light reaches beyond the fill's front edge.
constexpr int LIGHT_OVERHANG = 6;

/// Puts the child into a sprite of its own at its place, so that a mask or a clip lies in the template's coordinates.
Ref<Sprite> enclose(Sprite& parent, const Ref<DisplayObject>& child) {
    // The holder is inserted at the child's index before the child moves into it, which keeps the
    // drawing order.
    auto holder = parent.addChildAt(make<Sprite>(), parent.childIndex(child));
    holder->addChild(child);
    return holder;
}

Ref<Quad> quadOver(const DisplayObject& object, Color color) {
    auto quad = make<Quad>(object.width(), object.height(), color);
    quad->setPosition(object.bounds().origin());
    return quad;
}

} // namespace

void ProgressBarEX::onCreate() {
    Sprite::onCreate();
    _line = _template ? _template->child(PROGRESS_LINE) : nullptr;
    if (!_line) throw std::invalid_argument("Template was not detected!");
    _line->setAlpha(_lineAlpha);

    _mask = _template->child(PROGRESS_MASK);
    if (!_mask) _mask = quadOver(*_line, WHITE);
    _mask->removeFromParent();
    enclose(*_template, _line)->setMask(_mask);
    _startX = _mask->x();

    if ((_light = _template->child(LIGHT))) _lightHolder = enclose(*_template, _light);
    if ((_textClip = _template->child<VectorText>(TEXT_CLIP))) {
        auto style = _textClip->style();
        style.bold = true;
        _textClip->setStyle(std::move(style));
    }
    resetMask();

    wrapTemplate(ref(this), _template);
    if (name().empty()) setName(std::string(PROGRESS_BAR));
}

void ProgressBarEX::resetMask() {
    // One full width left of its start, the mask no longer overlaps the line.
    _mask->setX(_startX - _mask->width());
    if (!_light) return;
    _light->setX(lightPosition(_mask->x(), _mask->x()));
    _lightHolder->setClipRect(Rect(_line->x(), _line->y(), _mask->width(), _line->height()));
}

double ProgressBarEX::lightPosition(double, double forwardX) const {
    return forwardX + _mask->width();
}

void ProgressBarEX::update(int progress, std::string text, int valueMax, bool quickly, int directionValue,
                           Callback<> onUpdate) {
    if (_finalized) return;
    // A change of direction at the end of the light's move asks the next update to jump, since the
    // mask still stands where the old direction put it.
    const bool jump = std::exchange(_pendingJump, false) || quickly;
    if (valueMax >= 0) _valueMax = valueMax;
    _value = std::clamp(progress, 0, _valueMax);
    if (_direction == 0 || jump) setDirection(directionValue);

    const double width = _mask->width();
    const double filled = _valueMax > 0 ? width * _value / _valueMax : 0;
    // With a mask 200 wide starting at 10 and a value of 50 out of 200, forwardX is 50 - 200 + 10
    // = -140, so the mask's right edge is at 60. In the other direction the mask starts at 60 and
    // uncovers the remaining 150.
    const double forwardX = toInt(filled - width + _startX);
    const double maskX = _direction == 1 ? forwardX : forwardX + width;
    const double seconds = jump ? 0 : MOVE_DELAY;

    tween(_mask, seconds,
          {.x = maskX, .ease = Ease::LINEAR, .onUpdate = [onUpdate = std::move(onUpdate)] { onUpdate(); }});
    if (_light) {
        const auto turn = [this, directionValue] {
            if (directionValue == _direction) return;
            setDirection(directionValue);
            _pendingJump = true;
        };
        tween(_light, seconds, {.x = lightPosition(maskX, forwardX), .ease = Ease::LINEAR, .onComplete = turn});
    }
    setText(std::move(text));
    raise(CHANGE, _value);
}

void ProgressBarEX::setText(std::string text) {
    if (_textClip && !_finalized) _textClip->setText(std::move(text));
}

void ProgressBarEX::setDirection(int direction) {
    _direction = direction;
    if (_light) _light->setScaleX(direction == 1 ? 1 : -1);
}

void ProgressBarEXiPhone::onCreate() {
    ProgressBarEX::onCreate();
    if (_barColor != 0) _line->setColorMatrix(ColorMatrix::tint(_barColor));

    _background = _template->child(PROGRESS_BACKGROUND);
    if (!_background) _background = _template->addChildAt(quadOver(*_line, BLACK), 0);

    if (_textClip) {
        auto style = _textClip->style();
        style.bold = _bold;
        if (_textAlign == TEXT_ALIGN_RIGHT) {
            style.align = TextAlign::RIGHT;
            _textClip->setWidth((_barWidth > 0 ? _barWidth : getBarWidth()) - 30);
        }
        _textClip->setStyle(std::move(style));
    }
    if (_barWidth > 0) setBarWidth(_barWidth);
}

double ProgressBarEXiPhone::lightPosition(double maskX, double) const {
    // An unflipped light ends LIGHT_OVERHANG beyond the mask: for a mask at -140, 200 wide, and a
    // light 40 wide, x is 26 and the light ends at 66, past the edge at 60.
    return maskX + _mask->width() - (_light->width() - LIGHT_OVERHANG);
}

void ProgressBarEXiPhone::setBarWidth(int width) {
    _line->setWidth(width - 4);
    _mask->setWidth(width - 4);
    _background->setWidth(width);
    resetMask();
    // resetMask() has emptied the bar, so the current value is put back at once, with the same
    // text, maximum and direction; a direction not yet set becomes 1.
    update(value(), _textClip ? _textClip->text() : "", -1, true, _direction == 0 ? 1 : _direction);
}

} // namespace qm
