#pragma once

#include "platform/display/text/bitmap_text.hpp"

namespace qm {

/// One line that shrinks until it fits a box of its parent, down to `SMALLEST_SCALE`, and is cut with the truncation
/// mark beyond that. It is centred in the box's height, and aligned in its width as the style says.
class FittedText : public BitmapText {
public:
    static constexpr double SMALLEST_SCALE = 0.6;

    FittedText(const TextStyle& style, const Rect& box)
        : BitmapText({}, style.aligned(TextAlign::LEFT)), _box(box), _align(style.align) {}

    void show(std::string text);

private:
    Rect _box;
    TextAlign _align;
};

} // namespace qm
