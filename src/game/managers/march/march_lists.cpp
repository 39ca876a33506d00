/*
 * Applies the server's pushes about marches, their notices, reinforcements and defending squads to
 * the user's lists, and tells the rest of the client by dispatching what changed. A handler walks
 * the rows of a push with eachRow, finds the entries they mean through an Index over the list or
 * through the task manager, changes them and then dispatches. Marches and notices sit in a queue
 * and also have a task that counts down, so both sides are changed together; reinforcements and
 * defenders are list entries without a task. An addition skips leading rows that could not last,
 * then trims the list to its newest entries and logs how many were dropped.
 */
#include "game/core/events/server/march.hpp"
#include "game/core/logger.hpp"
#include "game/managers/march/march_manager.hpp"
#include "game/managers/march/record_index.hpp"
#include "game/protocol/decoders/world_decoders.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/sound/sound_data.hpp"

#include <unordered_set>

namespace qm {

using namespace model;
using namespace ManagerStream;
using namespace ServerStream;

namespace {

/// Hands each row of a push to `action` from `first` on, in order. The rows of a push name their city once, beside
/// the list.
template <class Record, class Action>
void eachRow(const MarchDataPlugin& data, const std::vector<Record>& records, Action action, std::size_t first = 0) {
    // `first` may equal the number of rows, which hands over nothing, but must not exceed it.
    for (auto row = records.begin() + static_cast<std::ptrdiff_t>(first); row != records.end(); ++row) {
        // Record types without a cityId compile too; their rows go to `action` as they are.
        if constexpr (requires { row->cityId; }) {
            // A city named by the row itself wins over the push's. The filled-in row is a
            // temporary copy, so `action` must not keep a reference to it after it returns.
            if (row->cityId == 0 && data.cityId != 0) {
                auto withCity = *row;
                withCity.cityId = data.cityId;
                action(withCity);
                continue;
            }
        }
        action(*row);
    }
}

/// Where the rows of an addition begin that the list keeps: those after it bring at most `most` records of their own,
/// and every one before would go again within the same push. A push of fewer begins at its first row.
template <class Record, class Identity>
std::size_t keptFrom(const std::vector<Record>& records, std::size_t most, Identity identity) {
    // So few rows cannot hold more than `most` different records, so the set need not be built.
    if (records.size() <= most) return 0;
    std::unordered_set<std::string> newer;
    // Walks from the newest row back and stops at the first row that would bring one record too
    // many. With `most` 2 and rows a, b, a, c, it takes c and a, meets b at index 1 and returns 2,
    // so the last a and c are kept. A repeat of a record already counted does not stop the walk.
    for (std::size_t row = records.size(); row > 0; --row) {
        auto id = identity(records[row - 1]);
        if (newer.size() == most && !newer.contains(id)) return row;
        newer.insert(std::move(id));
    }
    // There were more rows than `most`, but repeats among them, so the different records still fit
    // and all rows are kept.
    return 0;
}

/// A march of a push: its key under the city that the row names, or the push's.
struct MarchOfRow {
    // A view into the key of a row, so a MarchOfRow must not outlive the rows that it was made
    // from.
    std::string_view key;
    int cityId = 0;

