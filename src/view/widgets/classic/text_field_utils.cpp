/*
 * Fits text into limited room and strikes it through, by measuring the text and trying again after
 * each small change. Fonts shrink a point at a time, and cut texts lose a character at a time
 * before "..." is put on.
 */
#include "view/widgets/classic/text_field_utils.hpp"

#include "platform/base/text.hpp"
#include "platform/display/shape.hpp"

#include <algorithm>
#include <cmath>

namespace qm {

void StringUtils::drawStrike(Sprite& container, const VectorText& field, std::size_t start, std::size_t end,
                             double thickness, Color color) {
    // The height comes from the start alone, so both ends should lie on one line of text. Caret
    // positions are relative to the field, hence the move to its position below.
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
    // Size 30 with a reduction of 22 may fall to 8; size 12 stops at 1, not at -10.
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
    // Ten characters give 7, and the loop's first try keeps 6. The lower bound of 4 keeps the
    // unsigned subtraction at 1 or more, so the first decrement cannot wrap.
    std::size_t length = std::max(text::length(kept), DOTS.size() + 1) - DOTS.size();
    do {
        kept = text::substr(kept, 0, --length);
        field.setText(kept + std::string(DOTS));
    } while (length > 0 && field.numLines() > maxLines);

    if (kept.ends_with(' ')) field.setText(kept.replace(kept.size() - 1, 1, DOTS));
}

std::string MathEX::cutToWidth(std::string_view text, double width, const VectorStyle& style, double dotsExtra) {
    constexpr std::string_view DOTS = "...";
    VectorStyle oneLine = style;
    oneLine.wordWrap = false;
    oneLine.multiline = false;
    const auto measured = [&](std::size_t units) {
        return VectorText::measure(text::substr(text, 0, units), oneLine).width;
    };

    // Grown a character at a time, as a field is typed into, so that a long text is never measured whole.
    const std::size_t length = text::length(text);
    std::size_t kept = 0;
    while (kept < length && measured(kept + 1) < width) ++kept;
    if (kept >= length) return std::string(text);

    // The dots need room only once the whole text has failed to fit. If they leave none, kept
    // falls to 0 and the result is "..." alone.
    const double dots = std::ceil(VectorText::measure(std::string(DOTS), oneLine).width) + dotsExtra;
    while (kept > 0 && measured(kept) >= width - dots) --kept;
    return text::substr(text, 0, kept) + std::string(DOTS);
}

} // namespace qm
