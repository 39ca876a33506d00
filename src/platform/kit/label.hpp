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

protected:
    void onCreate() override;
    Size measure() const override { return _renderer->size(); }

private:
    void applyStyle();

    Ref<BitmapText> _renderer;
    TextStyle _style;
    std::optional<TextStyle> _disabledStyle;
};

} // namespace qm
