/*
 * Shows the two sides of a report facing each other around the report's picture, with names,
 * places, level badges, map links and buttons. The static functions decide from the report alone
 * what a side is called and what it may offer. buildSide makes the parts of one side, and
 * setButtonsVisible then shows and places the buttons by matching those offers with the viewer's
 * bookmarks and contacts. Notices about either list run that step again without a rebuild. The
 * flag left travels through nearly all of this, and a tap uses it to look up its side afresh.
 */
#include "view/dialogs/report/section/users_info_section.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/bookmark.hpp"
#include "game/core/events/contact.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/mail.hpp"
#include "game/core/panels/world.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/location.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/profile_records.hpp"
#include "game/model/report/mail_captions.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/components/bookmark_toggle.hpp"
#include "view/widgets/fitted_label.hpp"
#include "view/widgets/image_frames.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace {

constexpr double MARGIN = 20;
constexpr double NAME_Y = 18;
constexpr double LOCATION_Y = 62;
constexpr double LINK_Y = 106;
constexpr double SEPARATOR_Y = 158;
constexpr double BUTTONS_Y = 176;
constexpr double ICON_TILE = 112;
constexpr double ICON = 110;
constexpr double BADGE_GAP = 8;
constexpr Color NAME_COLOR = 0x5A2A08;
constexpr Color LINK_COLOR = 28880;

using model::BattleObject;
namespace Texts = Language::battleReportDialog;

// Folds a missing side and a side without a user into one null, so that callers need a single
// test.
const UserDataObject* userOf(const MailAttackerDataObject* side) {
    return side && side->user ? side->user.get() : nullptr;
}

int typeOf(const MailAttackerDataObject* side) {
    return MailCaptions::locationTypeOf(side);
}

bool isPlayer(const UserDataObject* user) {
    // A user record may be present without standing for a player: ids of 0 and below do not count.
    return user && user->id > 0;
}

std::string tagged(const AllianceDataObject* alliance, std::string_view name) {
    // An alliance with id 0 counts as none. With the tag ABC, the name Ann becomes "[ABC] Ann".
    if (!alliance || alliance->id == 0) return std::string(name);
    return "[" + alliance->tag + "] " + std::string(name);
}

/// The alliance that holds a wonder or an obelisk through its first helper; null without one.
const AllianceDataObject* holderOf(const model::BattleMail& mail) {
    // Only the front helper is asked; if it is null or has no user there is no holder, even when
    // others follow.
    if (mail.reinforce.empty() || !mail.reinforce.front() || !mail.reinforce.front()->user) return nullptr;
    const auto& alliance = mail.reinforce.front()->user->alliance;
    return alliance && alliance->id > 0 ? alliance.get() : nullptr;
}

// The two sides differ in their last condition: a held place on the left counts only in an
// alliance battle, one on the right only in the viewer's own attack.
bool holderLeft(const BattleObject& report) {
    return MailCaptions::isHeldPlace(report.typeLocationLeft()) && !report.mail->reinforce.empty() &&
           report.isAllianceBattle;
}

bool holderRight(const BattleObject& report) {
    return MailCaptions::isHeldPlace(report.typeLocationRight()) && !report.mail->reinforce.empty() &&
           report.myAttack();
}

} // namespace

const MailAttackerDataObject* UsersInfoSection::sideOf(bool left) const {
    return (left ? _report->infoLeft() : _report->infoRight()).get();
}

// What the side's buttons may do, before the viewer's lists are asked. A side without a user
// offers nothing. The contact flag also governs the mail button, and is off for the viewer
// himself.
UsersInfoSection::Offer UsersInfoSection::offerOf(const BattleObject& report, bool left) {
    const auto* side = (left ? report.infoLeft() : report.infoRight()).get();
    const UserDataObject* user = userOf(side);
    if (!user) return {};
    const bool me = user->id == report.viewerId;
    const int type = typeOf(side);
    Offer offer;
    offer.contact = isPlayer(user) && !me;
    if (left) {
        // On the left only the viewer's own city is refused, and even that is allowed when the
        // report is reinforceOnly.
        offer.bookmark = !(type == LocationData::TYPE_CITY && me && !report.reinforceOnly);
    } else {
        offer.bookmark =
            !report.isBotAttacker() && type != LocationData::TYPE_CRAZY && !(me && type == LocationData::TYPE_CITY);
    }
    return offer;
}

