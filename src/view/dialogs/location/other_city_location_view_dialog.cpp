/*
 * Builds the pop-up of a city that is not the player's and keeps it up to date while it is open.
 * The parts are created once, in a fixed order, and then three update methods fill them from the
 * cell's record, the contacts, the squads and the alliance data. Notices from the model run the
 * same updates again, so buttons here need not change the view themselves. The updates for squads
 * and alliance set which rows and buttons are visible and then call layOut(), which stacks the
 * visible rows and fits the window's height. A cell may have no owner, and then the parts that
 * need one stay hidden.
 */
#include "view/dialogs/location/other_city_location_view_dialog.hpp"

#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/events/bookmark.hpp"
#include "game/core/events/contact.hpp"
#include "game/core/events/march.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/mail.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/boosts_mobile.hpp"
#include "game/language/common.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/location_view_dialog_mobile.hpp"
#include "game/language/rating_window.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/profile_records.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/protocol/records/achievements.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "platform/base/numbers.hpp"
#include "view/dialogs/location/other_city_rules.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/image_frames.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace {

using namespace Language;

// Three rows and the buttons fit the window's full height.
constexpr double ROW = 66;
constexpr double GAP = 10;
constexpr double FOOT = 40;
// Distance from TOP to the first separator: it stands at 130 + 152 = 282, which is 32 below a
// picture of 120.
constexpr double HEADER = 152;
// Key of the peace pact in the record's listBoost; the value stored under it is the pact's end in
// server time.
constexpr int PACT_BOOST = 7;

/// The might as the rating counts it: the total where the server sent one, else the sum of its parts.
int mightOf(const UserDataObject* owner) {
    // A missing owner or missing power counts as a might of 0, so the row can be built for a bare
    // cell too.
    if (!owner || !owner->power) return 0;
    return owner->power->total > 0 ? owner->power->total : owner->power->summary;
}

} // namespace

const PopupRow& OtherCityLocationViewDialog::row() const {
    static const PopupRow row{.link = GoTo::LOOK_AT,
                              .bookmark = BookmarkToggle::TWO_BUTTONS,
                              .marches = {{MARCH_ATTACK, MINIMIZE}, {MARCH_SPY, MINIMIZE}, {MARCH_REINFORCE, MINIMIZE}},
                              .source = MarchSource::MAP_UNLESS_MAIL,
                              .hides = true};
    return row;
}

bool OtherCityLocationViewDialog::hasOwner() const {
    return record().user != nullptr;
}

std::string OtherCityLocationViewDialog::title() const {
    const auto& type = LocationData::nameStatic(record().type);
    // Both forms below are built around the name, so without an owner or a name the kind stands
    // alone.
    if (!hasOwner() || record().name.empty()) return type;
    // Each language heads a ruler's city in its own words, "City of Holtby", «Город Oakhurst»; a language file
    // without them joins the name and the kind.
    if (const auto& pattern = locationViewDialog::cityTitle(); !pattern.empty())
        return StringUtils::format(pattern, record().name);
    return record().name + " - " + type;
}

void OtherCityLocationViewDialog::initializeContent() {
    addHeader();
    // Fixed from here on: layOut() measures the rows from this value however often it runs.
    _rowsTop = addSeparator("separator_big", TOP + HEADER)->bottom() + GAP;
    addMightRow();
    // The 0 is a placeholder, as for the third separator; layOut() gives both their real height.
    _secondSeparator = addSeparator("separator_big", 0);
    addReinforceRow();
    _thirdSeparator = addSeparator("separator_big", 0);
    addInviteRow();
    // The march buttons must exist before the updates below: updateAlliance() sets their
    // visibility and layOut() needs the height of the first.
    _attack = addMarchButton(MARCH_ATTACK);
    _spy = addMarchButton(MARCH_SPY);
    _reinforce = addMarchButton(MARCH_REINFORCE);

    // The first run of each update gives the labels their texts and the rows their visibility;
    // until then they are empty or unplaced.
    updateContact();
    updateReinforce();
    updateAlliance();
    for (const auto& notice :
         {ManagerStream::USER_CONTACT_ADD, ManagerStream::USER_CONTACT_UPDATE, ManagerStream::USER_CONTACT_REMOVE}) {
        listen(notice, &OtherCityLocationViewDialog::updateContact);
    }
    // Without the defenders' notices, since the row counts the player's squads standing in this
    // city and not those standing with him.
    listenToSquads([this] { updateReinforce(); }, false);
    // These notices share one method that works everything out afresh, so their order and repeats
    // do not matter.
    listen(ManagerStream::ALLIANCE_SUCCESS_LEADER_SEND_REQUEST, &OtherCityLocationViewDialog::updateAlliance);
    listen(ManagerStream::ALLIANCE_UPDATE, &OtherCityLocationViewDialog::updateAlliance);
    listen(ManagerStream::ALLIANCE_MEMBER_ADD, &OtherCityLocationViewDialog::updateAlliance);
    listen(ManagerStream::ALLIANCE_MEMBER_INSERT, &OtherCityLocationViewDialog::updateAlliance);
    // An invitation sent from elsewhere, or the list arriving after the echo of one sent from here, turns the row.
    listen(ManagerStream::ALLIANCE_LIST_SEND_REQUEST_ADD, &OtherCityLocationViewDialog::updateAlliance);
    listen(ManagerStream::ALLIANCE_LIST_SEND_REQUEST_INSERT, &OtherCityLocationViewDialog::updateAlliance);
    listen(ManagerStream::ALLIANCE_LIST_SEND_REQUEST_REMOVE, &OtherCityLocationViewDialog::updateAlliance);
}

