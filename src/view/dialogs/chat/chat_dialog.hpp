#pragma once

#include "game/core/events/chat.hpp"
#include "platform/kit/text_input.hpp"
#include "view/components/mail/chat_line.hpp"
#include "view/components/mail/counter.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/windows/base_dialog_tab.hpp"

namespace qm {

/// One line of a chat tab, with the colours it is drawn in.
struct ChatItem {
    std::shared_ptr<model::ChatMessageInfo> chatMessageInfo;
    ChatPalette palette = ChatPalette::DIALOG;
    double textSize = 40;
};

/// A line of the chat: the sender as a run of bold letters, then the words, broken by hand so that nothing runs past
/// the row. A tap anywhere on it asks for the menu of its sender.
class MessageChat : public ListItemRenderer {
public:
    static constexpr double WIDTH = 720;
    /// In the dialog's size of 40, the point at which a line is broken: within the row, by the fonts' own units.
    static constexpr ChatBreaks BREAKS{.width = WIDTH, .breakAt = 704};
    static constexpr Color SELECTION = 0xC69946;
    /// Of another's words, as many as the input takes, in as many lines as stay within a screen's fifth.
    static constexpr std::size_t SHOWN_CHARS = 256;
    static constexpr int SHOWN_LINES = 4;
    /// Of a sender's name, well past the longest that the game gives.
    static constexpr std::size_t SHOWN_NAME = 64;

    void setData(const ChatItem& item);
    void selectMessage(bool selected);
    const std::shared_ptr<model::ChatMessageInfo>& line() const { return _item.chatMessageInfo; }
    /// Of the text as drawn.
    double drawnWidth() const { return _label ? _label->textSize().width : 0; }

protected:
    void onCreate() override;
    Size measure() const override;
    void trigger() override;

private:
    void drawLine();

    ChatItem _item;
    Ref<Quad> _band;
    Ref<Label> _label;
    bool _selected = false;
};

/// The bar at the foot of a tab: the words to send, and the button that sends them.
class ChatControls : public TexturizedSprite {
public:
    static constexpr LocalEvent<std::string> SEND_MESSAGE_CLICK{"sendMessageClick"};
    static constexpr double HEIGHT = 90;
    static constexpr int MAX_CHARS = static_cast<int>(MessageChat::SHOWN_CHARS);

    std::string text() const { return _input ? _input->text() : std::string(); }

protected:
    void visualize() override;

private:
    void send(bool keepFocus = false);

    Ref<TextInput> _input;
};

/// What can be done about the sender of a line: keep him as a contact, write to him, block him, find his city.
class ChatContextMenu : public TexturizedSprite {
public:
    static constexpr LocalEvent<> REMOVE_CHAT_CONTEXT_MENU{"removeChatContextMenu"};
    static constexpr double MENU_WIDTH = 350;
    /// Four rows on the menu's parchment.
    static constexpr double MENU_HEIGHT = 373;

    explicit ChatContextMenu(std::shared_ptr<model::ChatMessageInfo> line) : _line(std::move(line)) {}

    double width() const override { return MENU_WIDTH; }
    double height() const override { return MENU_HEIGHT; }
    void removeContextMenu();

protected:
    void visualize() override;

private:
    Ref<Button> addRow(int row, std::string name, std::string_view up, std::string_view down, bool onLining,
                       void (ChatContextMenu::*act)());
    void showContactRow();
    void showBlackListRow();
    void onStageTouch(const TouchEvent& event);
    void addContact();
    void removeContact();
    void addBlackList();
    void removeBlackList();
    void write();
    void showOnMap();

    std::shared_ptr<model::ChatMessageInfo> _line;
    std::shared_ptr<model::ContactInfo> _contact;
    Ref<Button> _addContact, _removeContact, _write, _addBlack, _removeBlack, _map;
    Ref<Label> _contactLabel, _writeLabel, _blackLabel, _mapLabel;
    std::optional<int> _followed;
    bool _removed = false;
};

/// One channel: its lines, oldest at the top, the bar to write in, and for the alliance an empty state.
class ChatTab : public Section {
public:
    explicit ChatTab(int type) : _type(type) {}

    int type() const { return _type; }
    std::size_t lineCount() const { return _list ? _list->items().size() : 0; }
    /// Of the lines that have rows.
    double widestLine() const;

protected:
    void visualize() override;

private:
    void onLine(const std::shared_ptr<model::ChatMessageInfo>& line);
    void onLineRemoved(const std::shared_ptr<model::ChatMessageInfo>& line);
    void append(const std::shared_ptr<model::ChatMessageInfo>& line);
    /// Lays the list out and shows its newest line.
    void showNewest();
    void onSend(const std::string& words);
    void onClickName(const ChatLineClick& click);
    void closeMenu();
    void showEmpty(bool show);

    int _type;
    Ref<List<ChatItem>> _list;
    Ref<ChatControls> _controls;
    Ref<EmptyUI> _empty;
    Ref<ChatContextMenu> _menu;
    Weak<MessageChat> _selected;
    Token _scrolling;
};

/// The world's and the alliance's chat, each on a tab; the hidden tab counts the lines that come meanwhile.
class ChatDialog : public BaseDialogTab {
public:
    static constexpr int TAB_WORLD_CHAT = 0;
    static constexpr int TAB_ALIANCE_CHAT = 1;

    /// The tab to open on, from what was stored: anything but a known tab is the world's.
    static int tabToOpen(const std::optional<std::string>& stored);

    void applyTab(int index = -1) override;
    /// What each tab's badge shows: its count, or 0 while it is hidden.
    std::vector<int> counterAmounts() const;

protected:
    void initialize() override;
    int contentHeight() const override;

private:
    void placeCounters();
    void onLine(const std::shared_ptr<model::ChatMessageInfo>& line);
    void showCount();

    std::array<Ref<Counter>, 2> _counters;
    Token _counting;
    int _count = 0;
    int _selected = 0;
};

} // namespace qm
