#include "view/components/mail/chat_line.hpp"

#include "game/core/game_constants.hpp"
#include "game/language/common.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/text.hpp"
#include "platform/display/text/bitmap_font.hpp"
#include "platform/display/text/markup.hpp"
#include "platform/display/text/text_layout.hpp"

#include <optional>

namespace qm {

namespace {

constexpr Color ADMIN = 0xDCA227;
constexpr Color SYSTEM = 0x92A1A1;

constexpr std::u32string_view OPEN_BOLD = U"<b>";
constexpr std::u32string_view CLOSE_BOLD = U"</b>";

/// How many characters the marker that begins `text` has, or 1 for any other character.
std::size_t tokenLength(std::u32string_view text) {
    for (const auto marker : {OPEN_BOLD, CLOSE_BOLD}) {
        if (text.starts_with(marker)) return marker.size();
    }
    return 1;
}

/// The room that a line's characters take at the text's size: in the bold font within the bold run, the rest in the
/// text's own. A character that its font lacks takes none, and neither does a marker, which is not drawn; a style
/// without a bold run draws the markers as characters, which count as such.
class Advances {
public:
    explicit Advances(const TextStyle& style)
        : _regular(style.font.get()),
          _bold(style.bold && style.bold->font ? style.bold->font.get() : _regular),
          _scale(style.scale()),
          _markup(style.bold.has_value()) {}

    /// Of the character, or of the marker, that begins `text`; a marker opens or closes the bold run.
    double next(std::u32string_view text) {
        for (const auto marker : {OPEN_BOLD, CLOSE_BOLD}) {
            if (!text.starts_with(marker)) continue;
            if (_markup) {
                _inBold = marker == OPEN_BOLD;
                return 0;
            }
            double sum = 0;
            for (const char32_t code : marker) sum += of(code);
            return sum;
        }
        return of(text.front());
    }
    /// Of a whole piece of markup, its markers going on with the run.
    double of(std::u32string_view text) {
        double sum = 0;
        for (std::size_t at = 0; at < text.size(); at += tokenLength(text.substr(at))) sum += next(text.substr(at));
        return sum;
    }

private:
    double of(char32_t code) const {
        const BitmapFont* font = _inBold ? _bold : _regular;
        return font && font->glyph(code) ? font->advance(code) * _scale : 0;
    }

