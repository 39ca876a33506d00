/*
 * Runs the chat dialog with its world and alliance channels, the bar to write in and the menu on a
 * sender. ADD_CHAT_MESSAGE reaches each ChatTab, which keeps the lines of its own type, and the
 * dialog, which counts those meant for the hidden tab. A tapped line dispatches CLICK_NAME; the
 * tab of that type marks the line, opens the menu and disables its list until the menu's removal
 * event undoes both. Typed words rise from ChatControls to the tab, which sends them by the action
 * of its channel.
 */
#include "view/dialogs/chat/chat_dialog.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/contact.hpp"
#include "game/core/events/server/alliance.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/add_bookmark_dialog.hpp"
#include "game/language/chat_dialog_mobile.hpp"
#include "game/language/chat_panel.hpp"
#include "game/language/common.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/profile_records.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/text.hpp"
#include "platform/display/touch.hpp"
#include "platform/runtime/timer.hpp"
#include "view/components/location_links.hpp"
#include "view/windows/logical_stage.hpp"

#include <algorithm>

namespace qm {

using model::ChatMessageInfo;

namespace {

// Negative, so wrapped lines sit closer together. The band's height and the list's bottom padding
// are derived from it and follow if it changes.
constexpr double LEADING = -12;
constexpr double TAB_TOP = 200;
constexpr double LINE_X = 24;
constexpr double MENU_RIGHT = 30;
constexpr double MENU_GAP = 5;
constexpr double ROW_HEIGHT = 88;
constexpr Color MENU_TEXT = 0x4A240A;

bool isPlaceholder(const ChatMessageInfo& line) {
    // The managers' stand-in for the alliance channel of a player without one.
    return line.userId == -1 && line.type == ChatMessageInfo::TYPE_ALLIANCE;
}

// An alliance record with id 0 counts as none, just like a missing record.
bool hasAlliance() {
    const auto alliance = UserProxy::alliance();
    return alliance && alliance->id != 0;
}

} // namespace

// One line

void MessageChat::onCreate() {
    ListItemRenderer::onCreate();
    // Added before the label, so that the band lies behind the words.
    _band = addChild(make<Quad>(WIDTH, 40, SELECTION));
    _band->setVisible(false);
    _label = add<Label>();
}

void MessageChat::setData(const ChatItem& item) {
    _item = item;
    drawLine();
}

void MessageChat::drawLine() {
    if (!_item.chatMessageInfo) return;
    auto look = chatLineLook(*_item.chatMessageInfo, _item.palette);
    // The limit is applied to the sender with whatever follows the name in it, so after a cut the
    // doubleDot and a space are put back to keep the name apart from the message.
    if (text::length(look.sender) > SHOWN_NAME)
        look.sender = shownWords(look.sender, SHOWN_NAME, 1) + Language::common::doubleDot() + " ";
    // On the selection band both colours give way to white; drawing again with _selected false
    // brings back those of the look.
    const Color name = _selected ? WHITE : look.nameColor;
    const Color words = _selected ? WHITE : look.textColor;
    const auto style = TextStyle::narrow(_item.textSize, words)
                           .withBold(TextStyle::white(_item.textSize, name))
                           .withLeading(LEADING)
                           .wrapped(WIDTH);
    _label->setStyle(style);
    _label->setText(
        chatLineMarkup(look, shownWords(_item.chatMessageInfo->text, SHOWN_CHARS, SHOWN_LINES), style, BREAKS));
    // Lays the text out now, because the band takes its height from the label. A label 60 high
    // gives a band of 60 + 8 = 68, and one of 32 or less gets the minimum of 40.
    _label->validate();
    // The leading draws each line's box up short of its letters' feet; the band goes two thirds of it further down,
    // under the last line's descenders and still above the capitals of the next line.
    _band->setHeight(std::max(40.0, _label->height() - 2 * LEADING / 3));
    // The new text may have another height, so the row has to be measured again.
    invalidate();
}

// A row without text still takes 40, the height that the band starts with.
Size MessageChat::measure() const {
    return {WIDTH, _label && !_label->text().empty() ? _label->height() : 40};
}

// The colours are part of the label's style, so showing the band is not enough and the line is
// drawn again.
void MessageChat::selectMessage(bool selected) {
    _selected = selected;
    _band->setVisible(selected);
    drawLine();
}

void MessageChat::trigger() {
    // The whole line answers, and the list keeps no selection of its own.
    if (_item.chatMessageInfo) dispatch(ManagerStream::CLICK_NAME, {.info = _item.chatMessageInfo, .message = this});
}

// The bar to write in

void ChatControls::visualize() {
    const auto back = addImage("chat_dialog_controls_background");
    back->setSize(LogicalStage::WIDTH, HEIGHT);
    _input = add<TextInput>(VectorStyle{.face = "PT Sans", .size = 30, .color = INK});
    _input->setMultiline(true);
    _input->setSendsOnEnter(true);
    _input->setMaxChars(MAX_CHARS);
    _input->setPrompt(Language::chatPanel::enterMessageHereCaption());
    _input->setBackgroundSkin(slicedImage("chat_field_center"));
    _input->setPadding(Padding::all(8));
    _input->setSize(640, HEIGHT - 16);
    _input->setPosition({12, 8});
    _input->setName("chatInput");
    // A keyboard's Enter sends as the button does, but leaves the field focused for the next line.
    listen(_input, TextInput::ENTER, [this] { send(true); });
    const auto sendButton = addButton("chat_send_button_up_skin", "chat_send_button_down_skin", [this] { send(); });
    sendButton->setName("chatSend");
    place(sendButton).alignRight(Rect(0, 0, LogicalStage::WIDTH, HEIGHT), 12).centerVertically(back);
}

// The words are copied before the field is emptied. Blank input is raised too; ChatTab::onSend
// trims it and drops it.
void ChatControls::send(bool keepFocus) {
    const std::string words = _input->text();
    // The field shows its prompt again at once, whatever becomes of the words.
    _input->setText({});
    if (!keepFocus) _input->clearFocus();
    raise(SEND_MESSAGE_CLICK, words);
}

// The sender's menu

Ref<Button> ChatContextMenu::addRow(int row, std::string name, std::string_view up, std::string_view down,
                                    bool onLining, void (ChatContextMenu::*act)()) {
    // The rows start at 14, 102, 190 and 278. Rows 0 and 2 each hold two buttons in the same
    // place, of which the show methods leave one visible.
    const double y = 14 + row * ROW_HEIGHT;
    if (onLining) addImage("lining", {20, y});
    auto button = onTrigger(addAt(skinnedButton(up, down), {20, y}), act);
    button->setName(std::move(name));
    // The whole row answers, its words as well as its icon.
    button->setHitArea(Rect(0, 0, MENU_WIDTH - 2 * 20, ROW_HEIGHT - 16));
    return button;
}

void ChatContextMenu::visualize() {
    using namespace Language;
    addImage("chat_context_menu_back")->setHeight(MENU_HEIGHT);
    _addContact =
        addRow(0, "addContact", "add_contact_button_up", "add_contact_button_down", true, &ChatContextMenu::addContact);
    _removeContact = addRow(0, "removeContact", "remove_contact_button_up", "remove_contact_button_down", false,
                            &ChatContextMenu::removeContact);
    _write = addRow(1, "write", "answer_btn_default", "answer_btn_down", false, &ChatContextMenu::write);
    _addBlack = addRow(2, "block", "blacklist_add_btn_default", "blacklist_add_btn_down", false,
                       &ChatContextMenu::addBlackList);
    _removeBlack = addRow(2, "unblock", "blacklist_remove_btn_default", "blacklist_remove_btn_down", false,
                          &ChatContextMenu::removeBlackList);
    _map = addRow(3, "showOnMap", "search_button_up", "search_button_down", false, &ChatContextMenu::showOnMap);
    const auto label = [&](int row) {
        auto made = addLabel({}, TextStyle::white(30, MENU_TEXT).wrapped(205).limitedTo(2), {125, 0});
        // A touch on the words has to pass through to the button, whose hit area spans the row.
        made->setTouchable(false);
        // The 36 is half of the button's hit height, 88 - 16 = 72, and 18 lifts the label from
        // that middle line. For row 1 this gives 14 + 88 + 36 - 18 = 120.
        made->setY(14 + row * ROW_HEIGHT + 36 - 18);
        return made;
    };
    _contactLabel = label(0);
    _writeLabel = label(1);
    _writeLabel->setText(mailDialog::composeMailCaption());
    _blackLabel = label(2);
    _mapLabel = label(3);
    _mapLabel->setText(addBookmarkDialog::moveToCaption());
    // Both calls write to buttons and labels made above, so they must stay below them.
    showContactRow();
    showBlackListRow();

    if (auto* onStage = stage()) listen(onStage, Events::TOUCH, &ChatContextMenu::onStageTouch);
    // Contacts and the black list can change while the menu is open, so each notice makes its row
    // read the state again.
    for (const auto& notice :
         {ManagerStream::USER_CONTACT_ADD, ManagerStream::USER_CONTACT_UPDATE, ManagerStream::USER_CONTACT_REMOVE})
        listen(notice, &ChatContextMenu::showContactRow);
    listen(ManagerStream::GAME_UPDATE_BLACK_LIST, &ChatContextMenu::showBlackListRow);
    listen(ManagerStream::GAME_REMOVE_BLACK_LIST, &ChatContextMenu::showBlackListRow);
}

// The record found is kept because removeContact needs its key, while the lookup goes by user id.
void ChatContextMenu::showContactRow() {
    _contact = HelperUserInfo::getContactByUserId(_line->userId);
    _addContact->setVisible(!_contact);
    _removeContact->setVisible(_contact != nullptr);
    _contactLabel->setText(_contact ? Language::locationViewDialog::btnDeleteContactCaption()
                                    : Language::locationViewDialog::btnAddContactCaption());
}

void ChatContextMenu::showBlackListRow() {
    const bool blocked = HelperUserInfo::isUserBlackList(_line->userId);
    _addBlack->setVisible(!blocked);
    _removeBlack->setVisible(blocked);
    _blackLabel->setText(blocked ? Language::chatPanel::blackListRemove() : Language::chatPanel::blackListAdd());
}

// Closes the menu at the end of the first touch that begins while it is listening. The touch that
// opened the menu began earlier: if that was touch 3, its end matches nothing followed and is
// ignored, and then touch 4 begins, is followed and closes the menu when it ends.
void ChatContextMenu::onStageTouch(const TouchEvent& event) {
    for (const Touch& touch : event.touches) {
        if (!_followed && touch.phase == TouchPhase::BEGAN) _followed = touch.id;
        if (_followed == touch.id && touch.phase == TouchPhase::ENDED) {
            // The stage hears a touch last, after the button that it ended on has acted.
            removeContextMenu();
            // The menu is disposed by now, so neither the loop nor its members may be used
            // further.
            return;
        }
    }
}

void ChatContextMenu::removeContextMenu() {
    // The tab can ask for removal as well as the stage touch, and the event below runs foreign
    // code, so a second call has to do nothing.
    if (_removed) return;
    _removed = true;
    // The tab drops its reference while handling the event, and the parent drops its own on
    // removal. This one keeps the object alive until dispose has run.
    const Ref<ChatContextMenu> keep(this);
    // Raised before the menu is taken down, while its listeners are still attached.
    raise(REMOVE_CHAT_CONTEXT_MENU);
    removeFromParent();
    dispose();
}

void ChatContextMenu::addContact() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    dispatch(UserActionStream::ADD_CONTACT, {.userId = _line->userId,
                                             .name = GameUtils::fullName(_line->firstName, _line->lastName),
                                             .photo = _line->photo});
}

