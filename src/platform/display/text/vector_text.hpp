#pragma once

#include "platform/display/text/text_block.hpp"

namespace qm {

class VectorFace;

enum class VerticalAlign { TOP, CENTER, BOTTOM };

/// Which sides of the box follow the text. With BOTH, lines do not wrap.
enum class AutoSize { NONE, HEIGHT, BOTH };

struct VectorStyle {
    /// "PT Sans Narrow", or "PT Sans", which any other name gives too.
    std::string face = "PT Sans";
    double size = 12;
    Color color = BLACK;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::LEFT;
    VerticalAlign verticalAlign = VerticalAlign::TOP;
    bool wordWrap = true;
    bool multiline = true; ///< without it, line breaks show as blanks
    double leading = 0;    ///< between lines
    double letterSpacing = 0;
    bool kerning = true;
    AutoSize autoSize = AutoSize::NONE;
    bool autoShrink = false; ///< makes the letters smaller until the text fits the box

    bool operator==(const VectorStyle&) const = default;
};

/// A box of text in fonts that are part of the program, rasterised at the size it has on the screen. What does not
/// fit is cut off at the box's edge.
class VectorText : public TextBlock {
public:
    /// The margin between the box and the text.
    static constexpr double GUTTER = 2;

    VectorText(double width, double height, std::string text = {}, VectorStyle style = {});
    /// With a box that follows the text.
    VectorText(std::string text, VectorStyle style);

    /// The size of a text that does not wrap, without the gutter.
    static Size measure(std::string text, VectorStyle style);

    /// Shows it as it is. Like `setHtml`, it drops the formats of ranges.
    void setText(std::string text) override;
    /// See `parseHtml`. `text()` is then without the tags.
    void setHtml(std::string_view html);
    void setFormat(std::size_t begin, std::size_t end, CharFormat format);

    const VectorStyle& style() const { return _style; }
    void setStyle(VectorStyle style);
    void setColor(Color color);
    /// Both size the box, and do not scale.
    void setWidth(double width) override;
    void setHeight(double height) override;

    /// Where the text lies within the box.
    Rect textBounds() const;
    Rect localBounds() const override;

protected:
    void layOut(TextLayout& layout) const override;
    void draw(Painter& painter) const override;

private:
    /// A format with nothing left open.
    struct Run {
        VectorFace* face;
        double size;
        Color color;
        bool italic, underline;
    };

    Run resolve(const CharFormat& format, double shrink) const;
    void flow(TextLayout& layout, double shrink) const;
    Size boxFor(const TextLayout& layout) const;

    VectorStyle _style;
    Size _box;
    std::vector<FormatRange> _ranges;
    mutable std::vector<Run> _runs; ///< what the layout's cells refer to
};

} // namespace qm