void OtherCityLocationViewDialog::addHeader() {
    const auto& owner = record().user;
    const auto picture =
        addFramedPicture(DictionaryInfo::locations().orEmpty(record().type).getIconSource(record().skinId), -1);
    place(picture).x(MARGIN).y(TOP);

    const double right = window().area().width - MARGIN;
    const auto name = window().addLabel(owner ? GameUtils::fullName(owner->firstName, owner->lastName) : std::string(),
                                        TextStyle::white(32, INK));
    // The 60 is kept free for the badge. In a window 800 wide the right limit is 750, so the name
    // gets at most 750 - 230 - 60 = 460 and ends at 690, and the badge starts at 700.
    place(name).shrinkToFit(right - TEXT_X - 60).x(TEXT_X).y(TOP);
    const auto badge = window().add<LevelTileComponent>();
    badge->value->setText(std::to_string(record().level));
    // Without an owner there is no name: the badge takes its place.
    if (owner) {
        place(badge).rightOf(name, 10).centerVertically(name);
    } else {
        place(badge).x(TEXT_X).y(TOP);
    }
    const auto link = addPositionLink(28);
    place(link).x(TEXT_X).below(owner ? Anchor(name) : Anchor(badge), 8);
    // Empty until updateAlliance() writes the tag, which can change while the pop-up is open.
    _tag = window().addLabel({}, TextStyle::white(30, INK));
    place(_tag).x(TEXT_X).below(link, 18);

    // Bookmark, contact and letter, right to left from the window's edge on the tag's line.
    _mail = onTrigger(window().addChild(iconButton("ico_mail_btn")), [this] {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        // The owner is dereferenced unchecked here and in the two contact handlers; they rely on
        // their buttons being hidden when there is none.
        const auto& owner = *record().user;
        PanelManager::open(Panels::MAIL_PRIVATE_DIALOG,
                           {.userId = owner.id, .userData = {owner.firstName, owner.lastName}});
        hideDialog();
    });
    _mail->setName("mail");
    // The rectangle only lends its right edge to the alignment. The button's bottom is level with
    // the picture's.
    place(_mail).alignRight(Rect(0, 0, right, 0)).y(picture->bottom() - _mail->height());
    _addContact = onTrigger(window().addChild(iconButton("ico_add_contacts_btn_cn")), [this] {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        const auto& owner = *record().user;
        // The icon is not swapped here: that happens in updateContact() once the notice of the new
        // contact arrives.
        dispatch(
            UserActionStream::ADD_CONTACT,
            {.userId = owner.id, .name = GameUtils::fullName(owner.firstName, owner.lastName), .photo = owner.photo()});
    });
    _removeContact = onTrigger(window().addChild(iconButton("ico_delete_contacts_btn_cn")), [this] {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        // A removal goes by the contact's own key, not by the user's id, so the contact is looked
        // up at the press; if it is gone by then, nothing is sent.
        if (const auto contact = HelperUserInfo::getContactByUserId(record().user->id)) {
            dispatch(UserActionStream::REMOVE_CONTACT, {.key = {contact->key}});
        }
    });
    // Both take the same spot, because updateContact() shows just one of them at a time.
    for (const auto& button : {_addContact, _removeContact}) place(button).leftOf(_mail, 8).y(_mail->y());
    const auto toggle = addBookmarkToggle();
    // With no owner the contact buttons are hidden, so the toggle moves up to the window's right
    // edge instead of leaving a hole.
    place(toggle).leftOf(owner ? Anchor(_addContact) : Anchor(Rect(right, 0, 0, 0)), 8).y(_mail->y());
    for (const auto& button : {_mail, _addContact, _removeContact}) button->setVisible(hasOwner());
}

