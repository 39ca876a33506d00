#pragma once

#include "platform/display/painter.hpp"
#include "platform/display/text/text_block.hpp"
#include "platform/display/text/text_style.hpp"

namespace qm {

/// Text in a bitmap font. Lines break at "\n" and "\r"; a character that the font lacks is skipped.
/// It is as wide as its style's box or its widest line, and as high as its lines; an empty text has no height.
class BitmapText : public TextBlock {
public:
    explicit BitmapText(std::string text = {}, TextStyle style = {})
        : TextBlock(std::move(text)), _style(std::move(style)) {}

    const TextStyle& style() const { return _style; }
    void setStyle(TextStyle style);
    void setColor(Color color) { setStyle(_style.colored(color)); }
    /// Sets the style's box, and does not scale.
    void setWidth(double width) override { setStyle(_style.boxed(width)); }
    /// Does nothing: the lines decide.
    void setHeight(double) override {}
    /// Whether it stands on whole pixels of the screen, which is sharper but less smooth in motion. On at first.
    void setSnapToPixels(bool snap);

    /// The room that the text would need as it was set: wrapped, but not cut, and with markers as characters.
    Size measureText() const;
    /// From the top to the first line's baseline.
    double baseline() const;

    Rect localBounds() const override;

protected:
    void layOut(TextLayout& layout) const override;
    void draw(Painter& painter) const override;
    Rect drawnBounds() const override;

private:
    TextStyle _style;
    /// Of each cell of the layout, the glyph that draws it, or an empty one.
    mutable std::vector<Glyph> _glyphs;
    /// Of each line, its glyphs' quads as last drawn, which a picture gives again while the line stands as it stood.
    mutable std::vector<Painter::KeptGlyphs> _keptLines;
    bool _snapToPixels = true;
};

} // namespace qm
