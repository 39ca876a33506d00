#include "view/components/mail/chat_line.hpp"

#include "game/core/game_constants.hpp"
#include "game/language/common.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/text.hpp"
#include "platform/display/text/bitmap_font.hpp"
#include "platform/display/text/markup.hpp"
#include "platform/display/text/text_layout.hpp"

#include <cmath>
#include <optional>

namespace qm {

namespace {

constexpr Color ADMIN = 0xDCA227;
constexpr Color SYSTEM = 0x92A1A1;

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

std::pair<std::string, double> breakByAdvance(std::string_view text, const BitmapFont& font, double size,
                                              double breakAt, double used) {
    const double scale = size / font.nativeSize();
    // A character the font lacks takes no room.
    const auto advanceOf = [&](char32_t code) { return font.glyph(code) ? font.advance(code) * scale : 0.0; };
    const std::u32string codes = text::toUtf32(text);
    // The first character after the blanks from `at` on, or a blank at the end.
    const auto nextAfterBlanks = [&codes](std::size_t at) {
        while (at < codes.size() && codes[at] == U' ') ++at;
        return at < codes.size() ? codes[at] : U' ';
    };
    std::u32string broken;
    // The last character of `broken` before `end` that is no blank, or a blank if there is none.
    const auto lastBeforeBlanks = [&broken](std::size_t end) {
        while (end > 0 && broken[end - 1] == U' ') --end;
        return end > 0 ? broken[end - 1] : U' ';
    };
    // Where the last blank of the line being filled that a line may break at stands in `broken`, if the line has one:
    // not one before a sign that keeps to the word before it, or after «. A text that goes on with a line may begin a
    // new one before its first word, as after a blank.
    constexpr std::size_t BEFORE_THE_TEXT = std::u32string::npos;
    std::optional<std::size_t> blank;
    if (used > 0 && !keepsToTheWordBefore(nextAfterBlanks(0))) blank = BEFORE_THE_TEXT;
    std::size_t lineStart = 0;
    for (std::size_t index = 0; index < codes.size(); ++index) {
        const char32_t code = codes[index];
        const double advance = advanceOf(code);
        const bool breaksHere = code == U' ' && !keepTogether(lastBeforeBlanks(broken.size()), nextAfterBlanks(index));
        if (used + advance >= breakAt && used > 0 && breaksHere) {
            // The line ends at this blank, which the break takes the place of.
            broken.push_back(U'\n');
            lineStart = broken.size();
            used = 0;
            blank.reset();
            continue;
        }
        if (used + advance >= breakAt && used > 0 && blank) {
            // The word that does not fit goes whole to the next line, from the line's last blank.
            const std::size_t from = *blank == BEFORE_THE_TEXT ? 1 : *blank + 1;
            if (*blank == BEFORE_THE_TEXT) {
                broken.insert(broken.begin(), U'\n');
            } else {
                broken[*blank] = U'\n';
            }
            lineStart = from;
            used = 0;
            for (std::size_t at = from; at < broken.size(); ++at) used += advanceOf(broken[at]);
            blank.reset();
        }
        if (used + advance >= breakAt && used > 0) {
            // A word longer than a line is broken where it reaches the end, but before the characters that keep to
            // this one: a sign stays with the end of its word. A line begins with no blank either. Where the line has
            // no such place, as in a word of signs alone, the break stays where the line is full.
            const auto mayBeginAt = [&](std::size_t at) {
                const char32_t first = at < broken.size() ? broken[at] : code;
                return first != U' ' && !keepTogether(lastBeforeBlanks(at), first);
            };
            std::size_t at = broken.size();
            while (at > lineStart + 1 && !mayBeginAt(at)) --at;
            if (!mayBeginAt(at)) at = broken.size();
            broken.insert(broken.begin() + static_cast<std::ptrdiff_t>(at), U'\n');
            lineStart = at + 1;
            used = 0;
            for (std::size_t moved = lineStart; moved < broken.size(); ++moved) used += advanceOf(broken[moved]);
        }
        if (breaksHere) blank = broken.size();
        if (code == U'\n') {
            blank.reset();
            lineStart = broken.size() + 1;
        }
        used += advance;
        broken.push_back(code);
    }
    return {text::toUtf8(broken), used};
}

std::string chatLineMarkup(const ChatLineLook& look, std::string_view words, const TextStyle& style,
                           std::optional<ChatBreaks> breaks) {
    std::string sender = look.sender;
    std::string text(words);
    if (breaks && style.font && style.bold && style.bold->font) {
        const auto& nameFont = *style.bold->font;
        const double oneLine = breakByAdvance(sender, nameFont, style.size, INFINITY).second +
                               breakByAdvance(words, *style.font, style.size, INFINITY).second;
        if (oneLine >= breaks->width) {
            auto [name, used] = breakByAdvance(sender, nameFont, style.size, breaks->breakAt);
            sender = std::move(name);
            text = breakByAdvance(words, *style.font, style.size, breaks->breakAt, used).first;
        }
    }
    return "<b>" + literal(sender) + "</b>" + literal(text);
}

} // namespace qm
