/*
 * Builds a wall of messages: a field to write in, a list of balloons and a text for the empty
 * wall. Chat lines become `WallRecord`s, the last line first, kept in `_rows` and, once the wall
 * is built, in the list at the same indexes. A row draws its record in `setData` and reports taps
 * as events to `MessageWall`, which remembers the tapped row so that it can close it when another
 * opens. Lines that come before the wall is built wait in `_rows` until `showRows`.
 */
#include "view/components/mail/wall.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/alliance_wall.hpp"
#include "game/core/events/contact.hpp"
#include "game/core/events/mail.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/words_analyzer.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/language/tab_alliance_wall.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/profile_records.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/display/touch.hpp"
#include "view/components/location_links.hpp"
#include "view/components/mail/chat_line.hpp"
#include "view/widgets/buttons.hpp"

#include <cmath>
#include <unordered_map>

namespace qm {

namespace {

// Used for the name, the time and date, and the words typed in the input field.
constexpr Color NAME_COLOR = 0x4A240A;
/// The band of the name and of the time and date, or of the buttons in their place.
constexpr double HEADER = 76;
constexpr double BUTTON_Y = 2;
constexpr double BUTTON_GAP = 6;
constexpr double DOT_GAP = 8;
/// The pieces of a balloon's frame.
constexpr double PIECE = 20;
// Measured from the balloon's outer side: the left edge of a blue one, the right edge of a green
// one.
constexpr double TONGUE_INSET = 26;
/// The tongue stands on the frame's top edge, this much above it.
constexpr double TONGUE_RISE = 17;
constexpr double BOTTOM_GAP = 15;
// The width of the name's box, and the most that an own name is moved in from the right edge.
constexpr double NAME_ROOM = 470;
/// So that a word of a letter or two still makes a balloon.
constexpr double MIN_BALLOON_WIDTH = 90;
/// The list is this much wider than its rows, so that its scroll bar stands beside the dates and balloons at their
/// right ends rather than over them.
constexpr double SCROLL_BAR_ROOM = 14;

} // namespace

// The row record

WallRecord WallRecord::of(const model::ChatMessageInfo& line, bool privateWall) {
    // The record is a snapshot: time, date and full name become text here, so the row only fills
    // labels. `author` is settled here too, and later decides the balloon's colour, its side and
    // the buttons.
    return {.privateWall = privateWall,
            .message = line.text,
            .timeString = Language::timeOfDay(line.time),
            .dateString = Language::dateOf(line.time, Language::DateForm::SHORT),
            .name = GameUtils::fullName(line.firstName, line.lastName),
            .userId = line.userId,
            .author = line.userId == UserProxy::userId(),
            .key = line.key,
            .photo = line.photo,
            .x = line.posX,
            .y = line.posY};
}

// The balloon

void WallMessage::onCreate() {
    ListItemRenderer::onCreate();
    const TextStyle header = TextStyle::white(28, NAME_COLOR);
    // The box is as wide as the room for a name, not as the name itself, which is why
    // `arrangeButtons` asks for the text's size to align it at the right.
    _name = add<Label>(std::string(), header.boxed(NAME_ROOM));
    _dateStrip = add<Sprite>();
    _time = _dateStrip->addChild(make<Label>(std::string(), header));
    _dot = _dateStrip->addChild(make<Image>(guiTexture("separate_point")));
    _date = _dateStrip->addChild(make<Label>(std::string(), header));

    // The buttons and the date strip take the same end of the header, so only one of the two is
    // shown at a time; `setButtonsVisiblity` swaps them.
    _buttons = add<Sprite>();
    const auto button = [&](std::string name, std::string_view up, std::string_view down, bool lined) {
        auto made = make<SmallSquareButton>(guiTexture(up), guiTexture(down), lined ? guiTexture("lining") : Texture());
        made->setName(std::move(name));
        return _buttons->addChild(std::move(made));
    };
    _look = button("wallLook", "search_button_up", "search_button_down", false);
    _answer = button("wallAnswer", "answer_mail_up", "answer_mail_down", true);
    _addContact = button("wallAddContact", "add_contact_button_up", "add_contact_button_down", true);
    _removeContact = button("wallRemoveContact", "remove_contact_button_up", "remove_contact_button_down", true);
    _delete = button("wallDelete", "delete_btn_default", "delete_btn_down", true);
    _buttons->setVisible(false);

    // The handlers read `_record` when the button is pressed, so a row that has been given another
    // record raises the new one's values without listening anew.
    listen(_look, Events::TRIGGERED, [this] { raise(SEARCH_CLICK, {_record.x, _record.y}); });
    listen(_answer, Events::TRIGGERED, [this] { raise(ANSWER_CLICK, _record.name); });
    listen(_addContact, Events::TRIGGERED, [this] {
        raise(ADD_CONTACT_CLICK, {_record.userId, _record.name, _record.photo});
    });
    listen(_removeContact, Events::TRIGGERED, [this] { raise(REMOVE_CONTACT_CLICK, _record.userId); });
    listen(_delete, Events::TRIGGERED, [this] { raise(DELETE_CLICK, _record.key); });
    // A row hears of contact changes by itself, so rows of the same sender follow without the wall
    // passing the news on.
    listen(ManagerStream::USER_CONTACT_ADD, &WallMessage::onContactChange);
    listen(ManagerStream::USER_CONTACT_REMOVE, &WallMessage::onContactChange);
}

// Green is the player's own message, at the right end of the row.
void WallMessage::createGreenMessageBubbleElements() {
    buildBalloon("green", GREEN_FILL, true);
}

// Blue is another's message, at the left end of the row.
void WallMessage::createBlueMessageBubbleElements() {
    buildBalloon("blue", BLUE_FILL, false);
}

// Needs `_text` to exist, as it becomes a child of the frame; `setData` makes it first. The new
// frame has no sizes or places until `fitBalloon` gives them.
void WallMessage::buildBalloon(std::string_view set, Color fill, bool green) {
    const auto piece = [&](std::string_view part) {
        return guiTexture("chat_" + std::string(set) + "_balloon_" + std::string(part) + "_ccc");
    };
    if (_balloon) {
        // The text outlives its frame: it moves into the new one.
        _text->removeFromParent();
        _balloon->removeFromParent();
        _balloon->dispose();
        // `fitBalloon` finds the pieces by index from 0 to 7, so the old ones must be gone before
        // the new ones are added.
        _pieces.clear();
    }
    _green = green;
    _balloon = add<Sprite>();
    // Added first, so the frame's pieces, the tongue and the text lie over it.
    _fill = _balloon->addChild(make<Quad>(PIECE, PIECE, fill));
    // Corners and sides in the order left, right: the right-hand ones are the left-hand ones mirrored.
    for (const auto part :
         {"corner_top", "corner_top", "side", "side", "corner_bottom", "corner_bottom", "side_top", "side_bottom"})
        _pieces.push_back(_balloon->addChild(make<Image>(piece(part))));
    // Kept apart from `_pieces`, as its place depends on the colour and not on the frame's order.
    _tongue = _balloon->addChild(make<Image>(piece("tongue")));
    _balloon->addChild(_text);
    // The touch listener belongs to the balloon, so each new frame needs its own.
    listen(_balloon, Events::TOUCH, &WallMessage::onBalloonTouch);
}

// Sizes the frame from the text, which must be validated before. A text of 100 by 30 gives a
// balloon of 140 by 70; one only 20 wide would give 60, so the least width of 90 holds and the
// text is centred at 35.
void WallMessage::fitBalloon() {
    const double width = std::max(_text->width() + 2 * PIECE, MIN_BALLOON_WIDTH);
    const double height = std::max(_text->height(), 1.0) + 2 * PIECE;
    const double inner = height - 2 * PIECE;
    const double across = width - 2 * PIECE;
    // One unit more on every side, so that the fill runs under the inner edges of the frame and
    // leaves no gap there.
    _fill->setSize(across + 2, inner + 2);
    _fill->setPosition({PIECE - 1, PIECE - 1});
    // Top corners, sides, bottom corners: left, then mirrored at the right edge.
    const double ys[] = {0, 0, PIECE, PIECE, height - PIECE, height - PIECE};
    // Even indexes are left pieces and odd ones right. A right piece is mirrored by the scale of
    // -1 and drawn leftwards from its position, so it stands at the full width. Only the sides, 2
    // and 3, stretch to the inner height.
    for (int index = 0; index < 6; ++index) {
        auto& part = *_pieces[static_cast<std::size_t>(index)];
        const bool right = index % 2 == 1;
        part.setScale(right ? -1 : 1, 1);
        part.setPosition({right ? width : 0, ys[index]});
        if (index == 2 || index == 3) part.setHeight(inner);
    }
    _pieces[6]->setPosition({PIECE, 0});
    _pieces[6]->setWidth(across);
    _pieces[7]->setPosition({PIECE, height - PIECE});
    _pieces[7]->setWidth(across);
    // In a green balloon of 140 with a tongue of 20, the tongue starts at 94; in a blue one it
    // starts at 26.
    _tongue->setPosition({_green ? width - TONGUE_INSET - _tongue->width() : TONGUE_INSET, -TONGUE_RISE});
    _text->setPosition({(width - _text->width()) / 2, PIECE});
    // The balloon starts at 93, so the tongue, 17 above it, begins just where the header of 76
    // ends.
    _balloon->setPosition({_green ? WIDTH - width : 0, HEADER + TONGUE_RISE});
}

// Fills the row, also when it already showed another record. The order matters: the text is
// measured before the balloon is fitted, and the labels before the header is arranged.
void WallMessage::setData(const WallRecord& record) {
    _record = record;
    _hasRecord = true;

    // The text: as it comes, or broken by hand when it would be as wide as the row.
    if (!_text) _text = make<Label>();
    // The plain style goes back on first, so that a row that was wrapped before measures its new
    // text unwrapped.
    const TextStyle style = TextStyle::narrow(TEXT_SIZE);
    _text->setStyle(style);
    _text->setText(record.message);
    _text->validate();
    // Breaking by hand counts the advances of the font's characters, so a style without a font
    // leaves the text as it came.
    if (_text->width() >= TEXT_WIDTH && style.font) {
        _text->setStyle(style.wrapped(TEXT_WIDTH));
        _text->setText(brokenByAdvance(record.message, style, BREAK_AT));
        _text->validate();
    }

    _time->setText(record.timeString);
    _date->setText(record.dateString);
    _time->validate();
    _date->validate();
    // The strip is laid out from measured widths: with a time 80 wide and a dot of 6, the dot
    // stands at 88 and the date at 102.
    _dot->setPosition({_time->width() + DOT_GAP, (_time->height() - _dot->height()) / 2});
    _date->setX(_dot->x() + _dot->width() + DOT_GAP);
    _name->setText(record.name);
    _name->validate();

    showContactButtons();
    // The frame is rebuilt only the first time or when the author's side changes; otherwise the
    // old one is just fitted to the new text.
    if (!_balloon || _green != record.author) {
        if (record.author) {
            createGreenMessageBubbleElements();
        } else {
            createBlueMessageBubbleElements();
        }
    }
    fitBalloon();
    // Starts the row closed, and through `arrangeButtons` also places the name and the date strip,
    // so it must follow the label texts.
    setButtonsVisiblity(false);
    invalidate();
}

// Shows one of the two contact buttons, never both: removal for a sender who is a contact, adding
// for one who is not.
void WallMessage::showContactButtons() {
    const bool contact = HelperUserInfo::getContactByUserId(_record.userId) != nullptr;
    _addContact->setVisible(!contact);
    _removeContact->setVisible(contact);
}

void WallMessage::arrangeButtons() {
    // Which buttons the row holds: by wall, by author, and on the alliance wall by the player's rights.
    const bool own = _record.author;
    // For another's message, the private wall offers search and a contact button; the alliance
    // wall adds the answer, and deletion with full rights. For the player's own, only deletion on
    // the alliance wall can remain.
    const bool full = HelperUserInfo::isFullPermission();
    _look->setVisible(!own);
    _answer->setVisible(!own && !_record.privateWall);
    if (own) {
        _addContact->setVisible(false);
        _removeContact->setVisible(false);
    } else {
        showContactButtons();
    }
    _delete->setVisible(!_record.privateWall && (own || full));

    // Hidden buttons take no room: the shown ones close up from the left in this order.
    double x = 0;
    for (const auto& button : {_look, _answer, _addContact, _removeContact, _delete}) {
        if (!button->visible()) continue;
        button->setPosition({x, BUTTON_Y});
        // The two contact buttons share a place.
        if (button != _addContact || !_removeContact->visible()) x += button->width() + BUTTON_GAP;
    }
    // The last button's gap is taken off again: three buttons of 60 leave `x` at 198 and a span of
    // 192. With no button `x` stays 0, and the maximum keeps the span from going below it.
    const double span = std::max(0.0, x - BUTTON_GAP);
    const double headerY = (HEADER - _name->height()) / 2;
    if (own) {
        // An own name ends at the right edge, over its balloon, by the width of its text; the date
        // strip or the buttons then start at the left.
        _name->setPosition({WIDTH - std::min(_name->textSize().width, NAME_ROOM), headerY});
        _dateStrip->setPosition({0, headerY});
        _buttons->setX(0);
    } else {
        _name->setPosition({0, headerY});
        // The date is the strip's last part, so its right end is the strip's width; the strip and
        // the buttons both end at the row's right edge.
        _dateStrip->setPosition({WIDTH - (_date->x() + _date->width()), headerY});
        _buttons->setX(WIDTH - span);
    }
}

void WallMessage::setButtonsVisiblity(bool visible) {
    // Rights and contacts may have changed since the last time, so the buttons are chosen afresh
    // before each showing or hiding.
    arrangeButtons();
    // The player's own message keeps its buttons hidden unless he may delete it.
    if (_record.author && (_record.privateWall || !HelperUserInfo::isFullPermission())) visible = false;
    // Stored after the rule above, so that it tells what is really shown and not what was asked
    // for.
    _buttonsShown = visible;
    _buttons->setVisible(visible);
    _dateStrip->setVisible(!visible);
}

void WallMessage::onBalloonTouch(const TouchEvent& event) {
    if (!isTap(event, this, Tap::INSIDE)) return;
    // Without an event the wall does not take this row as the tapped one, so a tap on an own
    // message without buttons leaves another row's buttons open.
    if (_record.author && (_record.privateWall || !HelperUserInfo::isFullPermission())) return;
    raise(MESSAGE_CLICK, this);
}

void WallMessage::onContactChange(const std::vector<std::shared_ptr<model::ContactInfo>>& contacts) {
    // A row without a record has no sender to compare, and the list may hold null contacts, which
    // are passed over.
    if (!_hasRecord || std::ranges::none_of(contacts, [this](const auto& contact) {
            return contact && contact->userId == _record.userId;
        }))
        return;
    showContactButtons();
    // Closes the buttons that the change has made out of date; the date strip comes back.
    setButtonsVisiblity(false);
}

double WallMessage::rowHeight() const {
    if (!_balloon) return UNBUILT_HEIGHT;
    // The balloon's place already counts the header and the tongue: a text 30 high gives 93 + 30 +
    // 40 + 15 = 178.
    return _balloon->y() + _text->height() + 2 * PIECE + BOTTOM_GAP;
}

Size WallMessage::measure() const {
    return {WIDTH, rowHeight()};
}

std::vector<std::string> WallMessage::visibleButtons() const {
    std::vector<std::string> names;
    // A button keeps its own visible flag while the strip that holds it is hidden, so the strip's
    // state is asked first.
    if (!_buttonsShown) return names;
    for (const auto& button : {_look, _answer, _addContact, _removeContact, _delete})
        if (button->visible()) names.push_back(button->name());
    return names;
}

const std::string& WallMessage::shownText() const {
    // Static, as the method returns a reference and needs something that outlives the call when
    // there is no text.
    static const std::string none;
    return _text ? _text->text() : none;
}

Rect WallMessage::balloonBounds() const {
    return _balloon ? _balloon->bounds() : Rect();
}

// The field to write in

TextureNames AddWallMessageBlock::listTextureNames() const {
    return {"text_field_background", "resource_helper_separator"};
}

void AddWallMessageBlock::visualize() {
    constexpr double sendWidth = 170;
    constexpr double fieldHeight = 120;
    // A block 600 wide leaves 414 for the field, 170 for the button and 16 between them.
    const double fieldWidth = _width - sendWidth - 16;
    addSliced("text_field_background", Rect(0, 0, fieldWidth, fieldHeight));
    const auto sendButton = add<SmallGreenRegularButton>(Language::tabAllianceWall::btnSend());
    sendButton->setName("wallSend");
    sendButton->setSize(sendWidth, 72);
    sendButton->setPosition({_width - sendWidth, (fieldHeight - 72) / 2});
    // The button and the Enter key, below, both end in `send`, so they act alike.
    listen(sendButton, Events::TRIGGERED, &AddWallMessageBlock::send);

    _input = add<TextInput>(VectorStyle{.face = "Verdana", .size = 31, .color = NAME_COLOR});
    _input->setName("wallInput");
    _input->setMultiline(true);
    _input->setSendsOnEnter(true);
    _input->setMaxChars(MAX_CHARS);
    _input->setPadding(Padding::all(10));
    listen(_input, TextInput::ENTER, &AddWallMessageBlock::send);
    // The input lies 4 inside the background on each side, which with the position below makes 8
    // in each direction.
    _input->setSize(fieldWidth - 8, fieldHeight - 8);
    _input->setPosition({4, 4});
    addStretched("resource_helper_separator", Rect(0, fieldHeight + 14, _width, 12));
}

void AddWallMessageBlock::setMessage(std::string text) {
    // Before the block is built there is no input, and the text is dropped rather than kept for
    // later.
    if (!_input) return;
    _input->setText(std::move(text));
    _input->validate();
}

void AddWallMessageBlock::setFocus() {
    if (_input) _input->setFocus();
}

void AddWallMessageBlock::send() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // The text is raised before the field is emptied, so the listener still gets it. Blank texts
    // are raised too; the wall refuses them in `onSend`.
    raise(SEND_MESSAGE, message());
    // Whatever the wall made of it, the field is empty afterwards.
    if (_input) _input->setText({});
}

