#pragma once

#include "platform/display/text/bitmap_text.hpp"

#include <optional>

namespace qm {

/// One line that shrinks until it fits a box of its parent, down to `SMALLEST_SCALE`, and is cut with the truncation
/// mark beyond that. It is centred in the box's height, and aligned in its width as the style says.
///
/// A text given while it is left out of the pictures waits, unlaid, until it is seen again or its size is asked for:
/// a figure of a hidden strip that changes every second then costs nothing until it shows.
class FittedText : public BitmapText {
public:
    static constexpr double SMALLEST_SCALE = 0.6;

    FittedText(const TextStyle& style, const Rect& box)
        : BitmapText({}, style.aligned(TextAlign::LEFT)), _box(box), _align(style.align) {}

    void show(std::string text);
    /// For a figure that changes every second inside a flattened sprite; see `DisplayObject::setLiveInBatches`.
    using DisplayObject::setLiveInBatches;
    /// The text last given, shown or waiting.
    const std::string& shown() const { return _waiting ? *_waiting : text(); }

    double width() const override;
    double height() const override;
    Rect localBounds() const override;

protected:
    void onSeen() override;
    Rect drawnBounds() const override;

private:
    void fit(std::string text);
    /// Lays out the text that waits, if one does; it changes no more than `show` would have.
    void catchUp() const;

    Rect _box;
    TextAlign _align;
    std::optional<std::string> _waiting;
};

} // namespace qm
