#pragma once

#include "platform/display/text/bitmap_text.hpp"

namespace qm {

/// One line that shrinks until it fits a box of its parent, for figures and captions that must never be cut. It is
/// centred in the box's height, and aligned in its width as the style says.
class FittedText : public BitmapText {
public:
    FittedText(const TextStyle& style, const Rect& box)
        : BitmapText({}, style.aligned(TextAlign::LEFT)), _box(box), _align(style.align) {}

    void show(std::string text);

private:
    Rect _box;
    TextAlign _align;
};

} // namespace qm
