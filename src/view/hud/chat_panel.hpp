#pragma once

#include "game/core/fwd.hpp"
#include "platform/display/text/bitmap_font.hpp"
#include "view/windows/base_panel.hpp"

namespace qm {

/// One line of the chat strip: the sender's name and his words, on one row unless they are wider than
/// `WHOLE_WIDTH`, and cut, with an ellipsis, to at most `rows` rows of text.
class MessageChatLittle : public View {
public:
    static constexpr double WHOLE_WIDTH = 720;
    /// A longer line is broken before the character at which the advances that its font stores, not scaled to the
    /// text's size, pass this, counted from the row's start.
    static constexpr double BREAK_AT = 0.88 * WHOLE_WIDTH;

    MessageChatLittle(std::shared_ptr<const model::ChatMessageInfo> line, int rows)
        : _line(std::move(line)), _rows(rows) {}

    /// The markup in rows of at most `BREAK_AT` of the font's advances: every character that the font has counts, the
    /// markers' too, but a marker is never broken; a break in the text starts a row too.
    static std::vector<std::u32string> rowsOf(std::u32string_view markup, const BitmapFont& font);

    double height() const override { return _height; }
    /// The rows of text that it shows.
    int rows() const { return _shownRows; }
    const model::ChatMessageInfo& line() const { return *_line; }

protected:
    void onCreate() override;

private:
    std::shared_ptr<const model::ChatMessageInfo> _line;
    int _rows;
    double _height = 0;
    int _shownRows = 0;
};

/// The strip over the bottom bar: the end of the chat history. A tap opens the chat.
class ChatPanelUI : public TexturizedSprite {
public:
    /// Lays out the few lines that can be seen, however long the history is: whole rows of text, the newest line at
    /// the foot.
    void showHistory();
    /// How many rows of text the strip shows.
    static constexpr int ROWS = 2;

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
    void showHistorySoon();

    Ref<ChatPanelUI> _ui;
    Token _pendingHistory;
};

} // namespace qm