    const BitmapFont* _regular;
    const BitmapFont* _bold;
    double _scale;
    bool _markup;
    bool _inBold = false;
};

bool isMarkerAt(std::u32string_view text, std::size_t at) {
    return tokenLength(text.substr(at)) > 1;
}

bool isBlankAt(std::u32string_view text, std::size_t at) {
    return !isMarkerAt(text, at) && isWordSeparator(text[at]);
}

/// The first character from `at` on, in `row` and then in `rest`, the markup after it, that is neither a blank nor in
/// a marker; a blank where a break in the text or the end comes first.
char32_t firstShownFrom(std::u32string_view row, std::u32string_view rest, std::size_t at) {
    for (const std::u32string_view text : {row.substr(at), rest}) {
        for (std::size_t index = 0; index < text.size(); index += tokenLength(text.substr(index))) {
            if (text[index] == U'\n') return U' ';
            if (!isMarkerAt(text, index) && !isBlankAt(text, index)) return text[index];
        }
    }
    return U' ';
}

/// Where in `row` the word begins that `rest`, the markup after it, goes on: the last place after a blank, past a
/// shown character, at which a row may begin, markers going with the word after them. None where the row has no such
/// place, as the row of a word longer than a row has none.
std::optional<std::size_t> wordStartOf(std::u32string_view row, std::u32string_view rest) {
    std::optional<std::size_t> start;
    char32_t last = U' '; // the last shown character before the place
    bool afterABlank = false;
    for (std::size_t at = 0;; at += tokenLength(row.substr(at))) {
        const bool blank = at < row.size() && isBlankAt(row, at);
        if (afterABlank && !blank && last != U' ' && !keepTogether(last, firstShownFrom(row, rest, at))) start = at;
        if (at == row.size()) return start;
        if (!blank && !isMarkerAt(row, at)) last = row[at];
        afterABlank = blank;
    }
}

/// Whether a word may end a row after this character of its own, as "Nord-Ost" may after its hyphen: a hyphen or a
/// dash, but not the hyphen that is written not to break.
constexpr bool endsAPieceOfAWord(char32_t code) {
    return code == U'-' || code == U'\u2010' || code == U'\u2012' || code == U'\u2013' || code == U'\u2014';
}

/// The end of `row`, which holds a word longer than a row, that goes on to the next row where `rest`, the markup after
/// it, passes the mark: after the last hyphen or dash within the word; else nothing, where the row may end before
/// `rest`; else, where that break would begin a row with a sign that keeps to the word before or end one with «, from
/// the sign's word, or from where the word began on the row before, the characters that it keeps to. A place lies
/// between the characters that blanks and markers leave; a row keeps a character that is no blank.
std::u32string keptTo(std::u32string_view row, std::u32string_view rest) {
    std::vector<std::size_t> places;
    for (std::size_t at = 0; at < row.size(); at += tokenLength(row.substr(at))) places.push_back(at);
    const auto isShownAt = [&](std::size_t index) {
        return !isMarkerAt(row, places[index]) && !isBlankAt(row, places[index]);
    };
    // Of each place, the last such character before it and the first from it on, a blank where there is none: each
    // in one walk, however many blanks a row holds.
    std::vector<char32_t> before(places.size() + 1, U' ');
    std::vector<char32_t> from(places.size() + 1, firstShownFrom(row, rest, row.size()));
    for (std::size_t index = 0; index < places.size(); ++index)
        before[index + 1] = isShownAt(index) ? row[places[index]] : before[index];
    for (std::size_t index = places.size(); index-- > 0;)
        from[index] = isShownAt(index) ? row[places[index]] : from[index + 1];
    const auto mayBeginAt = [&](std::size_t index) {
        return before[index] != U' ' && !keepTogether(before[index], from[index]);
    };
    const auto endOfRowFrom = [&](std::size_t index) { return std::u32string(row.substr(places[index])); };

    for (std::size_t index = places.size(); index-- > 2;) {
        if (mayBeginAt(index) && isShownAt(index - 1) && isShownAt(index - 2) &&
            endsAPieceOfAWord(row[places[index - 1]]))
            return endOfRowFrom(index);
    }
    if (mayBeginAt(places.size())) return U"";
    std::optional<std::size_t> withinTheWord;
    for (std::size_t index = places.size(); index-- > 1;) {
        if (!mayBeginAt(index)) continue;
        if (isBlankAt(row, places[index - 1])) return endOfRowFrom(index);
        if (!withinTheWord) withinTheWord = index;
    }
    return withinTheWord ? endOfRowFrom(*withinTheWord) : U"";
}

} // namespace

const ChatPalette ChatPalette::STRIP{
    .userName = 0x355712, .chatMessage = 0xFCEFCC, .myUserName = 0x086CA5, .myChatMessage = 0x2E0B0B};
const ChatPalette ChatPalette::DIALOG{
    .userName = 0x355712, .chatMessage = 0x2E0B0B, .myUserName = 0x086CA5, .myChatMessage = 0x2E0B0B};

ChatLineLook chatLineLook(const model::ChatMessageInfo& line, const ChatPalette& palette) {
    using GameConstants::ADMIN_UID;
    using GameConstants::SYSTEM_UID;
    ChatLineLook look;
    if (line.userId != SYSTEM_UID) {
        look.sender = line.firstName;
        if (line.userId != ADMIN_UID)
            look.sender = line.teg + look.sender + (line.lastName.empty() ? "" : " " + line.lastName);
        look.sender += Language::common::doubleDot() + " ";
    }
    const bool own = line.userId == UserProxy::userId();
    if (own) {
        look.nameColor = palette.myUserName;
    } else if (line.admin) {
        look.nameColor = ADMIN;
    } else if (line.userId == SYSTEM_UID || line.userId == ADMIN_UID) {
        look.nameColor = SYSTEM;
    } else {
        look.nameColor = palette.userName;
    }
    look.textColor = line.admin ? ADMIN : own ? palette.myChatMessage : palette.chatMessage;
    return look;
}

std::string shownWords(std::string_view words, std::size_t mostChars, int mostLines) {
    std::u32string kept;
    int lines = 1;
    for (const char32_t code : text::toUtf32(words)) {
        if (kept.size() == mostChars || (code == U'\n' && ++lines > mostLines)) return text::toUtf8(kept) + "…";
        kept.push_back(code);
    }
    return text::toUtf8(kept);
}

std::vector<std::u32string> rowsByAdvance(std::u32string_view markup, const TextStyle& style, double breakAt) {
    Advances advances(style);
    std::vector<std::u32string> rows(1);
    // Of each row, what each of its characters takes, so that a word that goes on to the next row takes its own along.
    std::vector<std::vector<double>> widths(1);
    double sum = 0;
    // The row from `start` of the last one goes on to a new one.
    const auto moveFrom = [&](std::size_t start) {
        std::u32string word = rows.back().substr(start);
        std::vector<double> taken(widths.back().begin() + static_cast<std::ptrdiff_t>(start), widths.back().end());
        rows.back().resize(start);
        widths.back().resize(start);
        rows.push_back(std::move(word));
        widths.push_back(std::move(taken));
        sum = 0;
        for (const double width : widths.back()) sum += width;
    };
    while (!markup.empty()) {
        if (markup.front() == U'\n') {
            rows.emplace_back();
            widths.emplace_back();
            sum = 0;
            markup.remove_prefix(1);
            continue;
        }
        const auto rest = markup;
        const auto token = markup.substr(0, tokenLength(markup));
        markup.remove_prefix(token.size());
        const double advance = advances.next(token);
        // A blank calls for no break: it ends the row that it passes, and the word after it begins the next. The
        // break that a marker calls for goes before it.
        if (!isBlankAt(token, 0) && sum + advance > breakAt && !rows.back().empty()) {
            // The word that passes the mark goes to the next row, from where it begins.
            if (const auto start = wordStartOf(rows.back(), rest)) moveFrom(*start);
            // A word longer than a row is broken after its last hyphen or dash on the row, or else before the character
            // that passes the mark; a sign that keeps to the word before takes the characters that it keeps to along.
            if (sum + advance > breakAt && !rows.back().empty())
                moveFrom(rows.back().size() - keptTo(rows.back(), rest).size());
        }
        sum += advance;
        rows.back() += token;
        // A marker's room is its first character's.
        widths.back().push_back(advance);
        widths.back().insert(widths.back().end(), token.size() - 1, 0.0);
    }
    return rows;
}

std::string brokenByAdvance(std::string_view markup, const TextStyle& style, double breakAt) {
    const auto rows = rowsByAdvance(text::toUtf32(markup), style, breakAt);
    std::u32string broken;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        std::u32string_view row = rows[index];
        // The break takes the place of the blank that ended its row.
        if (index + 1 < rows.size() && row.ends_with(U' ')) row.remove_suffix(1);
        broken += row;
        if (index + 1 < rows.size()) broken += U'\n';
    }
    return text::toUtf8(broken);
}

double drawnAdvance(std::u32string_view markup, const TextStyle& style) {
    return Advances(style).of(markup);
}

std::string chatLineMarkup(const ChatLineLook& look, std::string_view words, const TextStyle& style,
                           std::optional<ChatBreaks> breaks) {
    const std::string markup = "<b>" + literal(look.sender) + "</b>" + literal(words);
    if (!breaks || !style.font) return markup;
    const std::u32string codes = text::toUtf32(markup);
    if (drawnAdvance(codes, style) < breaks->width) return markup;
    return brokenByAdvance(markup, style, breaks->breakAt);
}

} // namespace qm