// The two walls

const WallKind WallKind::PRIVATE{
    .privateWall = true,
    .emptyText = [] { return Language::mailDialog::chatIsEmpty(); },
    .send =
        [](const std::string& text, int userId) {
            // The message goes to the one user whose wall this is, its words passed through the
            // analyzer first.
            dispatch(UserActionStream::SEND_MAIL_MESSAGE,
                     {.msg = WordsAnalyzer::validateString(text), .userId = userId});
        },
};

// The user id is ignored here, as the message goes to the alliance's wall and not to one user. The
// empty text is a function, so that the language is asked when a wall is built, not when this
// constant is.
const WallKind WallKind::ALLIANCE{
    .privateWall = false,
    .emptyText = [] { return Language::tabAllianceWall::caption(); },
    .send = [](const std::string& text, int) { dispatch(UserActionStream::ALLIANCE_SEND_MAIL_WALL, {.msg = text}); },
};

// An empty text holds no such character either and is refused; a lone line feed is sent.
bool MessageWall::isSendable(std::string_view text) {
    // Blanks and carriage returns alone are nothing to send; a line feed is something.
    return text.find_first_not_of(" \r") != std::string_view::npos;
}

// The list must stand before `showRows`, which fills it with whatever has already been gathered in
// `_rows`.
void MessageWall::visualize() {
    _input = addAt(make<AddWallMessageBlock>(_width), {0, 0});
    listen(_input, AddWallMessageBlock::SEND_MESSAGE, &MessageWall::onSend);

    const double top = AddWallMessageBlock::HEIGHT + LIST_GAP;
    _list = addAt(make<List<WallRecord>>(), {0, top});
    _list->setSize(_width + SCROLL_BAR_ROOM, _height - top);
    _list->scrollOnly(Axis::VERTICAL);
    _list->setVirtual(false);
    _list->setIndexBlind(true);
    _list->setSelectable(false);
    // Rows get their listeners as they are made, before they hold a record.
    _list->setRendererFactory([this] {
        auto row = make<WallMessage>();
        onRowCreated(*row);
        return row;
    });

    // Covers the same area as the list; `updateEmpty` shows one or the other.
    _empty = make<EmptyUI>(_kind.emptyText(), _width, _height - top, GuiConstants::EMPTY_MAIL());
    _empty->setPosition({0, top});
    addChild(_empty);
    showRows();
}

