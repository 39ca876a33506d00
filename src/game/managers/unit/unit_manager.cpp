/*
 * Mirrors the server's unit counts and training queues in the city and user models, and turns the
 * player's orders into requests. An order is checked locally, opens the waiting dialog and goes to
 * the server; the counts and queues here change when the server's own pushes arrive, not when the
 * request is sent. Counts are kept per city for home and stash, but once per player for the
 * hospital. Training orders live both in the city's queue and as tasks, and after a removal or a
 * cut the first remaining task has to be started.
 */
#include "game/managers/unit/unit_manager.hpp"

#include "game/core/events/city.hpp"
#include "game/core/events/server/unit.hpp"
#include "game/core/events/task.hpp"
#include "game/core/new_error.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/action/tutorial_arrow.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/protocol/decoders/city_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/boost_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/quest_data.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/social/publish_constants.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

using namespace model;
using namespace PublishConstants;
namespace Texts = Language::alertDialogDescription;

namespace {

using Counts = std::map<int, int>;

/// Of units that the rules know only: a server could name ids without end.
void setCount(Counts& counts, const UnitsDataObject& group) {
    // An id that the rules do not know leaves the map as it was. Removal needs no such test, since
    // erasing an absent key does nothing.
    if (BaseManager::knownToRules(DictionaryInfo::units().contains(group.id), "unit", group.id))
        counts[group.id] = group.count;
}

void removeCount(Counts& counts, const UnitsDataObject& group) {
    counts.erase(group.id);
}

// A count of 0 erases the entry instead of storing it: {5: 20} with a push of unit 5 at 0 becomes
// an empty map. Going through removeCount, a zero also skips the test against the rules.
void setCountUnlessZero(Counts& counts, const UnitsDataObject& group) {
    group.count != 0 ? setCount(counts, group) : removeCount(counts, group);
}

// Returns a reference even for an id that the rules lack, so callers read names and upkeep without
// a null test.
const UnitData& recordOf(int id) {
    return DictionaryInfo::units().orEmpty(id);
}

/// A city that already runs a loss of the resource takes on no more who live on it.
bool ensureUpkeep(int resourceId) {
    // Looks at the hourly balance as it stands, without the upkeep of the new order. A balance of
    // 0 passes and -1 stops the order, while at +5 even an order that would eat 50 goes through.
    if (CityProxy::getResourceTotalInHour(resourceId) >= 0) return true;
    switch (resourceId) {
    case GameConstants::FOOD: Alerts::tell(Texts::noFoodForTraining()); break;
    case GameConstants::WOOD: Alerts::tell(Texts::noWoodForTraining()); break;
    case GameConstants::METAL: Alerts::tell(Texts::noMetallForTraining()); break;
    case GameConstants::STONE: Alerts::tell(Texts::noStoneForTraining()); break;
    // A loss of a resource that has no message of its own does not hold up training.
    default: return true;
    }
    return false;
}

} // namespace

void UnitManager::initializeListener() {
    UserActionManager::initializeListener();
    listenToCounts();
    listenToTraining();
    listenToStashAndHospital();
    listenToTutorial();
}

