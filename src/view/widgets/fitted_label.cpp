#include "view/widgets/fitted_label.hpp"

#include "platform/display/layout.hpp"

namespace qm {

void FittedLabel::onCreate() {
    Sprite::onCreate();
    setPosition(_box.origin());
    addChild(_label);
    fit();
}

void FittedLabel::setText(std::string text) {
    if (text == _label->text()) return;
    _label->setText(std::move(text));
    fit();
}

void FittedLabel::fit() {
    const Rect box = localBounds();
    _label->setScale(1);
    place(_label).shrinkToFit(box.width).x(0).centerVertically(box);
    if (_label->style().align == TextAlign::CENTER) place(_label).centerHorizontally(box);
    if (_label->style().align == TextAlign::RIGHT) place(_label).alignRight(box);
}

} // namespace qm
