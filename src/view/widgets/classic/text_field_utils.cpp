#include "view/widgets/classic/text_field_utils.hpp"

#include "platform/base/text.hpp"
#include "platform/display/shape.hpp"

#include <algorithm>

namespace qm {

void StringUtils::drawStrike(Sprite& container, const VectorText& field, std::size_t start, std::size_t end,
                             double thickness, Color color) {
    const Rect first = field.caretRect(start);
    const double y = first.y + first.height / 2;
    const auto line = container.add<Shape>();
    line->addLine({first.x, y}, {field.caretRect(end).x, y}, thickness, {color});
    line->setPosition(field.position());
}

void StringUtils::resizeTextField(VectorText& field, int reduction) {
    const auto overflows = [&] {
        const Rect box = field.localBounds();
        return field.textSize().height > box.height - 4 || field.textSize().width > box.width - 6;
    };
    VectorStyle style = field.style();
    const double smallest = std::max(style.size - reduction, 1.0);
    while (style.size > smallest && overflows()) {
        style.size -= 1;
        field.setStyle(style);
    }
}

void MathEX::sliceText(TextBlock& field, int maxLines) {
    constexpr std::string_view DOTS = "...";
    if (field.numLines() <= maxLines) return;

    std::string kept = field.text();
    std::size_t length = std::max(text::length(kept), DOTS.size() + 1) - DOTS.size();
    do {
        kept = text::substr(kept, 0, --length);
        field.setText(kept + std::string(DOTS));
    } while (length > 0 && field.numLines() > maxLines);

    if (kept.ends_with(' ')) field.setText(kept.replace(kept.size() - 1, 1, DOTS));
}

} // namespace qm
