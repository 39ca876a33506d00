/*
 * Shows and selects text in a field of one or several lines, drawn by a vector or a bitmap text
 * object that rebuildField makes anew when the style or the line mode changes. Setters store their
 * state and ask for a layout. `refresh` then works in a fixed order: wrap width, scroll, clip,
 * selection, each step reading what the former has set. Caret and anchor count characters of the
 * UTF-32 copy, not bytes of the text. Focus starts and ends text entry, the caret's blinking and
 * the watch for presses outside.
 */
#include "platform/kit/text_input.hpp"

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/display/display.hpp"
#include "platform/kit/scroller.hpp"
#include "platform/runtime/timer.hpp"

#include <bit>

namespace qm {
namespace {

constexpr double CARET_WIDTH = 2;
constexpr Milliseconds BLINK_PERIOD{500};
constexpr double PROMPT_ALPHA = 0.5;
constexpr Color HIGHLIGHT_COLOR = 0x3C8CE6;
constexpr double HIGHLIGHT_ALPHA = 0.4;
constexpr double LINES_PER_NOTCH = 3;
/// How far a letter or line may reach past an edge and still count as whole: the rounding of the scroll.
constexpr double SLACK = 0.5;

/// The nearest scroll position at which the stretch from `start` to `end` shows.
double revealing(double scroll, double start, double end, double view) {
    // In a view of 200, a stretch from 250 to 252 moves a scroll of 0 to 52; one already in sight
    // moves nothing. The start is applied last, so it wins when the stretch is longer than the
    // view.
    return std::min(std::max(scroll, end - view), start);
}

} // namespace

void TextInput::onCreate() {
    Control::onCreate();
    // Touches land on the input itself, not on the letters or the highlight.
    _viewport->setTouchable(false);
    addChild(_viewport);
    rebuildField();
    listen(this, Events::TOUCH, &TextInput::onTouch);
    listen(this, Events::SCROLL, &TextInput::onWheel);
    listen(this, Events::FOCUS_IN, &TextInput::onFocusIn);
    listen(this, Events::FOCUS_OUT, &TextInput::onFocusOut);
    listen(this, Events::KEY_DOWN, &TextInput::onKey);
    listen(this, Events::TEXT_INPUT, &TextInput::type);
}

void TextInput::onDispose() {
    // Ends the blinking, the stage listeners and the window's text entry, which would otherwise
    // outlast the field if it is disposed while focused.
    onFocusOut();
    Control::onDispose();
}

void TextInput::setText(std::string text) {
    // The same text again leaves caret and selection alone and raises no change.
    if (text == _text) return;
    _text = std::move(text);
    _characters = text::toUtf32(_text);
    setCaretIndex(_characters.size());
    _revealCaret = _focused; // a field that is not being edited shows the start of its text
    showText();
    raise(Events::CHANGE);
}

void TextInput::setPrompt(std::string prompt) {
    if (change(_prompt, std::move(prompt))) showText();
}

void TextInput::setStyle(Style style) {
    if (change(_style, std::move(style))) rebuildField();
}

void TextInput::setMultiline(bool multiline) {
    if (change(_multiline, multiline)) rebuildField();
}

void TextInput::setBackgroundSkin(Skin skin) {
    replaceSkin(_background, std::move(skin), childAt(0));
}

void TextInput::setEditable(bool editable) {
    // Without focus the window is not told; onFocusIn passes the setting on later.
    if (change(_editable, editable) && _focused) window().setTextEntry(editable);
}

void TextInput::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (!enabled) clearFocus();
}

void TextInput::setFocus() {
    if (stage() && isEnabled()) display().setFocus(this);
}

void TextInput::clearFocus() {
    // Without the test, a field that has no focus would take it from another.
    if (_focused) display().setFocus(nullptr);
}

void TextInput::selectRange(std::size_t anchor, std::size_t caret) {
    // The anchor stays where a selection began and the caret is its moving end; when equal,
    // nothing is selected. Places past the end are cut to it: 12 in a text of five characters
    // becomes 5.
    _anchor = std::min(anchor, _characters.size());
    _caret = std::min(caret, _characters.size());
    _revealCaret = true;
    invalidate();
}

std::optional<Cursor> TextInput::cursor() const {
    return isEnabled() ? std::optional(Cursor::TEXT) : std::nullopt;
}