// The answer and delete buttons belong to the alliance wall alone, and their clicks are not
// listened to here.
void MessageWall::onRowCreated(WallMessage& row) {
    listen(&row, WallMessage::MESSAGE_CLICK, &MessageWall::onMessageClicked);
    listen(&row, WallMessage::SEARCH_CLICK, &MessageWall::onSearch);
    listen(&row, WallMessage::ADD_CONTACT_CLICK, &MessageWall::onAddContact);
    listen(&row, WallMessage::REMOVE_CONTACT_CLICK, &MessageWall::onRemoveContact);
}

// Lines a, b, c put on a wall of x, y give c, b, a, x, y. Null lines are skipped.
void MessageWall::insertTop(const std::vector<std::shared_ptr<model::ChatMessageInfo>>& lines) {
    // The last line stands first: one insertion of them all, not a shift of the wall for each.
    std::vector<WallRecord> records;
    records.reserve(lines.size());
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (*line) records.push_back(WallRecord::of(**line, _kind.privateWall));
    }
    if (records.empty()) return;
    // Copied into `_rows` before the list takes the records by move; the other way round, `_rows`
    // would get emptied ones. Both insert at 0, which keeps their indexes equal.
    _rows.insert(_rows.begin(), records.begin(), records.end());
    if (_list) _list->addItemsAt(std::move(records), 0);
}

