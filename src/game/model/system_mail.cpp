/*
 * Turns the subtype and JSON payload of a system mail into its sender, caption and text. The
 * constructor finds the subtype's row in `WORDINGS`, and `worded` runs the row's functions: first
 * the one that fills in the sender, then the one that picks the text, then the one that lists the
 * values for its placeholders. Some value functions rely on the sender function having checked a
 * nested object before them. A missing mandatory part throws `DataError`, which the constructor
 * catches and logs, leaving the mail as the base class built it.
 */
#include "game/model/system_mail.hpp"

#include "game/content/file_list.hpp"
#include "game/core/logger.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/new_error.hpp"
#include "game/language/alliance_common.hpp"
#include "game/language/common.hpp"
#include "game/language/daily_quest_dialog.hpp"
#include "game/language/global_event.hpp"
#include "game/language/legendary_items.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/moderator_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/language/rating_window.hpp"
#include "game/language/system_mail.hpp"
#include "game/language/system_mail_mobile.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/records/rating.hpp"
#include "game/rules/achievement_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/dignity_data.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/location_data.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/json.hpp"

#include <cmath>

#include <fmt/format.h>

namespace qm::model {
namespace {

using MathEX::numberToString;
using Texts = std::vector<std::string>;

/// A part of the payload without which the mail cannot be worded.
const Json& required(const Json& part) {
    // Arrays pass as well as objects, since reward lists go through here too. The throw ends in
    // the constructor's catch, so one missing part drops the whole wording and not just one value.
    if (!part.isObject() && !part.isArray()) throw DataError("a nested object is missing");
    return part;
}

// A zero counts as not given: with a fallback of 1, 0 becomes 1 and 7 stays 7.
int intOr(const Json& value, int whenZero) {
    return value.toInt() != 0 ? value.toInt() : whenZero;
}

/// The name of a rule record; empty for an id that the rules lack.
template <class Rules>
std::string nameIn(const Rules& rules, int id) {
    const auto& record = rules[id];
    return record ? record->name() : std::string();
}

/// A place in a ranking as its ordinal, "2nd"; a place that is no whole number above 0 is shown as it came.
std::string placeIn(const Json& place) {
    const double number = place.toNumber();
    // The upper bound keeps the cast below within range, and a NaN fails the comparisons. So 2 or
    // "2" becomes an ordinal, while 0 and 2.5 go to the plain text below.
    if ((place.isNumber() || place.isString()) && number >= 1 && number == std::floor(number) && number <= 1e9) {
        return Language::ordinalPlace(static_cast<long long>(number));
    }
    return place.toString();
}

std::string fullName(const Json& player) {
    return player["fn"].toString() + " " + player["ln"].toString();
}

// Who a mail is from.

void setAlliance(SystemMail& mail, const Json& emblem, const Json& tag, const Json& id) {
    // Without an emblem the address stays empty; otherwise it would be the bare folder path.
    mail.imageUrl = emblem.toBool() ? FileList::contentArmsPath() + emblem.toString() : "";
    mail.tag = tag.toString();
    mail.allianceId = id.toInt();
}

// Fills the sender column for mails without one, because `worded` calls that pointer without a
// null test.
void fromNobody(SystemMail&, const Json&) {}

void fromGame(SystemMail& mail, const Json&) {
    mail.name = Language::mailDialog::systemAuthorCaption();
}

// Reads the alliance's fields from the object it is given. For the answers to a join request that
// is the payload itself; other senders pass a nested object.
void fromAlliance(SystemMail& mail, const Json& alliance) {
    mail.name = alliance["n"].toString();
    setAlliance(mail, alliance["g"], alliance["t"], alliance["aid"]);
}

void fromNestedAlliance(SystemMail& mail, const Json& payload) {
    fromAlliance(mail, required(payload["aln"]));
    // The id stands beside the nested alliance, not in it, so it must be set after `fromAlliance`,
    // which writes `allianceId` from the nested object.
    mail.allianceId = payload["aid"].toInt();
}

// Here the alliance's fields lie flat in the payload under keys of their own, with no nested
// object to require.
void fromPrefixedAlliance(SystemMail& mail, const Json& payload) {
    mail.name = payload["an"].toString();
    setAlliance(mail, payload["ag"], payload["at"], payload["aid"]);
}

void fromInvitingAlliance(SystemMail& mail, const Json& payload) {
    fromPrefixedAlliance(mail, payload);
    mail.requestKey = payload["mkk"].toString();
}

void fromNamedOrOwnAlliance(SystemMail& mail, const Json& payload) {
    // A missing alliance is no error here, unlike in `fromNestedAlliance`: the reader's own
    // alliance then stands as the sender, and without one either the sender fields stay as they
    // were.
    if (payload["aln"].isObject()) {
        fromAlliance(mail, payload["aln"]);
    } else if (const auto own = UserProxy::alliance()) {
        mail.name = own->name;
        mail.imageUrl = own->arms();
        mail.tag = own->tag;
        mail.allianceId = own->id;
    }
}

void fromPlayer(SystemMail& mail, const Json& payload) {
    const Json& player = required(payload["usr"]);
    mail.uid = player["uid"].toInt();
    mail.name = fullName(player);
    // A member is shown with the alliance's emblem and tag, a player without an alliance with his
    // own photo.
    if (const Json& alliance = player["aln"]; alliance.isObject()) {
        setAlliance(mail, alliance["g"], alliance["t"], alliance["aid"]);
    } else {
        mail.imageUrl = player["ph"].toString();
    }
}

void fromPlayerInCity(SystemMail& mail, const Json& payload) {
    fromPlayer(mail, payload);
    // `fromPlayer` has already made sure of `usr`; the city inside it is mandatory as well. A
    // throw at this point discards the sender filled in so far, since `mail` is the copy held by
    // `worded`.
    const Json& city = required(payload["usr"]["lcn"]);
    mail.cityPosition = {city["lx"].toInt(), city["ly"].toInt()};
    mail.cityName = city["ln"].toString();
}

// What a mail fills into the placeholders of its text.

Texts nothing(const Json&) {
    return {};
}

// Like every function of this kind, returns its values in the order in which the text's
// placeholders take them, so reordering them changes the sentence.
Texts ban(const Json& payload) {
    return {std::to_string(intOr(payload["uid"], 1)), GameUtils::getTimeToStringUniversal(payload["d"].toInt()),
            payload["m"].toString()};
}

Texts allianceName(const Json& payload) {
    return {payload["n"].toString()};
}

// Needs no `required` of its own: the rows that use it have `fromNestedAlliance` as sender, which
// runs earlier and throws when `aln` is missing.
Texts nestedAllianceName(const Json& payload) {
    return allianceName(payload["aln"]);
}

Texts leaders(const Json& payload) {
    // Without a last name the first stands alone, which avoids the trailing space that `fullName`
    // would leave.
    const auto name = [](const Json& leader) {
        return leader["ln"].toString().empty() ? leader["fn"].toString() : fullName(leader);
    };
    return {payload["an"].toString(), name(required(payload["old"])), name(required(payload["usr"]))};
}

/// One reward entry is one line at most; materials are not listed.
std::string getPresentText(const PresentData& present) {
    namespace Common = Language::common;
    using Language::RewardKind;
    const auto line = [](RewardKind kind, const std::string& name, double count) {
        return Language::awardLine(Language::RewardList::MAIL, kind, name, count);
    };
    // The order of these tests is the precedence, and the first kind found wins: an entry with 5
    // crystals and an item is listed as crystals only. Of several items, resources or units, just
    // the first in the container is named.
    if (present.money() > 0) return line(RewardKind::CRYSTALS, Common::realMoney(), present.money());
    if (present.xp() > 0) return line(RewardKind::EXPERIENCE, Common::hintXP(), present.xp());
    if (!present.listItem().empty()) {
        const auto [id, count] = *present.listItem().begin();
        return line(RewardKind::ITEM, nameIn(DictionaryInfo::items(), id), count);
    }
    if (!present.listResource().empty()) {
        const auto [id, amount] = *present.listResource().begin();
        return line(RewardKind::RESOURCE, GameUtils::getResourceName(id), amount);
    }
    if (!present.listUnit().empty()) {
        const auto [id, count] = *present.listUnit().begin();
        return line(RewardKind::UNIT, nameIn(DictionaryInfo::units(), id), count);
    }
    // Reached by an entry with none of the kinds above; `getPresentsDescription` still gives it a
    // list line.
    return {};
}

std::string getPresentsDescription(const Json& entries) {
    Texts lines;
    for (const Json& entry : entries.items())
        lines.push_back(Language::listLine(getPresentText(PresentData::ofEntry(entry))));
    return fmt::format("{}\n{}", Language::captionOnly(""), fmt::join(lines, "\n"));
}

// The winner is the reader, so the name comes from the logged-in user and not from the payload.
Texts missionPrize(const Json& payload) {
    return {GameUtils::fullName(UserProxy::firstName(), UserProxy::lastname()), placeIn(payload["p"]),
            getPresentsDescription(required(payload["prs"]))};
}

/// Crystals as a mail that has a text of its own for them words them, "5 crystals", «21 кристалл»; without that text,
/// the number alone, as the mail's description has its own word for them.
std::string crystals(double amount, const std::string& countedText) {
    // `countedText` only decides the form and is not itself returned. It has to be the same text
    // that `textOr` gets for this mail, or the word for crystals would appear twice or not at all.
    return countedText.empty() ? numberToString(amount) : Language::crystalCount(amount);
}

/// The mail's own text for counted crystals, or its description where the language file lacks that text.
std::string textOr(const std::string& counted, int subtype) {
    return counted.empty() ? Language::systemMail::description(subtype) : counted;
}

Texts ratingPrize(const Json& payload) {
    // The first name goes in alone. A zero `rid` is read as `CATEGORY_RATING`.
    return {required(payload["usr"])["fn"].toString(), placeIn(payload["pl"]),
            crystals(payload["m"].toNumber(), Language::systemMail::ratingPrizeDescription()),
            Language::ratingWindow::listIds(intOr(payload["rid"], RatingDataObject::CATEGORY_RATING))};
}

// Names its subtype outright, because a text function receives the payload and not the mail.
std::string ratingPrizeText(const Json&) {
    return textOr(Language::systemMail::ratingPrizeDescription(), SystemMail::SUBTYPE_RATING_WINNER);
}

// Reads `usr` without a check, since `fromPlayer` is the sender in the same row and has already
// required it.
Texts wallMessage(const Json& payload) {
    return {payload["usr"]["fn"].toString(), payload["pl"].toString(), payload["m"].toString()};
}

// The same id means an event, a mission or a rating depending on `kind`; a kind outside these
// three gives an empty name.
std::string contestName(int kind, int id) {
    switch (kind) {
    case LegendaryPlaceData::GLOBAL_EVENT: return Language::globalEvent::shortName(id);
    case LegendaryPlaceData::DAILY_QUEST: return Language::dailyQuestDialog::missionName(id);
    case LegendaryPlaceData::RATING_WEEK: return Language::ratingWindow::listIds(id);
    default: return {};
    }
}

Texts legendaryPrize(const Json& payload) {
    const int kind = payload["lat"].toInt();
    const int contest = payload["las"].toInt();
    // Kind and contest together select the prize table, and the place then selects the item in it,
    // with -1 as the fallback id. The item is thus worked out from the local rules, not sent in
    // the payload.
    const auto& prizes = DictionaryInfo::legendaryPlaceItems().orEmpty(LegendaryPlaceData::keyOf(kind, contest));
    const int item = valueAt(prizes.places, payload["p"].toInt(), -1);
    return {placeIn(payload["p"]), Language::legendaryItems::name(item), Language::systemMail::missionTypes(kind),
            contestName(kind, contest)};
}

Texts rank(const Json& payload) {
    return {Language::allianceCommon::rangList(payload["rid"].toInt())};
}

Texts wish(const Json& payload) {
    return {nameIn(DictionaryInfo::items(), payload["iid"].toInt()), payload["c"].toString()};
}

// Positive and negative titles live in separate tables, so an id alone does not identify a title
// and the flag must match the mail.
std::string titleName(const Json& payload, bool positive) {
    const int id = payload["did"].toInt();
    return positive ? nameIn(DictionaryInfo::positiveDignities(), id) : nameIn(DictionaryInfo::negativeDignities(), id);
}

// Zeros become 1 in the location id and in both coordinates: 0 and 7 are shown as 1 and 7.
Texts titleAtLocation(const Json& payload, bool positive) {
    return {titleName(payload, positive), nameIn(DictionaryInfo::locations(), intOr(payload["lid"], 1)),
            Language::coordinatePair(numberToString(intOr(payload["lx"], 1)), numberToString(intOr(payload["ly"], 1)))};
}

Texts negativeTitle(const Json& payload) {
    Texts texts = titleAtLocation(payload, false);
    // Appended as the fourth value, after the three shared with the positive title, whose places
    // must not shift.
    texts.push_back(payload["n"].toString());
    return texts;
}

Texts positiveTitle(const Json& payload) {
    return titleAtLocation(payload, true);
}

// Here `p` is the flag for a positive title; in the prize mails the same key holds the place.
Texts removedTitle(const Json& payload) {
    return {titleName(payload, payload["p"].toBool())};
}

// Takes id and coordinates as they come, zeros included, unlike `titleAtLocation`, and puts the
// parentheses around the pair itself.
Texts location(const Json& payload) {
    return {nameIn(DictionaryInfo::locations(), payload["lid"].toInt()),
            "(" + Language::coordinatePair(numberToString(payload["x"].toInt()), numberToString(payload["y"].toInt())) +
                ")"};
}

Texts locationAndLevel(const Json& payload) {
    Texts texts = location(payload);
    texts.push_back(payload["lv"].toString());
    return texts;
}

Texts friendInvite(const Json& payload) {
    const Json& inviter = required(payload["usr"]);
    // Only the first reward counts, and it must be there, or the mail stays unworded.
    const Json& amount = required(payload["prs"][0])["m"];
    const std::string& counted = Language::systemMail::friendPrizeDescription();
    // Follows the same test as `friendInviteText`: with a counted text the amount carries its
    // noun, without one the payload's own number goes into the description.
    return {fullName(inviter), inviter["ul"].toString(),
            counted.empty() ? amount.toString() : crystals(amount.toNumber(), counted)};
}

std::string friendInviteText(const Json&) {
    return textOr(Language::systemMail::friendPrizeDescription(), SystemMail::SUBTYPE_ALLIANCE_FRIEND_INVITE);
}

Texts reinforcement(const Json& payload) {
    // Names the first unit group only. Its `uid` is a unit id here, not a player's.
    const Json& group = required(payload["unt"][0]);
    return {nameIn(DictionaryInfo::units(), group["uid"].toInt()), group["c"].toString()};
}

// The text of a mail that does not use its subtype's description.

std::string ownMessage(const Json& payload) {
    return payload["m"].toString();
}

std::string banText(const Json& payload) {
    return Language::moderatorDialog::messageList(payload["bt"].toInt());
}

std::string wallText(const Json&) {
    return Language::mailDialog::allianceWallMessage();
}

std::string updateText(const Json& payload) {
    return Language::systemMail::updateText(payload["upId"].toInt());
}

// Ties a subtype to its functions. `sender` and `values` must be set, as they are called untested;
// a null `text` selects the subtype's description from the language file.
struct Wording {
    int subtype;
    void (*sender)(SystemMail&, const Json&);
    Texts (*values)(const Json&);
    std::string (*text)(const Json&) = nullptr;
};

// Looked up by `subtype`, so the order of the rows does not matter as long as each subtype stands
// once. A new subtype needs a row here, or its mails are reported as not implemented and stay
// without text.
constexpr Wording WORDINGS[] = {
    {SystemMail::SUBTYPE_BAN, fromNobody, ban, banText},
    {SystemMail::SUBTYPE_ALLIANCE_DELETE_BY_LEADER, fromNestedAlliance, nestedAllianceName},
    {SystemMail::SUBTYPE_ALLIANCE_DELETE_BY_ADMIN, fromNestedAlliance, nestedAllianceName},
    {SystemMail::SUBTYPE_ALLIANCE_JOIN_CONFIRM, fromAlliance, allianceName},
    {SystemMail::SUBTYPE_ALLIANCE_JOIN_DECLINE, fromAlliance, nothing, ownMessage},
    {SystemMail::SUBTYPE_REQUEST_BY_ALLIANCE, fromInvitingAlliance, nothing, ownMessage},
    {SystemMail::SUBTYPE_USER_DELETE_BY_LEADER, fromNestedAlliance, nothing, ownMessage},
    {SystemMail::SUBTYPE_ALLIANCE_CHANGE_LEADER, fromPrefixedAlliance, leaders},
    {SystemMail::SUBTYPE_REQUEST_RECEIVED, fromPlayerInCity, nothing, ownMessage},
    {SystemMail::SUBTYPE_DAILY_QUEST_WINNER, fromGame, missionPrize},
    {SystemMail::SUBTYPE_RATING_WINNER, fromGame, ratingPrize, ratingPrizeText},
    {SystemMail::SUBTYPE_ALLIANCE_WALL, fromPlayer, wallMessage, wallText},
    {SystemMail::SUBTYPE_NEW_LEGENDARY, fromNobody, legendaryPrize},
    {SystemMail::SUBTYPE_NEW_USER_CAN_TRANSFER, fromNobody, nothing},
    {SystemMail::SUBTYPE_UPDATE_CHANGES, fromNobody, nothing, updateText},
    {SystemMail::SUBTYPE_ALLIANCE_CHANGE_ROLE, fromPrefixedAlliance, rank},
    {SystemMail::SUBTYPE_WISH_ACCEPT, fromPrefixedAlliance, wish},
    {SystemMail::SUBTYPE_WISH_DECLINE, fromPrefixedAlliance, wish},
    {SystemMail::SUBTYPE_TITLE_NEGATIVE, fromNobody, negativeTitle},
    {SystemMail::SUBTYPE_TITLE_POSITIVE, fromNobody, positiveTitle},
    {SystemMail::SUBTYPE_TITLE_REMOVE, fromNobody, removedTitle},
    {SystemMail::SUBTYPE_ALLIANCE_LOCATION_LEVEL_UP, fromNobody, locationAndLevel},
    {SystemMail::SUBTYPE_ALLIANCE_LOCATION_BATTLE_START, fromNobody, location},
    {SystemMail::SUBTYPE_ALLIANCE_LOCATION_LOST, fromNobody, location},
    {SystemMail::SUBTYPE_ALLIANCE_FRIEND_INVITE, fromNobody, friendInvite, friendInviteText},
    {SystemMail::SUBTYPE_TEMPLE_EVENT_WIN_1, fromNobody, nothing},
    {SystemMail::SUBTYPE_TEMPLE_EVENT_WIN_2, fromNobody, nothing},
    {SystemMail::SUBTYPE_TEMPLE_EVENT_WIN_3, fromNobody, nothing},
    {SystemMail::SUBTYPE_TEMPLE_REINFORCE_REACHED, fromNamedOrOwnAlliance, reinforcement},
};

/// Works on a copy, so that a payload that turns out to be broken leaves no half-worded mail.
SystemMail worded(SystemMail mail, const Wording& wording, const Json& payload) {
    // The sender goes first, since its checks also cover the value functions that read the same
    // nested objects.
    wording.sender(mail, payload);
    const std::string text = wording.text ? wording.text(payload) : Language::systemMail::description(mail.subtype);
    mail.msg = StringUtils::formatTexts(text, wording.values(payload));
    // A ban mail falls through both branches and keeps the caption it already has.
    if (mail.subtype == SystemMail::SUBTYPE_ALLIANCE_WALL) {
        mail.caption = Language::mailDialog::allianceWallMessageCaption();
    } else if (mail.subtype != SystemMail::SUBTYPE_BAN) {
        mail.caption = Language::systemMailMobile::caption(mail.subtype);
    }
    return mail;
}

} // namespace

SystemMail::SystemMail(const MailDataObject& data) : Mail(data) {
    // A simple mail carries plain text, not JSON, so it must leave before the lookup and the
    // parsing.
    if (subtype == SUBTYPE_SIMPLE) {
        msg = data.text;
        return;
    }
    const Wording* wording = findIf(WORDINGS, [this](const Wording& row) { return row.subtype == subtype; });
    if (!wording) {
        NewError::add("system msg not implemented: " + std::to_string(subtype));
        return;
    }
    // The assignment happens only once `worded` has returned, so a `DataError` leaves the mail
    // untouched. The transfer mail gets an empty `Json` and its text is never parsed; its row has
    // only functions that ignore the payload.
    try {
        *this = worded(*this, *wording, subtype == SUBTYPE_NEW_USER_CAN_TRANSFER ? Json() : Json::parse(data.text));
    } catch (const DataError& error) {
        Logger::addMsg(fmt::format("system mail of subtype {} has a broken payload: {}", subtype, error.what()));
    }
}

} // namespace qm::model