void TextInput::rebuildField() {
    discard(_field);
    // A single line has no box, so that it is never cut; `scrollField` aligns it.
    if (const auto* vector = std::get_if<VectorStyle>(&_style)) {
        VectorStyle style = *vector;
        style.multiline = style.wordWrap = _multiline;
        style.autoSize = _multiline ? AutoSize::HEIGHT : AutoSize::BOTH;
        style.autoShrink = false;
        _field = make<VectorText>(0, 0, std::string(), style);
    } else {
        TextStyle style = std::get<TextStyle>(_style);
        style.wordWrap = _multiline;
        style.width.reset();
        style.maxWidth = TextLayout::UNBOUNDED;
        style.maxLines = 0;
        style.bold.reset();
        _field = make<BitmapText>(std::string(), style);
    }
    // At the caret bar's index the new field lies just below it, so the caret is drawn over the
    // letters.
    _page->addChildAt(_field, _page->childIndex(_caretBar));
    _caretBar->setColor(std::visit([](const auto& style) { return style.color; }, _style));
    showText();
}

void TextInput::showText() {
    // Setters may run before the field is made; rebuildField calls this again once it is.
    if (!_field) return;
    std::u32string shown = _text.empty() ? text::toUtf32(_prompt) : _characters;
    // One space replaces one break, so that caret places in the shown string still match
    // `_characters`.
    if (!_multiline) std::ranges::replace_if(shown, isLineBreak, U' ');
    // May be the prompt's length, since wholeClip searches the places of whatever is shown.
    _shownLength = shown.size();
    _field->setText(text::toUtf8(shown));
    _field->setAlpha(_text.empty() ? PROMPT_ALPHA : 1);
    invalidate();
}

Size TextInput::measure() const {
    if (_background || !_field) return _background.naturalSize;
    // The wrap width must be set before the height is read, as it decides how many lines there
    // are.
    if (_multiline && explicitWidth()) _field->setWidth(_padding.inside({*explicitWidth(), 0}).width);
    return _padding.around({_field->width(), std::max(_field->height(), _field->caretRect(0).height)});
}

void TextInput::refresh() {
    const Rect view = _padding.inside(actualSize());
    _background.cover(localBounds());
    _viewport->setPosition(view.origin());
    if (_multiline) _field->setWidth(view.width);
    scrollField(view.size());
    _viewport->setClipRect(wholeClip(view.size()));
    showSelection();
}

void TextInput::scrollField(Size view) {
    const Rect caret = _field->caretRect(_caret);
    // A single line gets room for the caret after its last letter. The caret's bottom counts too,
    // in case it stands below the measured text.
    const Size page{_field->width() + (_multiline ? 0 : CARET_WIDTH), std::max(_field->height(), caret.bottom())};
    // The wish is used up here, so that a later layout, such as one after the wheel, does not pull
    // the view back to the caret.
    if (std::exchange(_revealCaret, false)) {
        _scroll = {revealing(_scroll.x, caret.x, caret.x + CARET_WIDTH, view.width),
                   revealing(_scroll.y, caret.y, caret.bottom(), view.height)};
    }
    _scroll = {clampTo(_scroll.x, 0, page.width - view.width),
               _multiline ? clampTo(_scroll.y, 0, page.height - view.height) : 0};

    const TextAlign align = std::visit([](const auto& style) { return style.align; }, _style);
    const auto vertical = _verticalAlign.value_or(_multiline ? VerticalAlign::TOP : VerticalAlign::CENTER);
    const double spareHeight = view.height - page.height;
    const Point inset{align == TextAlign::JUSTIFY ? 0 : roomBefore(align, std::max(0.0, view.width - page.width)),
                      roomBefore(vertical, _multiline ? std::max(0.0, spareHeight) : spareHeight)};
    _page->setPosition(inset - Point(std::round(_scroll.x), std::round(_scroll.y)));
}