// The empty text is brought up to date even when no line was added, as `replaceTiles` relies on it
// after clearing the wall.
void MessageWall::createTiles(const std::vector<std::shared_ptr<model::ChatMessageInfo>>& lines) {
    insertTop(lines);
    if (_list) _list->validate();
    updateEmpty();
}

void MessageWall::addTile(const std::shared_ptr<model::ChatMessageInfo>& line) {
    createTiles({line});
}

void MessageWall::replaceTiles(const std::vector<std::shared_ptr<model::ChatMessageInfo>>& lines) {
    _rows.clear();
    // The row that was tapped goes with the others, so the next tap must not try to close it.
    _tapped = nullptr;
    if (_list) _list->removeAll();
    createTiles(lines);
}

// The rows past the first `most` go, from the end of the wall: of five rows with `most` at 3, two
// go from index 3.
void MessageWall::keepNewest(std::size_t most) {
    if (_rows.size() <= most) return;
    // Looked up before the cut, while the records that are about to go can still be compared with
    // the tapped one.
    if (const auto tapped = _tapped.lock()) {
        const auto gone = std::find_if(_rows.begin() + static_cast<std::ptrdiff_t>(most), _rows.end(),
                                       [&](const WallRecord& row) { return row.key == tapped->record().key; });
        if (gone != _rows.end()) _tapped = nullptr;
    }
    const auto count = static_cast<int>(_rows.size() - most);
    _rows.resize(most);
    if (_list) {
        _list->removeItemsAt(static_cast<int>(most), count);
        _list->validate();
    }
}

