#pragma once

#include "platform/kit/control.hpp"

namespace qm {

/// A bitmap text as a control, as large as the text that it shows. Its style carries the font, the alignment, the
/// wrap, the leading, the line limit and the format of `<b>` runs; an explicit or maximum width overrides the style's.
class Label : public Control {
public:
    explicit Label(std::string text = {}, TextStyle style = {});

    const std::string& text() const { return _renderer->text(); }
    virtual void setText(std::string text);

    const TextStyle& style() const { return _style; }
    void setStyle(TextStyle style);
    void setColor(Color color) { setStyle(_style.colored(color)); }
    /// Its font, size and colour are used while the label is disabled. Bold runs stay as they are.
    void setDisabledStyle(std::optional<TextStyle> style);

    void setEnabled(bool enabled) override;
    void setWidth(double width) override;
    void setMaxWidth(double width) override;

    /// For what is shown: the cut text, its lines, its extent within the box, the baseline.
    const BitmapText& renderer() const { return *_renderer; }
    Size textSize() const { return _renderer->textSize(); }
    /// How many times labels have measured their texts.
    static std::uint64_t measurements() { return _measurements; }

protected:
    void onCreate() override;
    Size measure() const override;

private:
    void applyStyle();

    Ref<BitmapText> _renderer;
    /// The text's size, from the first time that it is asked after the text or its style changed: placing a label
    /// and fitting it asks a few times, and so do the sprites and rows that hold it, before it is laid out.
    mutable std::optional<Size> _measured;
    static inline std::uint64_t _measurements = 0;
    TextStyle _style;
    std::optional<TextStyle> _disabledStyle;
};

} // namespace qm
