#pragma once

#include "game/model/chat_message_info.hpp"
#include "game/model/profile_records.hpp"
#include "platform/kit/list.hpp"
#include "platform/kit/text_input.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/texturized.hpp"

#include <functional>

namespace qm {

/// One message of a wall as its balloon shows it.
struct WallRecord {
    bool privateWall = true;
    std::string message;
    std::string timeString; ///< "09:07", local time
    std::string dateString; ///< "05.03.14", local date
    std::string name;
    int userId = 0;
    bool author = false; ///< the player's own message
    std::string key;
    std::string photo;
    int x = 0;
    int y = 0;

    /// From a line of the conversation or of the alliance wall, in the device's time zone.
    static WallRecord of(const model::ChatMessageInfo& line, bool privateWall);
};

/// A message of a wall: the author's name, the time and date, the text in a balloon (green on the right for the
/// player's own, blue on the left for everybody else's) and the buttons that a tap on the balloon shows in place of the
/// time and date. It raises one event per button, and acts on none of them.
class WallMessage : public ListItemRenderer {
public:
    struct ContactClick {
        int userId = 0;
        std::string userName;
        std::string photo;
    };
    struct Position {
        int x = 0;
        int y = 0;
    };

    static constexpr LocalEvent<ContactClick> ADD_CONTACT_CLICK{"addContactClick"};
    static constexpr LocalEvent<int> REMOVE_CONTACT_CLICK{"removeContactClick"};
    static constexpr LocalEvent<Position> SEARCH_CLICK{"searchClick"};
    static constexpr LocalEvent<std::string> ANSWER_CLICK{"mailClick"};
    static constexpr LocalEvent<std::string> DELETE_CLICK{"deleteClick"};
    static constexpr LocalEvent<WallMessage*> MESSAGE_CLICK{"messageClicked"};

    static constexpr double WIDTH = 720;
    /// A text this wide is broken by hand, and its label keeps this width.
    static constexpr double TEXT_WIDTH = 670;
    /// In the message's size of 28, where a line is broken: within the text's width, by the font's own units.
    static constexpr double BREAK_AT = 662;
    static constexpr double TEXT_SIZE = 28;
    static constexpr double UNBUILT_HEIGHT = 150;
    static constexpr Color GREEN_FILL = 0x4C9D2F;
    static constexpr Color BLUE_FILL = 0x0094CA;

    void setData(const WallRecord& record);
    const WallRecord& record() const { return _record; }
    bool buttonsVisiblity() const { return _buttonsShown; }
    void setButtonsVisiblity(bool visible);
    double rowHeight() const;

    // For tests and scenarios: what the row shows.
    bool dateShown() const { return _dateStrip && _dateStrip->visible(); }
    std::vector<std::string> visibleButtons() const;
    const std::string& shownText() const;
    Rect balloonBounds() const;
    bool green() const { return _green; }

protected:
    void onCreate() override;
    Size measure() const override;
    void trigger() override {}
    /// The nine pieces and the tongue of each colour.
    virtual void createGreenMessageBubbleElements();
    virtual void createBlueMessageBubbleElements();

private:
    void buildBalloon(std::string_view set, Color fill, bool green);
    void fitBalloon();
    void showContactButtons();
    void arrangeButtons();
    void onBalloonTouch(const TouchEvent& event);
    void onContactChange(const std::vector<std::shared_ptr<model::ContactInfo>>& contacts);

    WallRecord _record;
    bool _hasRecord = false;
    bool _buttonsShown = false;
    bool _green = false;
    Ref<Label> _name;
    Ref<Sprite> _dateStrip;
    Ref<Label> _time;
    Ref<Image> _dot;
    Ref<Label> _date;
    Ref<Sprite> _buttons;
    Ref<Button> _look, _answer, _addContact, _removeContact, _delete;
    Ref<Sprite> _balloon; ///< rebuilt when a record of the other colour comes
    std::vector<Ref<DisplayObject>> _pieces;
    Ref<Quad> _fill;
    Ref<Image> _tongue;
    Ref<Label> _text;
};

/// The field to write a message in, with its send button. It raises "sendMessage" with the text and empties itself; it
/// does not judge the text.
class AddWallMessageBlock : public TexturizedSprite {
public:
    static constexpr LocalEvent<std::string> SEND_MESSAGE{"sendMessage"};
    static constexpr int MAX_CHARS = 256;
    static constexpr double HEIGHT = 150;