// Removes the first row with this key; a key that is not on the wall changes no row.
void MessageWall::removeTile(const std::string& key) {
    const auto row =
        std::find_if(_rows.begin(), _rows.end(), [&](const WallRecord& shown) { return shown.key == key; });
    if (row == _rows.end()) return updateEmpty();
    // Taken before the erasure, which makes the iterator invalid; the list needs the same index.
    const auto index = static_cast<int>(row - _rows.begin());
    _rows.erase(row);
    if (const auto tapped = _tapped.lock(); tapped && tapped->record().key == key) _tapped = nullptr;
    if (_list) {
        _list->removeItemAt(index);
        _list->validate();
    }
    updateEmpty();
}

// Removes as many rows for a key as the times it is named, from the top. Keys a, a, b on rows a,
// c, a, b, a leave c, a: the last a stays, as both its counts are used up.
void MessageWall::removeTiles(const std::vector<std::string>& keys) {
    std::unordered_map<std::string, int> wanted;
    for (const auto& key : keys) ++wanted[key];
    const auto tapped = _tapped.lock();
    for (std::size_t index = 0; index < _rows.size() && !wanted.empty();) {
        const auto found = wanted.find(_rows[index].key);
        if (found == wanted.end()) {
            // The index moves on only past a row that stays; after an erasure the next row has
            // slid into the same place.
            ++index;
            continue;
        }
        if (tapped && tapped->record().key == found->first) _tapped = nullptr;
        // Erasing ends the life of `found`, so its key is compared with the tapped row's before
        // this.
        if (--found->second == 0) wanted.erase(found);
        _rows.erase(_rows.begin() + static_cast<std::ptrdiff_t>(index));
        // Removed at once from the list too, so that the next index means the same row in both;
        // the layout waits until all are gone.
        if (_list) _list->removeItemAt(static_cast<int>(index));
    }
    if (_list) _list->validate();
    updateEmpty();
}