// The first match wins: a player with his alliance tag, then the bot on the right, then the
// alliance holding the place. An empty result is normal, and makes buildSide move the other lines
// up.
std::string UsersInfoSection::nameLineOf(const BattleObject& report, bool left) {
    const auto* side = (left ? report.infoLeft() : report.infoRight()).get();
    const UserDataObject* user = userOf(side);
    if (isPlayer(user)) return tagged(user->alliance.get(), GameUtils::fullName(user->firstName, user->lastName));
    if (!left && report.isBotAttacker()) return Texts::rimansAdept();
    if (left ? holderLeft(report) : holderRight(report)) {
        if (const auto* holder = holderOf(*report.mail)) return tagged(holder, holder->name);
    }
    return {};
}

std::string UsersInfoSection::locationLineOf(const BattleObject& report, bool left) {
    const auto* side = (left ? report.infoLeft() : report.infoRight()).get();
    const auto* place = MailCaptions::placeOf(side);
    if (!place) return {};
    // Tested before the bot, so a city on the right shows its own name even in a bot's attack.
    if (place->type == LocationData::TYPE_CITY) return place->name;
    if (!left && report.isBotAttacker()) return Texts::detritArmy();
    return MailCaptions::locationFullName(place->type, report.mail->eventType);
}

void UsersInfoSection::visualize() {
    const double width = _contentWidth;
    addStretched("resource_helper_separator",
                 {0, SEPARATOR_Y, width, guiTexture("resource_helper_separator").height()});
    buildSide(_left, true);
    buildSide(_right, false);

    const auto tile = addImage("small_tile_template");
    tile->setSize({ICON_TILE, ICON_TILE});
    place(tile).centerHorizontally(Rect(0, 0, width, 0)).y(NAME_Y);
    // The picture of 110 lies in the tile of 112 with an inset of 1.
    addPictureIn(GameUtils::getLogoIPhone(*_report->mail), tile, (ICON_TILE - ICON) / 2);

    // Needs the buttons that both buildSide calls have made, and sets their first state; the
    // notices below only repeat it.
    setButtonsVisible();
    for (const auto& notice :
         {ManagerStream::USER_BOOKMARK_ADD, ManagerStream::USER_BOOKMARK_UPDATE, ManagerStream::USER_BOOKMARK_REMOVE})
        listen(notice, &UsersInfoSection::setButtonsVisible);
    for (const auto& notice :
         {ManagerStream::USER_CONTACT_ADD, ManagerStream::USER_CONTACT_UPDATE, ManagerStream::USER_CONTACT_REMOVE})
        listen(notice, &UsersInfoSection::setButtonsVisible);
}

