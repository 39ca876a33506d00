#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

class VectorText;

/// Shows a plain text of any length, with a scroll bar to its right. Only the page in view is laid out, since a log
/// runs to millions of characters. Dragging selects within the page, and Ctrl+C copies the selection.
class LogArea : public Sprite {
public:
    explicit LogArea(Size size) : _size(size) {}

    /// Scrolls to its end.
    void setText(std::string text);

protected:
    void onCreate() override;

private:
    /// Shows the page that ends at that byte.
    void scrollTo(std::size_t end);
    void scrollByRows(int rows);
    std::size_t rowStartBefore(std::size_t position) const;
    std::size_t rowEndAfter(std::size_t position) const;
    void onPageTouch(const TouchEvent& event);
    void select(std::size_t anchor, std::size_t caret);
    void copySelection() const;

    Size _size;
    std::string _text;
    std::size_t _end = 0;
    std::size_t _anchor = 0;
    std::size_t _caret = 0;
    Ref<Sprite> _highlight;
    Ref<VectorText> _page;
    Ref<Quad> _thumb;
};

} // namespace qm
