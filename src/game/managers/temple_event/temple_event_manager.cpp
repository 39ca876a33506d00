/*
 * Runs the temple event as one task of the main city, whose queue entry carries the event's
 * record. The add push builds the record and the task, later pushes look the record up again
 * through event(), and the remove push takes the task away, and the record's place with it. Each
 * of the three also sets the player's temple units. Ratings are asked for by the player: the
 * request opens the waiting dialog, one push brings the list and a separate success reply closes
 * the dialog.
 */
#include "game/managers/temple_event/temple_event_manager.hpp"

#include "game/core/events/global_event.hpp"
#include "game/core/events/server/temple_event.hpp"
#include "game/core/events/unit.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/shared_lists.hpp"
#include "game/protocol/decoders/event_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/unit_data.hpp"

namespace qm {

using namespace model;

void TempleEventManager::initializeListener() {
    BaseManager::initializeListener();
    listenToRatings();

    listen(ServerStream::TEMPLE_EVENT_PLUGIN_ADD, [this](const TempleEventDataPlugin& data) {
        const auto record = std::make_shared<TempleEventInfo>(data.type, data.status, data.count);
        tasks().startTask(Task::TEMPLE_EVENT, std::make_shared<QueueTempleEvent>(Queue::single(data.time), record));
        dispatch(ManagerStream::TEMPLE_EVENT_ADD);
        setTempleUnits(data.count);
    });
    listen(ServerStream::TEMPLE_EVENT_PLUGIN_UPDATE, [this](const TempleEventDataPlugin& data) {
        // An update without a running event stops here, so it changes neither the countdown nor
        // the temple units and sends no notice.
        const auto record = event();
        if (!record) return;
        record->update(data.count);
        tasks().updateTask(MAIN_CITY, Task::TEMPLE_EVENT, SINGLE_KEY, data.time);
        dispatch(ManagerStream::TEMPLE_EVENT_UPDATE);
        setTempleUnits(data.count);
    });
    listen(ServerStream::TEMPLE_EVENT_PLUGIN_REMOVE, [this] {
        tasks().removeTask(MAIN_CITY, Task::TEMPLE_EVENT, SINGLE_KEY);
        dispatch(ManagerStream::TEMPLE_EVENT_REMOVE);
        setTempleUnits(0);
    });
    listen(ServerStream::TEMPLE_EVENT_PLUGIN_WIN, &TempleEventManager::onWinners);
}

void TempleEventManager::listenToRatings() {
    listen(UserActionStream::GET_TEMPLE_RATING_MEMBERS, [this] {
        openReponseDialog();
        server().templeEvent().getRating();
    });
    listen(ServerStream::TEMPLE_EVENT_PLUGIN_RAITING_UPDATE_LIST_MEMBERS, [this](const TempleEventDataPlugin& data) {
        const auto record = event();
        if (!record) return;
        record->updateRatingMembers(data.listMembers);
        dispatch(ManagerStream::TEMPLE_EVENT_UPDATE_LIST_RATING_MEMBERS);
    });
    closeOnReply(ServerStream::TEMPLE_EVENT_PLUGIN_SUCCESS_GET_RATING_MEMBERS);

    listen(UserActionStream::GET_TEMPLE_RATING_ALLIANCE, [this] {
        openReponseDialog();
        server().templeEvent().getRatingAlliance();
    });
    listen(ServerStream::TEMPLE_EVENT_PLUGIN_RAITING_UPDATE_LIST_ALLIANCE, [this](const TempleEventDataPlugin& data) {
        if (const auto record = event()) record->updateRatingAlliance(data.listAlliance);
        dispatch(ManagerStream::TEMPLE_EVENT_UPDATE_LIST_RATING_ALLIANCE);
    });
    closeOnReply(ServerStream::TEMPLE_EVENT_PLUGIN_SUCCESS_GET_RATING_ALLIANCE);
}

// Tests for the task before calling event(), because a missing event is expected here and must not
// raise the soft assertion.
void TempleEventManager::onWinners(const TempleEventDataPlugin& data) {
    // They may be named after the event has gone.
    if (tasks().isTaskForType(MAIN_CITY, Task::TEMPLE_EVENT)) event()->updateWinners(data.winers);

    const auto& alliance = user().alliance;
    const auto own = alliance ? firstWith(data.winers, &AllianceDataObject::id, alliance->id) : nullptr;
    // Zero means no place: the player has no alliance, or it is not among the winners. If alliance
    // 7 is listed with place 2, the field becomes 2.
    user().myPlaceTempleEvent = own ? own->place : 0;
    dispatch(ManagerStream::TEMPLE_EVENT_PLACE_CHANGE);
}

std::shared_ptr<TempleEventInfo> TempleEventManager::event() const {
    const auto task = tasks().getTask(MAIN_CITY, Task::TEMPLE_EVENT, SINGLE_KEY);
    return task ? task->queueAs<QueueTempleEvent>()->event : nullptr;
}

// Writes the absolute count into the home units that UnitManager keeps too, hence the shared
// UNITS_UPDATE notice. A count of 0 stays in the map as an entry.
void TempleEventManager::setTempleUnits(int count) {
    addCity(MAIN_CITY)->listUnits[UnitData::TYPE_TEMPLE_EVENT] = count;
    dispatch(ManagerStream::UNITS_UPDATE);
}

} // namespace qm
