/*
 * Turns a battle mail into the sentence that names it, by picking a numbered entry of a text table
 * and filling in a place and a player. getBattleMailCaption tries joint battle, reinforcer and own
 * battle in that order, and the last takes its number from ownCase; reinforcement captions use a
 * table of their own. The fail descriptions choose by the mail's fail reason instead and read the
 * target's place off the defender. The place and name helpers accept a null side and fall back to
 * zero or empty text, so callers need no check first. Nothing is kept between calls.
 */
#include "game/model/report/mail_captions.hpp"

#include "game/core/string_utils.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/location.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/language/training_tab.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/march_captions.hpp"
#include "game/model/report/battle_object.hpp"
#include "game/rules/location_data.hpp"

namespace qm::MailCaptions {
namespace {

namespace Texts = Language::battleReportDialog;
using model::BattleMail;
using model::Mail;

constexpr int CITY = LocationData::TYPE_CITY;

int levelOf(const MailAttackerDataObject* side) {
    const auto* place = placeOf(side);
    return place ? place->level : 0;
}

// The target is the place where the defender stood. Without one the text shows the pair 0 and 0
// instead of failing.
std::string coordinates(const BattleMail& mail) {
    const auto* place = placeOf(mail.defender.get());
    return place ? Language::coordinatePair(place->x, place->y) : Language::coordinatePair(0, 0);
}

std::string bracketed(const BattleMail& mail) {
    return "(" + coordinates(mail) + ")";
}

// A city goes by its own name behind the word for city, any other place by the name of its type. A
// missing place is looked up as type 0.
std::string placePhrase(const BattleMail& mail) {
    const auto* place = placeOf(mail.defender.get());
    if (place && place->type == CITY) return Language::trainingTab::city() + " " + place->name;
    return Language::namedPlace(Texts::locationCase(), Language::location::name(place ? place->type : 0));
}

struct OwnCase {
    // Entry of playerSuccessAndFailedAction, or -1 for a subtype that has no caption here.
    int index;
    std::string replacement; ///< of the city name; empty keeps it
};

// Entries 10 to 21 belong to a won result and 22 to 33 to any other. Both blocks run in the same
// order: four for attacks, four for spy missions, two for battle defence and two for spy defence.
// An entry for a lost result is therefore its won twin plus 12, and the text table must keep that
// layout.
OwnCase ownCase(const BattleMail& mail, int defenderType) {
    const bool won = mail.result == BattleMail::BATTLE_WON;
    const int event = mail.eventType;
    switch (mail.subtype) {
    case Mail::SUBTYPE_BATTLE_ATTACK:
        if (won) {
            if (defenderType == CITY) return {10, {}};
            if (defenderType == LocationData::TYPE_ENEMY || defenderType == LocationData::TYPE_CRAZY ||
                defenderType == LocationData::TYPE_WONDER)
                return {11, {}};
            return {defenderType == LocationData::TYPE_OBELUS ? 12 : 13, {}};
        }
        // Enemy, crazy and wonder places share entry 23 and differ only by the phrase that
        // replaces the city name. The won branch above needs no phrase and keeps the caller's name
        // for each target.
        switch (defenderType) {
        case CITY: return {22, {}};
        case LocationData::TYPE_ENEMY: return {23, Texts::enemyCaptionCase()};
        case LocationData::TYPE_CRAZY: return {23, Texts::crazyOplot(event)};
        case LocationData::TYPE_WONDER: return {23, Texts::chudaSveta()};
        case LocationData::TYPE_OBELUS: return {24, Texts::obeliska()};
        default: return {25, {}};
        }
    case Mail::SUBTYPE_SPY_ATTACK: {
        // The target type is an offset from the base, so a lost mission against an obelus gives 26
        // + 2 = 28.
        const int base = won ? 14 : 26;
        switch (defenderType) {
        case CITY: return {base, {}};
        case LocationData::TYPE_ENEMY: return {base + 1, {}};
        case LocationData::TYPE_CRAZY: return {base + 1, Texts::oplotCrazies(event)};
        case LocationData::TYPE_WONDER: return {base + 1, Texts::chudeSveta()};
        case LocationData::TYPE_OBELUS: return {base + 2, Texts::obeliske()};
        default: return {base + 3, {}};
        }
    }
    // Defence only tells a city from everything else: a lost battle defence of a wonder gives 30 +
    // 1 = 31.
    case Mail::SUBTYPE_BATTLE_DEFENCE: return {(won ? 18 : 30) + (defenderType == CITY ? 0 : 1), {}};
    case Mail::SUBTYPE_SPY_DEFENCE: return {(won ? 20 : 32) + (defenderType == CITY ? 0 : 1), {}};
    default: return {-1, {}};
    }
}

} // namespace

// The pointer owns nothing, so use it only while the side and its user are alive.
const LocationDataObject* placeOf(const MailAttackerDataObject* side) {
    return side && side->user ? side->user->location.shared().get() : nullptr;
}

int locationTypeOf(const MailAttackerDataObject* side) {
    const auto* place = placeOf(side);
    return place ? place->type : 0;
}

bool isHeldPlace(int type) {
    return type == LocationData::TYPE_WONDER || type == LocationData::TYPE_OBELUS;
}

std::string nameText(const MailAttackerDataObject* side) {
    if (!side || !side->user) return {};
    const auto& user = *side->user;
    return GameUtils::fullName(user.firstName, user.lastName);
}

// The -1 stands where locationFullName passes the mail's event. The running event is read at each
// call, so the name of one type may change over time.
std::string locationTypeName(int type) {
    return LocationData::nameStatic(type, -1, HelperUserInfo::runningEventType());
}

std::string locationFullName(int type, int eventType) {
    return LocationData::nameStatic(type, eventType, HelperUserInfo::runningEventType());
}

std::string collapseBlanks(std::string text) {
    // The search resumes at the same position after an erase, so longer runs shrink step by step:
    // three blanks become two, then one.
    for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
    for (std::size_t at = text.find(" \n"); at != std::string::npos; at = text.find(" \n", at)) text.erase(at, 1);
    // Runs are single by now, so one blank per end is enough. A text of just one blank is already
    // empty after this line, which is why the next one tests for empty again before it calls
    // back().
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Joint subtypes are tested before the reinforcer flag, so that flag has no effect on them. A
// subtype without an entry gives an empty string.
std::string getBattleMailCaption(const BattleMail& mail, const std::string& cityName, bool isDefence, bool reinforcer) {
    const auto* chosen = isDefence ? mail.defender.get() : mail.attaker.get();
    const int defenderType = locationTypeOf(mail.defender.get());
    const int attackerType = locationTypeOf(mail.attaker.get());
    const bool won = mail.result == BattleMail::BATTLE_WON;
    const auto& list = Texts::playerSuccessAndFailedAction;
    std::string text;
    std::string city = cityName;
    std::string name = nameText(chosen);
    if (mail.subtype == Mail::SUBTYPE_COOPERATIVE_ATTACK) {
        // The level is the target's, whichever side names it.
        text = StringUtils::format(list(won ? 34 : 35),
                                   model::placeWithLevel(defenderType, levelOf(mail.defender.get())), std::string());
    } else if (mail.subtype == Mail::SUBTYPE_COOPERATIVE_DEFENCE) {
        // This entry takes a third argument, the first name alone of the chosen side, and that is
        // empty without a user.
        text =
            StringUtils::format(list(won ? 36 : 37), model::placeWithLevel(defenderType, levelOf(mail.defender.get())),
                                std::string(), chosen && chosen->user ? chosen->user->firstName : std::string());
    } else if (reinforcer) {
        // The joint subtypes are handled above, so whatever is neither a battle attack nor a
        // battle defence counts as spying.
        const bool spy = mail.subtype != Mail::SUBTYPE_BATTLE_ATTACK && mail.subtype != Mail::SUBTYPE_BATTLE_DEFENCE;
        // Entry 0 is for an attacker from a wonder or an obelisk, whatever the target. Otherwise a
        // spy mission against a place that is no city gives 1 + 2 + 1 = 4, and a lost result adds
        // 5 to make 9, the last entry before those of ownCase.
        const int index = isHeldPlace(attackerType) ? 0 : 1 + (spy ? 2 : 0) + (defenderType == CITY ? 0 : 1);
        text = StringUtils::format(list(index + (won ? 0 : 5)), city, name);
    } else {
        const OwnCase own = ownCase(mail, defenderType);
        // Leaves before the lookup, since -1 is no entry of the table.
        if (own.index < 0) return {};
        if (!own.replacement.empty()) city = own.replacement;
        const bool defence = mail.subtype == Mail::SUBTYPE_BATTLE_DEFENCE || mail.subtype == Mail::SUBTYPE_SPY_DEFENCE;
        if (defenderType != CITY && !defence) name = std::to_string(levelOf(chosen));
        text = StringUtils::format(list(own.index), city, name);
    }
    // Arguments may be empty, like the second one of a joint battle, and would otherwise leave
    // double or trailing blanks in the sentence.
    return collapseBlanks(std::move(text));
}

std::string getReinforceMailCaption(int direction, int defenderType, const std::string& cityName,
                                    const std::string& firstName, const std::string& lastName, bool myLocation) {
    int index = -1;
    if (direction == Mail::REINFORCE_INCOME) {
        // A city takes entry 0 even when myLocation is set; the flag only parts 2 from 1 for other
        // places, and a leaving march ignores it.
        index = defenderType == CITY ? 0 : myLocation ? 2 : 1;
    } else if (direction == Mail::REINFORCE_LEAVE) {
        index = defenderType == CITY ? 3 : 4;
    }
    if (index < 0) return {};
    return collapseBlanks(
        StringUtils::format(Texts::playerReinforcesActions(index), cityName, GameUtils::fullName(firstName, lastName)));
}

bool isReinforcer(const BattleMail& mail, int viewerId) {
    // The defender is ruled out first, so a player who is also in the reinforce list still counts
    // as the defender.
    if (model::isUser(mail.defender.get(), viewerId)) return false;
    return std::ranges::any_of(mail.reinforce, [&](const auto& side) { return model::isUser(side.get(), viewerId); });
}

std::optional<std::string> getSpyFailMailDescription(const BattleMail& mail) {
    namespace Mails = Language::mailDialog;
    // Some texts get the coordinates in brackets and others bare, so keep each case's form when
    // changing it.
    switch (mail.reasonFail) {
    case Mail::REASON_FAIL_SPY_NOT_LOCATION:
        return StringUtils::format(Texts::spyFailUserUseRotation(), bracketed(mail));
    case Mail::REASON_FAIL_SPY_NON_AGRESSION: return StringUtils::format(Texts::spyFailUserUsePact(), bracketed(mail));
    case Mail::REASON_FAIL_SPY_SAME_ALLIANCE:
        return StringUtils::format(Texts::spyFailedPlayerInAlliance(), placePhrase(mail), coordinates(mail),
                                   nameText(mail.defender.get()));
    case Mail::REASON_FAIL_SPY_END_EVENT: return StringUtils::format(Mails::eventLoseSpy(), coordinates(mail));
    case Mail::REASON_FAIL_SPY_NOT_ALLIANCE: return Mails::spyFailPlayerOutAlliance();
    case Mail::REASON_FAIL_SPY_WONDER_PAKT: return StringUtils::format(Mails::spyFailPactActivated(), bracketed(mail));
    case Mail::REASON_FAIL_SPY_FIRE_DETRIT: return StringUtils::format(Mails::cantDetritSpy(), bracketed(mail));
    default: return std::nullopt;
    }
}

// The reasons are the attack's own set, so a spy reason must go to getSpyFailMailDescription.
std::optional<std::string> getAttackFailMailDescription(const BattleMail& mail) {
    namespace Mails = Language::mailDialog;
    switch (mail.reasonFail) {
    case Mail::REASON_FAIL_ATTACK_SAME_ALLIANCE:
        return StringUtils::format(Texts::attackFailedPlayerInAlliance(), placePhrase(mail), coordinates(mail),
                                   nameText(mail.defender.get()));
    case Mail::REASON_FAIL_ATTACK_END_EVENT: return StringUtils::format(Mails::eventLoseAttack(), coordinates(mail));
    case Mail::REASON_FAIL_ATTACK_NOT_LOCATION:
        return StringUtils::format(Mails::attackFailCityMoved(), coordinates(mail));
    case Mail::REASON_FAIL_ATTACK_NOT_ALLIANCE: return Mails::attackFailPlayerOutAlliance();
    case Mail::REASON_FAIL_ATTACK_WONDER_PAKT:
        return StringUtils::format(Mails::attackFailPactActivated(), coordinates(mail));
    case Mail::REASON_FAIL_ATTACK_FIRE_DETRIT: return StringUtils::format(Mails::cantDetritAttack(), bracketed(mail));
    case Mail::REASON_FAIL_ATTACK_TEMPLE_END: return StringUtils::format(Texts::unitsBackMissionEnd(), bracketed(mail));
    default: return std::nullopt;
    }
}

// Always returns a text, unlike the two functions above: each reason other than a changed owner
// falls to the second one.
std::string getReinforceFailMailDescription(const BattleMail& mail) {
    return StringUtils::format(mail.reasonFail == Mail::REASON_FAIL_REINFORCE_OWNED_CHANGED
                                   ? Texts::locationLostReinforceFail()
                                   : Texts::maxReinforceInLocation(),
                               bracketed(mail));
}

} // namespace qm::MailCaptions
