/*
 * Turns the player's march orders into server requests and keeps the radar's answers. An order to
 * attack, send or join forces first passes checkAttack, and what follows lies in the callback
 * given to it, which receives the units to use. Requests to the server open the response dialog
 * beforehand, and closeOnReply ties the server's success replies to client notices. Radar searches
 * are answered from a bounded cache where possible; onFound fills it, and onCampHit clears the
 * entries that a beaten camp has made stale.
 */
#include "game/managers/march/march_manager.hpp"

#include "game/core/events/server/march.hpp"
#include "game/core/events/world.hpp"
#include "game/core/game_constants.hpp"
#include "game/core/panels/army.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/protocol/decoders/world_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/social/publish_constants.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

using namespace model;

namespace {

using Units = std::map<int, int>;

constexpr double DEPARTURE_VOLUME = 0.5;
/// The speed-up items that have a sound of their own.
constexpr std::array FORCED_MARCH_ITEMS{35, 36};

// Both views must point at text that lives on, such as the literals in kindOf.
struct MarchKind {
    std::string_view analyticsName;
    std::string_view sound;
};

// An unlisted type still gets the common attack sound, but an empty name for the analytics.
MarchKind kindOf(int marchType) {
    switch (marchType) {
    case QueueMarch::TYPE_MARCH_ATTACK: return {"attack", "attack1"};
    case QueueMarch::TYPE_MARCH_SPY: return {"spy", "espionage_v3"};
    case QueueMarch::TYPE_MARCH_REINFORCE: return {"reinforce", "reinforcement_v3"};
    case QueueMarch::TYPE_MARCH_COOPERATIVE: return {"cooperative_attack", "join_attack"};
    case QueueMarch::TYPE_MARCH_TEMPLE: return {"temple_attack", "temple_start_attack"};
    default: return {"", "attack1"};
    }
}

// Fills in what the departures have in common. The caller must still set callbackComplete, and a
// cooperative send its defenders and last-step flag.
AttackCheck departureOf(const MarchComposition& march) {
    return {.marshalId = march.generalId,
            .typeMarch = march.typemarch,
            .location = march.location,
            .preAttack = false,
            .listUnits = march.units};
}

// Stories exist for camps and cities; a target of another type publishes nothing. A camp of level
// 5 is published with "5.html".
void shareAttack(const LocationDataObject& target) {
    using namespace PublishConstants;
    if (target.type == LocationData::TYPE_ENEMY) {
        publishStory(FB_ACTION_DEFEAT, FB_OBJECT_DETRIT, FB_STORY_ATTACK_DETRIT(fmt::format("{}.html", target.level)));
    } else if (target.type == LocationData::TYPE_CITY) {
        publishStory(FB_ACTION_SIEGE, FB_OBJECT_ENEMY_CASTLE, FB_STORY_ATTACK_CITY());
    }
}

/// The radar cache's key is this followed by the id of the city that searched: "9_4_6@1".
std::string searchKey(const SearchLocations& search) {
    // The closing "@" ends the range, so that a search by prefix stays exact: "9_4_6@" does not
    // match "9_4_60@1".
    return fmt::format("{}_{}_{}@", search.type, search.x, search.y);
}

} // namespace

void MarchManager::initializeListener() {
    UserActionManager::initializeListener();
    listenToMarches();
    listenToNotes();
    listenToReinforcements();
    listenToDefenders();
    listenToOrders();
    listenToRadar();
}

void MarchManager::listenToOrders() {
    using namespace ServerStream;
    using namespace UserActionStream;
    listen(MARCH_PRE_ATTACK, &MarchManager::onPreAttack);
    listen(MARCH_SEND_MARCH, &MarchManager::onSend);
    listen(MARCH_COOPERATIVE_NEXT_STEP, &MarchManager::onCooperativeNextStep);
    listen(MARCH_COOPERATIVE_SEND, &MarchManager::onCooperativeSend);
    listen(MARCH_SPEED_UP_MARCH, &MarchManager::onSpeedUp);
    listen(MARCH_RECOVERY_MARCH, &MarchManager::onRecall);
    listen(MARCH_REINFORCE_RETURN, [this](const ReinforceReturn& squad) {
        openReponseDialog();
        server().march().reinforceReturn(squad.cityId, squad.key);
    });
    listen(MARCH_DEFENCE_REMOVE, [this](const DefenceRemove& squad) {
        openReponseDialog();
        server().march().defenceRemove(squad.key, squad.locationX, squad.locationY);
    });
    listen(ALIIANCE_MARCH_DEFENCE_LOCATIONS_REMOVE, [this](const AllianceDefenceRemove& squad) {
        openReponseDialog();
        server().march().defenceAllianceLocationsRemove(squad.generalId, squad.type, squad.x, squad.y);
    });

    // These replies answer the requests sent by the orders above and in their handlers; each is
    // paired with the notice that it raises in the client.
    closeOnReply(MARCH_PLUGIN_SUCCESS_SEND_UNITS, UNITS_SUCCESS_SEND_UNITS);
    closeOnReply(MARCH_PLUGIN_SUCCESS_MARCH_COOPERATIVE_SEND, UNITS_SUCCESS_COOPERATIVE_SEND);
    closeOnReply(MARCH_PLUGIN_SUCCESS_SPEED_UP_MARCH, UNITS_SUCCESS_SPEED_UP_MARCH);
    closeOnReply(MARCH_PLUGIN_SUCCESS_RECOVERY_MARCH, UNITS_SUCCESS_CANCEL_MARCH);
    closeOnReply(MARCH_PLUGIN_SUCCESS_RETURN_REINFORCE, UNITS_SUCCESS_RETURN_REINFORCE);
    closeOnReply(MARCH_PLUGIN_SUCCESS_DEFENCE_REMOVE, UNITS_SUCCESS_DEFENCE_REMOVE);
    closeOnReply(MARCH_PLUGIN_DEFENCE_ALLIANCE_LOCATIONS_REMOVE,
                 ManagerStream::MARCH_SUCCESS_DEFENCE_ALLIANCE_LOCATIONS_REMOVE);
}

