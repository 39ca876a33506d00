/*
 * Shows a number centred on its plate; building the badge and setting the amount end in the same
 * step, so either may come first.
 */
#include "view/components/mail/counter.hpp"

#include "platform/display/layout.hpp"

namespace qm {

namespace {

constexpr double WIDEN_MARGIN = 5;

} // namespace

void Counter::visualize() {
    _back = addChild(slicedImage("counter_back"));
    _label = addLabel({}, TextStyle::white(TEXT_SIZE));
    showAmount();
}

void Counter::setAmount(int amount) {
    _amount = amount;
    showAmount();
}

void Counter::showAmount() {
    if (!_label) return;
    _label->setText(std::to_string(_amount));
    _label->validate();
    const double textWidth = _label->width();
    // With a plate of 50, a text of 60 makes it 65.
    if (textWidth > _back->width()) _back->setWidth(textWidth + WIDEN_MARGIN);
    place(_label).centerIn(_back);
}

} // namespace qm