void OtherCityLocationViewDialog::addMightRow() {
    _mightRow = window().add<View>();
    const auto& owner = record().user;
    const auto icon = _mightRow->addImage("might_icon", {MARGIN, 0});
    const auto& boosts = record().listBoost;
    const auto pact = boosts.find(PACT_BOOST);
    const bool hasPact = owner && pact != boosts.end();
    const auto might = MathEX::numberToString(mightOf(owner.get()), false);
    // Might takes the left half and the pact the right: in a window 800 wide each half is (800 -
    // 100) / 2 = 350, so the pact starts at 50 + 350 = 400.
    const double half = (window().area().width - 2 * MARGIN) / 2;
    // Beside a pact the number goes on a line of its own under the caption; alone it follows on
    // the same line.
    const auto text = _mightRow->addLabel(ratingWindow::might() + common::doubleDot() + (hasPact ? "\n" : " ") + might,
                                          TextStyle::narrow(28, INK).wrapped(half - icon->width() - 10));
    place(text).rightOf(icon, 10).centerVertically(icon);
    if (!hasPact) return;

    const auto pactIcon = _mightRow->addImage("ico_pact");
    place(pactIcon).x(MARGIN + half).centerVertically(icon);
    // Worked out once: the pop-up is a glance, not a clock.
    const int left = toInt(clampTo(pact->second - GameProxy::serverTime(), 0, std::numeric_limits<int>::max()));
    const auto pactText = _mightRow->addLabel(boostsMobile::pactCaption() + common::doubleDot() + "\n" +
                                                  GameUtils::getTimeToStringUniversal(left),
                                              TextStyle::narrow(28, INK).wrapped(half - pactIcon->width() - 10));
    place(pactText).rightOf(pactIcon, 10).centerVertically(icon);
}

void OtherCityLocationViewDialog::addReinforceRow() {
    _reinforceRow = window().add<View>();
    const auto helmet = _reinforceRow->addImage("btn_ico_helmet_enabled", {MARGIN, 0});
    _reinforceHelmet = helmet;
    _reinforceText = _reinforceRow->addLabel({}, TextStyle::narrow(28, INK));
    const auto info = onTrigger(_reinforceRow->addChild(iconButton("ico_info")), [this] {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        PanelManager::open(Panels::SQVAD_IN_REIFOTCE_DIALOG, {position()});
        hideDialog();
    });
    info->setName("squads");
    place(info).alignRight(Rect(0, 0, window().area().width - MARGIN, 0)).centerVertically(helmet);
}

void OtherCityLocationViewDialog::addInviteRow() {
    _inviteRow = window().add<View>();
    _inviteText = _inviteRow->addLabel({}, TextStyle::narrow(28, INK), {MARGIN, 0});
    _inviteButton = onTrigger(_inviteRow->addChild(iconButton("ico_plus_btn")), &OtherCityLocationViewDialog::invite);
    _inviteButton->setName("invite");
    place(_inviteButton).alignRight(Rect(0, 0, window().area().width - MARGIN, 0)).y(0);
}

void OtherCityLocationViewDialog::updateContact() {
    // Leaves the contact buttons hidden, as addHeader() set them; the lines below need the owner's
    // id.
    if (!hasOwner()) return;
    const bool known = HelperUserInfo::getContactByUserId(record().user->id) != nullptr;
    _addContact->setVisible(!known);
    _removeContact->setVisible(known);
}

void OtherCityLocationViewDialog::updateReinforce() {
    const auto count = HelperUserInfo::getReinforceInLocation(record().x, record().y).size();
    _reinforceText->setText(locationViewDialogMobile::myReinforce() + common::doubleDot() + " " +
                            std::to_string(count));
    // Placed anew after each change of text, since centring depends on the label's size.
    place(_reinforceText).rightOf(_reinforceHelmet, 10).centerVertically(_reinforceHelmet);
    // Set before layOut(), which reads the row's visibility to decide whether to give it room.
    _reinforceRow->setVisible(count > 0);
    layOut();
}

