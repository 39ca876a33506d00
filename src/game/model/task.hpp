#pragma once

#include "game/model/queue.hpp"
#include "platform/base/object.hpp"

#include <map>

namespace qm::model {

/// The client's countdown over one entry, identified by city, type and key. Reaching zero changes nothing by itself:
/// it makes the client ask the server.
class Task {
public:
    static constexpr int BUILDING = 1;
    static constexpr int TRAINING = 2;
    static constexpr int RESEARCH = 3;
    static constexpr int RECOVER = 4;
    static constexpr int MARCH = 5;
    static constexpr int BOOST = 6;
    static constexpr int NOTES = 7;
    static constexpr int DAILY_BONUS = 8;
    static constexpr int BAN = 9;
    static constexpr int REMOVE_ARMOR = 10;
    static constexpr int UPGRADE_RUNE = 11;
    static constexpr int MARKET = 12;
    static constexpr int FIRST_DEPOSIT = 13;
    static constexpr int GLOBAL_EVENT = 14;
    static constexpr int DAILY_QUEST = 15;
    static constexpr int DAILY_QUEST_START = 16;
    static constexpr int PAYMANT_ACTIONS = 17;
    static constexpr int ARMOR = 18;
    static constexpr int BLACK_MARKET = 19;
    static constexpr int HELP_SHARE = 20;
    static constexpr int EVENT_BONUS = 21;
    static constexpr int VIP = 22;
    static constexpr int TEMPLE_EVENT = 23;
    static constexpr int PROMOTION = 24;
    static constexpr int FIRST_BONUS = 25;
    static constexpr int USER_TASK = 26;
    static constexpr int USER_TASK_LIST = 27;

    /// Milliseconds added to every end, so that the server is done by the time the client asks.
    static constexpr int TIME_OUT = 1000;

    /// Frozen until started.
    Task(int type, std::string key, std::shared_ptr<Queue> queue);

    /// Counts from the time last sent; a running task stays as it is.
    void start();
    /// Stops completion, not the clock: `timeLeftSecond` keeps falling.
    void stop() {
        _freeze = true;
        ++_revision;
    }

    int type() const { return _type; }
    const std::string& key() const { return _key; }
    int cityId() const { return _queue->cityId; }
    const std::shared_ptr<Queue>& queue() const { return _queue; }
    /// Null when the entry is of another kind.
    template <class Entry>
    std::shared_ptr<Entry> queueAs() const {
        return std::dynamic_pointer_cast<Entry>(_queue);
    }

    bool freeze() const { return _freeze; }
    /// In `uptimeMs`; 0 until the first start or update.
    std::int64_t timeEnd() const { return _timeEnd; }
    int totalTimeSecond() const { return _queue->allTime; }
    /// The whole duration until the first start or update.
    int timeLeftSecond() const;

private:
    friend class TaskManager;
    void update(int timeLeft);

    /// Counts the changes of any task's end or freeze, so that a manager may trust the earliest end that it last saw.
    static inline std::uint64_t _revision = 0;

    int _type;
    std::string _key;
    std::shared_ptr<Queue> _queue;
    int _timeLeft;
    std::int64_t _timeEnd = 0;
    bool _freeze = true;
};

/// Every countdown of the game, oldest first. It announces each change on the manager bus and, ahead of all other
/// listeners of the one-second tick, each running task that has passed its end.
///
/// Adding a task twice, and any operation on one that is missing, is a soft assertion.
class TaskManager : public Object {
public:
    void addTask(std::shared_ptr<Task> task);
    /// Starts and adds a task over the entry, under the entry's key.
    void startTask(int type, std::shared_ptr<Queue> queue);
    void updateTask(int cityId, int type, std::string_view key, int timeLeft);
    void removeTask(int cityId, int type, std::string_view key);

    std::shared_ptr<Task> getTask(int cityId, int type, std::string_view key) const;
    /// In any city.
    std::shared_ptr<Task> getTaskForTypeKey(int type, std::string_view key) const;

    // These never report.
    std::shared_ptr<Task> findTask(int cityId, int type, std::string_view key) const;
    bool isTaskForType(int cityId, int type) const;
    SharedList<Task> getTasks(int cityId, int type) const;

    void finalize() { scope().clear(); }

private:
    void onUpdateTime();
    /// Those under that key, oldest first.
    const SharedList<Task>* underKey(std::string_view key) const;

    SharedList<Task> _tasks;
    /// The earliest end of a running task when they were last looked through, and the tasks' revision then: until
    /// either is passed, no task can have ended.
    std::int64_t _earliestEnd = 0;
    std::uint64_t _checkedRevision = 0;
    /// The same tasks by key, so that a view that looks up each of a hundred marches every second does not walk them
    /// all for each.
    std::map<std::string, SharedList<Task>, std::less<>> _byKey;
};

} // namespace qm::model