    bool operator==(const MarchOfRow&) const = default;
};

// Uses the same two fields as the equality, so equal marches hash alike. The multiplication
// spreads small city ids over the whole word before they are mixed with the hash of the key.
struct MarchOfRowHash {
    std::size_t operator()(const MarchOfRow& march) const {
        return std::hash<std::string_view>{}(march.key) ^ (std::hash<int>{}(march.cityId) * 0x9e3779b97f4a7c15U);
    }
};

/// Where the last row of each march in an update stands, and whether any of its rows turned it back.
struct LastRow {
    std::size_t row = 0;
    bool turnedBack = false;
};

// The identity of a defending squad within a push: key "7" at 12,40 gives "7@12,40". The same key
// at another place counts as another squad.
std::string squadId(const std::string& key, const Nested<LocationDataObject>& place) {
    return fmt::format("{}@{},{}", key, place->x, place->y);
}

} // namespace

// For pushes whose rows can be handled one by one, with nothing shared between them. The member
// pointer and the action are captured by value, so the handler does not depend on this call's
// locals.
template <class Push, class Record, class Action>
void MarchManager::forEach(const Push& push, std::vector<Record> MarchDataPlugin::*records, Action action) {
    listen(push, [records, action](const MarchDataPlugin& data) { eachRow(data, data.*records, action); });
}

void MarchManager::listenToMarches() {
    constexpr auto MARCHES = &MarchDataPlugin::listMarchs;
    listen(MARCH_PLUGIN_ADD_QUEUE_MARCH, [this](const MarchDataPlugin& data) {
        const auto& rows = data.listMarchs;
        // keptFrom sees the raw rows, before eachRow fills in the city, so the identity has to
        // apply the same fallback itself. Otherwise a row that names its city and one that leaves
        // it to the push would count as two marches.
        const std::size_t first = keptFrom(rows, MAX_MARCHES, [&](const MarchDataObject& row) {
            return fmt::format("{}@{}", row.key, row.cityId == 0 ? data.cityId : row.cityId);
        });
        // The skipped rows count as dropped from the start; addMarch then adds what it pushes out
        // of the queue.
        std::size_t dropped = first;
        eachRow(
            data, rows, [&](const MarchDataObject& record) { dropped += addMarch(record); }, first);
        logBeyond(dropped, "marches", MAX_MARCHES);
    });
    forEach(MARCH_PLUGIN_UPDATE_ATTACKED_INFO, MARCHES, [this](const MarchDataObject& record) {
        // The task is found by type and key, without the city of the row. A march without a task
        // is passed over silently.
        const auto task = tasks().getTaskForTypeKey(Task::MARCH, record.key);
        if (!task) return;
        const auto march = task->queueAs<QueueMarch>();
        march->updateLocation(*record.attacked);
        dispatch(UNITS_UPDATE_ATTACKED_INFO, march);
    });
    listen(MARCH_PLUGIN_UPDATE_QUEUE_MARCH, [this](const MarchDataPlugin& data) {
        // Each row sets the whole of its march anew, so that one named again later in the same push ends as its last
        // row leaves it: only that row is applied, and the march, its countdown and their notices change once however
        // often the push names it. A row before it that turned the march back still tells of the camp that it hit.
        const auto& rows = data.listMarchs;
        // The keys are views into `rows`, which stays unchanged while this map is in use.
        std::unordered_map<MarchOfRow, LastRow, MarchOfRowHash> last;
        last.reserve(std::min(rows.size(), MAX_MARCHES));
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const auto& record = rows[row];
            // A march met for the first time starts with turnedBack false. The row index is
            // overwritten each time while the flag sticks: if rows 0 and 3 name one march and only
            // row 0 turns it back, the entry ends as row 3 with turnedBack true.
            auto& latest = last[{record.key, record.cityId == 0 ? data.cityId : record.cityId}];
            latest.row = row;
            latest.turnedBack = latest.turnedBack || record.direction == QueueMarch::DIRECTION_BACKWARD;
        }
        // Counts along with eachRow, which starts at row 0 here, so that it matches the indexes
        // stored above.
        std::size_t row = 0;
        eachRow(data, rows, [&](const MarchDataObject& record) {
            // eachRow has already filled in the city, so this builds the same key as the first
            // pass and `at` finds it.
            const auto& latest = last.at({record.key, record.cityId});
            // The counter has to advance for skipped rows too, which is why it is raised inside
            // the comparison.
            if (latest.row == row++) updateMarch(record, latest.turnedBack);
        });
    });
    listen(MARCH_PLUGIN_DELETE_QUEUE_MARCH, [this](const MarchDataPlugin& data) {
        // One Index serves the whole push. Rows remove their marches through it, so that later
        // lookups agree with the queue.
        Index marches(user().queueMarch, data.listMarchs.size());
        eachRow(data, data.listMarchs, [&](const MarchDataObject& record) { removeMarch(record, marches); });
    });
}

// Returns how many older marches had to leave to make room, or 0 if the march did not get in.
std::size_t MarchManager::addMarch(const MarchDataObject& record) {
    const auto march = std::make_shared<QueueMarch>(record);
    const std::size_t before = user().queueMarch.size();
    enqueue(user().queueMarch, Task::MARCH, march);
    // Whether enqueue took the march is read from the queue's size. If it did not grow, no notice
    // goes out and nothing is trimmed.
    if (user().queueMarch.size() == before) return 0;
    dispatch(UNITS_MARCH_ADD_QUEUE, march);
    // Built after enqueue, which changes the queue directly and not through an Index.
    Index<QueueMarch> marches(user().queueMarch, 0);
    return marches.keepNewest(MAX_MARCHES, [this](const std::shared_ptr<QueueMarch>& gone) {
        // A march trimmed from the queue must take its task along, or the countdown would go on
        // for a march no longer listed. The task may be gone already, hence the check.
        if (tasks().findTask(gone->cityId, Task::MARCH, gone->key))
            tasks().removeTask(gone->cityId, Task::MARCH, gone->key);
        dispatch(UNITS_MARCH_DELETE_QUEUE, gone);
    });
}

