#pragma once

#include "platform/kit/character_filter.hpp"
#include "platform/kit/control.hpp"

#include <variant>

namespace qm {

/// A field to type in. It raises Events::CHANGE whenever its text changes, and Events::FOCUS_IN and FOCUS_OUT. A tap
/// gives it the focus, and a press anywhere else takes that away. The text is always shown as typed, never as markup.
/// Places in the text count code points.
class TextInput : public Control {
public:
    /// The enter key, in a field of one line or in one of many that sends on it.
    static constexpr LocalEvent<> ENTER{"enter"};

    /// A vector or a bitmap font. Font, size, colour, spacing and alignment count; the field decides the wrap.
    using Style = std::variant<VectorStyle, TextStyle>;

    explicit TextInput(Style style = VectorStyle{}) : _style(std::move(style)) {}

    const std::string& text() const { return _text; }
    /// Neither cut nor filtered. A different text puts the caret at its end.
    virtual void setText(std::string text);
    /// Shown faintly while the field is empty.
    void setPrompt(std::string prompt);

    void setStyle(Style style);
    /// Many lines wrap, start at the top and scroll. A single one is centred vertically.
    void setMultiline(bool multiline);
    /// A field of many lines that a keyboard's Enter sends, as a phone's send key does: Shift+Enter breaks the line.
    void setSendsOnEnter(bool sends) { _sendsOnEnter = sends; }
    void setVerticalAlign(VerticalAlign align) { change(_verticalAlign, align); }
    void setPadding(Padding padding) { change(_padding, padding); }
    void setBackgroundSkin(Skin skin);

    /// Both limit typing and pasting only. The length is in 16-bit units, and 0 is no limit.
    int maxChars() const { return _maxChars; }
    void setMaxChars(int count) { _maxChars = count; }
    /// See CharacterFilter. A letter that is allowed only in the other case is typed in that.
    void setRestrict(std::string_view pattern) { _filter = CharacterFilter(pattern); }
    /// The text of a field that is not editable can still be selected and copied.
    bool isEditable() const { return _editable; }
    void setEditable(bool editable);
    void setEnabled(bool enabled) override;

    bool hasFocus() const { return _focused; }
    /// Does nothing off the stage.
    void setFocus();
    void clearFocus();

    std::size_t caretIndex() const { return _caret; }
    std::size_t selectionBegin() const { return std::min(_anchor, _caret); }
    std::size_t selectionEnd() const { return std::max(_anchor, _caret); }
    /// Both are held within the text, and scroll the caret into view.
    void selectRange(std::size_t anchor, std::size_t caret);
    void setCaretIndex(std::size_t index) { selectRange(index, index); }

    std::optional<Cursor> cursor() const override;

protected:
    void onCreate() override;
    void onDispose() override;
    Size measure() const override;
    void refresh() override;

private:
    // Showing, in text_input.cpp.
    void rebuildField();
    void showText();
    void scrollField(Size view);
    /// The part of the view that shows the text: all of it but a letter, or of many lines a line, that an edge would
    /// cut.
    Rect wholeClip(Size view) const;
    void showSelection();
    void onFocusIn();
    void onFocusOut();
    void onTouch(const TouchEvent& event);
    void onWheel(const WheelInput& wheel, const DisplayEvent& event);

    // Editing, in text_input_editing.cpp.
    void onKey(const KeyInput& key, const DisplayEvent& event);
    bool runShortcut(int code);
    std::optional<std::size_t> caretAfter(const KeyInput& key) const;
    void type(const std::string& typed);
    void replaceSelection(std::u32string_view replacement);
    std::string selectedText() const;

    Style _style;
    std::string _text;
    std::u32string _characters; ///< the same text
    std::string _prompt;
    Skin _background;
    Ref<Sprite> _viewport = make<Sprite>();
    Ref<Sprite> _page = _viewport->add<Sprite>(); ///< what scrolls: the highlight, the field and the caret
    Ref<Sprite> _highlight = _page->add<Sprite>();
    Ref<Quad> _caretBar = _page->add<Quad>(1, 1);
    Ref<TextBlock> _field;
    Padding _padding;
    std::optional<VerticalAlign> _verticalAlign;
    CharacterFilter _filter;
    Scope _whileFocused;
    Token _blink;
    Point _scroll;
    std::size_t _shownLength = 0; ///< in code points, of the text or the prompt
    std::size_t _anchor = 0;
    std::size_t _caret = 0;
    int _maxChars = 0;
    bool _multiline = false;
    bool _sendsOnEnter = false;
    bool _editable = true;
    bool _focused = false;
    bool _selecting = false;
    bool _revealCaret = false;
};

} // namespace qm
