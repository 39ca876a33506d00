/*
 * Builds queue entries from server records and refreshes a march in place. The base constructor
 * cleans both times before the derived members are filled.
 */
#include "game/model/queue.hpp"

#include "game/core/logger.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/boost_data.hpp"

namespace qm::model {

namespace {

int wholeDuration(const std::string& key, int allTime) {
    if (allTime >= 0) return allTime;
    Logger::addMsg(fmt::format("queue {} came with a whole duration of {} s; took 0", key, allTime));
    return 0;
}

} // namespace

// The whole duration is checked with this->key because the parameter has been moved from; this
// relies on key being declared before allTime.
Queue::Queue(int cityId, std::string key, int timeLeft, int allTime)
    : cityId(cityId),
      key(std::move(key)),
      timeLeft(std::max(timeLeft, 0)),
      allTime(wholeDuration(this->key, allTime)) {}

QueueMarch::QueueMarch(const MarchDataObject& march)
    : Queue(march.cityId, march.key, march.timeLeft, march.allTime),
      marchType(march.type),
      marchKey(march.key),
      marshalId(march.marshalId),
      attacked(march.attacked),
      direction(march.direction),
      listUnits(march.listUnits),
      listCooperative(march.listCooperative) {}

void QueueMarch::updateData(int newDirection, UnitGroups units, SharedList<CorporativeDataObject> participants) {
    direction = newDirection;
    listUnits = std::move(units);
    listCooperative = std::move(participants);
}

// Writes into the existing target record, since the pointer to it is constant. Level and name are
// taken even when an alliance is missing on either side and the rest is skipped.
void QueueMarch::updateLocation(const LocationDataObject& location) {
    attacked->level = location.level;
    attacked->name = location.name;
    if (!attacked->user || !attacked->user->alliance || !location.user || !location.user->alliance) return;
    auto& known = *attacked->user->alliance;
    const auto& current = *location.user->alliance;
    known.id = current.id;
    known.name = current.name;
    known.tag = current.tag;
    known.arms = current.arms;
}

// The city is looked up by the target's coordinates before any member is set, so the record must
// have a location.
QueueNotes::QueueNotes(const NotesDataObject& notes)
    : Queue(HelperUserInfo::getCityIdByXY(notes.myLocation->x, notes.myLocation->y), notes.key, notes.timeLeft,
            notes.allTime),
      notesType(notes.type),
      myLocation(notes.myLocation),
      enemy(notes.enemy),
      listUnits(notes.listUnits),
      marshal(notes.marshal),
      boosts(notes.boosts) {}

// For this one boost 20 becomes -20 in valueBoost while value stays 20. Negating as a double
// avoids overflow at the lowest int.
QueueBoost::QueueBoost(int id, int timeLeft, int value)
    : Queue(MAIN_CITY, std::to_string(id), timeLeft, 0),
      id(id),
      value(value),
      valueBoost(id == BoostData::DIGNITY_NEGATIV_MAX_UNITS ? toInt(-static_cast<double>(value)) : value) {}

} // namespace qm::model
