/*
 * Turns server pushes into changes of a city's buildings and queue, and turns the player's choices
 * into checked requests. A handler for a player's choice tests what it needs, opens the response
 * dialog and sends. Apart from moving and turning, it leaves the model alone, and the result comes
 * back as a separate push that an on… handler stores and passes on as a ManagerStream event.
 * Buildings live in the city's list and are found by key, while queue entries have a key of their
 * own and also run as tasks.
 */
#include "game/managers/building/building_manager.hpp"

#include "game/core/events/city.hpp"
#include "game/core/events/server/building.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panels/building.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/action/tutorial_arrow.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/protocol/decoders/city_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/city_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/quest_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/social/publish_constants.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

using namespace model;
using namespace PublishConstants;
namespace Captions = Language::alertDialogCaptions;
namespace Texts = Language::alertDialogDescription;

namespace {

// These name the places that goToConstruction leads to: a tab of the building dialog and a tab of
// the shop.
constexpr int INFO_TAB = 0;
constexpr const char* SHOP_BUILDERS_TAB = "3";

// Returns a reference even for an id that the rules lack, so callers read the name and the levels
// without a null check. An unknown id shows up later, as a level that is not found.
const BuildingData& recordOf(int id) {
    return DictionaryInfo::buildings().orEmpty(id);
}

/// In the city on screen; null, after a soft assertion, when there is none.
std::shared_ptr<BuildingInfo> expectBuilding(std::string_view key) {
    auto building = CityProxy::getBuildingForKey(key);
    if (!building) NewError::add("building not found");
    return building;
}

// The levels are indexed by the level itself, so a new building is looked up under 1, not 0.
// Callers must stop on null, since the price check reads the level's `obtains`.
std::shared_ptr<const BuildingLevel> expectFirstLevel(int id) {
    auto level = recordOf(id).levels[1];
    if (!level) NewError::add("Next level building not found");
    return level;
}

/// The building of the first entry in the queue of the city on screen, or null.
std::shared_ptr<BuildingInfo> buildingUnderWay() {
    const auto first = elementAt(CityProxy::queueBuildings(), 0);
    return first ? CityProxy::getBuildingForKey(first->buildingKey) : nullptr;
}

// Called after the request is sent, for a new building and for an upgrade alike. `level` is the
// level being built, not the present one: raising a level 4 building reports 5.
void announceConstruction(int id, int level, bool real) {
    AnaliticsManager::buildingUpgrade(real, recordOf(id).name(), level);
    SoundData::playSound(real ? "buy_real" : "construction_1", real ? 1 : 0.6);
}

bool isGuidingCastleUpgrade() {
    return TutorialArrow::isGuiding({QuestData::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_UPGRADE_CASTLE});
}

} // namespace

void BuildingManager::initializeListener() {
    UserActionManager::initializeListener();
    listenToServer();
    listenToPlayer();
    listenToTutorial();
}

// The pushes with a handler change the model. They are separate from the success replies below,
// which only answer a request, so neither may be relied on to do the work of the other.
void BuildingManager::listenToServer() {
    using namespace ServerStream;
    listen(BUILDING_PLUGIN_ADD, &BuildingManager::onAdded);
    listen(BUILDING_PLUGIN_UPDATE, &BuildingManager::onUpdated);
    listen(BUILDING_PLUGIN_DELETE, &BuildingManager::onDeleted);
    listen(BUILDING_PLUGIN_ADD_QUEUE, &BuildingManager::onQueueAdded);
    listen(BUILDING_PLUGIN_UPDATE_QUEUE, &BuildingManager::onQueueUpdated);
    listen(BUILDING_PLUGIN_DELETE_QUEUE, &BuildingManager::onQueueDeleted);
    // Cancelling has a handler of its own because the quest arrow must be moved as well, after the
    // dialog is closed and the event sent.
    listen(BUILDING_PLUGIN_SUCCESS_CANCEL, &BuildingManager::onCancelled);
    closeOnReply(BUILDING_PLUGIN_SUCCESS_ADD, ManagerStream::BUILDING_SUCCESS_ADD);
    closeOnReply(BUILDING_PLUGIN_SUCCESS_UPGRACE, ManagerStream::BUILDING_SUCCESS_UPGRADE);
    closeOnReply(BUILDING_PLUGIN_SUCCESS_DELETE, ManagerStream::BUILDING_SUCCESS_DELETE);
    closeOnReply(BUILDING_PLUGIN_SUCCESS_MOVE, ManagerStream::BUILDING_SUCCESS_MOVE);
    closeOnReply(BUILDING_PLUGIN_SUCCESS_SPEED_UP, ManagerStream::BUILDING_SUCCESS_SPEED_UP);
    closeOnReply(BUILDING_PLUGIN_SUCCESS_COMPLETE);
    closeOnReply(BUILDING_PLUGIN_SUCCESS_CHENGE_TYPE);
}