void MarchManager::onPreAttack(const MarchPreAttack& intent) {
    // Captures the intent by value, so the callback does not depend on the handler's argument. The
    // units are ignored, as they are yet to be chosen in the dialog.
    const auto compose = [intent](const Units&) {
        PanelManager::open(Panels::ATTACK_DIALOG, {.location = intent.location, .mType = intent.mType});
    };
    checkAttack({.callbackComplete = compose, .typeMarch = intent.mType, .location = intent.location});
}

void MarchManager::onSend(const MarchComposition& march) {
    auto check = departureOf(march);
    // Nothing is sent before the check has passed. The request and the report take the units
    // handed to the callback, not march.units, so they agree with each other.
    check.callbackComplete = [this, march](const Units& units) {
        const auto& target = *march.location->location;
        const auto kind = kindOf(march.typemarch);
        openReponseDialog();
        server().march().sendMarch(march.cityId, march.generalId, march.typemarch, march.x, march.y, units);
        // A city is reported under the one word "city", and other targets by their own name.
        reportBattle(march, units, kind.analyticsName, target.type == LocationData::TYPE_CITY ? "city" : target.name);
        PanelManager::close(Panels::ATTACK_DIALOG);
        SoundData::playSound(kind.sound, DEPARTURE_VOLUME);
        if (march.typemarch == QueueMarch::TYPE_MARCH_ATTACK) shareAttack(target);
    };
    checkAttack(std::move(check));
}

void MarchManager::onCooperativeNextStep(const MarchComposition& march) {
    auto check = departureOf(march);
    // Sends nothing yet: the order goes on to the next dialog with the checked units. The lambda
    // is mutable because it writes them into its own copy of the march.
    check.callbackComplete = [next = march](const Units& units) mutable {
        next.units = units;
        PanelManager::open(Panels::COOPERATIVE_DIALOG, next);
    };
    checkAttack(std::move(check));
}

void MarchManager::onCooperativeSend(const MarchComposition& march) {
    auto check = departureOf(march);
    // The final step also gives the check the defenders, which the step before leaves out.
    check.defenders = march.defenders;
    check.corporativeLastStep = true;
    check.callbackComplete = [this, march](const Units& units) {
        openReponseDialog();
        server().march().sendCooperativeMarch(march.cityId, march.generalId, march.x, march.y, units, march.defenders);
        reportBattle(march, units, "cooperative", march.location->location->name);
        PanelManager::close(Panels::ATTACK_DIALOG);
        PanelManager::close(Panels::COOPERATIVE_DIALOG);
        SoundData::playSound(kindOf(QueueMarch::TYPE_MARCH_COOPERATIVE).sound, DEPARTURE_VOLUME);
    };
    checkAttack(std::move(check));
}

void MarchManager::reportBattle(const MarchComposition& march, const Units& units, std::string_view type,
                                std::string_view place) const {
    const auto& target = *march.location->location;
    const auto& alliance = user().alliance;
    // Each link may be missing, so it is tested before it is followed; the ids are compared only
    // when both sides have an alliance. The result enters the travel time below.
    const bool isAlly = alliance && target.user && target.user->alliance && target.user->alliance->id == alliance->id;
    const int time = HelperUserInfo::getTimeUnitsMarch(units, CityProxy::position(), {march.x, march.y},
                                                       march.generalId, march.typemarch, isAlly);
    // Summed as a double, since many large counts could overflow an int.
    double total = 0;
    for (const auto& [id, count] : units) total += count;
    AnaliticsManager::battle(type, place, target.level, toInt(total), time);
}

void MarchManager::onSpeedUp(const TaskSpeedUp& intent) {
    // Without a task the check is made for MAIN_CITY. The lines below read intent.task, so they
    // rely on the check to have refused an order that lacks one.
    if (!ensureSpeedUp(intent, intent.task ? intent.task->cityId() : MAIN_CITY, Task::MARCH)) return;
    openReponseDialog();
    server().march().speedUpMarch(intent.task->cityId(), intent.task->key(), intent.itemId, intent.real);
    if (contains(FORCED_MARCH_ITEMS, intent.itemId)) SoundData::playSound("force");
}

