/*
 * Turns running tasks, marches and return reminders into local notifications that the device shows
 * when their time is up. Listeners on the manager events work out a title and a delay, and the add
 * methods form an id from a start id and the record's own id, so that a later update or removal
 * finds the same notification. init prepares the device and must come before initGameNotifications
 * and reinitStartNotification, which otherwise do nothing; notify calls it by itself. The isActive
 * flag holds back both setting and cancelling single notifications while the window is inactive.
 */
#include "game/services/notifications/notifications_manager.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/task.hpp"
#include "game/core/logger.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/location.hpp"
#include "game/language/notification_mobile.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/rules/research_data.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/base/numbers.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/notifications.hpp"
#include "platform/runtime/window.hpp"

namespace qm::NotificationsManager {
namespace {

namespace Texts = Language::notificationMobile;
using model::QueueMarch;
using model::Task;

constexpr int SEC_IN_DAY = 86'400;

struct Reminder {
    int id;
    int days;
};

constexpr Reminder REMINDERS[] = {{NOTIFICATION_24_HOURS_ID, 1},
                                  {NOTIFICATION_48_HOURS_ID, 2},
                                  {NOTIFICATION_72_HOURS_ID, 3},
                                  {NOTIFICATION_168_HOURS_ID, 7}};

// Two scopes, so that the game's listeners can be connected anew without losing those of the
// window and the device.
Scope deviceListeners;
Scope gameListeners;
bool isInited = false;
// Stays true unless init has connected the window's signals, which it does only on an "ARM"
// processor.
bool isActive = true;

/// The game goes on without a service that the device lacks, or that fails.
template <class Service, class Use>
void tryUsing(Service& service, Use use) {
    try {
        if (service.isSupported()) use(service);
    } catch (const std::exception&) {
    }
}

/// Ids and levels come from the server, and may be of any size.
int plus(int first, int second) {
    // As ints, 2147483647 + 1 would overflow, which is undefined. A double holds 2147483648
    // exactly, and toInt then makes the int.
    return toInt(static_cast<double>(first) + second);
}

// An id without a record leaves an empty name in the text instead of reading through a null
// pointer.
template <class Record>
std::string nameOf(const std::shared_ptr<Record>& record) {
    return record ? record->name() : "";
}

// The old notification goes first, so that a changed countdown does not leave one at the former
// time as well.
void replace(int id, std::string_view title, int delay) {
    cancel(id);
    notify(id, title, delay);
}

/// A countdown that has reached its end keeps the notification that was set for that moment.
void replaceWhileRunning(int id, std::string_view title, int delay) {
    if (delay <= 0) return Logger::addMsg("[INFO] delay time for notifications should be big enough");
    replace(id, title, delay);
}

// Null when the task has no building entry. The building is looked up in the task's own city.
std::shared_ptr<model::BuildingInfo> buildingOf(const Task& task) {
    const auto entry = task.queueAs<model::QueueBuilding>();
    return entry ? HelperUserInfo::getBuildingInforForKey(task.cityId(), entry->buildingKey) : nullptr;
}

// The queue names a research by key, but notifications go by id, so one that the user's research
// does not hold is skipped.
void addResearch(const model::QueueResearch& entry, int delay) {
    const auto research = UserProxy::getResearchForKey(entry.researchKey);
    if (research) addResearchNotification(research->id, entry.level, delay);
}

// Serves added, updated and completed tasks alike, since each simply sets the notification again
// from the time left.
void onTaskUpdate(const std::shared_ptr<Task>& task) {
    const int delay = task->timeLeftSecond();
    switch (task->type()) {
    case Task::BUILDING:
        if (const auto building = buildingOf(*task)) addBuildingNotification(building->id, building->level, delay);
        break;
    case Task::TRAINING:
        if (const auto entry = task->queueAs<model::QueueUnit>())
            addUnitNotification(entry->unitId, entry->count, delay);
        break;
    case Task::RESEARCH:
        if (const auto entry = task->queueAs<model::QueueResearch>()) addResearch(*entry, delay);
        break;
    case Task::DAILY_BONUS:
        // addDailyBonusNotification does not check its delay, so without this test a bonus that is
        // already due would be scheduled with no wait.
        if (delay > 0) addDailyBonusNotification(delay);
        break;
    default: break;
    }
}

// Finds the id by the same lookups as onTaskUpdate. When the record is no longer found, nothing is
// cancelled.
void onTaskRemove(const std::shared_ptr<Task>& task) {
    switch (task->type()) {
    case Task::BUILDING:
        if (const auto building = buildingOf(*task)) cancelBuildingNotification(building->id);
        break;
    case Task::TRAINING:
        if (const auto entry = task->queueAs<model::QueueUnit>()) cancelUnitNotification(entry->unitId);
        break;
    case Task::RESEARCH:
        if (const auto entry = task->queueAs<model::QueueResearch>()) {
            if (const auto found = UserProxy::getResearchForKey(entry->researchKey))
                cancelResearchNotification(found->id);
        }
        break;
    case Task::DAILY_BONUS: cancel(NOTIFICATION_CHEST_READY); break;
    default: break;
    }
}

// A city goes by its own name, any other target by the name of its type. A target without a user
// gives an empty user name.
void onMarchUpdate(const std::shared_ptr<QueueMarch>& march) {
    const LocationDataObject& target = *march->attacked;
    addMarchNotification(march->marshalId, march->timeLeft, march->direction,
                         target.type == LocationData::TYPE_CITY ? target.name : Language::location::name(target.type),
                         nameOf(DictionaryInfo::marshal()[march->marshalId]), target.user ? target.user->firstName : "",
                         march->marchType, target.type);
}

// Covers what was queued before the listeners were connected, which would otherwise get no
// notification until its next update.
void scheduleRunning() {
    for (const auto& entry : CityProxy::queueBuildings()) {
        const auto building = CityProxy::getBuildingForKey(entry->buildingKey);
        if (building) addBuildingNotification(building->id, building->level, entry->timeLeft);
    }
    for (const auto& entry : UserProxy::queueResearch()) addResearch(*entry, entry->timeLeft);
    for (const auto& entry : CityProxy::queueUnits()) addUnitNotification(entry->unitId, entry->count, entry->timeLeft);
    // The bonus goes through onTaskUpdate for its check that time is left.
    if (const auto bonus = UserProxy::getDailyBonusTask()) onTaskUpdate(bonus);
}

} // namespace

void init() {
    if (isInited) return;
    if (device().info().processor == "ARM") {
        window().activated.connect(deviceListeners, [] { isActive = true; });
        window().deactivated.connect(deviceListeners, [] { isActive = false; });
    }
    tryUsing(device().localNotifications(), [](LocalNotifications& local) {
        local.displayed.connect(deviceListeners, [] {
            // The badge is cleared only when the notification appears while the game is active.
            if (isActive) tryUsing(device().localNotifications(), [](auto& service) { service.setBadgeNumber(0); });
        });
        local.registerDevice();
    });
    // Registration only: no server takes the token, and so none sends a message.
    tryUsing(device().pushNotifications(), [](auto& push) { push.registerDevice(AppSettings::file().pushSenderId); });
    // Set even when the device lacks a service or registration failed, so that notify does not try
    // to register again on each call.
    isInited = true;
}

// The days count from this call, which replaces the earlier reminders: the last falls due 7 *
// 86400 = 604800 seconds from now.
void reinitStartNotification() {
    if (!isInited) return;
    for (const auto& [id, days] : REMINDERS) replace(id, Texts::returnToGame(), days * SEC_IN_DAY);
}

void initGameNotifications() {
    if (!isInited) return;
    // Without this a second call would connect every handler twice.
    gameListeners.clear();
    listen(gameListeners, ManagerStream::TASK_ADD, onTaskUpdate);
    listen(gameListeners, ManagerStream::TASK_UPDATE, onTaskUpdate);
    // A task that completes with no time left keeps its pending notification, because
    // replaceWhileRunning returns before it cancels.
    listen(gameListeners, ManagerStream::TASK_COMPLETE, onTaskUpdate);
    listen(gameListeners, ManagerStream::TASK_REMOVE, onTaskRemove);
    listen(gameListeners, ManagerStream::UNITS_MARCH_ADD_QUEUE, onMarchUpdate);
    listen(gameListeners, ManagerStream::UNITS_MARCH_UPDATE_QUEUE, onMarchUpdate);
    listen(gameListeners, ManagerStream::UNITS_MARCH_DELETE_QUEUE,
           [](const std::shared_ptr<QueueMarch>& march) { cancelMarshNotification(march->marshalId); });
    scheduleRunning();
}

// Notifications already scheduled stay on the device; only the listeners go.
void finalize() {
    deviceListeners.clear();
    gameListeners.clear();
    isInited = false;
    // With the window's listeners gone, nothing else would turn the flag back on, and notify would
    // stay silent after a new init.
    isActive = true;
}

void notify(int id, std::string_view title, int delay, std::string_view customData, int count) {
    init();
    if (!isActive) return;
    tryUsing(device().localNotifications(), [&](LocalNotifications& local) {
        // A negative delay becomes 0, which matters for marches, whose time left is passed on
        // unchecked.
        local.schedule({.id = id,
                        .title = std::string(title),
                        .delay = std::chrono::seconds(std::max(delay, 0)),
                        .badgeCount = count,
                        .customData = std::string(customData)});
    });
}

// Must be held back under the same condition as notify. If replace could cancel while the window
// is inactive but not schedule again, the pending notification would be lost.
void cancel(int id) {
    if (isInited && isActive) tryUsing(device().localNotifications(), [&](auto& local) { local.cancel(id); });
}

// Works while the window is inactive too, unlike cancel.
void cancelAll() {
    if (isInited) tryUsing(device().localNotifications(), [](auto& local) { local.cancelAll(); });
}

void unregister() {
    if (isInited) tryUsing(device().localNotifications(), [](auto& local) { local.unregisterDevice(); });
}

// The level is the one before the work ends: a building at level 4 is announced as 5, and one at
// level 0 as newly constructed.
void addBuildingNotification(int buildingId, int level, int delay) {
    const std::string name = nameOf(DictionaryInfo::buildings()[buildingId]);
    const std::string title = level > 0 ? StringUtils::format(Texts::upgradeCompleteSingle(), name, plus(level, 1))
                                        : StringUtils::format(Texts::constructCompleteSingle(), name);
    replaceWhileRunning(plus(NOTIFICATION_BUILD_COMPLETE_START_ID, buildingId), title, delay);
}

// The level is shown as given, with no 1 added as there is for a building.
void addResearchNotification(int researchId, int level, int delay) {
    const std::string title =
        StringUtils::format(Texts::exploringsUpgraded(), nameOf(DictionaryInfo::research()[researchId]), level);
    replaceWhileRunning(plus(NOTIFICATION_RESEARCH_COMPLETE_ID, researchId), title, delay);
}

void addUnitNotification(int unitId, int count, int delay) {
    const std::string title =
        StringUtils::format(Texts::trainCompleteSingle(), nameOf(DictionaryInfo::units()[unitId]), count);
    replaceWhileRunning(plus(NOTIFICATION_UNIT_TRAIN_COMPLETE_START_ID, unitId), title, delay);
}

void addDailyBonusNotification(int delay) {
    replace(NOTIFICATION_CHEST_READY, Texts::surprise(), delay);
}

// Cancels before any return, so a march that comes to wait, or goes forward without being a
// reinforcement, loses the notification of its former state. Any direction other than waiting or
// forward counts as the way home. Of the forward marches only reinforcements are announced, by the
// player's name for a city and by the location's name elsewhere.
void addMarchNotification(int marshalId, int delay, int direction, std::string_view locationName,
                          std::string_view marshalName, std::string_view userName, int marchType, int locationType) {
    const int id = plus(NOTIFICATION_MARCH_COMPLETE_START_ID, marshalId);
    cancel(id);
    if (direction == QueueMarch::DIRECTION_WAITING) return;
    if (direction != QueueMarch::DIRECTION_FORWARD)
        return notify(id, StringUtils::format(Texts::generalBackHome(), marshalName), delay);
    if (marchType != QueueMarch::TYPE_MARCH_REINFORCE) return;
    const std::string title = locationType == LocationData::TYPE_CITY
                                  ? StringUtils::format(Texts::reinforceToPlayer(), userName)
                                  : StringUtils::format(Texts::reinforceToLocation(), locationName);
    notify(id, title, delay);
}

// clang-format off
void cancelBuildingNotification(int buildingId) { cancel(plus(NOTIFICATION_BUILD_COMPLETE_START_ID, buildingId)); }
// Each cancel method must form its id from the same start id as its add method, or it would miss
// the notification.
void cancelResearchNotification(int researchId) { cancel(plus(NOTIFICATION_RESEARCH_COMPLETE_ID, researchId)); }
void cancelUnitNotification(int unitId) { cancel(plus(NOTIFICATION_UNIT_TRAIN_COMPLETE_START_ID, unitId)); }
void cancelMarshNotification(int marshalId) { cancel(plus(NOTIFICATION_MARCH_COMPLETE_START_ID, marshalId)); }
// clang-format on

} // namespace qm::NotificationsManager
