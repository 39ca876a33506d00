#pragma once

#include "game/core/fwd.hpp"
#include "platform/display/text/text_style.hpp"
#include "view/windows/base_panel.hpp"

namespace qm {

/// One line of the chat strip: the sender's name and his words, on one row unless they are wider than its whole
/// width, and of more rows than `rows` only the first, which show who speaks, the last of them ending in an ellipsis.
class MessageChatLittle : public View {
public:
    /// The widest that a line is left whole, where the strip's list has room for it.
    static constexpr double WHOLE_WIDTH = 720;
    /// A wider line is broken before the word at which its characters, at the size that they are drawn, pass this
    /// share of `WHOLE_WIDTH`, counted from the row's start, or its whole width less `ROW_END` where that is less; a
    /// word longer than that, within the word.
    static constexpr double BREAK_SHARE = 0.88;
    /// The room that a row keeps for the blank that ends it, which passes the mark.
    static constexpr double ROW_END = 16;
    /// Of an alliance line, the room that its picture takes before the words.
    static constexpr double ALLIANCE_INDENT = 40;

    /// A line in a list `listWidth` wide, at most `rows` rows high.
    MessageChatLittle(std::shared_ptr<const model::ChatMessageInfo> line, double listWidth, int rows)
        : _line(std::move(line)), _listWidth(listWidth), _rows(rows) {}

    /// The widest that a line's words are left on one row: `WHOLE_WIDTH`, or the room that the list leaves them if
    /// that is less, so that the list's edge cuts no row.
    static double wholeWidth(double listWidth, bool ofAlliance);
    static double breakAt(double wholeWidth) { return std::min(BREAK_SHARE * WHOLE_WIDTH, wholeWidth - ROW_END); }

    double height() const override { return _height; }
    /// The rows of text that it shows.
    int rows() const { return _shownRows; }
    /// The rows that the whole line takes, shown or not.
    int wholeRows() const { return _wholeRows; }
    const model::ChatMessageInfo& line() const { return *_line; }
    /// The name and the words, in the rows that it shows; null until it is built.
    const BitmapText* label() const { return _label.get(); }

protected:
    void onCreate() override;

private:
    std::shared_ptr<const model::ChatMessageInfo> _line;
    double _listWidth;
    int _rows;
    double _height = 0;
    int _shownRows = 0;
    int _wholeRows = 0;
    Ref<BitmapText> _label;
};

/// The strip over the bottom bar: the end of the chat history. A tap opens the chat.
class ChatPanelUI : public TexturizedSprite {
public:
    /// Lays out the few lines that can be seen, however long the history is: whole rows of text, the newest line at
    /// the foot.
    void showHistory();
    /// How many rows of text the strip shows.
    static constexpr int ROWS = 2;
    /// The lines that it shows, the newest first.
    std::vector<const MessageChatLittle*> lines() const;

protected:
    void visualize() override;

private:
    Ref<Sprite> _lines;
};

/// Keeps the chat history for the whole run, and the strip, which it lends to the bottom bar of each screen.
class ChatPanel : public BasePanel {
public:
    static constexpr int HEIGHT = 76;

    /// Each does nothing unless both the chat panel and that bar are open.
    static void addToBottomPanel();
    static void addToWorldBottomPanel();

protected:
    void initialize() override;
    void onDispose() override;

private:
    static void dockInto(std::string_view barName);
    /// Puts the lines that the channels hold and the history lacks before the history's, by their time.
    static void takeToldLines();
    void showHistorySoon();

    Ref<ChatPanelUI> _ui;
    Token _pendingHistory;
};

} // namespace qm
