#pragma once

#include "game/model/chat_message_info.hpp"
#include "platform/display/text/text_style.hpp"

namespace qm {

/// The colours of chat lines in one place of the screen.
struct ChatPalette {
    Color userName;
    Color chatMessage;
    Color myUserName;
    Color myChatMessage;

    /// On the HUD's strip, light words on its dark band.
    static const ChatPalette STRIP;
    /// In the chat dialog, on parchment.
    static const ChatPalette DIALOG;
};

struct ChatLineLook {
    std::string sender; ///< with its colon and blank; empty for the client's own notices
    Color nameColor;
    Color textColor;
};

/// How a line shows its sender and its words. Another player's name and words are his, and drawn as typed.
ChatLineLook chatLineLook(const model::ChatMessageInfo& line, const ChatPalette& palette);

/// What of another's words a row shows: at most `mostChars` characters and `mostLines` lines, the rest cut with an
/// ellipsis, so that no line, however long its word or however many its breaks, takes more than a few rows' height.
/// A player's own input is capped at the same count, so only a line that the game would not write is ever cut.
std::string shownWords(std::string_view words, std::size_t mostChars, int mostLines);

/// Where a line that would not fit is broken by hand.
struct ChatBreaks {
    double width;   ///< a line at least this wide on one line is broken
    double breakAt; ///< into rows of at most this, as `rowsByAdvance` counts
};

/// The line as markup: the sender as a bold run, then the words, both safe from markers of their own. With breaks,
/// it is broken into rows, so that no word, however long, runs past the width.
std::string chatLineMarkup(const ChatLineLook& look, std::string_view words, const TextStyle& style,
                           std::optional<ChatBreaks> breaks = {});

/// The markup in rows of at most `breakAt` of its characters' advances at the size of `style`, those of the bold run
/// in its bold font, broken between words, a word longer than a row after a hyphen or dash of its own or else between
/// its characters: the markers take no room, as they are not drawn, but a marker is never broken and goes with the
/// word after it; the blanks that end a row are left to it, and a break in the text starts a row too. No row begins
/// with a sign that keeps to the word before it, and none ends with « or at a no-break space. Where the style has no
/// bold run, the markers are counted as the characters that it draws them as.
std::vector<std::u32string> rowsByAdvance(std::u32string_view markup, const TextStyle& style, double breakAt);

/// The same rows as one text, a break between each two, which takes the place of the blank that ends a row.
std::string brokenByAdvance(std::string_view markup, const TextStyle& style, double breakAt);

/// The room that the markup takes at the size of `style` as drawn, as `rowsByAdvance` counts it.
double drawnAdvance(std::u32string_view markup, const TextStyle& style);

} // namespace qm