void UnitManager::listenToCounts() {
    using namespace ServerStream;
    using namespace ManagerStream;
    // These three choose the map that a push writes to. They must return references, since a copy
    // would take the changes and be thrown away.
    const auto home = [this](int cityId) -> Counts& { return addCity(cityId)->listUnits; };
    const auto stash = [this](int cityId) -> Counts& { return addCity(cityId)->listUnitsWall; };
    // The wounded lie in one list for the whole player, so the push's city plays no part.
    const auto hospital = [this](int /*cityId*/) -> Counts& { return user().listRecovery; };
    const auto keep = [this](const auto& push, auto place, auto change, auto notice) {
        // Captures by value, because the listener runs long after the parameters of keep are gone.
        // The whole push is applied before its single notice goes out, so a push of three groups
        // gives one notice, not three.
        listen(push, [=](const UnitDataPlugin& data) {
            auto& counts = place(data.cityId);
            for (const auto& group : data.listUnits) change(counts, group);
            dispatch(notice);
        });
    };
    // Home counts alone treat zero as a removal. In the stash and the hospital a zero is stored,
    // and the entry leaves with a delete or remove push.
    keep(UNITS_PLUGIN_UPDATE, home, setCountUnlessZero, UNITS_UPDATE);
    keep(UNITS_PLUGIN_DELETE, home, removeCount, UNITS_DELETE);
    keep(UNITS_PLUGIN_WALL_UPDATE, stash, setCount, UNITS_WALL_UPDATE);
    keep(UNITS_PLUGIN_WALL_DELETE, stash, removeCount, UNITS_WALL_DELETE);
    keep(UNITS_PLUGIN_RECOVERY_ADD, hospital, setCount, UNITS_RECOVERY_ADD);
    keep(UNITS_PLUGIN_RECOVERY_UPDATE, hospital, setCount, UNITS_RECOVERY_UPDATE);
    keep(UNITS_PLUGIN_RECOVERY_REMOVE, hospital, removeCount, UNITS_RECOVERY_REMOVE);

    listen(UNITS_PLUGIN_ACCESS_UPDATE, [this](const UnitDataPlugin& data) {
        // Replaces the whole list, unlike the counts above, which change entry by entry.
        user().accesUnits = data.accesUnits;
        dispatch(UNITS_ACCESS_UPDATE);
    });
}

void UnitManager::listenToTraining() {
    using namespace ServerStream;
    using namespace UserActionStream;
    listen(UNITS_PLUGIN_ADD_QUEUE, &UnitManager::onQueueAdded);
    listen(UNITS_PLUGIN_UPDATE_QUEUE, &UnitManager::onQueueUpdated);
    listen(UNITS_PLUGIN_DELETE_QUEUE, &UnitManager::onQueueDeleted);

    listen(UNITS_BUY, &UnitManager::onTrain);
    closeOnReply(UNITS_PLUGIN_SUCCESS_BUY, UNITS_SUCCESS_BUY);

    listen(UNITS_CLICK_SPEED_UP_QUEUE,
           [this](const ByTask& intent) { openSpeedUpDialog(intent.task, CityProxy::cityId(), Task::TRAINING); });
    listen(UNITS_SPEED_UP_QUEUE, &UnitManager::onSpeedUp);
    closeOnReply(UNITS_PLUGIN_SUCCESS_SPEED_UP_QUEUE, UNITS_SUCCESS_SPEED_UP_QUEUE);

    listen(UNITS_DELETE_QUEUE, &UnitManager::onCancel);
    closeOnReply(UNITS_PLUGIN_SUCCESS_DELETE_QUEUE, UNITS_SUCCESS_DELETE_QUEUE);
    // A second listener on the same reply: the sound marks the server's confirmation, not the
    // player's click.
    listen(UNITS_PLUGIN_SUCCESS_DELETE_QUEUE, [] { SoundData::playSound("cancel_building"); });
}

void UnitManager::listenToStashAndHospital() {
    // Sends the wish and leaves the counts alone; they follow with the UNITS_PLUGIN_WALL_UPDATE
    // and UNITS_PLUGIN_WALL_DELETE pushes.
    listen(UserActionStream::UNITS_ADD_WALL, [this](const Counts& units) {
        openReponseDialog();
        server().unit().unitsAddWall(CityProxy::cityId(), units);
    });
    listen(UserActionStream::UNITS_DELETE_WALL, [this](const Counts& units) {
        openReponseDialog();
        server().unit().unitsDeleteWall(CityProxy::cityId(), units);
    });
    closeOnReply(ServerStream::UNITS_PLUGIN_SUCCESS_ADD_WALL);
    closeOnReply(ServerStream::UNITS_PLUGIN_SUCCESS_DELETE_WALL);

    listen(UserActionStream::UNITS_RECOVERY, &UnitManager::onHeal);
    closeOnReply(ServerStream::UNITS_PLUGIN_RECOVERY_SUCCESS, UserActionStream::UNITS_RECOVERY_SUCCESS);
}

