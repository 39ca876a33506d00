/*
 * Builds the two upper blocks of an alliance's information, the one about the alliance and the one
 * about its leader. Each makes its widgets once in visualize, fills them through refresh and then
 * listens to ManagerStream, so that a later change runs the same refresh again. The alliance
 * record is shared and is read anew at each refresh; nothing from it is kept but the leader's
 * contact entry. What the player does goes out as actions on UserActionStream, and the contact
 * button changes only when the contact events come back.
 */
#include "view/dialogs/alliance/alliance_info_blocks.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/events/contact.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/alliance_common.hpp"
#include "game/language/common.hpp"
#include "game/language/rating_window.hpp"
#include "game/language/tab_alliance_info.hpp"
#include "game/language/tab_alliance_list.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/records/achievements.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/components/bookmark_toggle.hpp"
#include "view/components/location_links.hpp"

namespace qm {

namespace {

constexpr double NAME_GAP = 16;
// The strip under the name gets the frame's height less this, so the frame's picture has to be
// taller than 56.
constexpr double NAME_HEIGHT = 56;
constexpr double EMBLEM_MARGIN = 12;
constexpr double ICON_GAP = 8;
constexpr double TITLE_HEIGHT = 64;
constexpr double FRAME_GAP = 12;
constexpr double BUTTON_GAP = 8;
constexpr double SEPARATOR_GAP = 10;
constexpr const char* ADD_CONTACT_ICON = "ico_add_contacts_btn_cn";
constexpr const char* REMOVE_CONTACT_ICON = "ico_delete_contacts_btn_cn";

std::string fullName(const UserDataObject& user) {
    return GameUtils::fullName(user.firstName, user.lastName);
}

} // namespace

int mightOf(const UserDataObject& user) {
    return user.power ? user.power->total : 0;
}

// The frame comes first because the name and the strip are measured from it. The labels start
// empty and get their texts and places from refresh, which therefore has to run after the last of
// them is made.
void AllianceInfoComponent::visualize() {
    _frame = addImage("outline_150_150_back");
    showEmblem();

    const double textX = _frame->right() + NAME_GAP;
    const double textWidth = std::max(0.0, _contentWidth - textX);
    _name = addLabel({}, TextStyle::white(39, INK).atMost(textWidth), {textX, 0});
    _strip = addStretched("hire_marshal_back", Rect(textX, NAME_HEIGHT, textWidth, _frame->height() - NAME_HEIGHT));

    const auto values = TextStyle::of("titles_gold", 32);
    _mightIcon = addImage("might_icon");
    _mightLabel = addLabel({}, values);
    _mightValue = addLabel({}, TextStyle::white(32));
    _membersIcon = addImage("btn_ico_helmet_enabled");
    _membersLabel = addLabel({}, values);
    _membersValue = addLabel({}, TextStyle::white(32));
    refresh();

    listen(ManagerStream::ALLIANCE_UPDATE, &AllianceInfoComponent::refresh);
    listen(ManagerStream::ALLIANCE_MEMBER_ADD, &AllianceInfoComponent::refresh);
    listen(ManagerStream::ALLIANCE_SUCCESS_ALLIANCE_INFO, &AllianceInfoComponent::refresh);
    // Whichever alliance it shows, the might that is asked for is the player's own alliance's.
    if (UserProxy::alliance()) dispatch(UserActionStream::ALLIANCE_GET_RATING);
}

// Also called by refresh when the arms change, so it first drops the picture that is there. The
// new one stays hidden until it has loaded, as its size, and with it its place, is not known
// before.
void AllianceInfoComponent::showEmblem() {
    discard(_emblem);
    _emblem = addPicture(_info->arms(), {}, {.align = ImageURL::ALIGN_TOP_LEFT});
    _emblem->setName("allianceEmblem");
    _emblem->setVisible(false);
    listen(_emblem, ImageURL::COMPLETE_LOAD, [this, emblem = Weak<ImageURL>(_emblem)] {
        // A picture that has been replaced may still finish loading. If the arms change from A to
        // B before A is there, A's handler finds B in _emblem and leaves it alone.
        if (!emblem || emblem.get() != _emblem.get()) return;
        // The margin comes off on both sides: a frame of 150 by 150 leaves 126 by 126 for the
        // emblem. Shrinking goes before centering, since the centre depends on the final size.
        const Rect inside = _frame->bounds().inflated(-EMBLEM_MARGIN, -EMBLEM_MARGIN);
        place(_emblem).shrinkToFit(inside.width, inside.height).centerIn(inside);
        _emblem->setVisible(true);
    });
}

void AllianceInfoComponent::refresh() {
    using Language::common::doubleDot;
    _name->setText("[" + _info->tag + "] " + _info->name);
    _mightLabel->setText(Language::ratingWindow::might() + doubleDot());
    _mightValue->setText(MathEX::numberToString(_info->rating));
    _membersLabel->setText(Language::tabAllianceList::members() + doubleDot());
    _membersValue->setText(MathEX::numberToString(_info->member) + "/" +
                           MathEX::numberToString(DictionaryInfo::maxMembersAliance()));
    // A new picture is loaded only for new arms; a change of might or members leaves the emblem
    // standing without a flicker.
    if (_emblem->url() != _info->arms()) showEmblem();
    // Comes last, because the columns are laid out from the widths the labels have with their new
    // texts.
    placeValues();
}

void AllianceInfoComponent::placeValues() {
    place(_name).centerVertically(Rect(0, 0, 0, NAME_HEIGHT));
    // Two halves of the strip: an icon and its label over the value.
    const Rect strip = _strip->bounds();
    const double half = strip.width / 2;
    // Centres icon and label as one row in its half. With a half of 200, an icon of 30 and a label
    // of 100 the row is 138 wide and starts 31 from the left. A row wider than the half starts at
    // its left edge. The value is centred under the label alone, not under the whole row.
    const auto column = [&](Image& icon, Label& label, Label& value, double left) {
        const double rowHeight = label.height() + value.height();
        const double top = strip.y + (strip.height - rowHeight) / 2;
        const double rowWidth = icon.width() + ICON_GAP + label.width();
        const double x = left + std::max(0.0, (half - rowWidth) / 2);
        place(icon).x(x).centerVertically(Rect(0, top, 0, label.height()));
        place(label).rightOf(icon, ICON_GAP).y(top);
        place(value).centerHorizontally(label).below(label);
    };
    column(*_mightIcon, *_mightLabel, *_mightValue, strip.x);
    column(*_membersIcon, *_membersLabel, *_membersValue, strip.x + half);
}

// Builds the fixed parts from top to bottom. The position link is not among them: refresh makes
// it. refresh also reads _textX and both buttons, so it can run only after these are set.
void LeaderAllianceUI::visualize() {
    const auto title = addStretched("hire_marshal_back", Rect(0, 0, _contentWidth, TITLE_HEIGHT));
    const auto caption = addLabel(Language::tabAllianceInfo::caption2(), TextStyle::of("titles_gold", 36));
    place(caption).centerIn(title);

    _frame = addImage("emblem_component_icon_back", {0, TITLE_HEIGHT + FRAME_GAP});
    _rankPicture = addPicture(GameUtils::getRoleSource(model::AllianceInfo::ROLE_MAIN));
    _rankPicture->setVisible(false);
    listen(_rankPicture, ImageURL::COMPLETE_LOAD, [this] {
        place(_rankPicture).centerIn(_frame);
        _rankPicture->setVisible(true);
    });

    _textX = _frame->right() + NAME_GAP;
    _name = addLabel({}, TextStyle::white(30, INK), {_textX, _frame->y() + 4});
    _level = add<LevelTileComponent>();
    _rank = addLabel({}, TextStyle::white(36, INK));
    _might = addLabel({}, TextStyle::white(32, INK));

    const Rect right(0, 0, _contentWidth, 0);
    // The letter button is placed first, at the right edge, because the contact button takes its
    // place from it.
    _mail = onTrigger(addChild(platedButton("ico_mail_btn")), &LeaderAllianceUI::writeToLeader);
    _mail->setName("leaderMail");
    place(_mail).alignRight(right).y(_frame->bottom() - _mail->height());
    _contact = onTrigger(addChild(platedButton(ADD_CONTACT_ICON)), &LeaderAllianceUI::tapContact);
    _contact->setName("leaderContact");
    place(_contact).leftOf(_mail, BUTTON_GAP).y(_mail->y());

    const auto separator = addStretched("resource_helper_separator", Rect(0, 0, _contentWidth, 12));
    place(separator).below(_frame, SEPARATOR_GAP);

    refresh();
    updateContact();
    listen(ManagerStream::ALLIANCE_MEMBER_ADD, &LeaderAllianceUI::refresh);
    listen(ManagerStream::ALLIANCE_UPDATE, &LeaderAllianceUI::refresh);
    listen(ManagerStream::USER_CONTACT_ADD, &LeaderAllianceUI::updateContact);
    listen(ManagerStream::USER_CONTACT_UPDATE, &LeaderAllianceUI::updateContact);
    listen(ManagerStream::USER_CONTACT_REMOVE, &LeaderAllianceUI::updateContact);
}

bool LeaderAllianceUI::leaderIsPlayer() const {
    return leader().id == UserProxy::userId();
}

// Needs a leader with a location in the record, as both are read without a check. The texts are
// set before anything is placed, because the name's room depends on the widths of might and level.
void LeaderAllianceUI::refresh() {
    using Language::common::doubleDot;
    const auto& head = leader();
    _rank->setText(Language::allianceCommon::rangList(model::AllianceInfo::ROLE_MAIN));
    _name->setText(fullName(head));
    _might->setText(Language::ratingWindow::might() + doubleDot() + " " + MathEX::numberToString(mightOf(head)));
    _level->value->setText(std::to_string(head.userLevel));

    // The might stands at the right end of the name's line, and the name gives way to it.
    const double nameRoom = _contentWidth - _textX - _might->width() - _level->width() - 2 * NAME_GAP;
    // With a content width of 600, the text at 166, a might of 150 and a level of 40, the name
    // gets 600 - 166 - 150 - 40 - 32 = 212. The floor of 1 keeps the width positive when the
    // others leave no room.
    place(_name).shrinkToFit(std::max(1.0, nameRoom));
    place(_level).rightOf(_name, ICON_GAP).centerVertically(_name);
    place(_might).alignRight(Rect(0, 0, _contentWidth, 0)).centerVertically(_name);
    place(_rank).x(_textX).below(_name, 4);

    // The link is a new object after each refresh, so its name, place and click handler have to be
    // set again as well.
    discard(_position);
    const Point at{head.location->x, head.location->y};
    _position = addAt(make<HyperLinkEX>(at, TextStyle::white(30, INK)), {_textX, 0});
    _position->setName("leaderPosition");
    place(_position).below(_rank, 4);
    listen(_position, HyperLinkEX::CLICKED, &LeaderAllianceUI::goToLeader);

    // A player who leads the alliance himself can neither write to himself nor add himself to his
    // contacts.
    const bool self = leaderIsPlayer();
    _mail->setEnabled(!self);
    _contact->setEnabled(!self);
    if (self) _contact->setIcon(guiTexture(ADD_CONTACT_ICON));
}

// Turns the button between adding and removing. It only ever disables the button; enabling it for
// another leader is left to refresh.
void LeaderAllianceUI::updateContact() {
    _contactEntry = HelperUserInfo::getContactByUserId(leader().id);
    const bool self = leaderIsPlayer();
    _contact->setIcon(guiTexture(_contactEntry && !self ? REMOVE_CONTACT_ICON : ADD_CONTACT_ICON));
    if (self) _contact->setEnabled(false);
}

void LeaderAllianceUI::tapContact() {
    if (leaderIsPlayer()) return;
    // Looked up again at the tap, so that the choice between adding and removing rests on the
    // contacts of this moment. Removing needs the key of the contact entry, adding the leader's
    // own id, name and photo.
    _contactEntry = HelperUserInfo::getContactByUserId(leader().id);
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    const auto& head = leader();
    if (_contactEntry) {
        dispatch(UserActionStream::REMOVE_CONTACT, {.key = {_contactEntry->key}});
    } else {
        dispatch(UserActionStream::ADD_CONTACT, {.userId = head.id, .name = fullName(head), .photo = head.photo()});
    }
}

void LeaderAllianceUI::writeToLeader() {
    if (leaderIsPlayer()) return;
    const auto& head = leader();
    PanelManager::open(Panels::MAIL_PRIVATE_DIALOG, {.userId = head.id, .userData = {head.firstName, head.lastName}});
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void LeaderAllianceUI::goToLeader(const LinkClick& click) {
    // A click that carries no position does nothing.
    if (click.position) goToPosition(*click.position, GoTo::BY_SCREEN, Closing::ALL_BEFORE);
}

} // namespace qm