void BuildingManager::listenToPlayer() {
    using namespace UserActionStream;
    listen(BUILDING_ADD_CITY_CHECK, &BuildingManager::onShopChoice);
    listen(BUILDING_ADD, &BuildingManager::onBuild);
    listen(BUILDING_UPGRADE, &BuildingManager::onUpgrade);
    listen(BUILDING_DELETE, &BuildingManager::onDemolish);
    listen(BUILDING_CANCEL_UPGRADE_QUEUE, &BuildingManager::onCancel);
    listen(BUILDING_SPEED_UP_QUEUE, &BuildingManager::onSpeedUp);
    listen(BUILDING_COMPLETE_QUEUE, &BuildingManager::onComplete);
    listen(BUILDING_CHANGE_TYPE, &BuildingManager::onChangeType);
    // A click on the speed-up button only opens the dialog for that task. The request itself goes
    // out when BUILDING_SPEED_UP_QUEUE arrives in onSpeedUp.
    listen(BUILDING_CLICK_SPEED_UP_QUEUE,
           [this](const std::shared_ptr<Task>& task) { openSpeedUpDialog(task, CityProxy::cityId(), Task::BUILDING); });
    // Moving and turning share one path. A move passes no flip, so the building keeps the one it
    // has, while a rotation passes the new one together with the position.
    listen(BUILDING_MOVE, [this](const BuildingMove& to) { place(to.key, to.x, to.y, {}, "moves"); });
    listen(BUILDING_ROTATION, [this](const BuildingRotation& to) { place(to.key, to.x, to.y, to.r, "rotate"); });
}

void BuildingManager::listenToTutorial() {
    listen(ManagerStream::QUEST_DIALOG_TRY_ARROW, [](const QuestArrow& offer) {
        if (isGuidingCastleUpgrade()) TutorialArrow::accept(offer);
    });
    listen(ManagerStream::QUEST_CITY_TRY_ARROW, [] {
        // The building stays null unless the tutorial is guiding the castle upgrade, so the quest
        // help below is read only while it is. The arrow is hidden once the building that heads
        // the queue is the one the quest asks for.
        const auto building = isGuidingCastleUpgrade() ? buildingUnderWay() : nullptr;
        if (building && building->id == GameProxy::questHelp()->subType1()) {
            dispatch(ManagerStream::GAME_BUILDING_HIDE_ARROW);
        }
    });
}

