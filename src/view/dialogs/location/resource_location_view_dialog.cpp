/*
 * Builds the pop-up of a food, metal, wood or stone field once, in initializeContent(), and from
 * then on refreshes it. Notices about held places, bookmarks, contacts and the alliance run
 * updateLocation(), which settles the holder and the case, then sets texts, buttons and layout.
 * Squad notices run updateReinforce(), which counts squads for that same holder. Both end in
 * layOut(), as each can change the height. They share _held, _case and _ownerId, so the holder
 * must be settled before squads are counted.
 */
#include "view/dialogs/location/resource_location_view_dialog.hpp"

#include "game/core/events/alliance.hpp"
#include "game/core/events/bookmark.hpp"
#include "game/core/events/contact.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/user.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/game_radar.hpp"
#include "game/language/location.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/location_view_dialog_mobile.hpp"
#include "game/language/phrases.hpp"
#include "game/model/city_info.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/troops.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "platform/base/numbers.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/image_frames.hpp"
#include "view/widgets/labels.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr double VALUE_X = 200;
constexpr double ROW_GAP = 14;
constexpr double OWNER_ROW = 108;
constexpr double LINE_ROW = 56;
constexpr double FOOT = 40;

struct FieldKind {
    int type;
    std::string_view sound;
    std::string_view icon;
};

// The table is also the list of types this pop-up accepts: initializeContent() closes it for a
// type that has no entry here.
constexpr FieldKind KINDS[] = {
    {LocationData::TYPE_FOOD, "hunting_grounds", "food_icon"},
    {LocationData::TYPE_METAL, "iron_deposits", "iron_icon"},
    {LocationData::TYPE_WOOD, "mysterious_forest", "wood_icon"},
    {LocationData::TYPE_STONE, "ridge_v02", "stone_icon"},
};

const FieldKind* kindOf(int type) {
    const auto found = std::ranges::find(KINDS, type, &FieldKind::type);
    // The pointer leads into the static table, so it stays valid for the whole run.
    return found == std::end(KINDS) ? nullptr : &*found;
}

TextStyle textStyle(double size) {
    return TextStyle::narrow(size, INK).withBold(TextStyle::white(size, INK));
}

std::string boldNumber(int number) {
    return "<b>" + std::to_string(number) + "</b>";
}

} // namespace

const PopupRow& ResourceLocationViewDialog::row() const {
    // Built on the first call and shared by all pop-ups of this class, so the returned reference
    // outlives the call.
    static const PopupRow row{.link = GoTo::LOOK_AT,
                              .bookmark = BookmarkToggle::TWO_BUTTONS,
                              .marches = {{MARCH_ATTACK, {}}, {MARCH_SPY, {}}, {MARCH_REINFORCE, MINIMIZE}},
                              .source = MarchSource::MAP,
                              .hides = true};
    return row;
}

std::string ResourceLocationViewDialog::title() const {
    return location::name(record().type);
}

std::string_view ResourceLocationViewDialog::openingSound() const {
    const auto* kind = kindOf(record().type);
    return kind ? kind->sound : std::string_view{};
}

