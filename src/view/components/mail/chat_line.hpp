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
    double breakAt; ///< into lines of less than this, in pixels
};

/// The line as markup: the sender as a bold run, then the words, both safe from markers of their own. With breaks,
/// each run is broken into lines of less than `breakAt`, so that no word, however long, runs past the width.
std::string chatLineMarkup(const ChatLineLook& look, std::string_view words, const TextStyle& style,
                           std::optional<ChatBreaks> breaks = {});

/// Breaks into lines of less than `breakAt` pixels, going on from `used` pixels of the line: at the line's last blank,
/// which the break replaces, or within a word that has no blank before it on the line. Gives the text and the pixels
/// used of its last line. A break that is in the text already does not start the count anew.
std::pair<std::string, double> breakByAdvance(std::string_view text, const BitmapFont& font, double size,
                                              double breakAt, double used = 0);

} // namespace qm