void MarchManager::onRecall(const ByTask& intent) {
    // Covers both an order without a task and a task that yields no march.
    const auto march = intent.task ? intent.task->queueAs<QueueMarch>() : nullptr;
    if (!march) return;
    // Reinforcements and temple marches may be recalled at any time; the others only within the
    // time limit from their departure.
    const bool anyTime =
        march->marchType == QueueMarch::TYPE_MARCH_REINFORCE || march->marchType == QueueMarch::TYPE_MARCH_TEMPLE;
    // Widened to 64 bits before subtracting. With 600 seconds in total and 540 left, 60 have
    // passed; a limit of 60 still allows the recall, a limit of 59 refuses it.
    const auto elapsed = std::int64_t{intent.task->totalTimeSecond()} - intent.task->timeLeftSecond();
    if (!anyTime && elapsed > DictionaryInfo::maxMarchCancelTime()) {
        return Alerts::tell(Language::alertDialogDescription::reinforceTimeOver());
    }
    openReponseDialog();
    server().march().cancelMarch(march->cityId, march->key);
}

void MarchManager::listenToRadar() {
    listen(UserActionStream::MARCH_SEARCH_LOCATIONS, &MarchManager::onSearch);
    listen(ServerStream::MARCH_PLUGIN_FINDED_LOCATION, &MarchManager::onFound);
    closeOnReply(ServerStream::MARCH_PLUGIN_SUCCESS_SEARCH_LOCATION, UserActionStream::MARCH_SUCCESS_SEARCH_LOCATION);
}

void MarchManager::onSearch(const SearchLocations& search) {
    const int cityId = CityProxy::cityId();
    // The cache is kept per city, so an answer found for one city is not shown for another. A hit
    // is announced at once, without a request or a dialog.
    if (const auto* found = findValue(game().radarData, searchKey(search) + std::to_string(cityId))) {
        return dispatch(UserActionStream::MARCH_FINDED_LOCATIONS, {*found, search.type, search.x, search.y});
    }
    // onFound reads only the type and range from the reply, so the asking city is remembered here
    // under the same key. The player may have switched cities by the time the answer comes.
    _searchingCity[searchKey(search)] = cityId;
    openReponseDialog();
    server().march().searchLocation(cityId, search.type, search.x, search.y);
}

void MarchManager::onFound(const MarchDataPlugin& data) {
    // The smallest and largest values take the places of x and y, which rebuilds the key that
    // onSearch used.
    const SearchLocations search{data.findedLocationType, data.findedLocationMin, data.findedLocationMax};
    // If no search was noted for this range, the answer is filed under the current city.
    const int cityId = valueAt(_searchingCity, searchKey(search), CityProxy::cityId());
    const auto key = searchKey(search) + std::to_string(cityId);
    if (data.listFindedLocation.present()) {
        auto& cache = game().radarData;
        // Only a new key joins the order. A refreshed answer keeps its old place there, so
        // eviction goes by first arrival and not by last use.
        if (cache.insert_or_assign(key, data.listFindedLocation).second) _radarOrder.push_back(key);
        std::size_t gone = 0;
        while (cache.size() > MAX_RADAR_ANSWERS && !_radarOrder.empty()) {
            // The order may name keys that were erased elsewhere; erase returns 0 for them, so
            // `gone` counts only answers that really left the cache.
            gone += cache.erase(_radarOrder.front());
            _radarOrder.pop_front();
        }
        // The order forgets what the cache no longer holds, so that it stays as short as the cache.
        if (_radarOrder.size() > 2 * MAX_RADAR_ANSWERS)
            std::erase_if(_radarOrder, [&](const std::string& each) { return !cache.contains(each); });
        logBeyond(gone, "answers of the radar", MAX_RADAR_ANSWERS);
    } else {
        // An empty answer is not cached and drops the earlier one, so the next search asks the
        // server again.
        game().radarData.erase(key);
    }
    dispatch(UserActionStream::MARCH_FINDED_LOCATIONS, {data.listFindedLocation, search.type, search.x, search.y});
}

/// A beaten camp burns or is gone, so whatever was known of it is stale.
void MarchManager::onCampHit(const LocationDataObject& camp) {
    dispatch(ManagerStream::RESET_WORLD, {.x = camp.x, .y = camp.y, .reset = true, .march = true});
    // Searches go by a range of levels, so the camp's level is turned into the range whose key the
    // cache would hold.
    const auto levels = GameConstants::enemyLevelRange(camp.level);
    const SearchLocations search{LocationData::TYPE_ENEMY, levels.from, levels.to};
    // Matches by the key without its city, so the answers of all cities for this range go:
    // "9_4_6@" drops both "9_4_6@1" and "9_4_6@2".
    const auto isStale = [key = searchKey(search)](const auto& entry) { return entry.first.starts_with(key); };
    // The search is repeated only if an answer was dropped. The erasure has to come first: this
    // notice reaches onSearch, which would otherwise reply with the stale answer from the cache.
    if (std::erase_if(game().radarData, isStale) > 0) dispatch(UserActionStream::MARCH_SEARCH_LOCATIONS, search);
}

} // namespace qm