void ResourceLocationViewDialog::initializeContent() {
    // Turned away before anything is built: addBonusRow() uses the result of kindOf() without a
    // check and relies on this. No listener is registered either, so no update runs on widgets
    // that were not made.
    if (!kindOf(record().type)) {
        NewError::add("Unknown resource type: " + std::to_string(record().type));
        return close();
    }
    const auto& rules = DictionaryInfo::locations().orEmpty(record().type);
    const auto picture = addFramedPicture(rules.getIconSource(record().level), record().level);
    place(picture).x(MARGIN).y(TOP);
    const auto toggle = addBookmarkToggle();
    place(toggle).x(TEXT_X).y(TOP + 20);
    const auto search = addSearchButton();
    place(search).rightOf(toggle, 10).y(TOP + 20);
    const auto link = addPositionLink(30);
    place(link).rightOf(search, 20).centerVertically(search);

    _ownerSeparator = addSeparator("separator_big", picture->bottom() + ROW_GAP);
    addOwnerRow();
    // Added at 0 because its place depends on who holds the field; layOut() moves it and the
    // reinforcement separator to where they belong.
    _bonusSeparator = addSeparator("separator_big", 0);
    addBonusRow();
    _reinforceSeparator = addSeparator("separator_big", 0);
    addReinforceRow();

    _attack = addMarchButton(MARCH_ATTACK);
    _spy = addMarchButton(MARCH_SPY);
    _abandon =
        addWindowButton<RedRegularButton>(locationViewDialog::abandoneBtn(), &ResourceLocationViewDialog::abandon);
    _reinforce = addMarchButton(MARCH_REINFORCE);

    // Starts from the holder the cell names, or 0; updateLocation() reads it and may replace it
    // with the player's id.
    _ownerId = record().user ? record().user->id : 0;
    // Both updates need all rows and buttons to exist, as layOut() places them. updateLocation()
    // goes first because it may change _ownerId, by which updateReinforce() picks what to count;
    // the second call lays the window out again with the right count.
    updateLocation();
    updateReinforce();
    // The bookmark and contact notices stand for a change of what the player knows of the place.
    const auto decide = [this] { updateLocation(); };
    listen(ManagerStream::USER_LOCATION_ADD, decide);
    listen(ManagerStream::USER_LOCATION_REMOVE, decide);
    for (const auto& notice :
         {ManagerStream::USER_BOOKMARK_ADD, ManagerStream::USER_BOOKMARK_UPDATE, ManagerStream::USER_BOOKMARK_REMOVE}) {
        listen(notice, decide);
    }
    listen(ManagerStream::USER_CONTACT_ADD, decide);
    listen(ManagerStream::USER_CONTACT_REMOVE, decide);
    listen(ManagerStream::ALLIANCE_UPDATE, decide);
    listenToSquads([this] { updateReinforce(); });
}

void ResourceLocationViewDialog::addOwnerRow() {
    _ownerRow = window().add<View>();
    _ownerRow->addLabel(common::master() + common::doubleDot(), textStyle(30), {MARGIN, 0});

    _owned = _ownerRow->add<View>();
    // The name's box ends 160 before the window's right edge, where the emblem stands: a window
    // 700 wide gives 700 - 200 - 160 = 340.
    _ownerName =
        _owned->addLabel({}, TextStyle::white(30, INK).boxed(window().area().width - VALUE_X - 160), {VALUE_X, 0});
    _levelIcon = _owned->addImage("ico_level", {VALUE_X, 44});
    _ownerLevel = _owned->addLabel({}, textStyle(28));
    // Has no target yet; updateOwner() sets one whenever the field has a holder.
    _ownerLink = _owned->add<HyperLinkEX>(std::optional<Point>(), TextStyle::white(28, LINK_BLUE));
    listen(_ownerLink, HyperLinkEX::CLICKED, [this] {
        // Read before close(), so the jump does not depend on the link still being there.
        const auto target = _ownerLink->point();
        close();
        if (target) goToPosition(*target, GoTo::LOOK_AT);
    });

    // Stands at the same spot as _owned; updateOwner() shows exactly one of the two.
    _unowned = _ownerRow->add<View>();
    const auto flag = _unowned->addImage("ico_empty_location", {VALUE_X, 0});
    const auto text = _unowned->addLabel(gameRadar::wildsNotConquered(), textStyle(28));
    place(text).rightOf(flag, 10).centerVertically(flag);

    _emblem = addEmblem();
    // As a child of _owned, the emblem disappears with the name and level when the field is
    // nobody's.
    _owned->addChild(_emblem);
    place(_emblem).alignRight(window().area(), MARGIN).y(-4);
}

void ResourceLocationViewDialog::addBonusRow() {
    _bonusRow = window().add<View>();
    const auto caption = _bonusRow->addLabel(common::bonus() + common::doubleDot(), textStyle(30), {MARGIN, 0});
    const auto icon = _bonusRow->addImage(kindOf(record().type)->icon);
    place(icon).x(VALUE_X).centerVertically(caption);
    const auto& levels = DictionaryInfo::locations().orEmpty(record().type).levels;
    // Levels count from 1, the table from 0: level 3 reads levels[2]. Level 0 gives -1, and a
    // level past the table's end finds no entry; both show a rate of 0. The saturating sum keeps
    // the - 1 from overflowing.
    const int index = saturatingSum(record().level, -1);
    const double rate = index >= 0 && index < std::ssize(levels) ? levels[index].r : 0;
    const auto text = _bonusRow->addLabel(field::bonusText(rate, record().type), textStyle(28));
    place(text).rightOf(icon, 10).centerVertically(caption);
}

