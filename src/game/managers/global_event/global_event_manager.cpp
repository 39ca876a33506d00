/*
 * Turns the server's notices on the global event into two tasks of the main city: `GLOBAL_EVENT`,
 * whose queue carries the event record, and `EVENT_BONUS`, a plain countdown. `onAdd` starts both,
 * `onUpdate` and `onRating` change the shared record in place, and `onRemove` drops both. The camp
 * on the world map is set or cleared along with them. An update or a rating that finds no running
 * event is ignored.
 */
#include "game/managers/global_event/global_event_manager.hpp"

#include "game/core/events/global_event.hpp"
#include "game/core/events/server/global_event.hpp"
#include "game/model/world_proxy.hpp"
#include "game/protocol/decoders/event_decoders.hpp"
#include "game/protocol/server.hpp"

namespace qm {

using namespace model;

namespace {

/// Without a running event, a soft assertion and null.
std::shared_ptr<BaseGlobalEventInfo> runningEvent(const TaskManager& tasks) {
    const auto task = tasks.getTask(MAIN_CITY, Task::GLOBAL_EVENT, SINGLE_KEY);
    return task ? task->queueAs<QueueGlobalEvent>()->globalEvent : nullptr;
}

// A null location takes the camp off the map, which is what an event in a status other than
// `STATUS_ACTIVATE` gets even if it has a location.
void placeCamp(const BaseGlobalEventInfo& event) {
    WorldProxy::eventLocation(event.status == BaseEventInfo::STATUS_ACTIVATE ? event.location : nullptr);
}

} // namespace

void GlobalEventManager::initializeListener() {
    BaseManager::initializeListener();
    listen(ServerStream::GLOBAL_EVENT_PLUGIN_ADD, &GlobalEventManager::onAdd);
    listen(ServerStream::GLOBAL_EVENT_PLUGIN_UPDATE, &GlobalEventManager::onUpdate);
    listen(ServerStream::GLOBAL_EVENT_PLUGIN_REMOVE, &GlobalEventManager::onRemove);

    // The reply comes in two parts: the list itself goes to `onRating`, while the success notice
    // closes the dialog opened here.
    listen(UserActionStream::GET_LIST_RATING_EVENT, [this] {
        openReponseDialog();
        server().globalEvent().getRating();
    });
    listen(ServerStream::GLOBAL_EVENT_PLUGIN_RAITING_UPDATE_LIST, &GlobalEventManager::onRating);
    closeOnReply(ServerStream::GLOBAL_EVENT_PLUGIN_SUCCESS_GET_LIST_RATING,
                 ManagerStream::EVENT_GET_LIST_RAITING_SUCCESS);
}

void GlobalEventManager::onAdd(const GlobalEventDataPlugin& data) {
    const auto event = std::make_shared<BaseGlobalEventInfo>(data.type, data.status, data.money, data.location,
                                                             data.bonusId, data.listUnit);
    // The queue shares the record with this method, so later changes made through `runningEvent`
    // reach whoever reads it from the task.
    tasks().startTask(Task::GLOBAL_EVENT, std::make_shared<QueueGlobalEvent>(Queue::single(data.time), event));
    tasks().startTask(Task::EVENT_BONUS, std::make_shared<Queue>(Queue::single(data.bonusTime)));
    placeCamp(*event);
}

void GlobalEventManager::onUpdate(const GlobalEventDataPlugin& data) {
    const auto event = runningEvent(tasks());
    if (!event) return;
    // Comes first because the test of `bonusId` below must see the new value: an update that
    // brings 0 does not restart the bonus countdown.
    event->update(data.location, data.money, data.bonusId);
    // Both times are set before `rearm`, so that the countdowns start from the new ones.
    tasks().updateTask(MAIN_CITY, Task::GLOBAL_EVENT, SINGLE_KEY, data.time);
    tasks().updateTask(MAIN_CITY, Task::EVENT_BONUS, SINGLE_KEY, data.bonusTime);
    if (event->bonusId > 0) rearm(Task::EVENT_BONUS);
    rearm(Task::GLOBAL_EVENT);
    placeCamp(*event);
    dispatch(ManagerStream::GLOBAL_EVENT_UPDATE);
}

void GlobalEventManager::onRemove() {
    tasks().removeTask(MAIN_CITY, Task::GLOBAL_EVENT, SINGLE_KEY);
    tasks().removeTask(MAIN_CITY, Task::EVENT_BONUS, SINGLE_KEY);
    WorldProxy::eventLocation(nullptr);
}

void GlobalEventManager::onRating(const GlobalEventDataPlugin& data) {
    const auto event = runningEvent(tasks());
    if (!event) return;
    if (event->bonusId > 0) rearm(Task::EVENT_BONUS);
    // The list is cut to `MAX_LEADERS` before it is stored; the player's own place is passed apart
    // from it.
    event->updateRating(keepTop(data.listRating, MAX_LEADERS, "event leaders"), data.place, data.allMoney);
    dispatch(ManagerStream::EVENT_UPDATE_LIST_RAITING);
}

// A countdown that has run out is frozen, and would never make the client ask again.
void GlobalEventManager::rearm(int taskType) {
    // A task that does not exist is passed over, so callers need not check for one.
    if (const auto task = tasks().findTask(MAIN_CITY, taskType, SINGLE_KEY)) task->start();
}

} // namespace qm