// `record` is the last row of its march in the push, while `turnedBack` covers all of that march's
// rows. A march without a task is ignored.
void MarchManager::updateMarch(const MarchDataObject& record, bool turnedBack) {
    const auto task = tasks().getTask(record.cityId, Task::MARCH, record.key);
    if (!task) return;
    const auto march = task->queueAs<QueueMarch>();
    march->updateData(record.direction, record.listUnits, record.listCooperative);
    // The new time has to be set before the check below, which starts the task again only if time
    // is left.
    tasks().updateTask(record.cityId, Task::MARCH, record.key, record.timeLeft);
    // It was frozen on arrival, while the client asked what had become of it.
    if (task->timeLeftSecond() > 0) task->start();
    dispatch(UNITS_MARCH_UPDATE_QUEUE, march);

    // Tests the collected flag and not record.direction, so a camp hit told by an earlier row is
    // not lost when the last row has another direction.
    if (march->attacked->type == LocationData::TYPE_ENEMY && turnedBack) {
        onCampHit(*march->attacked);
    }
}

// The queue entry and the task are looked up separately and either may be missing. Whatever is
// found is removed, and one notice goes out if there was at least one of them; the sound is tied
// to the queue entry.
void MarchManager::removeMarch(const MarchDataObject& record, Index<QueueMarch>& marches) {
    const auto task = tasks().getTask(record.cityId, Task::MARCH, record.key);
    auto march = marches.first(record.key);
    if (march) {
        marches.remove(march);
        SoundData::playSound("attack4");
    }
    if (task) {
        // Where there is a task, the notice carries the task's march. It is taken before the task
        // is removed.
        march = task->queueAs<QueueMarch>();
        tasks().removeTask(record.cityId, Task::MARCH, record.key);
    }
    if (march) dispatch(UNITS_MARCH_DELETE_QUEUE, march);
}

void MarchManager::listenToNotes() {
    constexpr auto NOTES = &MarchDataPlugin::listNotes;
    listen(MARCH_PLUGIN_ADD_QUEUE_NOTES, [this](const MarchDataPlugin& data) {
        // Notices are told apart by their key alone, without a city.
        const std::size_t first =
            keptFrom(data.listNotes, MAX_NOTICES, [](const NotesDataObject& row) { return row.key; });
        std::size_t dropped = first;
        eachRow(
            data, data.listNotes, [&](const NotesDataObject& record) { dropped += addNotice(record); }, first);
        logBeyond(dropped, "notices of marches", MAX_NOTICES);
    });
    forEach(MARCH_PLUGIN_UPDATE_QUEUE_NOTES, NOTES, [this](const NotesDataObject& record) {
        const auto task = tasks().getTaskForTypeKey(Task::NOTES, record.key);
        if (!task) return;
        // The city comes from the task that was found, as the lookup went by key alone.
        tasks().updateTask(task->cityId(), Task::NOTES, record.key, record.timeLeft);
        dispatch(UNITS_NOTES_UPDATE_QUEUE, task->queueAs<QueueNotes>());
    });
    listen(MARCH_PLUGIN_DELETE_QUEUE_NOTES, [this](const MarchDataPlugin& data) {
        Index notices(user().queueNotes, data.listNotes.size());
        eachRow(data, data.listNotes, [&](const NotesDataObject& record) { removeNotice(record, notices); });
    });
}

