/*
 * Builds one back-office event in its constructor, from the caller's values and from facts about
 * the player read out of the model at that moment. The caller's data goes in first, and the
 * standard keys are set on it afterwards. The event type alone decides which player facts go
 * along.
 */
#include "game/services/analytics/analytic_event.hpp"

#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/social_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/services/analytics/lookup.hpp"
#include "game/services/social/age.hpp"

namespace qm {
namespace {

// clang-format off
constexpr LookupRow<int> CATEGORIES[] = {
    {"button bank", 1}, {"no money", 2}, {"offer", 3}, {"individual offer", 4},
    {"mail", 1}, {"global map", 2}, {"navigator", 3}, {"bookmarks", 4},
    {"button ui", 1}, {"house", 2}, {"panel troop movements", 3},
    {"start dialog", 1}, {"finish dialog", 2},
    {"no units", 1}, {"lower panel", 3},
    {"March", 1}, {"Detrit", 2}, {"Wilds", 3},
    {"Mail", 1},
};
// clang-format on

constexpr LookupRow<int> ATTACKS[] = {{"attack", 1}, {"spy", 2}, {"reinforce", 3}};

constexpr std::string_view WITH_PROGRESS[] = {AnalyticEvent::BANK,           AnalyticEvent::BATTLE,
                                              AnalyticEvent::COMMAND_CENTER, AnalyticEvent::TRAINING_UNITS,
                                              AnalyticEvent::NAVIGATOR,      AnalyticEvent::RECOVER_UNITS};

// The level of the first castle among the listed buildings, or 0 when there is none.
int castleLevelOnScreen() {
    for (const auto& building : CityProxy::listBuildings()) {
        if (BuildingData::isCastle(building->type())) return building->level;
    }
    return 0;
}

} // namespace

AnalyticEvent::AnalyticEvent(std::string_view type, std::string_view category, int value, Json data)
    : _eventId(type.empty() ? COMMON : type), _data(std::move(data)) {
    _data.set("eventId", _eventId);
    // The table gives 0 for an unknown name, so 0 cannot serve as a real category: "bookmarks"
    // sends 4, while an unknown name sends no key.
    if (const int id = lookUp(CATEGORIES, category)) _data.set("category", id);
    _data.set("value", value);

    if (std::ranges::count(WITH_PROGRESS, type) > 0) {
        _data.set("userLevel", UserProxy::level());
        _data.set("cityLevel", castleLevelOnScreen());
        _data.set("cityNumber", UserProxy::countCities());
    }
    if (type == BANK) {
        // Without a profile the event is still made, with the unknown gender and age 0.
        const auto profile = SocialProxy::getUserProfile();
        _data.set("gender", profile ? profile->gender : SocialProfile::UNKNOWN);
        _data.set("age", profile ? ageAt(profile->birthday, GameProxy::serverTime()) : 0);
    }
}

int AnalyticEvent::getAttackIndex(std::string_view type) {
    return lookUp(ATTACKS, type);
}

} // namespace qm