void OtherCityLocationViewDialog::updateAlliance() {
    const auto& owner = record().user;
    // Stays 0 without an owner or an alliance, and the tag is read only when it is above 0, so the
    // pointers are not followed in vain.
    const int ownerAlliance = owner && owner->alliance ? owner->alliance->id : 0;
    _tag->setText(ownerAlliance > 0 ? "[" + owner->alliance->tag + "] " : std::string());
    const auto alliance = UserProxy::alliance();
    // Gathers all that the invitation and the march buttons depend on into plain values, with 0 or
    // false for what is absent. The choice itself is made in other_city, so a new condition needs
    // a field here and its rule there.
    const other_city::Standing standing{
        .hasOwner = owner != nullptr,
        .ownerIsMember = owner && HelperUserInfo::isUserInAlliance(owner->id),
        .ownerLevel = owner ? owner->userLevel : 0,
        .ownerAllianceId = ownerAlliance,
        .playerAllianceId = alliance ? alliance->id : 0,
        .playerRole = alliance ? alliance->role : 0,
        .minLevel = DictionaryInfo::minLevelStartAlliance(),
        .invitationPending = owner && HelperUserInfo::isAllianceRequestForUser(owner->id),
    };
    const auto row = other_city::inviteRowOf(standing);
    _inviteRow->setVisible(row != other_city::InviteRow::HIDDEN);
    // A pending invitation keeps the row and its text but loses the button, so it cannot be sent
    // again from here.
    _inviteButton->setVisible(row == other_city::InviteRow::OFFERED);
    _inviteText->setText(row == other_city::InviteRow::PENDING
                             ? locationViewDialog::inviteSending()
                             : locationViewDialogMobile::inviteToAlliance() + common::doubleDot());
    place(_inviteText).centerVertically(_inviteButton);
    const auto buttons = other_city::marchButtonsOf(standing);
    _attack->setVisible(buttons.attack);
    _spy->setVisible(buttons.spy);
    _reinforce->setVisible(buttons.reinforce);
    // Last, because both the invitation row and the set of visible march buttons may have changed.
    layOut();
}

// Stacks the rows from _rowsTop and can run again at will, as it starts from the same point. With
// _rowsTop 300 and separators 4 thick, the second separator is at 366 and the squads at 380, the
// third separator at 436 and the invitation at 450, and y ends at 516.
void OtherCityLocationViewDialog::layOut() {
    if (!_attack) return;
    place(_mightRow).y(_rowsTop + 8);
    const bool squads = _reinforceRow->visible();
    const bool invitation = _inviteRow->visible();
    double y = _rowsTop + ROW;
    _secondSeparator->setVisible(squads || invitation);
    place(_secondSeparator).y(y);
    // Counted even when the separator is hidden, so with neither row y stays at 380 in the same
    // example.
    y = _secondSeparator->bottom() + GAP;
    if (squads) {
        place(_reinforceRow).y(y);
        y += ROW;
    }
    _thirdSeparator->setVisible(squads && invitation);
    // Moved back by one gap, into the space that the squads' row leaves at its end. Without both
    // rows it is hidden and its place has no effect on y.
    place(_thirdSeparator).y(y - GAP);
    if (squads && invitation) y = _thirdSeparator->bottom() + GAP;
    if (invitation) {
        place(_inviteRow).y(y);
        y += ROW;
    }
    // One FOOT lies below the buttons and one between them and the rows. The attack button's
    // height stands for all three, even while it is hidden itself.
    fitTemplateHeight(y + 2 * FOOT + _attack->height());
    layButtons({_attack.get(), _spy.get(), _reinforce.get()}, FOOT);
}

// The pop-up neither closes nor hides here, and its row is left alone: it turns when a notice
// brings updateAlliance() to run again.
void OtherCityLocationViewDialog::invite() {
    SoundData::playSound(MINIMIZE);
    if (HelperUserInfo::canInviteNewUser()) {
        PanelManager::open(Panels::ALERT_DIALOG,
                           {.caption = alertDialogCaptions::notification(),
                            .description = alertDialogDescription::cannotInvatePlayerAllianceIsFull(),
                            .yes = {common::btnClose()}});
    } else {
        PanelManager::open(Panels::INVITE_ALLIANCE_DIALOG, {.user = record().user});
    }
}

} // namespace qm