// Takes a push in two passes: the first counts the buildings that are new, the second updates the
// known ones and makes the rest. With a limit of 10, a city holding 8 and a push of 5 new ones,
// nothing is skipped, the list grows to 13 and the 3 oldest are dropped. With 13 new ones, the
// first 3 are skipped and the other 10 push out all 8 held before.
void BuildingManager::onAdded(const BuildingDataPlugin& data) {
    const auto city = addCity(data.cityId);
    // No city holds more buildings than the rules let it: the oldest go, and those of the push that would go at once
    // are never made.
    const std::size_t most = HelperUserInfo::mostBuildings();
    std::vector<const BuildingDataObject*> fresh;
    for (const auto& each : data.listBuilding) {
        if (knownToRules(DictionaryInfo::buildings().contains(each.id), "building", each.id)) fresh.push_back(&each);
    }
    // Buildings that the city holds already add nothing to the list, so they must not count
    // towards the limit. Otherwise a repeated push would cause new buildings to be skipped.
    std::erase_if(fresh, [&](const BuildingDataObject* each) { return city->buildingForKey(each->key) != nullptr; });
    // The sizes are unsigned, so the comparison has to come before the subtraction: 5 minus 10
    // would wrap to a huge number and skip the whole push.
    std::size_t skipped = fresh.size() > most ? fresh.size() - most : 0;
    logBeyond(skipped, "buildings of a push", most);
    int known = 0;
    for (const auto& each : data.listBuilding) {
        // The first pass has already put this id through knownToRules, so here it is passed over
        // without a second report.
        if (!DictionaryInfo::buildings().contains(each.id)) continue;
        // A key that the city holds already is the same building told again: it takes a new level, as an update
        // would, and stays where it stands, since a second one under that key could never be updated or removed.
        if (const auto building = city->buildingForKey(each.key)) {
            ++known;
            // The same level told again changes nothing, so no event is sent, though the building
            // still counts as known.
            if (building->level == each.level) continue;
            building->updateLevel(each.level);
            dispatch(ManagerStream::BUILDING_UPDATE, building);
            continue;
        }
        if (skipped > 0) {
            --skipped;
            continue;
        }
        const auto building =
            std::make_shared<BuildingInfo>(each.key, each.id, each.level, each.x, each.y, each.z, each.rotation);
        city->listBuildings.push_back(building);
        dispatch(ManagerStream::BUILDING_ADD, building);
    }
    if (known > 0) Logger::addMsg(fmt::format("{} buildings were added again; took them as updates", known));
    // Listeners were told of these buildings when they were added, so each one dropped is
    // announced like a deletion by the server.
    for (const auto& gone : keepNewest(city->listBuildings, most, "buildings"))
        dispatch(ManagerStream::BUILDING_DELETE, gone->key);
    // Sent once, after the additions and the trimming, so that listeners see the finished list.
    // CityManager reads the castle's level again on it.
    dispatch(ManagerStream::BUILDING_ALL_ADDED);
}

// Only the level is taken from an update; position and flip stay as they are. A key that the city
// does not hold is ignored and sends no event.
void BuildingManager::onUpdated(const BuildingDataPlugin& data) {
    const auto city = addCity(data.cityId);
    for (const auto& each : data.listBuilding) {
        if (const auto building = city->buildingForKey(each.key)) {
            building->updateLevel(each.level);
            dispatch(ManagerStream::BUILDING_UPDATE, building);
        }
    }
}

// The event goes out only if a building was really removed, so deleting the same key twice is
// announced once.
void BuildingManager::onDeleted(const BuildingDataPlugin& data) {
    const auto city = addCity(data.cityId);
    for (const auto& each : data.listBuilding) {
        if (takeFirstWith(city->listBuildings, &BuildingInfo::key, each.key)) {
            dispatch(ManagerStream::BUILDING_DELETE, each.key);
        }
    }
}

void BuildingManager::onQueueAdded(const BuildingDataPlugin& data) {
    const auto city = addCity(data.cityId);
    if (!holds(*city)) return;
    for (const auto& each : data.listBuilding) {
        // An entry carries two keys: `queueKey` names the entry and its task, and `key` names the
        // building being raised. Updates and deletions of the queue go by the first, and
        // buildingUnderWay finds the building by the second.
        const Queue head(city->id, each.queueKey, each.timeLeft, each.allTime);
        enqueue(city->queueBuilding, Task::BUILDING, std::make_shared<QueueBuilding>(head, each.key, each.level));
    }
    // A building is raised once at a time.
    keepNewestEntries(city->queueBuilding, Task::BUILDING, HelperUserInfo::mostBuildings(), "buildings queued");
}

// The remaining time is passed to the task alone, which is found by city, type and queue key. The
// city's list is not touched here.
void BuildingManager::onQueueUpdated(const BuildingDataPlugin& data) {
    for (const auto& each : data.listBuilding) {
        tasks().updateTask(data.cityId, Task::BUILDING, each.queueKey, each.timeLeft);
    }
}

