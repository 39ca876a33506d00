#pragma once

#include "platform/display/sprite.hpp"
#include "platform/display/text/vector_text.hpp"

/// The text helpers that work on a text field.
namespace qm::StringUtils {

/// Adds to the field's parent `container` a line through the text, from the character `start` up to `end`.
void drawStrike(Sprite& container, const VectorText& field, std::size_t start, std::size_t end, double thickness = 2,
                Color color = BLACK);

/// Shrinks the font, by at most `reduction` points, until the text fits the field.
void resizeTextField(VectorText& field, int reduction = 22);

} // namespace qm::StringUtils

namespace qm::MathEX {

/// Shortens the field's text, ending it in "...", until it takes at most `maxLines` lines.
void sliceText(TextBlock& field, int maxLines);

} // namespace qm::MathEX

namespace qm::MathEX {

/// The text as it fits one line of `width` pixels in `style`: whole when it does, else the longest start that leaves
/// room for "..." and then "...", the dots' width rounded up and widened by `dotsExtra`.
std::string cutToWidth(std::string_view text, double width, const VectorStyle& style, double dotsExtra = 0);

} // namespace qm::MathEX
