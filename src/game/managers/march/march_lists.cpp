#include "game/core/events/server/march.hpp"
#include "game/core/logger.hpp"
#include "game/managers/march/march_manager.hpp"
#include "game/protocol/decoders/world_decoders.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/sound/sound_data.hpp"

#include <algorithm>

namespace qm {

using namespace model;
using namespace ManagerStream;
using namespace ServerStream;

template <class Push, class Record, class Action>
void MarchManager::forEach(const Push& push, std::vector<Record> MarchDataPlugin::*records, Action action) {
    listen(push, [records, action](const MarchDataPlugin& data) {
        for (const auto& record : data.*records) {
            // The rows of a push name their city once, beside the list.
            if constexpr (requires { record.cityId; }) {
                if (record.cityId == 0 && data.cityId != 0) {
                    auto withCity = record;
                    withCity.cityId = data.cityId;
                    action(withCity);
                    continue;
                }
            }
            action(record);
        }
    });
}

void MarchManager::listenToMarches() {
    constexpr auto MARCHES = &MarchDataPlugin::listMarchs;
    forEach(MARCH_PLUGIN_ADD_QUEUE_MARCH, MARCHES, [this](const MarchDataObject& record) {
        const auto march = std::make_shared<QueueMarch>(record);
        enqueue(user().queueMarch, Task::MARCH, march);
        if (contains(user().queueMarch, march)) dispatch(UNITS_MARCH_ADD_QUEUE, march);
    });
    forEach(MARCH_PLUGIN_UPDATE_ATTACKED_INFO, MARCHES, [this](const MarchDataObject& record) {
        const auto task = tasks().getTaskForTypeKey(Task::MARCH, record.key);
        if (!task) return;
        const auto march = task->queueAs<QueueMarch>();
        march->updateLocation(*record.attacked);
        dispatch(UNITS_UPDATE_ATTACKED_INFO, march);
    });
    forEach(MARCH_PLUGIN_UPDATE_QUEUE_MARCH, MARCHES, bound(&MarchManager::updateMarch));
    forEach(MARCH_PLUGIN_DELETE_QUEUE_MARCH, MARCHES, bound(&MarchManager::removeMarch));
}

void MarchManager::updateMarch(const MarchDataObject& record) {
    const auto task = tasks().getTask(record.cityId, Task::MARCH, record.key);
    if (!task) return;
    const auto march = task->queueAs<QueueMarch>();
    march->updateData(record.direction, record.listUnits, record.listCooperative);
    tasks().updateTask(record.cityId, Task::MARCH, record.key, record.timeLeft);
    // It was frozen on arrival, while the client asked what had become of it.
    if (task->timeLeftSecond() > 0) task->start();
    dispatch(UNITS_MARCH_UPDATE_QUEUE, march);

    if (march->attacked->type == LocationData::TYPE_ENEMY && march->direction == QueueMarch::DIRECTION_BACKWARD) {
        onCampHit(*march->attacked);
    }
}

void MarchManager::removeMarch(const MarchDataObject& record) {
    const auto task = tasks().getTask(record.cityId, Task::MARCH, record.key);
    auto march = takeFirstWith(user().queueMarch, &Queue::key, record.key);
    if (march) SoundData::playSound("attack4");
    if (task) {
        march = task->queueAs<QueueMarch>();
        tasks().removeTask(record.cityId, Task::MARCH, record.key);
    }
    if (march) dispatch(UNITS_MARCH_DELETE_QUEUE, march);
}

void MarchManager::listenToNotes() {
    constexpr auto NOTES = &MarchDataPlugin::listNotes;
    forEach(MARCH_PLUGIN_ADD_QUEUE_NOTES, NOTES, [this](const NotesDataObject& record) {
        const auto notice = std::make_shared<QueueNotes>(record);
        enqueue(user().queueNotes, Task::NOTES, notice);
        if (!contains(user().queueNotes, notice)) return;
        if (record.type == QueueNotes::TYPE_NOTES_ATTACK) SoundData::playSound("attack_warning");
        if (record.type == QueueNotes::TYPE_NOTES_REINFORCE) SoundData::playSound("reinforcement");
        dispatch(UNITS_NOTES_ADD_QUEUE, notice);
    });
    forEach(MARCH_PLUGIN_UPDATE_QUEUE_NOTES, NOTES, [this](const NotesDataObject& record) {
        const auto task = tasks().getTaskForTypeKey(Task::NOTES, record.key);
        if (!task) return;
        tasks().updateTask(task->cityId(), Task::NOTES, record.key, record.timeLeft);
        dispatch(UNITS_NOTES_UPDATE_QUEUE, task->queueAs<QueueNotes>());
    });
    forEach(MARCH_PLUGIN_DELETE_QUEUE_NOTES, NOTES, [this](const NotesDataObject& record) {
        const auto notice = takeFirstWith(user().queueNotes, &Queue::key, record.key);
        if (const auto task = tasks().getTaskForTypeKey(Task::NOTES, record.key)) {
            tasks().removeTask(task->cityId(), Task::NOTES, record.key);
        }
        if (notice) dispatch(UNITS_NOTES_DELETE_QUEUE, notice);
    });
}

void MarchManager::listenToReinforcements() {
    using Record = ReinforceDataObject;
    constexpr auto SQUADS = &MarchDataPlugin::listReinforces;
    forEach(MARCH_PLUGIN_REINFORCE_ADD, SQUADS, [this](const Record& record) {
        // A squad that is known already is told anew, as one under its key and city, not as a second.
        if (const auto squad = firstWhere(user().listReinforce, [&](const Record& each) {
                return each.key == record.key && each.cityId == record.cityId;
            })) {
            Logger::addMsg(fmt::format("reinforcement {} was added again; took it anew", record.key));
            *squad = ReinforceInfo(record);
            return dispatch(UNITS_REINFORCE_UPDATE, squad);
        }
        dispatch(UNITS_REINFORCE_ADD, user().listReinforce.emplace_back(std::make_shared<ReinforceInfo>(record)));
    });
    forEach(MARCH_PLUGIN_REINFORCE_REMOVE, SQUADS, [this](const Record& record) {
        const auto squad = takeFirstWith(user().listReinforce, &Record::key, record.key);
        if (squad) dispatch(UNITS_REINFORCE_REMOVE, squad);
    });

    const auto change = [this](const auto& push, void (*apply)(ReinforceInfo&, const Record&)) {
        forEach(push, SQUADS, [this, apply](const Record& record) {
            const auto squad = firstWhere(user().listReinforce, [&](const Record& each) {
                return each.key == record.key && each.cityId == record.cityId;
            });
            if (!squad) return;
            apply(*squad, record);
            dispatch(UNITS_REINFORCE_UPDATE, squad);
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
    constexpr auto SQUADS = &MarchDataPlugin::listDefence;
    listen(MARCH_PLUGIN_DEFENCE_ADD, [this](const MarchDataPlugin& data) {
        // The known squads sorted by key, so that a message of many squads does not search the whole list for each;
        // one block for all, where a map would take one for each squad.
        const auto byKey = [](const std::shared_ptr<DefenceInfo>& squad, const std::string& key) {
            return squad->key < key;
        };
        std::vector<std::shared_ptr<DefenceInfo>> known = user().listDefence;
        std::ranges::sort(known, {}, [](const auto& squad) -> const std::string& { return squad->key; });
        for (const Record& record : data.listDefence) {
            // A squad that is known already at that place is told anew, not as a second.
            auto at = std::lower_bound(known.begin(), known.end(), record.key, byKey);
            const auto place = record.locationCurrent->position();
            for (; at != known.end() && (*at)->key == record.key; ++at) {
                if ((*at)->locationCurrent->position() == place) break;
            }
            if (at != known.end() && (*at)->key == record.key) {
                Logger::addMsg(fmt::format("defending squad {} was added again; took it anew", record.key));
                **at = DefenceInfo(record);
                dispatch(UNITS_DEFENCE_UPDATE, *at);
                continue;
            }
            auto added = std::make_shared<DefenceInfo>(record);
            user().listDefence.push_back(added);
            // After the squads of its key: a list of new keys in their order grows at its end.
            known.insert(at, added);
            dispatch(UNITS_DEFENCE_ADD, std::move(added));
        }
    });

    // A push names its squad by the key and by one of its two places.
    const auto change = [this](const auto& push, Nested<LocationDataObject> Record::*place, auto notice, auto apply) {
        forEach(push, SQUADS, [this, place, notice, apply](const Record& record) {
            const auto squad = firstWhere(user().listDefence, [&](const Record& each) {
                return each.key == record.key && (each.*place)->position() == (record.*place)->position();
            });
            if (!squad) return;
            apply(squad, record);
            dispatch(notice, squad);
        });
    };
    change(MARCH_PLUGIN_DEFENCE_UPDATE, &Record::locationCurrent, UNITS_DEFENCE_UPDATE,
           [](auto& squad, auto& record) { squad->update(record.units); });
    change(MARCH_PLUGIN_DEFENCE_UPDATE_ALLIANCE, &Record::locationCurrent, UNITS_DEFENCE_UPDATE,
           [](auto& squad, auto& record) { squad->updateUserAlliance(record.user->alliance); });
    change(MARCH_PLUGIN_DEFENCE_REMOVE, &Record::locationCurrent, UNITS_DEFENCE_REMOVE,
           [this](auto& squad, auto&) { std::erase(user().listDefence, squad); });
    change(MARCH_PLUGIN_DEFENCE_CITY_NAME_UPDATE, &Record::locationDefence, UNITS_DEFENCE_CITY_NAME_UPDATE,
           [](auto& squad, auto& record) { squad->updateDefenderCityName(record.locationDefence->name); });
}

} // namespace qm