void ChatContextMenu::removeContact() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // _contact follows the notices, so it can be null by now if the contact was removed elsewhere.
    if (_contact) dispatch(UserActionStream::REMOVE_CONTACT, {.key = {_contact->key}});
}

void ChatContextMenu::addBlackList() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    dispatch(UserActionStream::ADD_BLACK_LIST,
             {.userId = _line->userId, .firstName = _line->firstName, .lastName = _line->lastName});
}

void ChatContextMenu::removeBlackList() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    dispatch(UserActionStream::REMOVE_BLACK_LIST, {.list = {_line->userId}});
}

void ChatContextMenu::write() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // The chat stays in the back chain, so that closing the conversation brings it back.
    const auto line = _line;
    // From here on the local line is read instead of _line, since closing the chat may destroy
    // this menu.
    PanelManager::close(Panels::CHAT_DIALOG.name, {.useQueue = false});
    PanelManager::open(
        Panels::MAIL_PRIVATE_DIALOG,
        {.userId = line->userId, .userData = {.firstName = line->firstName, .lastName = line->lastName}});
}

void ChatContextMenu::showOnMap() {
    // The position is read and used first, because closing all dialogs takes this menu away with
    // the chat.
    goToPosition(Point(_line->posX, _line->posY), GoTo::BY_SCREEN);
    PanelManager::closeAllDialog();
}

