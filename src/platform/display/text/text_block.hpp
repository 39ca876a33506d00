#pragma once

#include "platform/display/display_object.hpp"
#include "platform/display/text/markup.hpp"
#include "platform/display/text/text_layout.hpp"

namespace qm {

/// What bitmap and vector text share. A text is laid out when it is next measured or drawn, so its size is always
/// up to date. Indexes count the code points that are shown.
class TextBlock : public DisplayObject {
public:
    const std::string& text() const { return _text; }
    virtual void setText(std::string text);

    /// Without markup, and as cut.
    std::string shownText() const;
    int numLines() const { return static_cast<int>(layout().lines.size()); }
    /// The widest line by all the lines, whatever the box.
    Size textSize() const;

    /// The place before a character, or after the last: no width, and as high as its line.
    Rect caretRect(std::size_t index) const;
    /// The caret place nearest to a point in own coordinates.
    std::size_t indexAt(Point point) const;
    /// One rectangle for each line that the range touches.
    std::vector<Rect> selectionRects(std::size_t begin, std::size_t end) const;

protected:
    explicit TextBlock(std::string text) : _text(std::move(text)) {}

    const TextLayout& layout() const;
    void invalidateLayout();
    /// Fills in the cells and the lines with their heights.
    virtual void layOut(TextLayout& layout) const = 0;
    /// The lines that may show within that area.
    std::span<const TextLayout::Line> linesIn(const Rect& area) const;
    static Rect underlineRect(const TextLayout::Line& line, double left, double right, double fontSize);

private:
    std::string _text;
    mutable TextLayout _layout;
    mutable bool _stale = true;
};

} // namespace qm
