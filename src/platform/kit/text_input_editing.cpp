/*
 * Turns keys and typed text into caret moves, selections and replacements. A key is first offered
 * to caretAfter, which works out a new caret without moving it; what that declines is tried as a
 * deletion, Enter or a shortcut. Typed text passes the filter and the length limit. Typing,
 * deleting and cutting all end in replaceSelection, which keeps the code points and the UTF-8 text
 * alike and raises the change event if the text differs.
 */
#include "platform/base/text.hpp"
#include "platform/kit/text_input.hpp"

namespace qm {
namespace {

bool isBlank(char32_t character) {
    return isWordSeparator(character) || isLineBreak(character);
}

// Blanks go first, then the word before them: in "one two ", index 8 passes the space to 7 and
// stops at 4.
std::size_t wordStartBefore(std::u32string_view text, std::size_t index) {
    while (index > 0 && isBlank(text[index - 1])) --index;
    while (index > 0 && !isBlank(text[index - 1])) --index;
    return index;
}

std::size_t wordEndAfter(std::u32string_view text, std::size_t index) {
    while (index < text.size() && isBlank(text[index])) ++index;
    while (index < text.size() && !isBlank(text[index])) ++index;
    return index;
}

/// The character, or its other case, if the filter allows one of them.
std::optional<char32_t> admitted(char32_t character, const CharacterFilter& filter) {
    if (filter.allows(character)) return character;
    std::string letter;
    text::append(letter, character);
    // Upper case is tried before lower. A mapping that is not exactly one code point is passed
    // over.
    for (const auto& other : {text::toUtf32(text::toUpper(letter)), text::toUtf32(text::toLower(letter))}) {
        if (other.size() == 1 && filter.allows(other.front())) return other.front();
    }
    return std::nullopt;
}

bool isControlCharacter(char32_t character) {
    return character < ' ' || (character >= 0x7F && character < 0xA0);
}

} // namespace

void TextInput::onKey(const KeyInput& key, const DisplayEvent& event) {
    if (const auto caret = caretAfter(key)) {
        // Shift keeps the anchor, so the selection grows or shrinks; without it both ends meet at
        // the new caret.
        selectRange(key.shift ? _anchor : *caret, *caret);
    } else if (key.code == Key::BACKSPACE || key.code == Key::DELETE) {
        if (!_editable) return;
        const KeyInput step{.code = key.code == Key::DELETE ? Key::RIGHT : Key::LEFT, .ctrl = key.ctrl};
        // With nothing selected, what the matching arrow would cross is selected first, with Ctrl
        // up to a word's edge. At the end of the text Delete finds nothing to cross, and no change
        // is raised.
        if (_anchor == _caret) selectRange(_anchor, *caretAfter(step));
        replaceSelection({});
    } else if (key.code == Key::ENTER) {
        if (_multiline && (key.shift || !_sendsOnEnter)) return type("\n");
        // Left to bubble on, for a dialog that sends on this key.
        return raise(ENTER);
    } else if (!key.ctrl || !runShortcut(key.code)) {
        // A key that is not used here bubbles on, as does Ctrl+C with nothing selected.
        return;
    }
    event.stopPropagation();
}

bool TextInput::runShortcut(int code) {
    if (code == 'A') {
        selectRange(0, _characters.size());
        return true;
    }
    if ((code != 'C' && code != 'X') || _anchor == _caret) return false;
    window().setClipboardText(selectedText());
    // In a field that is not editable, cutting only copies, and the key still counts as handled.
    if (code == 'X' && _editable) replaceSelection({});
    return true;
}

std::optional<std::size_t> TextInput::caretAfter(const KeyInput& key) const {
    constexpr double FAR = 1e6;
    const bool collapses = _anchor != _caret && !key.shift;
    const Rect caret = _field->caretRect(_caret);
    const Point middle = caret.center();
    switch (key.code) {
    case Key::LEFT:
        // A selection from 2 to 5 collapses to 2 on Left and to 5 on Right, with Ctrl too.
        if (collapses) return selectionBegin();
        return key.ctrl ? wordStartBefore(_characters, _caret) : std::max<std::size_t>(_caret, 1) - 1;
    case Key::RIGHT:
        if (collapses) return selectionEnd();
        // This may be one past the end, which selectRange holds within the text.
        return key.ctrl ? wordEndAfter(_characters, _caret) : _caret + 1;
    case Key::HOME: return key.ctrl || !_multiline ? 0 : _field->indexAt({-FAR, middle.y});
    case Key::END: return key.ctrl || !_multiline ? _characters.size() : _field->indexAt({FAR, middle.y});
    case Key::UP:
    case Key::DOWN:
        if (!_multiline) return std::nullopt;
        return _field->indexAt({middle.x, middle.y + (key.code == Key::UP ? -caret.height : caret.height)});
    default: return std::nullopt;
    }
}

void TextInput::type(const std::string& typed) {
    if (!_editable) return;
    // The selection is about to be replaced, so it does not count: with a limit of 5, and 2 of 4
    // units selected, 3 more fit.
    std::size_t length = text::length(_text) - text::length(selectedText());
    std::u32string accepted;
    for (char32_t character : text::toUtf32(text::replaceAll(typed, "\r\n", "\n"))) {
        if (isBlank(character)) character = _multiline && isLineBreak(character) ? '\n' : ' ';
        const auto allowed = admitted(character, _filter);
        if (!allowed || (isControlCharacter(character) && character != '\n')) continue;
        // Beyond 0xFFFF a character takes two 16-bit units. The first one over the limit ends the
        // loop, and those accepted before it are still typed.
        length += *allowed > 0xFFFF ? 2 : 1;
        if (_maxChars > 0 && std::cmp_greater(length, _maxChars)) break;
        accepted += *allowed;
    }
    if (!accepted.empty()) replaceSelection(accepted);
}

void TextInput::replaceSelection(std::u32string_view replacement) {
    const std::size_t begin = selectionBegin();
    _characters.replace(begin, selectionEnd() - begin, replacement);
    setCaretIndex(begin + replacement.size());
    if (!change(_text, text::toUtf8(_characters))) return;
    showText();
    raise(Events::CHANGE);
}

std::string TextInput::selectedText() const {
    return text::toUtf8(std::u32string_view(_characters).substr(selectionBegin(), selectionEnd() - selectionBegin()));
}

} // namespace qm
