/*
 * Shows an alliance's members as tiles in a vertical scroller and keeps them in step with the
 * shared alliance record. The section creates the list view, which on its first time on the stage
 * makes the scroller, fills it and starts listening for membership notices. Each such notice
 * throws the tiles away and builds them again from the record, while presence and contact notices
 * are handled by the tiles themselves, which change only their state text or contact buttons. Taps
 * on a tile open a dialog, dispatch a user action or move the map to the member's city.
 */
#include "view/dialogs/alliance/members_section.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/events/contact.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/alliance_common.hpp"
#include "game/language/alliance_mobile.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/language/rating_window.hpp"
#include "game/language/tab_alliance_edit_member.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/runtime/timer.hpp"
#include "view/components/bookmark_toggle.hpp"
#include "view/components/location_links.hpp"
#include "view/dialogs/alliance/alliance_info_blocks.hpp"
#include "view/widgets/empty_ui.hpp"

namespace qm {

namespace {

constexpr double PICTURE_SIDE = 108;
constexpr double TEXT_X = PICTURE_SIDE + 18;
constexpr double GAP = 8;
constexpr double TOP = 12;
constexpr double LINE_GAP = 4;
constexpr double TILE_X = 24;
// Twice TILE_X, so a tile that starts at 24 leaves the same 24 free on its right.
constexpr double SIDE_MARGINS = 48;

} // namespace

// The later initializers read `_data`, not `data`, which has been moved from by then; this relies
// on `_data` being declared before them. A null record isn't allowed here.
MemberTile::MemberTile(std::shared_ptr<UserDataObject> data, bool isLead, int contentWidth, bool myAlliance)
    : _data(std::move(data)),
      _isLead(isLead),
      _contentWidth(contentWidth),
      _myAlliance(myAlliance),
      _memberRang(_data->role),
      _memberName(GameUtils::fullName(_data->firstName, _data->lastName)) {}

// Works before or after visualize(): without a separator the index is just kept, and visualize()
// reads it when it creates one. The first tile has no line above it.
void MemberTile::setIndex(int index) {
    _index = index;
    if (_separator) _separator->setVisible(index != 0);
}

bool MemberTile::isSelf() const {
    return _data->id == UserProxy::userId();
}

void MemberTile::visualize() {
    setName("member" + std::to_string(_data->id));
    _separator = addStretched("resource_helper_separator", Rect(0, 0, _contentWidth, 12));
    _separator->setVisible(_index != 0);
    const Rect back(0, (HEIGHT - PICTURE_SIDE) / 2, PICTURE_SIDE, PICTURE_SIDE);
    addStretched("emblem_component_icon_back", back);
    _rankPicture = addPicture(GameUtils::getRoleSource(_data->role));
    _rankPicture->setVisible(false);
    // The picture is fitted only once it has loaded, as its size is needed for that, and stays
    // hidden until then. It gets at most 100 by 100 in the 108 square, which leaves a rim of 4.
    listen(_rankPicture, ImageURL::COMPLETE_LOAD, [this, back] {
        place(_rankPicture).shrinkToFit(PICTURE_SIDE - 8, PICTURE_SIDE - 8).centerIn(back);
        _rankPicture->setVisible(true);
    });

    // Buttons from the right: rank, letter, contact, removal; the card of an alliance has the letter and the contact.
    const auto plated = [&](std::string_view icon, auto handler, std::string name) {
        auto button = onTrigger(addChild(platedButton(icon)), handler);
        button->setName(std::move(name) + std::to_string(_data->id));
        return button;
    };
    std::vector<DisplayPtr> row;
    if (_myAlliance) _rank = plated("ico_edit_btn", &MemberTile::changeRank, "memberRank");
    _mail = plated("ico_mail_btn", &MemberTile::write, "memberMail");
    _addContact = plated("ico_add_contacts_btn_cn", &MemberTile::addContact, "memberAddContact");
    _removeContact = plated("ico_delete_contacts_btn_cn", &MemberTile::removeContact, "memberRemoveContact");
    const auto own = UserProxy::alliance();
    // The leader of the player's own alliance gets no removal button, whoever is looking.
    const bool leadsIt = own && own->leader && own->leader->id == _data->id;
    if (_myAlliance && !leadsIt) _remove = plated("ico_delete_btn", &MemberTile::removeMember, "memberRemove");
    double right = _contentWidth;
    const double buttonsY = HEIGHT - _mail->height() - TOP;
    // `right` is the edge that the next button must end at. With a content width of 600 and
    // buttons 60 wide, the first stands at 540, the next ends at 532 and stands at 472. Buttons
    // that weren't created are null and take no room.
    for (const auto& button : {_rank, _mail, _addContact, _remove}) {
        if (!button) continue;
        place(button).x(right - button->width()).y(buttonsY);
        right = button->x() - GAP;
    }
    // Both contact buttons share one place, since updateContact() shows just one of them at a
    // time.
    place(_removeContact).at(_addContact->x(), buttonsY);
    const double buttonsLeft = right;

    const bool self = isSelf();
    if (_rank) _rank->setEnabled(_isLead);
    _mail->setEnabled(!self);
    // On the player's own tile removal means leaving, so it needs no permission there.
    if (_remove) _remove->setEnabled(self || HelperUserInfo::isFullPermission());

    // The state stands at the right of the name's line, over the buttons; the name gives way to it.
    _state = addLabel({}, TextStyle::narrow(26, INK));
    _state->setName("memberState");
    // The text has to be set before the label is aligned, and the label aligned before the name is
    // fitted, because the name's room is measured from the state's left edge.
    showState();
    place(_state).alignRight(Rect(0, 0, _contentWidth, 0)).y(TOP + 4);

    _name = addLabel(_memberName, TextStyle::white(30, INK), {TEXT_X, TOP});
    const auto badge = add<LevelTileComponent>();
    badge->value->setText(std::to_string(_data->userLevel));
    // The three gaps are one between name and badge and two before the state. With the state at
    // 400 and a badge 40 wide, the name gets 400 - 126 - 40 - 24 = 210. A long state could bring
    // this to zero or below, hence the minimum of 1.
    const double nameRoom = _state->x() - TEXT_X - badge->width() - 3 * GAP;
    place(_name).shrinkToFit(std::max(1.0, nameRoom));
    place(badge).rightOf(_name, GAP).centerVertically(_name);

    const auto rank = addLabel(Language::allianceCommon::rangList(_data->role), TextStyle::white(28, INK));
    place(rank).x(TEXT_X).below(_name, LINE_GAP).shrinkToFit(std::max(1.0, buttonsLeft - TEXT_X));
    const auto link = add<HyperLinkEX>(Point{_data->location->x, _data->location->y}, TextStyle::white(26, INK));
    link->setName("memberPosition");
    place(link).x(TEXT_X).below(rank, LINE_GAP);
    listen(link, HyperLinkEX::CLICKED, &MemberTile::goToCity);

    // Sets the contact buttons for the first time; the three contact notices below repeat it.
    updateContact();
    listen(ManagerStream::ALLIANCE_MEMBER_ONLINE, &MemberTile::onPresence);
    listen(ManagerStream::ALLIANCE_MEMBER_OFFLINE, &MemberTile::onPresence);
    listen(ManagerStream::USER_CONTACT_ADD, &MemberTile::updateContact);
    listen(ManagerStream::USER_CONTACT_UPDATE, &MemberTile::updateContact);
    listen(ManagerStream::USER_CONTACT_REMOVE, &MemberTile::updateContact);
}

// Outside the player's own member list the state is the member's might; inside it, it is the
// online hint or the time of the last visit.
void MemberTile::showState() {
    using Language::common::doubleDot;
    if (!_myAlliance) {
        _state->setText(Language::ratingWindow::might() + doubleDot() + " " + MathEX::numberToString(mightOf(*_data)));
    } else if (_data->online) {
        _state->setText(Language::tabAllianceEditMember::hintGreenActivity());
    } else {
        _state->setText(Language::captionValue(Language::allianceCommon::playerBeOnline(),
                                               GameUtils::getTimeToStringUniversal(_data->lastVisit)));
    }
}

// Every tile hears the notice for every member, so it must pick out its own id. The new text can
// differ in width, so the label is aligned to the right edge again.
void MemberTile::onPresence(int userId) {
    if (userId != _data->id || !_myAlliance) return;
    _memberRang = _data->role;
    showState();
    place(_state).alignRight(Rect(0, 0, _contentWidth, 0));
}

// The player's own tile counts as not known, so it shows the add button, but disabled.
void MemberTile::updateContact() {
    const bool self = isSelf();
    const bool known = !self && HelperUserInfo::getContactByUserId(_data->id) != nullptr;
    _addContact->setVisible(!known);
    _addContact->setEnabled(!self);
    _removeContact->setVisible(known);
}

void MemberTile::changeRank() {
    if (!_isLead) return;
    PanelManager::open(Panels::EDIT_MEMBER_DIALOG, _data);
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void MemberTile::write() {
    if (isSelf()) return;
    PanelManager::open(Panels::MAIL_PRIVATE_DIALOG,
                       {.userId = _data->id, .userData = {_data->firstName, _data->lastName}});
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void MemberTile::addContact() {
    if (isSelf()) return;
    dispatch(UserActionStream::ADD_CONTACT, {.userId = _data->id, .name = _memberName, .photo = _data->photo()});
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void MemberTile::removeContact() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // The contact is looked up at the tap because the action needs the contact's own key, not the
    // member's id. If it is gone by then, nothing is dispatched.
    if (const auto contact = HelperUserInfo::getContactByUserId(_data->id)) {
        dispatch(UserActionStream::REMOVE_CONTACT, {.key = {contact->key}});
    }
}

// The same action serves for leaving and for dismissing; the record passed along tells whom it
// concerns.
void MemberTile::removeMember() {
    dispatch(UserActionStream::ALLIANCE_LEAVE, _data);
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void MemberTile::goToCity(const LinkClick& click) {
    if (!click.position) return;
    // Copied before the dialogs close, so that the jump doesn't depend on the click's data after
    // that.
    const Point position = *click.position;
    // Neither dialog is to come back after the map.
    PanelManager::close(Panels::ALLIANCE_DIALOG, {.useQueue = false});
    PanelManager::close(Panels::INFO_ALLIANCE_DIALOG, {.useQueue = false});
    goToPosition(position, GoTo::BY_SCREEN);
}

bool MembersSectionUI::isOwnAlliance() const {
    const auto own = UserProxy::alliance();
    return own && own->id == _info->id;
}

void MembersSectionUI::onAddedToStage() {
    View::onAddedToStage();
    // The view may come to the stage more than once; the scroller and the listeners must be set up
    // only the first time.
    if (std::exchange(_built, true)) return;
    _scroll = add<ScrollContainer>();
    _scroll->setHorizontalScrollPolicy(ScrollPolicy::OFF);
    _scroll->setVerticalScrollPolicy(ScrollPolicy::ON);
    _scroll->setSize(_contentWidth, _contentHeight);
    update();
    // One notice tells of all the members of a push, so the list is built again once for it however many they are.
    for (const auto& notice : {ManagerStream::ALLIANCE_MEMBER_INSERT, ManagerStream::ALLIANCE_MEMBER_REMOVE,
                               ManagerStream::ALLIANCE_MEMBER_UPDATE}) {
        listen(notice, &MembersSectionUI::update);
    }
    listen(ManagerStream::ALLIANCE_MEMBER_ADD, &MembersSectionUI::update);
}

void MembersSectionUI::update() {
    // The exchange empties `_tiles` before the loop, so the early return below leaves no disposed
    // tiles in it.
    for (const auto& tile : std::exchange(_tiles, {})) tile->dispose();
    // Until the list has come there is nothing to tell: neither tiles nor the plug of an empty alliance.
    if (_info->listMember.absent()) return discard(_plug);

    const bool own = isOwnAlliance();
    const bool lead = own && HelperUserInfo::isFullPermission();
    // Seen from an alliance's card, even the player's own alliance gets the plain tiles without
    // rank and removal buttons.
    const bool myAlliance = own && !_fromAllianceInfo;
    const int leaderId = _info->leader ? _info->leader->id : 0;
    for (const auto& member : _info->listMember) {
        if (member->id == leaderId) continue;
        _tiles.push_back(make<MemberTile>(member, lead, _contentWidth - static_cast<int>(SIDE_MARGINS), myAlliance));
    }
    // Lower rank numbers come first, and names are compared byte by byte, so "Zed" precedes
    // "adam". Members equal in both keep the record's order.
    std::ranges::stable_sort(_tiles, [](const auto& left, const auto& right) {
        if (left->memberRang() != right->memberRang()) return left->memberRang() < right->memberRang();
        return left->memberName() < right->memberName();
    });
    // Indexes and positions are given after sorting, so the separators and rows follow the final
    // order; the third tile stands at 2 * 150 = 300.
    for (int index = 0; const auto& tile : _tiles) {
        tile->setIndex(index);
        tile->setPosition(TILE_X, index * MemberTile::HEIGHT);
        _scroll->addChild(tile);
        ++index;
    }
    // An empty list that already has its plug matches neither branch and keeps it.
    if (_tiles.empty() && !_plug) {
        _plug = _scroll->addChild(make<EmptyUI>(Language::allianceMobile::inAllianceNoMember(), _contentWidth,
                                                _contentHeight, GuiConstants::EMPTY_CONTACT()));
    } else if (!_tiles.empty()) {
        discard(_plug);
    }
    _scroll->invalidate();
}

void MembersSection::addUI() {
    // view() casts `_ui` to this very type without a check, so the two must change together.
    _ui = add<MembersSectionUI>(contentWidth(), contentHeight(), _info, _fromAllianceInfo);
}

} // namespace qm