void UsersInfoSection::buildSide(SideParts& parts, bool left) {
    const double width = _contentWidth;
    const auto* side = sideOf(left);
    const UserDataObject* user = userOf(side);
    const auto* place = MailCaptions::placeOf(side);
    const int type = place ? place->type : 0;
    const bool bot = _report->isBotAttacker();
    const TextStyle nameStyle =
        left ? TextStyle::white(30, NAME_COLOR) : TextStyle::white(30, NAME_COLOR).rightAligned();
    const TextStyle placeStyle = left ? TextStyle::narrow(28, INK) : TextStyle::narrow(28, INK).rightAligned();

    const std::string nameLine = nameLineOf(*_report, left);
    const std::string locationLine = locationLineOf(*_report, left);
    const bool withName = !nameLine.empty();
    // Without a name the place moves up from 62 to the name's row at 18, and the link from 106 to
    // 62.
    const double locationY = withName ? LOCATION_Y : NAME_Y;
    const double linkY = withName ? LINK_Y : LOCATION_Y;

    // Badges first: the texts take what room they leave.
    const auto badge = [&](int value, double y) {
        auto level = add<LevelTileComponent>();
        level->value->setText(std::to_string(value));
        level->setY(y);
        return level;
    };
    const bool showPlayerLevel =
        isPlayer(user) && (left ? type != LocationData::TYPE_OBELUS : !MailCaptions::isHeldPlace(type));
    if (showPlayerLevel && withName) parts.playerLevel = badge(user->userLevel, NAME_Y);
    // A bot's attack hides the level of the place, except for a named wonder on the left, whose
    // badge sits 4 higher, at 58 instead of 62.
    const bool wonderLeftInBotAttack = left && bot && type == LocationData::TYPE_WONDER && withName;
    if (place && ((type != LocationData::TYPE_CITY && !bot) || wonderLeftInBotAttack)) {
        parts.locationLevel = badge(place->level, locationY - (wonderLeftInBotAttack ? 4 : 0));
        // This badge is made but hidden, so badgeWidth counts it as 0 and the text gets its room.
        parts.locationLevel->setVisible(type != LocationData::TYPE_OBELUS);
    }
    const auto badgeWidth = [](const Ref<LevelTileComponent>& level) {
        return level && level->visible() ? level->width() + BADGE_GAP : 0.0;
    };

    const auto textBox = [&](double maxWidth, const Ref<LevelTileComponent>& level, double y) {
        // The room is half the width less half the picture tile, the margin, the badge and 16 to
        // spare. At a width of 760 that is 288 without a badge, and 240 with one 40 wide, unless
        // maxWidth is smaller. On the right the box starts further in, so that it ends one gap
        // before the badge.
        const double room = std::min(maxWidth, width / 2 - ICON_TILE / 2 - MARGIN - badgeWidth(level) - 16);
        return left ? Rect(MARGIN, y, room, 40) : Rect(width - MARGIN - badgeWidth(level) - room, y, room, 40);
    };
    parts.name = add<FittedLabel>(nameStyle, textBox(NAME_WIDTH, parts.playerLevel, NAME_Y), nameLine);
    parts.name->setVisible(withName);
    const Rect nameBox = textBox(NAME_WIDTH, parts.playerLevel, NAME_Y);
    parts.name->setPosition(nameBox.origin());
    parts.location =
        add<FittedLabel>(placeStyle, textBox(LOCATION_WIDTH, parts.locationLevel, locationY), locationLine);
    const Rect placeBox = textBox(LOCATION_WIDTH, parts.locationLevel, locationY);
    parts.location->setPosition(placeBox.origin());

    // A badge stands after its text as drawn on the left, and at the edge on the right.
    const auto badgeAt = [&](const Ref<LevelTileComponent>& level, const Rect& box, const std::string& text,
                             const TextStyle& style) {
        if (!level) return;
        if (left) {
            // A label made only for measuring gives the text's width. In a box of 240 at x 20, a
            // text of 150 puts the badge at 178; one of 300 is cut to the box and puts it at 268,
            // still clear of the picture.
            const double drawn = std::min(box.width, make<Label>(text, style)->textSize().width);
            level->setX(box.x + drawn + BADGE_GAP);
        } else {
            level->setX(width - MARGIN - level->width());
        }
    };
    badgeAt(parts.playerLevel, nameBox, nameLine, nameStyle);
    badgeAt(parts.locationLevel, placeBox, locationLine, placeStyle);

    // A bot on the right gets no link to its place.
    if (place && !(bot && !left)) {
        parts.link = add<HyperLinkEX>(place->position(), TextStyle::narrow(28, LINK_COLOR));
        parts.link->setName(left ? "leftLink" : "rightLink");
        parts.link->setY(linkY);
        parts.link->setX(left ? MARGIN : width - MARGIN - parts.link->width());
        listen(parts.link, HyperLinkEX::CLICKED, [this, left](const LinkClick&) { gotoLocation(left); });
    }

    // All five buttons are made for each side whatever it offers; setButtonsVisible hides those
    // that do not apply. The handler captures the flag and not the side's data, so no raw pointer
    // outlives this call.
    const auto button = [&](std::string_view icon, const char* name, void (UsersInfoSection::*action)(bool)) {
        auto made = addChild(platedButton(icon));
        made->setName(std::string(left ? "left" : "right") + name);
        made->setY(BUTTONS_Y);
        listen(made, Events::TRIGGERED, [this, action, left] { (this->*action)(left); });
        return made;
    };
    parts.addBookmark = button("ico_bookmarks_btn", "AddBookmark", &UsersInfoSection::addBookmark);
    parts.removeBookmark = button("ico_minus_btn", "RemoveBookmark", &UsersInfoSection::removeBookmark);
    parts.addContact = button("ico_add_contacts_btn_cn", "AddContact", &UsersInfoSection::addContact);
    parts.removeContact = button("ico_delete_contacts_btn_cn", "RemoveContact", &UsersInfoSection::removeContact);
    parts.mail = button("ico_mail_btn", "Mail", &UsersInfoSection::writeMail);
}

void UsersInfoSection::setButtonsVisible() {
    for (const bool left : {true, false}) {
        SideParts& parts = left ? _left : _right;
        // The mail button is the last part that buildSide makes, so without it the side is not
        // ready.
        if (!parts.mail) continue;
        const Offer offer = offerOf(*_report, left);
        const auto* side = sideOf(left);
        const UserDataObject* user = userOf(side);
        const auto* place = MailCaptions::placeOf(side);
        // The order of the test matters: offerOf sets contact only when there is a user, so user
        // is not null where its id is read.
        const bool contact = offer.contact && HelperUserInfo::getContactByUserId(user->id) != nullptr;
        const bool bookmark = offer.bookmark && place && HelperUserInfo::getBoockmarckByPosition(place->x, place->y);
        parts.mail->setVisible(offer.contact);
        parts.addContact->setVisible(offer.contact && !contact);
        // This flag already includes the offer, so adding and removing are never shown together;
        // the bookmark pair works the same way.
        parts.removeContact->setVisible(contact);
        parts.addBookmark->setVisible(offer.bookmark && !bookmark);
        parts.removeBookmark->setVisible(bookmark);
        placeButtons(parts, left);
    }
}