// A channel

void ChatTab::visualize() {
    // The page itself stays still in both directions: the list scrolls inside it, and the bar
    // keeps its place at the foot.
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    _controls = addAt(make<ChatControls>(), {0, contentHeight() - ChatControls::HEIGHT});
    listen(_controls, ChatControls::SEND_MESSAGE_CLICK, &ChatTab::onSend);

    _list = addAt(make<List<ChatItem>>(), {LINE_X, 0});
    _list->setSize(LogicalStage::WIDTH - LINE_X, contentHeight() - ChatControls::HEIGHT);
    _list->scrollOnly(Axis::VERTICAL);
    _list->setMinimumDragDistance(0.2);
    _list->setVirtual(true);
    _list->setSelectable(false);
    _list->setName("chatLines");
    _list->setRenderer<MessageChat>();
    // A line's box ends short of its last letters' feet by the leading, so the list leaves as much room below the last
    // line: scrolled to its end, the newest line shows whole above the bar.
    _list->setLayout(ItemLayout::vertical().padded({.bottom = -LEADING}));

    listen(ManagerStream::ADD_CHAT_MESSAGE, &ChatTab::onLine);
    listen(ManagerStream::REMOVE_CHAT_MESSAGE, &ChatTab::onLineRemoved);
    listen(ManagerStream::CLICK_NAME, &ChatTab::onClickName);
    // Stored lines pass through the same filter as new ones, so lines of the other channel and the
    // placeholder are left out here too.
    for (const auto& line : UserProxy::iPhoneChatMessages()) onLine(line);
    // Scrolls at once and cancels the delayed scroll that adding the stored lines has asked for.
    showNewest();

    // What follows concerns the alliance channel alone: joining brings the list back, while
    // leaving closes the menu, clears the lines and shows the notice.
    if (_type != ChatMessageInfo::TYPE_ALLIANCE) return;
    listen(ServerStream::ALLIANCE_PLUGIN_ADD, [this] { showEmpty(false); });
    listen(ServerStream::ALLIANCE_PLUGIN_REMOVE, [this] {
        closeMenu();
        _list->removeAll();
        showEmpty(true);
    });
    if (!hasAlliance()) showEmpty(true);
}

