/*
 * Turns marked-up text into plain code points and ranges of format that index them. Bold runs are
 * found by a plain search for marker pairs. HTML is read in one pass with a stack of open tags,
 * where each tag first closes the range before it, so that text gets the format that was in force
 * when it was read. Text under no open tag gets no range, and ranges come out in ascending order
 * without overlap.
 */
#include "platform/display/text/markup.hpp"

#include <algorithm>
#include <charconv>

namespace qm {
namespace {

constexpr size_t NONE = std::string::npos;

constexpr std::pair<std::u32string_view, char32_t> ENTITIES[] = {
    {U"&lt;", '<'}, {U"&gt;", '>'}, {U"&amp;", '&'}, {U"&quot;", '"'}, {U"&apos;", '\''}, {U"&nbsp;", 0xA0},
};

bool startsTagName(char32_t code) {
    return code == '/' || (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
}

// Code points beyond ASCII become '?', so the result has one byte for each. A whole tag passes
// through here, its attribute values included.
std::string lowerAscii(std::u32string_view text) {
    std::string result;
    for (const char32_t code : text) {
        result += code > 127 ? '?' : static_cast<char>(code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code);
    }
    return result;
}

std::optional<std::string_view> attribute(std::string_view tag, std::string_view nameAndSign) {
    const size_t at = tag.find(nameAndSign);
    if (at == NONE) return {};
    const std::string_view value = tag.substr(at + nameAndSign.size());
    const bool quoted = value.starts_with('"') || value.starts_with('\'');
    // A quoted value runs to the same quote mark, or to the end of the tag if there is none; a
    // bare one ends at the first space.
    return quoted ? value.substr(1, value.find(value[0], 1) - 1) : value.substr(0, value.find(' '));
}

// Reads the leading digits and ignores what follows them: "12px" gives 12 in base 10. With no
// digit in front, as in "+2", or a value beyond 32 bits, the result is empty and the caller keeps
// the enclosing format.
std::optional<uint32_t> number(std::optional<std::string_view> text, int base) {
    if (!text) return {};
    if (text->starts_with('#')) text->remove_prefix(1);
    uint32_t value = 0;
    if (std::from_chars(text->data(), text->data() + text->size(), value, base).ec != std::errc{}) return {};
    return value;
}

class HtmlReader {
public:
    RichText read(std::u32string_view markup) {
        const size_t lastTagEnd = markup.rfind('>');
        for (size_t i = 0; i < markup.size();) {
            const std::u32string_view rest = markup.substr(i);
            // A '>' further on guarantees that rest[1] exists and that the search for the tag's
            // end succeeds. In "3 < 5" the blank after the sign keeps it as text.
            if (rest[0] == '<' && lastTagEnd != NONE && i < lastTagEnd && startsTagName(rest[1])) {
                const size_t end = rest.find('>');
                readTag(lowerAscii(rest.substr(1, end - 1)));
                i += end + 1;
            } else {
                i += readCharacter(rest);
            }
        }
        endRange();
        return std::move(_result);
    }

private:
    struct OpenTag {
        std::string name;
        CharFormat format;
    };

    // Returns how many code points were consumed. What is decoded is not read again, so "&amp;lt;"
    // shows as "&lt;".
    size_t readCharacter(std::u32string_view rest) {
        for (const auto& [entity, code] : ENTITIES) {
            if (!rest.starts_with(entity)) continue;
            _result.text += code;
            return entity.size();
        }
        _result.text += rest[0];
        return 1;
    }

    void readTag(const std::string& tag) {
        // The search starts at 1 to keep the slash of a closing tag: "/b" stays whole, while "br/"
        // becomes "br".
        const std::string name = tag.substr(0, tag.find_first_of(" /", 1));
        // Added before the range is closed, so the line break still belongs to the format before
        // it.
        if (name == "br" || name == "/p") _result.text += '\n';
        endRange();
        if (name.starts_with('/')) {
            // Only the innermost open tag can be closed; any other closing tag leaves the stack as
            // it is.
            if (!_open.empty() && _open.back().name == name.substr(1)) _open.pop_back();
            return;
        }
        // Each tag starts from a copy of the enclosing format, so the top of the stack alone
        // describes the text.
        CharFormat format = _open.empty() ? CharFormat{} : _open.back().format;
        if (name == "b") {
            format.bold = true;
        } else if (name == "i") {
            format.italic = true;
        } else if (name == "u") {
            format.underline = true;
        } else if (name == "font") {
            if (const auto color = number(attribute(tag, "color="), 16)) format.color = color;
            if (const auto size = number(attribute(tag, "size="), 10)) format.size = *size;
            if (const auto face = attribute(tag, "face=")) format.face = std::string(*face);
        } else {
            return;
        }
        _open.push_back({name, std::move(format)});
    }

    void endRange() {
        const size_t end = _result.text.size();
        if (!_open.empty() && end > _rangeStart) _result.ranges.push_back({_rangeStart, end, _open.back().format});
        _rangeStart = end;
    }

    RichText _result;
    std::vector<OpenTag> _open;
    size_t _rangeStart = 0;
};

} // namespace

std::string literal(std::string_view text) {
    std::string result;
    for (const char byte : text) {
        result += byte;
        // The guard parts the sign from what follows, so neither a tag, a `<b>` marker nor an
        // entity matches there. Going by bytes works because UTF-8 never uses these two values
        // inside a longer character.
        if (byte == '<' || byte == '&') result += "\u2060";
    }
    return result;
}

RichText parseBoldRuns(std::u32string_view markup) {
    constexpr std::u32string_view OPEN = U"<b>";
    constexpr std::u32string_view CLOSE = U"</b>";
    RichText result;
    while (true) {
        const size_t open = markup.find(OPEN);
        // When there is no opening marker, the search starts at npos and finds nothing either, so
        // one check covers both. "a<b>c</b>d" gives "acd" with the range from 1 to 2.
        const size_t close = markup.find(CLOSE, open);
        if (close == NONE) break;
        result.text += markup.substr(0, open);
        const size_t begin = result.text.size();
        result.text += markup.substr(open + OPEN.size(), close - open - OPEN.size());
        result.ranges.push_back({begin, result.text.size(), {.bold = true}});
        markup.remove_prefix(close + CLOSE.size());
    }
    result.text += markup;
    return result;
}

RichText parseHtml(std::u32string_view markup) {
    return HtmlReader().read(markup);
}

} // namespace qm