void MessageWall::hideTappedButtons() {
    if (const auto tapped = _tapped.lock()) tapped->setButtonsVisiblity(false);
    _tapped = nullptr;
}

void MessageWall::showRows() {
    _list->setItems(_rows);
    _list->validate();
    updateEmpty();
}

void MessageWall::updateEmpty() {
    // Made after the list in `visualize`, so its presence means that the list is there as well.
    if (!_empty) return;
    _empty->setVisible(_rows.empty());
    _list->setVisible(!_rows.empty());
}

void MessageWall::onSend(const std::string& text) {
    if (!isSendable(text)) return;
    _kind.send(text, _uid);
}

// Opens the tapped row and closes the one before; a second tap on the same row closes it.
void MessageWall::onMessageClicked(WallMessage* row) {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    auto* last = _tapped.get();
    // The same row is toggled by its present state, not by the count of taps: after a contact
    // change has closed it, the next tap opens it again.
    if (!last || last == row) {
        row->setButtonsVisiblity(!row->buttonsVisiblity());
    } else {
        row->setButtonsVisiblity(true);
        last->setButtonsVisiblity(false);
    }
    _tapped = row;
}

void MessageWall::onSearch(const WallMessage::Position& position) {
    goToPosition(Point(position.x, position.y), GoTo::BY_SCREEN);
    PanelManager::closeAllDialog();
}

// Only asks for the contact to be added; the row's buttons change when `USER_CONTACT_ADD` comes to
// `onContactChange`.
void MessageWall::onAddContact(const WallMessage::ContactClick& click) {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    dispatch(UserActionStream::ADD_CONTACT, {.userId = click.userId, .name = click.userName, .photo = click.photo});
}

void MessageWall::onRemoveContact(int userId) {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // Removal goes by the contact's key, not by the user id, so the contact is looked up; if it is
    // already gone, nothing is dispatched.
    if (const auto contact = HelperUserInfo::getContactByUserId(userId))
        dispatch(UserActionStream::REMOVE_CONTACT, {.key = {contact->key}});
}

} // namespace qm