void UnitManager::listenToTutorial() {
    listen(ManagerStream::QUEST_DIALOG_TRY_ARROW, [](const QuestArrow& offer) {
        if (TutorialArrow::isGuiding(
                {QuestData::TYPE_TUTORIAL_SERVER_UNITS_RECOVERY, QuestData::TYPE_TUTORIAL_SERVER_UNITS_BUY_GOBLIN,
                 QuestData::TYPE_TUTORIAL_SERVER_FORPOST_ADD, QuestData::TYPE_TUTORIAL_SERVER_STASH_UNITS_ADD})) {
            TutorialArrow::accept(offer, true);
        }
    });
    listen(ManagerStream::TASK_REMOVE, [](const std::shared_ptr<Task>& task) {
        // The notice covers tasks of other kinds too, so the type is tested before the tutorial
        // step.
        if (task->type() == Task::TRAINING &&
            TutorialArrow::isGuiding({QuestData::TYPE_TUTORIAL_SERVER_UNITS_BUY_GOBLIN})) {
            dispatch(ManagerStream::GAME_BUILDING_SHOW_ARROW, {.id = BuildingData::TRAINING_CAMP_1});
        }
    });
}

void UnitManager::onQueueAdded(const UnitDataPlugin& data) {
    const auto city = addCity(data.cityId);
    if (!holds(*city)) return;
    auto& queue = city->queueUnits;
    for (const auto& each : data.listUnits) {
        const Queue head(city->id, each.queueKey, each.timeLeft, each.allTime);
        // The last argument is read before the entry goes in, so it is true just for an order that
        // finds the queue empty. Two orders pushed to an idle city pass true and then false, and
        // one of them counts down.
        enqueue(queue, Task::TRAINING, std::make_shared<QueueUnit>(head, each.id, each.count), queue.empty());
    }
    // A free order takes a working barracks, but one paid in premium money takes none, so the rules set no length.
    // The head that counts down goes first, and the new head starts.
    if (!keepNewestEntries(queue, Task::TRAINING, MAX_QUEUE_ENTRIES, "training orders").empty()) {
        // Reached when the cut took entries out. The task list may be empty, hence the test of
        // head.
        if (const auto head = elementAt(tasks().getTasks(city->id, Task::TRAINING), 0)) head->start();
    }
}

void UnitManager::onQueueUpdated(const UnitDataPlugin& data) {
    for (const auto& each : data.listUnits) {
        tasks().updateTask(data.cityId, Task::TRAINING, each.queueKey, each.timeLeft);
    }
}

// After each removal the first remaining task is started, because an order that waited behind the
// removed one would otherwise stand still. If the removed order was itself waiting, the call
// reaches a head that already runs.
void UnitManager::onQueueDeleted(const UnitDataPlugin& data) {
    const auto city = addCity(data.cityId);
    for (const auto& each : data.listUnits) {
        dequeueExpected(city->queueUnits, Task::TRAINING, each.queueKey, city->id);
        if (const auto head = elementAt(tasks().getTasks(city->id, Task::TRAINING), 0)) head->start();
    }
}

void UnitManager::onTrain(const UnitsBuy& intent) {
    // Event money counts as real payment from here on: it skips the barracks test and gets the
    // purchase sound.
    const bool real = intent.real || intent.eventMoney;
    // Upkeep comes before the count, so a city with a loss hears of that first, even when no units
    // are selected.
    if (!ensureUpkeep(recordOf(intent.id).upkeepResourceType)) return;
    if (intent.count <= 0) return Alerts::tell(Texts::noSelectedUnitDescription());

    const auto level = HelperUserInfo::getUnitLevel(intent.id);
    if (!level) return NewError::add("unit level not found");
    const PaymentTerms terms{.real = real,
                             .count = intent.count,
                             .boostIds = {BoostData::DIGNITY_POSITIV_TRAIN_COST, BoostData::DIGNITY_NEGATIV_TRAIN_COST},
                             .eventMoney = intent.eventMoney,
                             .isUnit = true};
    // The cost is tested first, and the barracks only for orders paid in resources. Those paid in
    // real or event money may therefore pass the length that the barracks allow, which is why
    // onQueueAdded sets its own cap.
    if (!ensureObtains(level->obtains, terms) || (!real && !ensureBarracks(intent.count))) return;

    openReponseDialog();
    publishStory(FB_ACTION_TRAIN, FB_OBJECT_TROOP, FB_STORY_TRAIN(fmt::format("{}/troop.html", intent.id)));
    server().unit().buy(CityProxy::cityId(), intent.id, intent.count, real, intent.eventMoney);
    AnaliticsManager::unitsBuy(real, recordOf(intent.id).name(), intent.count);
    SoundData::playSound(real ? "buy_real" : "training_start");
}

