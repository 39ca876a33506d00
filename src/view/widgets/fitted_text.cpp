#include "view/widgets/fitted_text.hpp"

#include "platform/display/layout.hpp"

namespace qm {

void FittedText::show(std::string text) {
    if (unseen()) {
        _waiting = std::move(text);
        return catchUpWhenSeen();
    }
    _waiting.reset();
    fit(std::move(text));
}

void FittedText::fit(std::string text) {
    // Shrunk no further than is read, and cut beyond that: a player may choose a name of any length.
    if (const double widest = _box.width / SMALLEST_SCALE; style().maxWidth != widest) setStyle(style().atMost(widest));
    setText(std::move(text));
    setScale(std::min(1.0, _box.width / std::max(1.0, textSize().width)));
    place(this).alignLeft(_box).centerVertically(_box);
    if (_align == TextAlign::CENTER) place(this).centerHorizontally(_box);
    if (_align == TextAlign::RIGHT) place(this).alignRight(_box);
}

void FittedText::catchUp() const {
    if (!_waiting) return;
    // Only its layout waited: the object itself was never meant to stand still.
    auto& self = const_cast<FittedText&>(*this);
    self.fit(*std::exchange(self._waiting, std::nullopt));
}

void FittedText::onSeen() {
    catchUp();
}

double FittedText::width() const {
    catchUp();
    return BitmapText::width();
}

double FittedText::height() const {
    catchUp();
    return BitmapText::height();
}

Rect FittedText::localBounds() const {
    catchUp();
    return BitmapText::localBounds();
}

Rect FittedText::drawnBounds() const {
    catchUp();
    return BitmapText::drawnBounds();
}

} // namespace qm
