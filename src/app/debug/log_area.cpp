/*
 * Shows one page of a long text, chosen by the byte at which the page ends. The wheel, the scroll
 * bar and `setText` all work out such an end and pass it to `scrollTo`, which walks back row by
 * row to find the start and lays out just that part. Selection works on the page's characters
 * instead of the text's bytes, so each scroll drops it.
 */
#include "app/debug/log_area.hpp"

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/display/text/vector_text.hpp"

namespace qm {

namespace {

constexpr double BAR_WIDTH = 14;
constexpr double THUMB_HEIGHT = 36;
constexpr int ROWS_A_NOTCH = 3;

/// Scrolling moves by lines, and through a long line by about this many bytes.
constexpr std::size_t ROW_BYTES = 110;
/// More than fit on a page.
constexpr int ROWS_A_PAGE = 48;

// Steps back from the middle of a UTF-8 character to its first byte, so that no cut splits one.
// The end of the text is returned as it is.
std::size_t characterStart(std::string_view text, std::size_t position) {
    while (position > 0 && position < text.size() && (text[position] & 0xC0) == 0x80) --position;
    return position;
}

} // namespace

void LogArea::onCreate() {
    const auto window = add<Sprite>();
    window->setClipRect(Rect({}, _size));
    _highlight = window->add<Sprite>();
    _page = window->add<VectorText>(_size.width, _size.height, "",
                                    VectorStyle{.face = "Verdana", .color = 0xD9DFE6, .autoSize = AutoSize::HEIGHT});
    listen(window, Events::TOUCH, &LogArea::onPageTouch);

    const auto track = addQuad({_size.width + 4, 0, BAR_WIDTH, _size.height}, 0x2A303C);
    _thumb = addQuad({track->x(), 0, BAR_WIDTH, THUMB_HEIGHT}, 0x7B8695);
    // Touches on the thumb thus reach the track beneath, which handles pressing and dragging
    // alike.
    _thumb->setTouchable(false);
    listen(track, Events::TOUCH, [this](const TouchEvent& event) {
        const Touch& touch = event.touches.front();
        if (touch.phase == TouchPhase::HOVER) return;
        // Measured from the middle of the thumb: in an area 433 high, a touch at 216.5 gives 198.5
        // / 397, or one half.
        const double share = (globalToLocal(touch.position).y - THUMB_HEIGHT / 2) / (_size.height - THUMB_HEIGHT);
        scrollTo(rowEndAfter(std::size_t(clampTo(share, 0, 1) * double(_text.size()))));
    });
    listen(this, Events::SCROLL, [this](const WheelInput& wheel) { scrollByRows(-wheel.notches * ROWS_A_NOTCH); });
    listen(input().keyDown, [this](const KeyInput& key) {
        if (key.ctrl && key.code == 'C' && stage()) copySelection();
    });
}

void LogArea::setText(std::string text) {
    _text = std::move(text);
    scrollTo(_text.size());
}

// The newline just before `position` ends the row sought, so the search starts one byte earlier.
// In "ab\ncd\n", 6 leads to 3, and 3 to 0. Without a newline in reach, the row starts about
// `ROW_BYTES` back.
std::size_t LogArea::rowStartBefore(std::size_t position) const {
    const std::size_t limit = position - std::min(position, ROW_BYTES);
    for (std::size_t start = position; start > limit + 1; --start) {
        if (_text[start - 2] == '\n') return start - 1;
    }
    return characterStart(_text, limit);
}

std::size_t LogArea::rowEndAfter(std::size_t position) const {
    const std::string_view row = std::string_view(_text).substr(position, ROW_BYTES);
    const std::size_t lineEnd = row.find('\n');
    return characterStart(_text, position + (lineEnd == row.npos ? row.size() : lineEnd + 1));
}

void LogArea::scrollByRows(int rows) {
    std::size_t end = _end;
    for (int row = 0; row < std::abs(rows); ++row) end = rows < 0 ? rowStartBefore(end) : rowEndAfter(end);
    // Scrolling up stops with the first row still in view.
    scrollTo(std::max(end, rowEndAfter(0)));
}

void LogArea::scrollTo(std::size_t end) {
    _end = end;
    std::size_t start = end;
    for (int row = 0; row < ROWS_A_PAGE; ++row) start = rowStartBefore(start);
    // A final newline is left out, as it would add an empty line at the foot.
    const bool endsLine = end > start && _text[end - 1] == '\n';
    _page->setText(_text.substr(start, end - start - endsLine));
    // A page taller than the window is moved up until its last line sits at the bottom; a shorter
    // one stays at the top.
    _page->setY(std::min(0.0, _size.height - _page->height()));
    _thumb->setY((_size.height - THUMB_HEIGHT) * double(end) / double(_text.size()));
    select(0, 0);
}

void LogArea::onPageTouch(const TouchEvent& event) {
    const Touch& touch = event.touches.front();
    if (touch.phase == TouchPhase::HOVER) return;
    const std::size_t index = _page->indexAt(_page->globalToLocal(touch.position));
    select(touch.phase == TouchPhase::BEGAN ? index : _anchor, index);
}

void LogArea::select(std::size_t anchor, std::size_t caret) {
    _anchor = anchor;
    _caret = caret;
    _highlight->disposeChildren();
    if (anchor == caret) return;
    for (const Rect& line : _page->selectionRects(std::min(anchor, caret), std::max(anchor, caret))) {
        // The rectangles are in the page's own coordinates, while the highlight is its sibling,
        // hence the shift.
        _highlight->addQuad(line.moved(_page->position()), 0x2468B4);
    }
}

void LogArea::copySelection() const {
    const auto [from, to] = std::minmax(_anchor, _caret);
    // The indexes count characters, so the text is cut as UTF-32 and turned back for the
    // clipboard.
    const auto shown = text::toUtf32(_page->shownText());
    if (from < to && from < shown.size()) window().setClipboardText(text::toUtf8(shown.substr(from, to - from)));
}

} // namespace qm