// Each barracks holds one order, and its level sets how many units.
bool UnitManager::ensureBarracks(int count) {
    // Builds the action behind the dialog's answer. It runs later, so it holds lead by value, and
    // from the world map it opens the city before leading to the barracks.
    const auto inCity = [this](void (*lead)(int buildingType)) {
        return owned([this, lead] {
            if (game().openWorld) dispatch(ManagerStream::CITY_OPEN, CityProxy::cityId());
            lead(BuildingData::TYPE_BARRACKS);
        });
    };
    // Free slots are tested before the size. With 2 slots, a queue of 2 leads to the shop; with a
    // free slot and a limit of 30 units, 31 lead to the upgrade and 30 pass. std::ssize keeps the
    // comparison signed.
    if (std::ssize(CityProxy::queueUnits()) >= HelperUserInfo::getMaxQueueLengthUnits(CityProxy::cityId())) {
        Alerts::ask(Texts::noSlotsDescription(), inCity(openShopForType));
    } else if (CityProxy::maxTrainUnitsQueue() < count) {
        Alerts::ask(Texts::limitTrainingCampLevelForUnits(), inCity(openUpgradeForType));
    } else {
        return true;
    }
    return false;
}

void UnitManager::onCancel(const ByKey& intent) {
    // Copies the key, since the intent is a reference that need not outlive this call, while the
    // answer comes later.
    const auto cancel = [this, key = intent.key] {
        // Looks the order up when the player confirms, not when he asks: it may have finished
        // while the dialog was open, and then nothing is sent.
        const auto entry = firstWith(CityProxy::queueUnits(), &Queue::key, key);
        if (!entry) return;
        server().unit().unitsDeleteQueue(CityProxy::cityId(), key);
        AnaliticsManager::unitsCancelTrain(recordOf(entry->unitId).name(), entry->count);
    };
    Alerts::ask(Texts::cancelTrainingDescription(), owned(cancel),
                {.caption = Language::alertDialogCaptions::cancelTraining(), .hasCloseButton = true});
}

void UnitManager::onSpeedUp(const TaskSpeedUp& intent) {
    if (!ensureSpeedUp(intent, CityProxy::cityId(), Task::TRAINING)) return;
    openReponseDialog();
    // The task is read only after ensureSpeedUp has agreed, and the request names the task's own
    // city.
    server().unit().unitsSpeedUp(intent.task->cityId(), intent.task->key(), intent.itemId, intent.real);
}

void UnitManager::onHeal(const UnitsRecovery& intent) {
    // A copy, because the intent is const. Groups of 0 are taken out so that they reach neither
    // the price nor the server nor the analytics.
    auto wounded = intent.listUnits;
    std::erase_if(wounded, [](const auto& group) { return group.second == 0; });
    double price = 0;
    for (const auto& [id, count] : wounded) price += HelperUserInfo::getPriceRecoveryUnits(recordOf(id), count);

    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    if (!ensureMoney(price)) return;
    // A price of 0 is taken as an empty selection and ends here, before the dialog opens and the
    // request goes out.
    if (price == 0) return Alerts::tell(Texts::noSelectedUnitDescription());

    SoundData::playSound("buy_real");
    openReponseDialog();
    server().unit().recovery(intent.cityId, wounded);
    for (const auto& [id, count] : wounded) AnaliticsManager::unitsRecoveryTrain(recordOf(id).name(), count);
}

} // namespace qm
