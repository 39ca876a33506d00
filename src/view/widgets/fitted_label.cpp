#include "view/widgets/fitted_label.hpp"

#include "platform/display/layout.hpp"

namespace qm {

void FittedLabel::fit() {
    const Rect box = localBounds();
    _label->setScale(1);
    // A name of any length is drawn no smaller than is read: beyond that it is cut.
    _label->setStyle(_label->style().atMost(box.width / SMALLEST_SCALE));
    place(_label).shrinkToFit(box.width).x(0).centerVertically(box);
    if (_label->style().align == TextAlign::CENTER) place(_label).centerHorizontally(box);
    if (_label->style().align == TextAlign::RIGHT) place(_label).alignRight(box);
}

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

} // namespace qm