double ChatTab::widestLine() const {
    double widest = 0;
    if (!_list) return widest;
    // Looks at the rows that have a renderer at the moment, not at every line of the channel.
    for (const auto& row : _list->renderers()) {
        if (const auto* line = dynamic_cast<const MessageChat*>(row.get()))
            widest = std::max(widest, line->drawnWidth());
    }
    return widest;
}

void ChatTab::showEmpty(bool show) {
    // The notice is made when it is first needed and then kept; later calls just switch between it
    // and the list. It goes to the bottom of the page, below the bar and any menu.
    if (!_empty) {
        _empty =
            make<EmptyUI>(Language::chatPanel::allianceDefaultText(), contentWidth(),
                          contentHeight() - ChatControls::HEIGHT, GuiConstants::EMPTY_NO_ALLIENCE(), Point(0, -100));
        addChildAt(_empty, 0);
    }
    _empty->setVisible(show);
    _list->setVisible(!show);
}

void ChatTab::onLine(const std::shared_ptr<ChatMessageInfo>& line) {
    if (!line || line->type != _type || isPlaceholder(*line)) return;
    append(line);
}

void ChatTab::append(const std::shared_ptr<ChatMessageInfo>& line) {
    _list->addItem({.chatMessageInfo = line});
    // A message of many lines lays the list out and scrolls it once, when it has been handled.
    if (!_scrolling.active()) _scrolling = soon(scope(), [this] { showNewest(); });
}

