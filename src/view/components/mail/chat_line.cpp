#include "view/components/mail/chat_line.hpp"

#include "game/core/game_constants.hpp"
#include "game/language/common.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/text.hpp"
#include "platform/display/text/bitmap_font.hpp"
#include "platform/display/text/markup.hpp"

#include <cmath>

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
    std::u32string broken;
    for (const char32_t code : text::toUtf32(text)) {
        // A character the font lacks takes no room.
        const double advance = font.glyph(code) ? font.advance(code) * scale : 0;
        if (used + advance >= breakAt && used > 0) {
            broken.push_back(U'\n');
            used = 0;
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