Rect TextInput::wholeClip(Size view) const {
    const Point offset = _page->position() + _field->position();
    Rect clip({}, view);
    if (_multiline) {
        // The lines top down, each found by the caret place at its start.
        std::size_t index = 0;
        for (int line = 0; line < _field->numLines(); ++line) {
            const Rect place = _field->caretRect(index).moved({0, offset.y});
            if (place.y < -SLACK && place.bottom() > SLACK)
                clip = Rect::fromEdges(0, place.bottom(), view.width, clip.bottom());
            if (place.y < view.height - SLACK && place.bottom() > view.height + SLACK) {
                clip = Rect::fromEdges(0, clip.y, view.width, place.y);
                break;
            }
            // A point far to the left, at the bottom of this line, finds the first place of the
            // next. If the index does not grow, there is no further line to look at.
            const std::size_t next = _field->indexAt({-view.width, place.bottom() - offset.y});
            if (next <= index) break;
            index = next;
        }
    } else {
        // Caret places are in order along the line, so that those at the edges are found by halves.
        const auto edge = [&](std::size_t at) { return _field->caretRect(at).x + offset.x; };
        const auto leading = [&](const auto& holds) { // how many places from the start hold
            // The test must hold for a run of places from the start and for none after it. Five
            // letters have six places, tried in steps of 4, 2 and 1: if five hold, 4 is taken, 6
            // refused and 5 taken.
            std::size_t count = 0;
            for (std::size_t step = std::bit_floor(_shownLength + 1); step > 0; step /= 2)
                if (count + step <= _shownLength + 1 && holds(edge(count + step - 1))) count += step;
            return count;
        };
        // Six letters 10 wide that begin at -15 in a view of 38 have places at -15, -5, 5, 15, 25,
        // 35 and 45. Two lie before the view, so the clip starts at place 2, at 5. Six lie before
        // its right edge, so it ends at place 5, at 35.
        const std::size_t first = leading([](double x) { return x < -SLACK; });
        const std::size_t beyond = leading([&](double x) { return x <= view.width + SLACK; });
        if (first > 0 && first <= _shownLength)
            clip = Rect::fromEdges(std::max(0.0, edge(first)), 0, clip.right(), view.height);
        if (beyond > 0 && beyond <= _shownLength) {
            // The caret before the hidden letter stays in sight.
            const double right = edge(beyond - 1) + (beyond - 1 == _caret ? CARET_WIDTH : 0);
            clip = Rect::fromEdges(clip.x, 0, std::min(right, view.width), view.height);
        }
    }
    // A field too small for one whole line or letter shows what it can.
    if (clip.width <= 0 || clip.height <= 0) return Rect({}, view);
    return Rect::fromEdges(std::round(clip.x), std::round(clip.y), std::round(clip.right()), std::round(clip.bottom()));
}

void TextInput::showSelection() {
    _highlight->removeChildren();
    if (_focused && _anchor != _caret) {
        for (const Rect& area : _field->selectionRects(selectionBegin(), selectionEnd())) {
            _highlight->addQuad(area, HIGHLIGHT_COLOR, HIGHLIGHT_ALPHA);
        }
    }
    const Rect caret = _field->caretRect(_caret);
    _caretBar->setPosition(std::round(caret.x), caret.y);
    _caretBar->setNaturalSize({CARET_WIDTH, caret.height});
    _caretBar->setVisible(_focused && _editable && _anchor == _caret);
    // The timer starts afresh at each layout, so the caret stays lit for a full period after it
    // has moved.
    _blink.cancel();
    if (!_caretBar->visible()) return;
    _blink = every(scope(), BLINK_PERIOD, [this] { _caretBar->setVisible(!_caretBar->visible()); });
}

void TextInput::onFocusIn() {
    change(_focused, true);
    window().setTextEntry(_editable);
    // A press on either root outside the field ends the focus, whichever finger makes it. The
    // listeners belong to `_whileFocused`, which onFocusOut clears.
    for (Stage* root : {&display().stage(), &display().overlay()}) {
        root->on(_whileFocused, Events::TOUCH, [this](const TouchEvent& event) {
            const auto pressesOutside = [&](auto& touch) {
                return touch.phase == TouchPhase::BEGAN && !touch.isTouching(this);
            };
            if (std::ranges::any_of(event.touches, pressesOutside)) clearFocus();
        });
    }
}

void TextInput::onFocusOut() {
    // Lets onDispose call this whether or not the field has the focus.
    if (!change(_focused, false)) return;
    _whileFocused.clear();
    _blink.cancel();
    _scroll.x = 0;
    window().setTextEntry(false);
}

void TextInput::onTouch(const TouchEvent& event) {
    const Touch* touch = event.touch(this);
    if (!touch || !isEnabled()) return;
    const auto touched = [&] { return _field->indexAt(touch->locationIn(_field)); };
    // Only a field that has the focus follows a drag, so that one in a scroller does not catch every swipe.
    if (touch->phase == TouchPhase::BEGAN) {
        // Remembered for the whole touch: the one that gives the field its focus does not select,
        // but sets the caret when it ends as a tap.
        _selecting = _focused;
        if (_selecting) setCaretIndex(touched());
    } else if (touch->phase == TouchPhase::MOVED && _selecting) {
        // The anchor stays at the place pressed. If a scroller around the field is already
        // dragging, the selection does not follow.
        if (Scroller::claimTouch(*this)) selectRange(_anchor, touched());
    } else if (touch->phase == TouchPhase::ENDED && !_selecting && touch->staysNear() && touch->isInside(this)) {
        setCaretIndex(touched());
        setFocus();
    }
}

void TextInput::onWheel(const WheelInput& wheel, const DisplayEvent& event) {
    // A single line, or text that fits, leaves the wheel to whatever is around the field.
    if (!_multiline || _field->height() <= _padding.inside(actualSize()).height) return;
    _scroll.y -= wheel.notches * LINES_PER_NOTCH * _field->caretRect(0).height;
    invalidate();
    event.stopPropagation();
}

} // namespace qm