std::size_t MarchManager::addNotice(const NotesDataObject& record) {
    const auto notice = std::make_shared<QueueNotes>(record);
    const std::size_t before = user().queueNotes.size();
    enqueue(user().queueNotes, Task::NOTES, notice);
    // A notice that did not enlarge the queue ends here, so it neither sounds a warning nor is
    // announced.
    if (user().queueNotes.size() == before) return 0;
    if (record.type == QueueNotes::TYPE_NOTES_ATTACK) SoundData::playSound("attack_warning");
    if (record.type == QueueNotes::TYPE_NOTES_REINFORCE) SoundData::playSound("reinforcement");
    dispatch(UNITS_NOTES_ADD_QUEUE, notice);
    // Trims the queue in the same way as addMarch: the new notice is announced first, then those
    // that give way to it lose their task and are announced as deleted.
    Index<QueueNotes> notices(user().queueNotes, 0);
    return notices.keepNewest(MAX_NOTICES, [this](const std::shared_ptr<QueueNotes>& gone) {
        if (tasks().findTask(gone->cityId, Task::NOTES, gone->key))
            tasks().removeTask(gone->cityId, Task::NOTES, gone->key);
        dispatch(UNITS_NOTES_DELETE_QUEUE, gone);
    });
}

// The task is removed even if the queue holds no such notice, but the deletion is announced only
// if it did.
void MarchManager::removeNotice(const NotesDataObject& record, Index<QueueNotes>& notices) {
    const auto notice = notices.first(record.key);
    if (notice) notices.remove(notice);
    if (const auto task = tasks().getTaskForTypeKey(Task::NOTES, record.key)) {
        tasks().removeTask(task->cityId(), Task::NOTES, record.key);
    }
    if (notice) dispatch(UNITS_NOTES_DELETE_QUEUE, notice);
}

void MarchManager::listenToReinforcements() {
    using Record = ReinforceDataObject;
    // The returned predicate refers to `record`, which may be eachRow's temporary copy, so it may
    // be used only while that row is being handled.
    const auto sameCity = [](const Record& record) {
        return [&record](const Record& each) { return each.cityId == record.cityId; };
    };
    listen(MARCH_PLUGIN_REINFORCE_ADD, [this, sameCity](const MarchDataPlugin& data) {
        const auto& rows = data.listReinforces;
        const std::size_t first = keptFrom(rows, MAX_REINFORCEMENTS, [&](const Record& row) {
            return fmt::format("{}@{}", row.key, row.cityId == 0 ? data.cityId : row.cityId);
        });
        std::size_t dropped = first;
        // Built once for all rows kept. Squads are appended through it, so a later row finds one
        // added earlier in the same push.
        Index squads(user().listReinforce, rows.size() - first);
        eachRow(
            data, rows,
            [&](const Record& record) {
                // A squad that is known already is told anew, as one under its key and city, not as a second.
                if (const auto squad = squads.first(record.key, sameCity(record))) {
                    // The object is overwritten in place: the squad keeps its position in the
                    // list, and holders of the pointer see the new values. The list does not grow,
                    // so no trimming is needed.
                    Logger::addMsg(fmt::format("reinforcement {} was added again; took it anew", record.key));
                    *squad = ReinforceInfo(record);
                    return dispatch(UNITS_REINFORCE_UPDATE, squad);
                }
                auto added = std::make_shared<ReinforceInfo>(record);
                // Append comes before the notice, since `added` is moved into the dispatch and may
                // be null afterwards.
                squads.append(added);
                dispatch(UNITS_REINFORCE_ADD, std::move(added));
                dropped += squads.keepNewest(MAX_REINFORCEMENTS, [](const std::shared_ptr<ReinforceInfo>& gone) {
                    dispatch(UNITS_REINFORCE_REMOVE, gone);
                });
            },
            first);
        logBeyond(dropped, "reinforcements", MAX_REINFORCEMENTS);
    });
    listen(MARCH_PLUGIN_REINFORCE_REMOVE, [this](const MarchDataPlugin& data) {
        Index squads(user().listReinforce, data.listReinforces.size());
        eachRow(data, data.listReinforces, [&](const Record& record) {
            const auto squad = squads.first(record.key);
            if (!squad) return;
            // The local pointer keeps the squad alive for the notice after the list has let go of
            // it.
            squads.remove(squad);
            dispatch(UNITS_REINFORCE_REMOVE, squad);
        });
    });

    // Registers a push that alters squads already known; a row for an unknown squad changes
    // nothing and sends no notice. `apply` is a plain function pointer, so the lambdas passed
    // below must stay without captures.
    const auto change = [this, sameCity](const auto& push, void (*apply)(ReinforceInfo&, const Record&)) {
        listen(push, [this, sameCity, apply](const MarchDataPlugin& data) {
            const Index squads(user().listReinforce, data.listReinforces.size());
            eachRow(data, data.listReinforces, [&](const Record& record) {
                const auto squad = squads.first(record.key, sameCity(record));
                if (!squad) return;
                apply(*squad, record);
                dispatch(UNITS_REINFORCE_UPDATE, squad);
            });
        });
    };
    change(MARCH_PLUGIN_REINFORCE_UPDATE, [](auto& squad, auto& record) { squad.update(record.units); });
    change(MARCH_PLUGIN_REINFORCE_UPDATE_LOCATION,
           [](auto& squad, auto& record) { squad.updateLocation(record.location); });
    change(MARCH_PLUGIN_REINFORCE_UPDATE_ALLIANCE,
           [](auto& squad, auto& record) { squad.updateAlliance(record.user->alliance); });
}