void ChatTab::showNewest() {
    _scrolling.cancel();
    // Lines just added must be laid out first, or the list would scroll to the end that it had
    // before them.
    _list->validate();
    _list->scrollToEnd();
}

void ChatTab::onLineRemoved(const std::shared_ptr<ChatMessageInfo>& line) {
    const auto& items = _list->items();
    // Compares pointers, so it takes out that very record and not another one with the same words.
    const auto found = std::ranges::find(items, line, &ChatItem::chatMessageInfo);
    if (found == items.end()) return;
    // The menu is closed before the item goes, while the marked row still belongs to this line and
    // can be unmarked.
    if (auto* selected = _selected.get(); selected && selected->line() == line) closeMenu();
    _list->removeItemAt(static_cast<int>(found - items.begin()));
}

void ChatTab::onSend(const std::string& words) {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    const std::string trimmed(text::trim(words));
    // Input of nothing but blanks ends here, after the click sound and without a message.
    if (trimmed.empty()) return;
    if (_type == ChatMessageInfo::TYPE_ALLIANCE) {
        dispatch(UserActionStream::ALLIANCE_SEND_CHAT_MESSAGE, {.msg = trimmed, .type = _type});
    } else {
        dispatch(UserActionStream::SEND_CHAT_MESSAGE, {.msg = trimmed, .type = _type});
    }
}

void ChatTab::onClickName(const ChatLineClick& click) {
    auto* message = dynamic_cast<MessageChat*>(click.message.get());
    // Each tab hears every click, so the type picks the one concerned. activate() stands last and
    // is therefore called just for a valid click in this channel.
    if (!click.info || click.info->type != _type || !message || !activate()) return;
    // Comes before the new choice is stored, because the old menu's event clears _selected and
    // _menu.
    closeMenu();
    // The player's own lines and the placeholder get no menu, but a tap on them still closes an
    // open one.
    if (click.info->userId == UserProxy::userId() || isPlaceholder(*click.info)) return;

    message->selectMessage(true);
    _selected = message;
    _menu = make<ChatContextMenu>(click.info);
    const Rect line = message->boundsIn(this);
    const double menuHeight = ChatContextMenu::MENU_HEIGHT;
    // The menu goes above the line, or below it where there is too little room, and never reaches
    // down over the bar. Say it is 380 high: a line at y 500 puts it at 500 + 5 - 380 = 125. A
    // line at y 100 that is 40 high puts it at 100 + 5 + 40 = 145.
    double top = line.y + MENU_GAP - menuHeight;
    if (line.y < menuHeight) top = line.y + MENU_GAP + line.height;
    top = std::min(top, _controls->y() - menuHeight);
    _menu->setPosition({contentWidth() - MENU_RIGHT - ChatContextMenu::MENU_WIDTH, top});
    addChild(_menu);
    // Runs inside removeContextMenu, whichever way the menu is closed. The marked row may be gone
    // by then, hence the test; the list is enabled again in either case.
    listen(_menu, ChatContextMenu::REMOVE_CHAT_CONTEXT_MENU, [this] {
        if (auto* selected = _selected.get()) selected->selectMessage(false);
        _selected = nullptr;
        _menu = nullptr;
        _list->setEnabled(true);
    });
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    _list->setEnabled(false);
}

