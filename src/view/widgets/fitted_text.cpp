#include "view/widgets/fitted_text.hpp"

#include "platform/display/layout.hpp"

namespace qm {

void FittedText::show(std::string text) {
    // Shrunk no further than is read, and cut beyond that: a player may choose a name of any length.
    setStyle(style().atMost(_box.width / SMALLEST_SCALE));
    setText(std::move(text));
    setScale(std::min(1.0, _box.width / std::max(1.0, textSize().width)));
    place(this).alignLeft(_box).centerVertically(_box);
    if (_align == TextAlign::CENTER) place(this).centerHorizontally(_box);
    if (_align == TextAlign::RIGHT) place(this).alignRight(_box);
}

} // namespace qm
