#include "game/model/task.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/task.hpp"
#include "game/core/new_error.hpp"
#include "game/model/shared_lists.hpp"
#include "platform/runtime/clock.hpp"

namespace qm::model {

Task::Task(int type, std::string key, std::shared_ptr<Queue> queue)
    : _type(type), _key(std::move(key)), _queue(std::move(queue)), _timeLeft(_queue->timeLeft) {}

void Task::start() {
    if (std::exchange(_freeze, false)) update(_timeLeft);
}

void Task::update(int timeLeft) {
    _timeLeft = timeLeft;
    _timeEnd = uptimeMs() + timeLeft * std::int64_t{1000} + TIME_OUT;
    ++_revision;
}

int Task::timeLeftSecond() const {
    if (_timeEnd == 0) return totalTimeSecond();
    return static_cast<int>(clampTo((_timeEnd - uptimeMs()) / 1000, 0, std::numeric_limits<int>::max()));
}

void TaskManager::addTask(std::shared_ptr<Task> task) {
    if (findTask(task->cityId(), task->type(), task->key())) {
        return NewError::add(fmt::format("the task already exists, {}, {}", task->type(), task->key()));
    }
    listen(ManagerStream::UPDATE_TIME, &TaskManager::onUpdateTime, std::numeric_limits<int>::max());
    ++Task::_revision;
    _tasks.push_back(task);
    _byKey[task->key()].push_back(task);
    dispatch(ManagerStream::TASK_ADD, std::move(task));
}

void TaskManager::startTask(int type, std::shared_ptr<Queue> queue) {
    auto task = std::make_shared<Task>(type, queue->key, queue);
    task->start();
    addTask(std::move(task));
}

void TaskManager::updateTask(int cityId, int type, std::string_view key, int timeLeft) {
    const auto task = getTask(cityId, type, key);
    if (!task) return;
    task->update(timeLeft);
    dispatch(ManagerStream::TASK_UPDATE, task);
}

void TaskManager::removeTask(int cityId, int type, std::string_view key) {
    const auto task = getTask(cityId, type, key);
    if (!task) return;
    std::erase(_tasks, task);
    // The walk of the tasks in progress, if any, loses its place.
    ++Task::_revision;
    if (const auto found = _byKey.find(key); found != _byKey.end()) {
        std::erase(found->second, task);
        if (found->second.empty()) _byKey.erase(found);
    }
    if (_tasks.empty()) unlisten(ManagerStream::UPDATE_TIME, &TaskManager::onUpdateTime);
    dispatch(ManagerStream::TASK_REMOVE, task);
}

std::shared_ptr<Task> TaskManager::getTask(int cityId, int type, std::string_view key) const {
    auto task = findTask(cityId, type, key);
    if (!task) NewError::add(fmt::format("task not found{}, key - {}", type, key));
    return task;
}

std::shared_ptr<Task> TaskManager::getTaskForTypeKey(int type, std::string_view key) const {
    const auto* const tasks = underKey(key);
    auto task = tasks ? firstWhere(*tasks, [&](const Task& each) { return each.type() == type; }) : nullptr;
    if (!task) NewError::add(fmt::format("task not found - {}, key - {}", type, key));
    return task;
}

std::shared_ptr<Task> TaskManager::findTask(int cityId, int type, std::string_view key) const {
    const auto* const tasks = underKey(key);
    if (!tasks) return nullptr;
    return firstWhere(*tasks, [&](const Task& task) { return task.type() == type && task.cityId() == cityId; });
}

const SharedList<Task>* TaskManager::underKey(std::string_view key) const {
    const auto found = _byKey.find(key);
    return found == _byKey.end() ? nullptr : &found->second;
}

bool TaskManager::isTaskForType(int cityId, int type) const {
    return !getTasks(cityId, type).empty();
}

SharedList<Task> TaskManager::getTasks(int cityId, int type) const {
    return allWhere(_tasks, [&](const Task& task) { return task.type() == type && task.cityId() == cityId; });
}

void TaskManager::onUpdateTime() {
    const auto now = uptimeMs();
    // Most seconds end none of the many tasks: they are looked through again once the earliest end is passed, or
    // once a task has changed.
    if (_checkedRevision == Task::_revision && now <= _earliestEnd) return;
    _checkedRevision = Task::_revision;
    _earliestEnd = std::numeric_limits<std::int64_t>::max();
    // By index, since listeners add and remove tasks. One that slips past waits a second: its removal or addition
    // changed the revision, so the next second looks again.
    for (std::size_t i = 0; i < _tasks.size() && !disposed(); ++i) {
        if (_tasks[i]->freeze()) continue;
        // One that has ended and that nobody stops is announced again at the next second.
        _earliestEnd = std::min(_earliestEnd, _tasks[i]->timeEnd());
        if (_tasks[i]->timeEnd() < now) dispatch(ManagerStream::TASK_COMPLETE, _tasks[i]);
    }
}

} // namespace qm::model
