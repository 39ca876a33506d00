/*
 * Turns marches into the sentences the player reads. For his own marches the march type picks a
 * row of texts, and the target's kind and the direction pick one text in it. Incoming marches
 * choose their wording by whether one of his cities stands at the place and, for a city under
 * attack, by the watchtower level. The table holds functions rather than strings, so a text is
 * fetched when a caption is built. Names and places are then filled into it.
 */
#include "game/model/march_captions.hpp"

#include "game/core/string_utils.hpp"
#include "game/language/location.hpp"
#include "game/language/march_tab.hpp"
#include "game/language/phrases.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/city_info.hpp"
#include "game/model/event_info.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/location_data.hpp"

namespace qm::model {

namespace {

using namespace Language;
using Q = QueueMarch;

using Text = const std::string& (*)();

/// By march type 1 to 4: the outbound and the homeward texts, for a city and for another place.
struct CaptionRow {
    int type;
    Text outCity, outPlace, backCity, backPlace;
};

// A row's functions return a reference, so the empty text lives in a static that outlasts the
// call.
const std::string& none() {
    static const std::string empty;
    return empty;
}

const CaptionRow CAPTIONS[]{
    {Q::TYPE_MARCH_ATTACK, marchTab::myAttackCity, marchTab::myAttackLocation, marchTab::topCaptionMyReturnPlayer,
     marchTab::topCaptionReturnWilds},
    {Q::TYPE_MARCH_SPY, marchTab::mySpyCity, marchTab::mySpyLocation, marchTab::topCaptionMyReturnSpyPlayer,
     marchTab::topCaptionReturnSpyWilds},
    {Q::TYPE_MARCH_REINFORCE, marchTab::myReinforceCity, marchTab::myReinforceLocation,
     marchTab::topCaptionMyReturnReinforcePlayer, marchTab::topCaptionReturnReinforceWilds},
    {Q::TYPE_MARCH_COOPERATIVE, none, marchTab::corporativeAttack, none, marchTab::corporativeAttackGoBack},
};

// Without a level even an obelisk goes through the plain kind name; with one, the obelisk rule of
// placeWithLevel applies.
std::string placeName(const LocationDataObject& place, bool withLevel) {
    if (withLevel) return placeWithLevel(place.type, place.level);
    return LocationData::nameStatic(place.type, -1, HelperUserInfo::runningEventType());
}

/// The full name of the city's player; nobody's for a city without one.
std::string ownerOf(const LocationDataObject& city) {
    return city.user ? GameUtils::fullName(city.user->firstName, city.user->lastName) : std::string();
}

} // namespace

std::string placeWithLevel(int type, int level) {
    const std::string name = LocationData::nameStatic(type, -1, HelperUserInfo::runningEventType());
    if (type == LocationData::TYPE_OBELUS) return name;
    return Language::placeLevel(name, level);
}

std::string fullName(const UserDataObject& user) {
    return GameUtils::fullName(user.firstName, user.lastName);
}

std::string allianceTag(const AllianceDataObject* alliance) {
    return alliance && alliance->id > 0 ? "[" + alliance->tag + "] " : std::string();
}

// The tag brings its own trailing blank, and an empty last name adds none: tag "AB", "Ann" and
// "Lee" give "[AB] Ann Lee", without a last name "[AB] Ann".
std::string ownName() {
    const auto alliance = UserProxy::alliance();
    const std::string tag = alliance && alliance->id > 0 ? "[" + alliance->tag + "] " : std::string();
    const auto& last = UserProxy::lastname();
    return tag + UserProxy::firstName() + (last.empty() ? "" : " " + last);
}

std::string getTextCaption(const QueueMarch& march, bool withLevel) {
    const CaptionRow* row = nullptr;
    for (const auto& each : CAPTIONS) {
        if (each.type == march.marchType) row = &each;
    }
    // A type that has no row, such as a temple march (5), gets an empty caption.
    if (!row) return {};
    const bool outbound = march.direction == Q::DIRECTION_FORWARD;
    const auto& target = *march.attacked;
    // This must come before the row's texts are used: waiting help has direction 2, which is not
    // forward, and would otherwise read as returning.
    if (march.stands()) {
        // Help that waits at its place stands there; it is not on its way home.
        if (target.type != LocationData::TYPE_CITY)
            return StringUtils::format(marchTab::myStandLocation(), placeName(target, withLevel));
        return Language::withOwner(marchTab::myStandCity(), target.name, ownerOf(target));
    }
    if (target.type == LocationData::TYPE_CITY) {
        const auto& pattern = (outbound ? row->outCity : row->backCity)();
        return Language::withOwner(pattern, target.name, ownerOf(target));
    }
    // Whatever is not forward takes the homeward text, so an attack with direction 2 is worded
    // like one with direction 3.
    return StringUtils::format((outbound ? row->outPlace : row->backPlace)(), placeName(target, withLevel));
}

std::string getNoteTextCaption(const QueueNotes& notice, int levelTower) {
    const auto city = HelperUserInfo::getCityInfoById(notice.cityId);
    const std::string sender = fullName(*notice.enemy);
    const auto& placeKind = location::name(notice.myLocation->type);
    // Reinforcements name their sender at any tower level.
    if (notice.notesType == QueueNotes::TYPE_NOTES_REINFORCE) {
        return city ? StringUtils::format(marchTab::topCaptionReinforcePlayer(), city->name, sender)
                    : StringUtils::format(marchTab::enemyReinforceLocation(), placeKind, sender);
    }
    // At a place without a city the sender is named too, whatever the tower; this text takes the
    // sender first and the place second.
    if (!city) return StringUtils::format(marchTab::topCaptionLocationAttackPlayer(), sender, placeKind);
    // At tower level 1 the name is filled in as an empty string, at level 2 in full. Attack and
    // spy marches share this wording.
    const bool named = levelTower >= QueueNotes::NAME_AND_AVATAR;
    // A withheld name leaves no gap.
    return GameUtils::cutSpaces(
        StringUtils::format(marchTab::enemyAttackTower2lvl(), city->name, named ? sender : std::string()));
}

} // namespace qm::model
