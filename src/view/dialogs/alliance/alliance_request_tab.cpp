/*
 * Shows the applications between players and alliances, received or sent, as a list of tiles under
 * a band that switches the alliance's admission. A tile knows nothing of the server: it raises an
 * event, and the page, listening on the list, dispatches the action or opens the pop-up for a
 * decline. No tap removes a tile; the list changes when ManagerStream reports a whole list, an
 * insertion or a removal. _category says which of the two lists is on show, and _atHand which of
 * them need not be asked for again.
 */
#include "view/dialogs/alliance/alliance_request_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/events/contact.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/language/command_center_reinforce_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/tab_alliance_recruit_wall.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/numbers.hpp"
#include "view/components/location_links.hpp"
#include "view/dialogs/alliance/admission.hpp"
#include "view/dialogs/alliance/base_alliance_tab_ui.hpp"
#include "view/widgets/buttons.hpp"

#include <unordered_map>

namespace qm {

namespace {

constexpr double SEPARATOR_HEIGHT = 12;
constexpr double INDEX_WIDTH = 70;
constexpr double TEXT_X = 84;
constexpr double NAME_Y = 16;
constexpr double TEXT_Y = 58;
// The text starts at 84 and so ends at 404, 16 short of the contact button.
constexpr double TEXT_WIDTH = 320;
constexpr int TEXT_LINES = 4;
constexpr double BUTTONS_RIGHT = 12;
constexpr double BUTTON_WIDTH = 190;
constexpr double CONTACT_X = 420;

constexpr int STRIP_Y = 0;
constexpr double BAND_GAP = 6;
constexpr double BAND_MARGIN = 24;
constexpr double LIST_X = 0;
constexpr double DRAG_INCHES = 0.2;

/// What a key holds as a number; one that holds none counts as 0.
long long keyNumber(const std::string& key) {
    long long value = 0;
    for (const char c : key) {
        // One character that is no digit makes the whole key count as 0: "57" gives 57, but "5a"
        // gives 0. An empty key gives 0 too.
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        // Keeps the sum from overflowing: the value is at most 10^15 before a digit is added, so
        // it ends at no more than 10^16 + 9, which a long long holds. Digits after that point are
        // not read.
        if (value > 1'000'000'000'000'000LL) break;
    }
    return value;
}

} // namespace

// The tile

void AllianceRequestTile::visualize() {
    _separator = addImage("resource_helper_separator");
    // Everything but the separator sits in this view, so that showSeparator can shift it as one.
    _content = add<View>();
    auto& content = static_cast<View&>(*_content);
    _index = content.addLabel({}, TextStyle::white(28, INK).centered().boxed(INDEX_WIDTH), {4, NAME_Y});
    _name = content.addLabel({}, TextStyle::white(30, INK), {TEXT_X, NAME_Y});
    _star = content.addImage("level_icon");
    _level = content.addLabel({}, TextStyle::narrow(26, INK));
    _text =
        content.addLabel({}, TextStyle::narrow(26, INK).wrapped(TEXT_WIDTH).limitedTo(TEXT_LINES), {TEXT_X, TEXT_Y});
    _link = content.addAt(make<HyperLinkEX>(Point{}, TextStyle::white(26, 0x1c4f9c)), {TEXT_X, HEIGHT - 50});
    listen(_link, HyperLinkEX::CLICKED, [this](const LinkClick&) {
        // The handlers of the tile read _item when they are tapped, not when they are bound, so a
        // tile that has been given another item acts for the new one. Each checks first that there
        // is something to act on.
        if (!_hasItem || !_item.request || !_item.request->user) return;
        const auto& location = _item.request->user->location;
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        raise(TILE_GOTO_CLICK, Point(location->x, location->y));
    });

    const double contactY = (HEIGHT - 72) / 2;
    content.addImage("lining", {CONTACT_X, contactY});
    // The two contact buttons lie on the same spot, and showContact lets just one of them be seen.
    _addContact = content.addChild(skinnedButton("add_contact_button_up", "add_contact_button_down"));
    _addContact->setName("requestAddContact");
    _addContact->setPosition({CONTACT_X, contactY});
    _removeContact = content.addChild(skinnedButton("remove_contact_button_up", "remove_contact_button_down"));
    _removeContact->setName("requestRemoveContact");
    _removeContact->setPosition({CONTACT_X, contactY});
    listen(_addContact, Events::TRIGGERED, [this] {
        if (!_hasItem || !_item.request || !_item.request->user) return;
        const auto& user = *_item.request->user;
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        dispatch(
            UserActionStream::ADD_CONTACT,
            {.userId = user.id, .name = GameUtils::fullName(user.firstName, user.lastName), .photo = user.photo()});
    });
    listen(_removeContact, Events::TRIGGERED, [this] {
        if (!_hasItem || !_item.request || !_item.request->user) return;
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        // Removing goes by the contact's key, which is not the request's, so the entry is looked
        // up at the tap. If it has gone meanwhile, nothing is sent.
        if (const auto contact = HelperUserInfo::getContactByUserId(_item.request->user->id))
            dispatch(UserActionStream::REMOVE_CONTACT, {.key = {contact->key}});
    });

    const double buttonX = WIDTH - BUTTONS_RIGHT - BUTTON_WIDTH;
    // Takes the button by its own type and returns it, so that one helper serves the green and the
    // red ones.
    const auto sized = [&](auto button, std::string name, double y) {
        button->setName(std::move(name));
        button->setWidth(BUTTON_WIDTH);
        button->setPosition({buttonX, y});
        return button;
    };
    using namespace Language::tabAllianceRecruitWall;
    _accept = sized(content.add<GreenRegularButton>(btnAccept()), "requestAccept", 40);
    _decline = sized(content.add<RedRegularButton>(btnReject()), "requestDecline", 124);
    // Cancel stands halfway between the places of the other two, (40 + 124) / 2 = 82, because it
    // is shown alone.
    _cancel = sized(content.add<RedRegularButton>(Language::common::btnCancel()), "requestCancel", 82);
    listen(_accept, Events::TRIGGERED, [this] {
        if (!_hasItem || !_item.request) return;
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        raise(TILE_ACCEPT_CLICK, _item.request->key);
    });
    listen(_decline, Events::TRIGGERED, [this] {
        if (!_hasItem || !_item.request) return;
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        // The user goes along with the key because the pop-up for the decline shows his name and
        // level.
        raise(TILE_DECLINE_CLICK, {.key = _item.request->key, .user = _item.request->user});
    });
    listen(_cancel, Events::TRIGGERED, [this] {
        if (!_hasItem || !_item.request) return;
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        raise(TILE_CANCEL_CLICK, _item.request->key);
    });

    listen(ManagerStream::USER_CONTACT_ADD, &AllianceRequestTile::onContactChange);
    listen(ManagerStream::USER_CONTACT_REMOVE, &AllianceRequestTile::onContactChange);
    // Catches up on an item that was set before the tile was built, when fill had nothing to write
    // into.
    fill();
}

void AllianceRequestTile::setData(const AllianceRequestItem& item) {
    _item = item;
    _hasItem = true;
    fill();
}

void AllianceRequestTile::showSeparator(bool show) {
    // Remembered even if the tile is not built yet; fill applies it later.
    _showSeparator = show;
    if (!_separator) return;
    _separator->setVisible(show);
    // Without the separator the content moves up by half its height, 12 / 2 = 6.
    _content->setY(show ? 0 : -SEPARATOR_HEIGHT / 2);
}

// Does nothing before the tile is built, and only sets the separator while there is no item. Runs
// again for each new item, so whatever depends on the item has to be set here.
void AllianceRequestTile::fill() {
    if (!_content) return;
    showSeparator(_showSeparator);
    if (!_hasItem || !_item.request) return;
    const auto& request = *_item.request;
    _index->setText("№\n" + std::to_string(_item.index));
    const auto user = request.user ? request.user : std::make_shared<UserDataObject>();
    _name->setText(GameUtils::fullName(user->firstName, user->lastName));
    // A no-break space keeps the number on the line of its word, where a long name leaves the level little room.
    _level->setText(Language::commandCenterReinforceDialog::level() + "\u00A0" + std::to_string(user->userLevel));
    // Name and level have their new texts by now; the star and the level follow the width of the
    // name.
    place(_star).rightOf(*_name, 16).centerVertically(*_name);
    place(_level).rightOf(*_star, 4).centerVertically(*_star);
    _text->setText(request.text);
    _link->updatePoint(Point(user->location->x, user->location->y));

    const bool received = _item.category == AllianceRequestTab::RECEIVED;
    // An unknown category is reported, and the tile then looks like one for a sent request, with
    // the cancel button alone.
    if (!received && _item.category != AllianceRequestTab::SENT) {
        NewError::add("unknown request type " + std::to_string(_item.category));
    }
    _accept->setVisible(received);
    _decline->setVisible(received);
    _cancel->setVisible(!received);
    showContact();
}

void AllianceRequestTile::showContact() {
    // Without a user there is nobody to look up, and both buttons stay as they are.
    if (!_addContact || !_hasItem || !_item.request || !_item.request->user) return;
    const bool known = HelperUserInfo::getContactByUserId(_item.request->user->id) != nullptr;
    _addContact->setVisible(!known);
    _removeContact->setVisible(known);
}

void AllianceRequestTile::onContactChange(const std::vector<std::shared_ptr<model::ContactInfo>>& contacts) {
    if (!_hasItem || !_item.request || !_item.request->user) return;
    // The event may be about other players. Only if this tile's player is among the changed
    // contacts is his state looked up again.
    const int player = _item.request->user->id;
    if (std::ranges::any_of(contacts, [&](const auto& contact) { return contact && contact->userId == player; }))
        showContact();
}

// The page

int AllianceRequestTab::categoryOf(const std::optional<std::string>& stored) {
    // The server keeps a copy of the settings, so anything may come back: all but the second count as the first.
    return stored && *stored == "1" ? SENT : RECEIVED;
}

// Makes the list's items from the model's requests without touching the model's own order. Null
// requests are dropped here, and onRemoved relies on that when it reads the key of each item.
std::vector<AllianceRequestItem> AllianceRequestTab::itemsOf(int category,
                                                             const SharedList<model::AllianceRequest>& requests) {
    std::vector<std::shared_ptr<model::AllianceRequest>> sorted;
    for (const auto& request : requests) {
        if (request) sorted.push_back(request);
    }
    // Higher keys come first and are compared as numbers, so "10" stands before "9", which a
    // comparison of strings would turn round. Requests with equal keys keep the model's order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return keyNumber(a->key) > keyNumber(b->key); });
    std::vector<AllianceRequestItem> items;
    items.reserve(sorted.size());
    // The size is read before the item is added, so the numbers start at 1.
    for (auto& request : sorted) items.push_back({category, std::move(request), static_cast<int>(items.size()) + 1});
    return items;
}

SharedList<model::AllianceRequest> AllianceRequestTab::modelList(int category) const {
    return category == SENT ? UserProxy::listRequestSend() : UserProxy::listRequestRecieved();
}

void AllianceRequestTab::visualize() {
    // The page itself stands still; only the list in it scrolls.
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    _category = categoryOf(GameProxy::settings().getParams(GameSettings::SHARED_ALLIANCE_REQUEST));
    using namespace Language::tabAllianceRecruitWall;
    const Rect area(0, 0, std::min(contentWidth(), ALLIANCE_PAGE_WIDTH), contentHeight());
    _strip = addAt(make<DialogTabsBar>(std::vector<std::string>{radioIncoming(), radioOutcoming()}), {0, STRIP_Y});
    _strip->setTabFontSize(30);
    _strip->removeSeparator();
    // The category also serves as the index of its tab. It is selected before the listener is
    // bound, so restoring the stored choice is not taken for a switch.
    _strip->selectTab(_category);
    listen(_strip, TabBarEvent::TAB_SELECTED, &AllianceRequestTab::switchCategory);

    _band = addSliced("refuge_title_back", Rect(0, 0, area.width, guiTexture("refuge_title_back").height()));
    place(_band).below(*_strip, BAND_GAP);
    _bandButton = add<GreenRegularButton>();
    _bandButton->setName("admissionSwitch");
    listen(_bandButton, Events::TRIGGERED, [this] {
        // Goes by the status whose caption is on the band, so the tap does what the button says.
        // Until a known status has been shown, nothing may be sent.
        const auto admission = Admission::of(_admissionShown);
        if (!admission) return;
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        dispatch(UserActionStream::ALLIANCE_STATUS_CHANGE, {.status = admission->switchTo});
    });
    // A band 800 wide leaves the caption 800 - 72 - 220 = 508, which keeps it clear of the button
    // at the right.
    _bandLabel = addLabel({}, TextStyle::narrow(28).wrapped(_band->width() - 3 * BAND_MARGIN - 220));

    const double top = _band->bounds().bottom() + BAND_GAP;
    _list = addAt(make<List<AllianceRequestItem>>(), {LIST_X, top});
    _list->setName("requestList");
    _list->setSize(area.width - LIST_X, contentHeight() - top);
    _list->scrollOnly(Axis::VERTICAL);
    _list->setMinimumDragDistance(DRAG_INCHES);
    _list->setRenderer<ItemListRenderer<AllianceRequestTile>>();
    listen(_list, AllianceRequestTile::TILE_ACCEPT_CLICK,
           [](const std::string& key) { dispatch(UserActionStream::ALLIANCE_REQUEST_RECIEVED_APPLY, {.key = key}); });
    listen(_list, AllianceRequestTile::TILE_DECLINE_CLICK, [](const RequestDecline& decline) {
        PanelManager::open(Panels::DECLINE_ALLIANCE_DIALOG, {.key = decline.key, .user = decline.user});
    });
    listen(_list, AllianceRequestTile::TILE_CANCEL_CLICK,
           [](const std::string& key) { dispatch(UserActionStream::ALLIANCE_REQUEST_SEND_CANCEL, {.key = key}); });
    listen(_list, AllianceRequestTile::TILE_GOTO_CLICK, &AllianceRequestTab::onGoto);

    // All of these are bound before askIfMissing sends its question, so the answer finds its
    // listener.
    listen(ManagerStream::ALLIANCE_LIST_RECIEVED_REQUEST_ADD, [this] { onWholeList(RECEIVED); });
    listen(ManagerStream::ALLIANCE_LIST_SEND_REQUEST_ADD, [this] { onWholeList(SENT); });
    listen(ManagerStream::ALLIANCE_LIST_RECIEVED_REQUEST_INSERT,
           [this](const SharedList<model::AllianceRequest>& added) { onInserted(RECEIVED, added); });
    listen(ManagerStream::ALLIANCE_LIST_SEND_REQUEST_INSERT,
           [this](const SharedList<model::AllianceRequest>& added) { onInserted(SENT, added); });
    listen(ManagerStream::ALLIANCE_LIST_RECIEVED_REQUEST_REMOVE,
           [this](const SharedList<model::AllianceRequest>& gone) { onRemoved(RECEIVED, gone); });
    listen(ManagerStream::ALLIANCE_LIST_SEND_REQUEST_REMOVE,
           [this](const SharedList<model::AllianceRequest>& gone) { onRemoved(SENT, gone); });
    listen(ManagerStream::ALLIANCE_UPDATE, &AllianceRequestTab::showAdmission);

    // A list with something in it counts as loaded. An empty one may mean no requests or no answer
    // yet, so that one is asked for.
    for (const int category : {RECEIVED, SENT}) {
        if (!modelList(category).empty()) _atHand[category] = true;
    }
    showList();
    askIfMissing();
    showAdmission();
}

void AllianceRequestTab::onActivate() {
    setCaption(Language::tabAllianceRecruitWall::name());
}

void AllianceRequestTab::switchCategory(int category) {
    // Leaves early before the page is built, for the category already on show and for a number
    // that is neither of the two.
    if (!_strip || category == _category || (category != RECEIVED && category != SENT)) return;
    _strip->selectTab(category);
    SoundData::playSound(SoundData::APPLY_TAB);
    _category = category;
    // Stored as text, the form in which categoryOf reads it when the page is next built.
    GameProxy::settings().setParams(GameSettings::SHARED_ALLIANCE_REQUEST, std::to_string(category));
    showList();
    askIfMissing();
}

// Builds the list afresh from the model, so changes that came in while the other category was on
// show appear here.
void AllianceRequestTab::showList() {
    if (!_list) return;
    _list->setItems(itemsOf(_category, modelList(_category)));
    _list->validate();
    updatePlug();
}

// The question itself leaves no mark: only an answer sets _atHand, so switching away and back
// before it arrives asks again.
void AllianceRequestTab::askIfMissing() {
    if (_atHand[_category]) return;
    if (_category == RECEIVED) {
        dispatch(UserActionStream::ALLIANCE_GET_LIST_RECIEVED_REQUEST);
    } else {
        dispatch(UserActionStream::ALLIANCE_GET_LIST_SEND_REQUEST);
    }
}

// Gives the items the numbers 1 to n in their present order, after an insertion or a removal has
// shifted them.
void AllianceRequestTab::renumber() {
    for (int index = 0; index < _list->length(); ++index) {
        auto item = *_list->itemAt(index);
        item.index = index + 1;
        _list->setItemAt(index, std::move(item));
    }
}

// Shows either the list or the notice that there is nothing in it. The notice is made the first
// time it is needed, at the list's size and place, and later only gets the text of the current
// category.
void AllianceRequestTab::updatePlug() {
    const bool empty = _list->length() == 0;
    if (empty && !_plug) {
        using namespace Language::tabAllianceRecruitWall;
        _plug = addAt(make<EmptyUI>(_category == SENT ? captionNoOutcoming() : captionNoIncoming(), _list->width(),
                                    _list->height(), GuiConstants::EMPTY_MAIL()),
                      _list->position());
        _plug->setName("requestPlug");
    } else if (empty) {
        using namespace Language::tabAllianceRecruitWall;
        _plug->update(_category == SENT ? captionNoOutcoming() : captionNoIncoming());
    }
    if (_plug) _plug->setVisible(empty);
    _list->setVisible(!empty);
}

void AllianceRequestTab::showAdmission() {
    if (!_bandButton) return;
    const auto own = UserProxy::alliance();
    // For a player in no alliance, as for an unknown status below, the band and _admissionShown
    // stay as they were.
    if (!own) return;
    const auto admission = Admission::of(own->status);
    if (!admission) {
        NewError::add("unknown alliance status " + std::to_string(own->status));
        return;
    }
    // Kept for the button's handler, which acts on the status on show.
    _admissionShown = own->status;
    _bandLabel->setText(admission->caption);
    _bandButton->setLabel(admission->button);
    _bandButton->setLook(*admission->look);
    // Placed only after text and look are set, as both can change the sizes.
    place(_bandButton).alignRight(*_band, BAND_MARGIN).centerVertically(*_band);
    place(_bandLabel).alignLeft(*_band, BAND_MARGIN).centerVertically(*_band);
}

void AllianceRequestTab::onWholeList(int category) {
    // Marked even when the other category is on show, so that switching to it later does not ask
    // again.
    _atHand[category] = true;
    if (category == _category) showList();
}

void AllianceRequestTab::onInserted(int category, const SharedList<model::AllianceRequest>& requests) {
    // A category that is not on show needs nothing here: showList reads it from the model on the
    // next switch.
    if (category != _category || !_list) return;
    bool added = false;
    for (const auto& request : requests) {
        if (!request) continue;
        // Each goes to the top, so the last of a batch ends up first: 7 and 8 added to 6, 5 give
        // 8, 7, 6, 5. The 1 is a placeholder until renumber has run.
        _list->addItemAt({category, request, 1}, 0);
        added = true;
    }
    if (added) renumber();
    updatePlug();
}

void AllianceRequestTab::onRemoved(int category, const SharedList<model::AllianceRequest>& requests) {
    if (category != _category || !_list) return;
    // Counts how many items to remove for each key, so a key that is named twice takes out at most
    // two.
    std::unordered_map<std::string, int> wanted;
    for (const auto& request : requests) {
        if (request) ++wanted[request->key];
    }
    bool removed = false;
    // The index moves on only past an item that stays; after a removal the next item has slid into
    // the same place. The loop ends early once nothing is wanted any more, and keys that are not
    // in the list are simply left over.
    for (int index = 0; index < _list->length() && !wanted.empty();) {
        const auto found = wanted.find(_list->itemAt(index)->request->key);
        if (found == wanted.end()) {
            ++index;
            continue;
        }
        if (--found->second == 0) wanted.erase(found);
        _list->removeItemAt(index);
        removed = true;
    }
    if (removed) renumber();
    updatePlug();
}

void AllianceRequestTab::onGoto(Point position) {
    // The dialog is closed first, then the map goes to the place.
    PanelManager::close(Panels::ALLIANCE_DIALOG);
    goToPosition(position, GoTo::BY_SCREEN);
}

} // namespace qm