// The row is built whatever the count is; updateReinforce() hides it, with its separator, when
// there are no squads.
void ResourceLocationViewDialog::addReinforceRow() {
    _reinforceRow = window().add<View>();
    const auto caption =
        _reinforceRow->addLabel(buildingDialog::reinforcementTab() + common::doubleDot(), textStyle(30), {MARGIN, 0});
    const auto helmet = _reinforceRow->addImage("btn_ico_helmet_enabled");
    place(helmet).rightOf(caption, 12).centerVertically(caption);
    _reinforceText = _reinforceRow->addLabel({}, textStyle(28));
    const auto info = onTrigger(_reinforceRow->add<GreenRegularButton>(common::infoTab()), [this] {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        PanelManager::open(Panels::SQVAD_IN_REIFOTCE_DIALOG, {position()});
        hideDialog();
    });
    info->setName("squads");
    place(info).alignRight(window().area(), MARGIN).centerVertically(caption);
    _reinforceHelmet = helmet;
}

void ResourceLocationViewDialog::updateLocation() {
    // Null when the player does not hold the field. updateOwner() takes the city from it for the
    // player's own field, and abandon() the key to remove.
    _held = HelperUserInfo::getLocationInfoByXY(record().x, record().y);
    const auto& owner = record().user;
    const auto alliance = UserProxy::alliance();
    // Once the player holds it, it stays his for this pop-up: after abandoning it, it is nobody's, whoever the cell
    // still names.
    if (_held) _ownerId = UserProxy::userId();
    _case = field::caseOf({.isHeld = _held != nullptr,
                           .ownerId = _ownerId,
                           .ownerAllianceId = owner && owner->alliance ? owner->alliance->id : 0,
                           .playerId = UserProxy::userId(),
                           .playerAllianceId = alliance ? alliance->id : 0});
    // The layout comes last, once _case, the texts and the visibility of the buttons are settled.
    updateOwner();
    updateButtons();
    layOut();
}

void ResourceLocationViewDialog::updateOwner() {
    const bool empty = _case == field::LOCATION_EMPTY;
    _owned->setVisible(!empty);
    _unowned->setVisible(empty);
    if (empty) return;

    if (_case == field::LOCATION_MINE) {
        // The cell may still name the field's former holder: this is the player's, held from one of his cities.
        const auto alliance = UserProxy::alliance();
        // A local record with just the names and the alliance, so that the player's own field goes
        // through the same getOwnerName() as anyone else's.
        UserDataObject self;
        self.firstName = UserProxy::firstName();
        self.lastName = UserProxy::lastname();
        if (alliance) {
            self.alliance = std::make_shared<AllianceDataObject>();
            self.alliance->id = alliance->id;
            self.alliance->tag = alliance->tag;
        }
        _ownerName->setText(getOwnerName(&self));
        _ownerLevel->setText(levelNumber(boldNumber(UserProxy::level())));
        // The link leads to the city the field is held from, found by _held->cityId; if none of
        // the player's cities has that id, it points at the field itself.
        std::optional<Point> home;
        for (const auto& city : UserProxy::citiesData()) {
            if (city->id == _held->cityId) home = city->position;
        }
        _ownerLink->updatePoint(home.value_or(position()));
        showEmblem(alliance ? alliance->id : 0, alliance ? alliance->armsName : std::string());
    } else {
        // Needs an owner record with a location in the cell, so only a case that implies an owner
        // may lead here.
        const auto& owner = *record().user;
        _ownerName->setText(getOwnerName(&owner));
        _ownerLevel->setText(levelNumber(boldNumber(owner.userLevel)));
        _ownerLink->updatePoint(owner.location->position());
        showEmblem(owner.alliance ? owner.alliance->id : 0, owner.alliance ? owner.alliance->arms : std::string());
    }
    // Placed again after each change of text, because the link begins where the level ends.
    place(_ownerLevel).rightOf(_levelIcon, 8).centerVertically(_levelIcon);
    place(_ownerLink).rightOf(_ownerLevel, 16).centerVertically(_levelIcon);
}

