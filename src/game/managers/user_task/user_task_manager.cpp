/*
 * Keeps the player's timed tasks in step with the server: the list in user().listUserTasks, one
 * countdown for the collection as a whole and one for each task made active. Pushes change the
 * records and countdowns and are then announced on ManagerStream. The player's intents to
 * activate, speed up or complete a task only open the waiting dialog and send a request; the
 * records change when the server answers with a push. Countdowns go through countDown and
 * endCountdown, which look for a running one first.
 */
#include "game/managers/user_task/user_task_manager.hpp"

#include "game/core/events/server/user_task.hpp"
#include "game/core/events/task.hpp"
#include "game/core/logger.hpp"
#include "game/model/shared_lists.hpp"
#include "game/protocol/decoders/quest_decoders.hpp"
#include "game/protocol/server.hpp"

namespace qm {

using namespace model;

namespace {

// Gives a reversed copy, so updates and removals are handled from the last entry of the push to
// the first.
SharedList<UserTaskDataObject> lastFirst(const UserTaskDataPlugin& data) {
    return {data.list.rbegin(), data.list.rend()};
}

} // namespace

void UserTaskManager::initializeListener() {
    UserActionManager::initializeListener();
    listenToRequests();

    listen(ServerStream::USER_TASK_PLUGIN_ADD_COLLECTION, [this](const UserTaskDataPlugin& data) {
        // The time left serves as the total too, but the total counts only when no collection
        // countdown is running yet.
        countDown(Task::USER_TASK_LIST, SINGLE_KEY, data.time, data.time);
        dispatch(ManagerStream::USER_TASK_LIST_ADD);
    });
    listen(ServerStream::USER_TASK_PLUGIN_REMOVE_COLLECTION, &UserTaskManager::removeCollection);
    listen(ServerStream::USER_TASK_PLUGIN_ADD, [this](const UserTaskDataPlugin& data) {
        int known = 0;
        // With task 7 held, a push of 7 and 9 updates 7 and adds 9. Since addTask lists a record
        // at once, an id that comes twice in one push is an update the second time.
        for (const auto& entry : data.list) {
            // A task that is held already is told again: a second record would count down twice.
            if (firstWith(user().listUserTasks, &UserTaskInfo::id, entry->id)) {
                ++known;
                updateTask(*entry);
            } else {
                addTask(*entry);
            }
        }
        if (known > 0) Logger::addMsg(fmt::format("{} user tasks were added again; took them as updates", known));
        // A collection offers a few tasks; whatever a server adds, the oldest go with their countdowns.
        for (const auto& gone : keepNewest(user().listUserTasks, MAX_QUEUE_ENTRIES, "user tasks")) {
            // A task that was never activated has no countdown, so it is looked up before it is
            // removed.
            if (tasks().findTask(MAIN_CITY, Task::USER_TASK, gone->getIdString()))
                tasks().removeTask(MAIN_CITY, Task::USER_TASK, gone->getIdString());
            dispatch(ManagerStream::USER_TASK_REMOVE, gone);
        }
    });
    listen(ServerStream::USER_TASK_PLUGIN_UPDATE, [this](const UserTaskDataPlugin& data) {
        for (const auto& entry : lastFirst(data)) updateTask(*entry);
    });
    listen(ServerStream::USER_TASK_PLUGIN_REMOVE, [this](const UserTaskDataPlugin& data) {
        for (const auto& entry : lastFirst(data)) {
            const auto record = takeFirstWith(user().listUserTasks, &UserTaskInfo::id, entry->id);
            // An id that is not held yields no record, and so no notice.
            if (record) dispatch(ManagerStream::USER_TASK_REMOVE, record);
        }
    });
}

void UserTaskManager::listenToRequests() {
    listen(UserActionStream::USER_TASK_ACTIVATE, [this](const std::shared_ptr<UserTaskInfo>& record) {
        openReponseDialog();
        server().userTaskPlugin().userTaskActivate(record->id, record->taskClass);
    });
    listen(UserActionStream::USER_TASK_SPEED_UP, [this](const TaskSpeedUp& intent) {
        // A refusal ends here, before the dialog opens and before a request is sent.
        if (!ensureSpeedUp(intent, MAIN_CITY, Task::USER_TASK)) return;
        openReponseDialog();
        server().userTaskPlugin().userTaskSpeedUp(intent.task->key(), intent.itemId, intent.real);
    });
    listen(UserActionStream::USER_TASK_TAKE_REWARD, [this](const std::shared_ptr<UserTaskInfo>& record) {
        openReponseDialog();
        server().userTaskPlugin().userTaskComplete(record->id, record->taskClass);
    });
    // Each of the three requests above has its reply here, which closes the dialog that the
    // request opened.
    closeOnReply(ServerStream::USER_TASK_PLUGIN_SUCCESS_ACTIVATE_TASK);
    closeOnReply(ServerStream::USER_TASK_PLUGIN_SUCCESS_SPEED_UP_TASK);
    closeOnReply(ServerStream::USER_TASK_PLUGIN_SUCCESS_COMPLETE_TASK);
}

// Ends the collection's countdown, then empties the list from the back. Listeners get one notice
// for the whole list, after it is empty, and none for the single tasks.
void UserTaskManager::removeCollection() {
    endCountdown(Task::USER_TASK_LIST, SINGLE_KEY);
    for (auto& records = user().listUserTasks; !records.empty();) {
        // This copy of the pointer keeps the record alive once it has left the list.
        const auto record = records.back();
        records.pop_back();
        if (record->status == UserTaskDataObject::STATUS_ACTIVE) {
            tasks().removeTask(MAIN_CITY, Task::USER_TASK, record->getIdString());
        }
        record->destroy();
    }
    dispatch(ManagerStream::USER_TASK_LIST_REMOVE);
}

void UserTaskManager::addTask(const UserTaskDataObject& entry) {
    const auto record =
        std::make_shared<UserTaskInfo>(UserTaskInfo{entry.id, entry.taskType, entry.taskClass, entry.time,
                                                    entry.totalTime, entry.status, entry.present, entry.textId});
    // Listed before the countdown starts and the notice goes out, so that listeners can already
    // find the task.
    user().listUserTasks.push_back(record);
    if (entry.status == UserTaskDataObject::STATUS_ACTIVE) {
        countDown(Task::USER_TASK, entry.getIdString(), entry.time, entry.totalTime);
    }
    dispatch(ManagerStream::USER_TASK_ADD, record);
}

// Applies a push to every record with that id, and does nothing if there is none. Active starts or
// adjusts the countdown, completed ends it, and another status leaves it as it is.
void UserTaskManager::updateTask(const UserTaskDataObject& entry) {
    for (const auto& record : allWith(user().listUserTasks, &UserTaskInfo::id, entry.id)) {
        if (entry.status == UserTaskDataObject::STATUS_ACTIVE) {
            // The total comes from the record, as it was when the task was added; the one in the
            // push is not used.
            countDown(Task::USER_TASK, record->getIdString(), entry.time, record->totalTime);
        } else if (entry.status == UserTaskDataObject::STATUS_COMPLETED) {
            endCountdown(Task::USER_TASK, record->getIdString());
        }
        // Status and time are written before the notice, which hands over this same record.
        record->status = entry.status;
        record->time = entry.time;
        dispatch(ManagerStream::USER_TASK_UPDATE, record);
    }
}

void UserTaskManager::countDown(int taskType, std::string_view key, int timeLeft, int totalTime) {
    // A running countdown gets only the new time left and keeps its total. If one of 600 is told
    // 450, it goes on from 450 and no second one starts.
    if (tasks().findTask(MAIN_CITY, taskType, key)) return tasks().updateTask(MAIN_CITY, taskType, key, timeLeft);

    // Here alone a task's key is not that of its entry.
    const auto entry = std::make_shared<Queue>(Queue::single(timeLeft, totalTime));
    const auto task = std::make_shared<Task>(taskType, std::string(key), entry);
    // Started before it is handed over, so the task manager receives a task that is already
    // running.
    task->start();
    tasks().addTask(task);
}

void UserTaskManager::endCountdown(int taskType, std::string_view key) {
    // The lookup makes it harmless to end a countdown that never started or is already gone.
    if (tasks().findTask(MAIN_CITY, taskType, key)) tasks().removeTask(MAIN_CITY, taskType, key);
}

} // namespace qm