    explicit AddWallMessageBlock(double width) : _width(width) {}

    std::string message() const { return _input ? _input->text() : std::string(); }
    void setMessage(std::string text);
    const Ref<TextInput>& messageField() const { return _input; }
    void setFocus();

    double width() const override { return _width; }
    double height() const override { return HEIGHT; }

protected:
    TextureNames listTextureNames() const override;
    void visualize() override;

private:
    void send();

    double _width;
    Ref<TextInput> _input;
};

/// What sets one wall apart from the other.
struct WallKind {
    bool privateWall = true;
    std::function<std::string()> emptyText;
    /// Given the text as typed, once it passes the check.
    std::function<void(const std::string& text, int userId)> send;

    /// The private conversation: the text, cleaned of bad words, goes to the other player.
    static const WallKind PRIVATE;
    /// The alliance's wall: the text goes as typed.
    static const WallKind ALLIANCE;
};

/// A wall of balloons under the field to write in, newest on top: the part that the private conversation and the
/// alliance wall share. It answers the look and contact buttons itself, and which row shows its buttons.
class MessageWall : public TexturizedSprite {
public:
    static constexpr double LIST_GAP = 10;

    MessageWall(WallKind kind, int uid, double width, double height)
        : _kind(std::move(kind)), _uid(uid), _width(width), _height(height) {}

    /// Whether the wall would send this text: not blanks, nor blanks and carriage returns alone.
    static bool isSendable(std::string_view text);

    /// Each goes on top in turn, so the last of them stands first; they are laid out once.
    void createTiles(const std::vector<std::shared_ptr<model::ChatMessageInfo>>& lines);
    void addTile(const std::shared_ptr<model::ChatMessageInfo>& line);
    /// As many `addTile`, in one layout.
    void addTiles(const std::vector<std::shared_ptr<model::ChatMessageInfo>>& lines) { createTiles(lines); }
    /// The oldest rows, at the foot, go beyond `most`.
    void keepNewest(std::size_t most);
    /// Replaces every row by these lines, as `createTiles` would show them on an empty wall.
    void replaceTiles(const std::vector<std::shared_ptr<model::ChatMessageInfo>>& lines);
    /// The first row of that key goes; a key that no row has changes nothing.
    void removeTile(const std::string& key);
    /// The first row of each key goes, in one pass and one layout.
    void removeTiles(const std::vector<std::string>& keys);
    std::size_t rowCount() const { return _rows.size(); }
    const std::vector<WallRecord>& rows() const { return _rows; }
    bool emptyShown() const { return _empty && _empty->visible(); }
    const Ref<AddWallMessageBlock>& input() const { return _input; }
    const Ref<List<WallRecord>>& list() const { return _list; }

    double width() const override { return _width; }
    double height() const override { return _height; }

protected:
    void visualize() override;
    /// A new row, for a wall that hears more of its events than these.
    virtual void onRowCreated(WallMessage& row);
    /// The row tapped last shows its time and date again, and is forgotten.
    void hideTappedButtons();

    WallKind _kind;
    int _uid;

private:
    void insertTop(const std::vector<std::shared_ptr<model::ChatMessageInfo>>& lines);
    void showRows();
    void updateEmpty();
    void onSend(const std::string& text);
    void onMessageClicked(WallMessage* row);
    void onSearch(const WallMessage::Position& position);
    void onAddContact(const WallMessage::ContactClick& click);
    void onRemoveContact(int userId);

    double _width;
    double _height;
    std::vector<WallRecord> _rows; ///< what the list shows, top first; kept while the list is not built yet
    Ref<AddWallMessageBlock> _input;
    Ref<List<WallRecord>> _list;
    Ref<EmptyUI> _empty;
    Weak<WallMessage> _tapped;
};

} // namespace qm
