/*
 * Stores what the server sends about running events and contests, and looks up the rules that
 * belong to an event's type. The update methods take their row lists by value and move them in, so
 * a new list replaces the old one whole. Only the temple's member list needs work on arrival,
 * since its total is derived here.
 */
#include "game/model/event_info.hpp"

#include "game/rules/dictionary_info.hpp"

namespace qm::model {

BaseGlobalEventInfo::BaseGlobalEventInfo(int type, int status, int money, std::shared_ptr<LocationDataObject> location,
                                         int bonusId, std::vector<int> listUnit)
    : BaseEventInfo(type, status),
      money(money),
      location(std::move(location)),
      bonusId(bonusId),
      listUnit(std::move(listUnit)) {}

void BaseGlobalEventInfo::update(std::shared_ptr<LocationDataObject> newLocation, int newMoney, int newBonusId) {
    location = std::move(newLocation);
    money = newMoney;
    bonusId = newBonusId;
}

void BaseGlobalEventInfo::updateRating(SharedList<UserDataObject> rows, int newPlace, int newAllMoney) {
    listRating = std::move(rows);
    place = newPlace;
    allMoney = newAllMoney;
}

std::shared_ptr<const BaseGlobalEventData> BaseGlobalEventInfo::data() const {
    return DictionaryInfo::baseGlobalEvent()[type];
}

std::shared_ptr<const BaseGlobalEventDataTrelliq> BaseGlobalEventInfo::dataTrelliq() const {
    return DictionaryInfo::baseGlobalEventTrelliq()[type];
}

// Sums the rows before moving them into `listMembers`, because a moved-from list has nothing left
// to count. The sum runs in double and becomes an int once at the end.
void TempleEventInfo::updateRatingMembers(SharedList<UserDataObject> rows) {
    double total = 0;
    for (const auto& row : rows) total += row->countUnits;
    totalCount = toInt(total);
    listMembers = std::move(rows);
}

void DailyQuestInfo::update(int newPoint, int newTime) {
    point = newPoint;
    time = newTime;
}

void DailyQuestInfo::updatelistRating(SharedList<UserDataObject> rows, int newPlace) {
    listRating = std::move(rows);
    place = newPlace;
}

void DailyQuestInfo::updatelistPreviosRating(SharedList<UserDataObject> rows, int newPlace) {
    listPreviosRating = std::move(rows);
    previosPlace = newPlace;
}

} // namespace qm::model