void ChatTab::closeMenu() {
    // The local copy holds the menu during the call, as its event sets _menu to null.
    if (const auto menu = _menu) menu->removeContextMenu();
}

// The dialog

int ChatDialog::tabToOpen(const std::optional<std::string>& stored) {
    // Any other stored value, and none at all, opens the world channel.
    if (stored == "1") return TAB_ALIANCE_CHAT;
    return TAB_WORLD_CHAT;
}

int ChatDialog::contentHeight() const {
    return LogicalStage::height();
}

void ChatDialog::initialize() {
    using namespace Language::chatDialogMobile;
    drawImageBackground();
    hideResources();
    setCaption(captionChat());
    addTabsBar({24, 105})->setTabFontSize(30);
    addTab(make<ChatTab>(ChatMessageInfo::TYPE_WORLD), 0, static_cast<int>(TAB_TOP), commonChat());
    addTab(make<ChatTab>(ChatMessageInfo::TYPE_ALLIANCE), 0, static_cast<int>(TAB_TOP), allianceChat());
    // The badges must exist before applyTab below, which ends in showCount and writes to each of
    // them.
    for (auto& counter : _counters) {
        counter = make<Counter>();
        counter->setVisible(false);
    }
    applyTab(tabToOpen(GameProxy::settings().getParams(name())));
    listen(ManagerStream::ADD_CHAT_MESSAGE, &ChatDialog::onLine);
    listen(_tabs, DialogTabsBar::TABS_UPDATED, &ChatDialog::placeCounters);
    placeCounters();
}

void ChatDialog::placeCounters() {
    // The badges sit on the tab buttons, so this waits until those exist. It is called directly
    // and on TABS_UPDATED, and the parent test keeps a second call from placing them again.
    if (!_tabs->isTabsVisualized() || _counters[0]->parent()) return;
    unlisten(_tabs, DialogTabsBar::TABS_UPDATED, &ChatDialog::placeCounters);
    for (std::size_t tab = 0; tab < _counters.size(); ++tab) {
        const auto& button = _tabs->tabs()[tab];
        button->addChild(_counters[tab]);
        _counters[tab]->setPosition({button->width() - 60, -10});
    }
    // A count made before the badges had their places shows now.
    showCount();
}

void ChatDialog::applyTab(int index) {
    BaseDialogTab::applyTab(index);
    // The base call may have disposed of the dialog, and a negative index names no tab; in both
    // cases the count is left alone.
    if (disposed() || index < 0) return;
    _selected = index;
    // With two channels one count is enough: it belongs to the hidden tab, and changing tabs
    // starts it again from zero.
    _count = 0;
    showCount();
}

void ChatDialog::onLine(const std::shared_ptr<ChatMessageInfo>& line) {
    if (!line || isPlaceholder(*line)) return;
    // A line for the open tab is seen at once, so just those of the other channel are counted.
    const bool forHidden = (_selected == TAB_WORLD_CHAT && line->type == ChatMessageInfo::TYPE_ALLIANCE) ||
                           (_selected == TAB_ALIANCE_CHAT && line->type == ChatMessageInfo::TYPE_WORLD);
    if (!forHidden) return;
    ++_count;
    // However many lines a message brings, the badges show their count once.
    if (!_counting.active()) _counting = soon(scope(), [this] { showCount(); });
}

std::vector<int> ChatDialog::counterAmounts() const {
    std::vector<int> shown;
    // A hidden or missing badge is reported as 0, even if it still holds an amount.
    for (const auto& counter : _counters) shown.push_back(counter && counter->visible() ? counter->amount() : 0);
    return shown;
}

void ChatDialog::showCount() {
    _counting.cancel();
    for (std::size_t tab = 0; tab < _counters.size(); ++tab) {
        // With tab 0 open and a count of 3, the badge on tab 1 shows 3 and the one on tab 0 is
        // hidden; a count of 0 hides both.
        const bool shown = static_cast<int>(tab) != _selected && _count > 0;
        _counters[tab]->setAmount(_count);
        _counters[tab]->setVisible(shown);
    }
}

} // namespace qm