// Hidden buttons take no slot. The left side counts steps from its left edge as bookmark, contact,
// mail; the right side counts from its right edge as mail, contact, bookmark, so both rows read in
// the same order on screen. On the left, without a bookmark button, contact takes step 0 and mail
// step 1.
void UsersInfoSection::placeButtons(SideParts& parts, bool left) {
    const double width = _contentWidth;
    // The mail button's width stands for all five when the right side is aligned to its edge.
    const double size = parts.mail->width();
    const auto at = [&](int step) {
        return left ? MARGIN + step * BUTTON_STEP : width - MARGIN - size - step * BUTTON_STEP;
    };
    const bool bookmarkShown = parts.addBookmark->visible() || parts.removeBookmark->visible();
    const bool contactShown = parts.addContact->visible() || parts.removeContact->visible();
    int bookmarkStep = 0;
    int contactStep = 0;
    int mailStep = 0;
    if (left) {
        contactStep = bookmarkShown ? 1 : 0;
        mailStep = contactShown ? contactStep + 1 : contactStep;
    } else {
        contactStep = parts.mail->visible() ? 1 : 0;
        bookmarkStep = contactShown ? contactStep + 1 : contactStep;
    }
    // The add and remove buttons of a pair share one slot, as at most one of them is visible.
    parts.addBookmark->setX(at(bookmarkStep));
    parts.removeBookmark->setX(at(bookmarkStep));
    parts.addContact->setX(at(contactStep));
    parts.removeContact->setX(at(contactStep));
    parts.mail->setX(at(mailStep));
}

void UsersInfoSection::addBookmark(bool left) {
    const auto* side = sideOf(left);
    const auto* place = MailCaptions::placeOf(side);
    if (!place) return;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    std::string name = Language::location::name(place->type);
    // Only a city adds its own name to that of its type.
    if (place->type == LocationData::TYPE_CITY) name += " " + place->name;
    std::string userName = MailCaptions::nameText(side);
    // On the left of a reinforceOnly report the owner's name comes from the defender instead of
    // the side shown, and stays empty for a place that is no city.
    if (left && _report->reinforceOnly) {
        const auto* defender = _report->mail->defender.get();
        userName = place->type == LocationData::TYPE_CITY ? MailCaptions::nameText(defender) : std::string();
    }
    PanelManager::open(Panels::ADD_BOOKMARK_DIALOG,
                       {.position = place->position(),
                        .name = std::move(name),
                        .locationType = place->type,
                        .level = place->level,
                        .userName = std::move(userName)},
                       {.isFromQueue = true});
}

void UsersInfoSection::removeBookmark(bool left) {
    // The position is the key to the bookmark, so without a place there is nothing to remove.
    const auto* place = MailCaptions::placeOf(sideOf(left));
    if (!place) return;
    // Asked again at the tap: the list may have been read anew since the last notice.
    if (const auto bookmark = HelperUserInfo::getBoockmarckByPosition(place->x, place->y))
        dispatch(UserActionStream::REMOVE_BOOKMARK, {bookmark->key});
}

void UsersInfoSection::addContact(bool left) {
    const UserDataObject* user = userOf(sideOf(left));
    if (!user) return;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    dispatch(
        UserActionStream::ADD_CONTACT,
        {.userId = user->id, .name = GameUtils::fullName(user->firstName, user->lastName), .photo = user->photo()});
}

void UsersInfoSection::removeContact(bool left) {
    const UserDataObject* user = userOf(sideOf(left));
    if (!user) return;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // The request needs the contact's own key, not the user's id, so the contact is looked up at
    // the tap; if it is already gone, nothing is sent.
    if (const auto contact = HelperUserInfo::getContactByUserId(user->id))
        dispatch(UserActionStream::REMOVE_CONTACT, {.key = {contact->key}});
}

void UsersInfoSection::writeMail(bool left) {
    const UserDataObject* user = userOf(sideOf(left));
    if (!user) return;
    PanelManager::open(Panels::MAIL_PRIVATE_DIALOG,
                       {.userId = user->id, .userData = {.firstName = user->firstName, .lastName = user->lastName}},
                       {.isFromQueue = true});
}

void UsersInfoSection::gotoLocation(bool left) {
    const auto* place = MailCaptions::placeOf(sideOf(left));
    if (!place) return;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // The position is stored before the report is left, and nothing here touches the section after
    // that call.
    _lastJump = place->position();
    leaveReportForMap(*_lastJump, false);
}

} // namespace qm
