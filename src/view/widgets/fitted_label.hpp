#pragma once

#include "platform/kit/label.hpp"

namespace qm {

/// One line in a box, for figures and names of any length: it is aligned as its style says, centred vertically, and
/// drawn smaller when it is too long, down to `SMALLEST_SCALE`; beyond that it is cut with the truncation mark. Its
/// bounds are the box.
///
///     _stock = add<FittedLabel>(TextStyle::white(28, INK).centered(), cell->bounds(), text);
class FittedLabel : public Sprite {
public:
    static constexpr double SMALLEST_SCALE = 0.6;

    FittedLabel(TextStyle style, const Rect& box, std::string text = {})
        : _label(make<Label>(std::move(text), std::move(style))), _box(box) {}

    const std::string& text() const { return _label->text(); }
    void setText(std::string text);
    Rect localBounds() const override { return {{}, _box.size()}; }

protected:
    void onCreate() override;

private:
    void fit();

    Ref<Label> _label;
    Rect _box;
};

} // namespace qm