void BuildingManager::onQueueDeleted(const BuildingDataPlugin& data) {
    const auto city = addCity(data.cityId);
    for (const auto& each : data.listBuilding) dequeue(city->queueBuilding, Task::BUILDING, each.queueKey);
}

void BuildingManager::onCancelled() {
    closeResponseDialog();
    dispatch(ManagerStream::BUILDING_SUCCESS_CANCEL);
    // There may be no quest help at all, and then there is no arrow to move.
    if (auto* help = GameProxy::questHelp()) {
        help->updateArrow(Panels::SHOP_BUILDING_DIALOG);
        dispatch(ManagerStream::QUEST_CITY_REMOVE_ARROW);
    }
}

// The first of two steps: it checks builder and price, then hands the choice on so that a place
// can be picked. Nothing is sent to the server until onBuild.
void BuildingManager::onShopChoice(const BuildingChoice& choice) {
    if (!ensureBuilder(choice.real)) return;
    const auto level = expectFirstLevel(choice.id);
    if (!level || !ensureObtains(level->obtains, {.real = choice.real})) return;

    // The city has to be opened first, because the view for placing the building is of no use
    // while a world map is on screen.
    if (game().openWorld || game().openAllianceWorld) dispatch(UserActionStream::CITY_OPEN, CityProxy::cityId());
    dispatch(UserActionStream::BUILDING_ADD_CITY_VIEW, choice);
}

// Repeats the checks of onShopChoice, because builders and stocks may have changed while the
// player was picking a place. The building is not added here: it appears when the server's push
// reaches onAdded.
void BuildingManager::onBuild(const BuildingAdd& intent) {
    const auto level = expectFirstLevel(intent.id);
    if (!level || !ensureBuilder(intent.real) || !ensureObtains(level->obtains, {.real = intent.real})) return;

    openReponseDialog();
    publishStory(FB_ACTION_CONSTRUCT, FB_OBJECT_BUILDING,
                 FB_STORY_CONSTRUCT(fmt::format("{}/building.html", intent.id)));
    server().building().userAddBuilding(CityProxy::cityId(), intent.id, intent.x, intent.y, intent.z, 1, intent.real);
    announceConstruction(intent.id, 1, intent.real);
}

void BuildingManager::onUpgrade(const BuildingUpgrade& intent) {
    const auto building = expectBuilding(intent.key);
    if (!building) return;
    // Adding 1.0 makes the sum a double, so even the largest int cannot overflow in the addition.
    // A level 4 building gives 5, which picks the record, the name of the story's page and the
    // level reported.
    const int next = toInt(building->level + 1.0);
    const auto level = recordOf(building->id).levels[next];
    // There is no record beyond the last level, so an upgrade from there ends here, before any
    // check or request.
    if (!level) return NewError::add("next level building not found");
    if (!ensureBuilder(intent.real) || !ensureObtains(level->obtains, {.real = intent.real})) return;

    openReponseDialog();
    publishStory(FB_ACTION_UPGRADE, FB_OBJECT_BUILDING,
                 FB_STORY_UPGRADE(fmt::format("{}/{}.html", building->id, next)));
    server().building().userUpgradeBuilding(CityProxy::cityId(), intent.key, intent.real);
    announceConstruction(building->id, next, intent.real);
    if (intent.real && intent.glintelPanel) PanelManager::close(Panels::BUILDING_DIALOG);
}

void BuildingManager::onDemolish(const ByKey& intent) {
    if (!expectBuilding(intent.key)) return;
    // The answer comes after this method has returned, so the key is copied rather than the intent
    // referred to.
    const auto demolish = [this, key = intent.key] {
        openReponseDialog();
        server().building().userBuildingDelete(CityProxy::cityId(), key);
        // Looked up again, because the building may have gone while the question was open. Only
        // the statistics depend on it; the request needs just the key.
        if (const auto building = CityProxy::getBuildingForKey(key)) {
            AnaliticsManager::buildingRemove(recordOf(building->id).name(), building->level);
        }
        SoundData::playSound("building_demolition_v2");
    };
    Alerts::ask(Texts::deleteBuildingDescription(), owned(demolish), {.caption = Captions::deleteBuilding()});
}

