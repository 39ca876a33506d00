/*
 * Drives two kinds of hint through the timers and add and remove calls of their base: one follows
 * pointer events of its object, the other is told by its owner and keeps a shared record of the
 * open hint.
 */
#include "view/widgets/classic/hints.hpp"

#include "platform/base/numbers.hpp"

namespace qm {

void HintEX::onCreate() {
    auto* object = _object.get();
    if (!object) return;
    object->on(scope(), Events::ROLL_OVER, [this] { requestShow(); });
    object->on(scope(), Events::ROLL_OUT, [this] { requestHide(); });
    // The target is compared because a removal further down the object's tree must not end the
    // hint.
    object->on(scope(), Events::REMOVED, [this](const DisplayEvent& event) {
        if (&event.target() == &event.currentTarget()) destroy();
    });
}

void HintEX::autoHideHintHandler() {
    _showTimer.stop();
    removeHint();
}

void HintBorderEX::updatePosition(Point coords, const Rect&, double layerWidth) {
    constexpr double WRAP_WIDTH = 275;
    const Rect box({}, fitText(_wrap ? WRAP_WIDTH : TextLayout::UNBOUNDED, MARGIN));
    _hintBackground->clear();
    _hintBackground->addRect(box, {0x7A5A26}, 3)
        .addRect(box.inflated(-1, -1), {0xC59845}, 2)
        .addRect(box.inflated(-4, -4), {0xFCEED3});

    // Centred on the anchor unless the right edge would pass the layer: with a layer of 1000, a
    // box of 200 and an anchor at 950, 850 becomes 798.
    const double left = toInt(coords.x - box.width / 2);
    _hint->setPosition(left + box.width > layerWidth ? layerWidth - box.width - 2 : left, coords.y + 5);
}

void Hint2DEX::showHint(Hint2DEX& hint) {
    // Hiding comes first, as hide() clears the record that the next line sets.
    if (auto* open = _lastOpenHint.get()) open->hide();
    _lastOpenHint = &hint;
}

void Hint2DEX::show(bool immediate, Point anchor) {
    _position = anchor;
    showHint(*this);
    // Comes after showHint, which may just have called hide() on this same hint.
    _hideTimer.stop();
    immediate ? addHint() : requestShow();
}

void Hint2DEX::hide(bool immediate) {
    hideHint();
    _showTimer.stop();
    immediate ? removeHint() : requestHide();
}

} // namespace qm