void MarchManager::listenToDefenders() {
    using Record = DefenceDataObject;
    using Place = Nested<LocationDataObject> Record::*;
    // `place` selects which of the record's two locations is compared. As with reinforcements, the
    // predicate refers to the row and must not outlive its handling.
    const auto samePlace = [](const Record& record, Place place) {
        return
            [&record, place](const Record& each) { return (each.*place)->position() == (record.*place)->position(); };
    };
    listen(MARCH_PLUGIN_DEFENCE_ADD, [this, samePlace](const MarchDataPlugin& data) {
        const auto& rows = data.listDefence;
        const std::size_t first =
            keptFrom(rows, MAX_DEFENCES, [](const Record& row) { return squadId(row.key, row.locationCurrent); });
        std::size_t dropped = first;
        Index squads(user().listDefence, rows.size() - first);
        eachRow(
            data, rows,
            [&](const Record& record) {
                // A squad that is known already at that place is told anew, not as a second.
                if (const auto squad = squads.first(record.key, samePlace(record, &Record::locationCurrent))) {
                    // Overwrites the listed squad in place and announces an update, so the list
                    // keeps its length.
                    Logger::addMsg(fmt::format("defending squad {} was added again; took it anew", record.key));
                    *squad = DefenceInfo(record);
                    return dispatch(UNITS_DEFENCE_UPDATE, squad);
                }
                auto added = std::make_shared<DefenceInfo>(record);
                squads.append(added);
                dispatch(UNITS_DEFENCE_ADD, std::move(added));
                // Trimming after each addition holds the list to its limit throughout the push;
                // the squads that leave are announced after the one that came.
                dropped += squads.keepNewest(MAX_DEFENCES, [](const std::shared_ptr<DefenceInfo>& gone) {
                    dispatch(UNITS_DEFENCE_REMOVE, gone);
                });
            },
            first);
        logBeyond(dropped, "defending squads", MAX_DEFENCES);
    });

    // A push names its squad by the key and by one of its two places.
    const auto change = [this, samePlace](const auto& push, Place place, auto notice, auto apply) {
        // `apply` also receives the Index, because a removal has to go through it. The notice
        // follows the change, and `squad` still holds the object even when it was just removed.
        listen(push, [this, samePlace, place, notice, apply](const MarchDataPlugin& data) {
            Index squads(user().listDefence, data.listDefence.size());
            eachRow(data, data.listDefence, [&](const Record& record) {
                const auto squad = squads.first(record.key, samePlace(record, place));
                if (!squad) return;
                apply(squads, squad, record);
                dispatch(notice, squad);
            });
        });
    };
    change(MARCH_PLUGIN_DEFENCE_UPDATE, &Record::locationCurrent, UNITS_DEFENCE_UPDATE,
           [](auto&, auto& squad, auto& record) { squad->update(record.units); });
    change(MARCH_PLUGIN_DEFENCE_UPDATE_ALLIANCE, &Record::locationCurrent, UNITS_DEFENCE_UPDATE,
           [](auto&, auto& squad, auto& record) { squad->updateUserAlliance(record.user->alliance); });
    change(MARCH_PLUGIN_DEFENCE_REMOVE, &Record::locationCurrent, UNITS_DEFENCE_REMOVE,
           [](auto& squads, auto& squad, auto&) { squads.remove(squad); });
    // Matched by the defended place, unlike the pushes above, which go by the squad's current
    // place.
    change(MARCH_PLUGIN_DEFENCE_CITY_NAME_UPDATE, &Record::locationDefence, UNITS_DEFENCE_CITY_NAME_UPDATE,
           [](auto&, auto& squad, auto& record) { squad->updateDefenderCityName(record.locationDefence->name); });
}

} // namespace qm