void BuildingManager::onCancel(const ByTask& intent) {
    const auto cancel = [this, task = intent.task] {
        // Tested on the answer and not when the question is asked, since the task may have become
        // frozen in between.
        if (!task || task->freeze()) return;
        openReponseDialog();
        server().building().userBuildingCancelUpgrade(CityProxy::cityId(), task->key());
        // The task's key is that of the queue entry, so the building has to be reached through the
        // entry's `buildingKey`. If either is missing, only the statistics are left out.
        const auto entry = task->queueAs<QueueBuilding>();
        if (const auto building = entry ? CityProxy::getBuildingForKey(entry->buildingKey) : nullptr) {
            AnaliticsManager::buildingUpgradeCancel(recordOf(building->id).name());
        }
        SoundData::playSound("cancel_building");
    };
    Alerts::ask(Texts::cancelBuildingDescription(), owned(cancel),
                {.caption = Captions::cancelBuilt(), .hasCloseButton = true});
}

void BuildingManager::onSpeedUp(const TaskSpeedUp& intent) {
    if (!ensureSpeedUp(intent, CityProxy::cityId(), Task::BUILDING, "task building freeze")) return;
    openReponseDialog();
    // The request names the city stored in the task, while the check above is made for the city on
    // screen.
    server().building().userBuildingSpeedUp(intent.task->cityId(), intent.task->key(), intent.itemId, intent.real);
}

void BuildingManager::onComplete(const ByTask& intent) {
    if (!canCompleteFree(intent.task)) return;
    openReponseDialog();
    server().building().userBuildingComplete(CityProxy::cityId(), intent.task->key());
}

void BuildingManager::onChangeType(const ByKey& intent) {
    const auto change = [this, key = intent.key] {
        SoundData::playSound("morphosis");
        // The building's dialog closes before the wait begins. The reply closes the response
        // dialog and has no event of its own, unlike those for building or moving.
        PanelManager::close(Panels::BUILDING_DIALOG);
        openReponseDialog();
        server().building().userBuildingChangeType(CityProxy::cityId(), key);
    };
    Alerts::ask(Texts::morfingBuilding(), owned(change));
}

// The model changes at once, as the scene already has; a refusal does not undo it.
void BuildingManager::place(const std::string& key, int x, int y, std::optional<int> flip, std::string_view sound) {
    const auto building = expectBuilding(key);
    if (!building) return;
    building->updatePosition(x, y, flip.value_or(building->flip));
    openReponseDialog();
    // Height and flip are read back from the building, so the update above must come first:
    // otherwise a rotation would send the old flip.
    server().building().userMoveBuilding(CityProxy::cityId(), key, x, y, building->z, building->flip);
    AnaliticsManager::buildingMove();
    SoundData::playSound(sound);
}

// Returns true if work may start now; otherwise it asks the player and returns false, so callers
// just stop. With 2 builders, 1 task passes and 2 tasks do not. A `real` order needs no free
// builder.
bool BuildingManager::ensureBuilder(bool real) {
    // The number of builders is signed and the size is not. std::cmp_greater compares their true
    // values, where a plain `>` could turn a negative number into a huge one.
    if (real || std::cmp_greater(CityProxy::builders(), CityProxy::getTasksBuilding().size())) return true;
    // Chooses the text only: one while the city may still get more builders, another at its
    // maximum. Either answer leads to goToConstruction.
    const bool canHire = CityProxy::builders() < DictionaryInfo::cities().orEmpty(CityProxy::cityId()).buildersMax;
    Alerts::ask(canHire ? Texts::builderBusy() : Texts::buildingJustBuildDescription(),
                owned([this] { goToConstruction(); }));
    return false;
}

void BuildingManager::goToConstruction() {
    // The shop's tab is set even if no building is under way; then no dialog opens.
    game().settings->setParams(GameSettings::SHARED_SHOP_BUILDING, SHOP_BUILDERS_TAB);
    if (const auto building = buildingUnderWay()) openBuildingDialog(building, INFO_TAB);
}

} // namespace qm