void ResourceLocationViewDialog::updateButtons() {
    // The fallback serves only an unset _case; updateLocation() sets it before calling this.
    const field::Case shown = _case.value_or(field::LOCATION_EMPTY);
    // An enemy's field shows attack, spy and reinforce, nobody's only attack and spy, the player's
    // own abandon and reinforce. A case that is none of these shows reinforce alone.
    _attack->setVisible(shown == field::LOCATION_EMPTY || shown == field::LOCATION_ENEMY);
    _spy->setVisible(shown == field::LOCATION_EMPTY || shown == field::LOCATION_ENEMY);
    _abandon->setVisible(shown == field::LOCATION_MINE);
    _reinforce->setVisible(shown != field::LOCATION_EMPTY);
}

void ResourceLocationViewDialog::updateReinforce() {
    const Point at = position();
    int count = 0;
    // For the player's own field the whole defence is counted, for another holder's the
    // reinforcements, and nobody's stays at 0. After abandoning, _ownerId is still the player's,
    // so the first branch goes on being used.
    if (_ownerId == UserProxy::userId()) {
        count = int(HelperUserInfo::getDefenceInLocation(int(at.x), int(at.y)).size());
    } else if (_ownerId > 0) {
        count = int(HelperUserInfo::getReinforceInLocation(int(at.x), int(at.y)).size());
    }
    const auto& text = _ownerId == UserProxy::userId() ? locationViewDialogMobile::countTroops()
                                                       : locationViewDialogMobile::countMyTroops();
    _reinforceText->setText(captionValue(text, boldNumber(count)));
    place(_reinforceText).rightOf(_reinforceHelmet, 10).centerVertically(_reinforceHelmet);
    _reinforceRow->setVisible(count > 0);
    _reinforceSeparator->setVisible(count > 0);
    layOut();
}

// Each row is placed from the one above it, so the statements must run from top to bottom. With
// the owner row at 300, the bonus separator lands at 356 for nobody's field and at 408 for a held
// one.
void ResourceLocationViewDialog::layOut() {
    place(_ownerRow).y(_ownerSeparator->bottom() + ROW_GAP);
    // Nobody's field has one line of owner, a held one two and its emblem.
    place(_bonusSeparator).y(_ownerRow->y() + (_case == field::LOCATION_EMPTY ? LINE_ROW : OWNER_ROW));
    place(_bonusRow).y(_bonusSeparator->bottom() + ROW_GAP);
    place(_reinforceSeparator).y(_bonusRow->y() + LINE_ROW);
    place(_reinforceRow).y(_reinforceSeparator->bottom() + ROW_GAP);
    // A hidden reinforcement row takes no room: the content then ends where its separator would
    // be. The height adds a foot above and below the buttons, so content to 500 with buttons 80
    // high gives 500 + 80 + 80 = 660. _attack lends its height even while hidden.
    const double content = _reinforceRow->visible() ? _reinforceRow->y() + 96 : _reinforceSeparator->y();
    fitTemplateHeight(content + 2 * FOOT + _attack->height());
    layButtons({_attack.get(), _abandon.get(), _spy.get(), _reinforce.get()}, FOOT);
}

void ResourceLocationViewDialog::abandon() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // The question may outlast this pop-up, so its button holds a weak reference and does nothing
    // once the pop-up is gone.
    const Weak<ResourceLocationViewDialog> self(this);
    PanelManager::open(
        Panels::ALERT_DIALOG,
        {.caption = alertDialogCaptions::notification(),
         .description = alertDialogDescription::deleteLocationDescription(),
         .yes = {common::btnYes(),
                 [self] {
                     auto* popup = self.get();
                     // _held is looked at on the click, not when the question opens: a notice may
                     // have cleared it in between, and there is then nothing to remove.
                     if (!popup || !popup->_held) return;
                     // Only asks for the removal; the pop-up keeps its state until a notice makes
                     // updateLocation() look the field up again.
                     dispatch(UserActionStream::LOCATION_REMOVE, {popup->_held->key, popup->_held->cityId});
                     SoundData::playSound(SoundData::BASE_CLICK_SOUND);
                 }},
         .no = {common::btnNo()}});
}

} // namespace qm
