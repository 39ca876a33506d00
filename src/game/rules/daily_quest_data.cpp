/*
 * Builds the daily mission records from their JSON entries; a mission's text is not stored but
 * looked up by id on each call.
 */
#include "game/rules/daily_quest_data.hpp"

#include "game/language/daily_quest_dialog.hpp"
#include "game/rules/reading.hpp"

namespace qm {

CheckPointData::CheckPointData(const Json& entry)
    : id(entry["id"].toInt()),
      points(entry["points"].toInt()),
      presentData(PresentData::ofEntry(entry["present"], true)) {}

DailyQuestData::DailyQuestData(const Json& entry)
    : id(entry["id"].toInt()), checkPoints(rules::readList<CheckPointData>(entry["checkPoints"])) {}

const std::string& DailyQuestData::description() const {
    return Language::dailyQuestDialog::description(id);
}

DailyQuestWinnerData::DailyQuestWinnerData(const Json& entry) : id(entry["id"].toInt()) {
    // Indexed by place id - 1, so place 2 fills lists[1], the second-place list.
    std::vector<PresentData>* const lists[] = {&firstPlacePresent, &secondPlacePresent, &thirdPlacePresent};
    for (const Json& place : entry["places"].items()) {
        const int number = place["id"].toInt();
        // Keeps the index inside the three lists: a place with id 0 or 4 is skipped with all its
        // presents.
        if (number < 1 || number > std::ssize(lists)) continue;
        for (const Json& present : place["presents"].items()) {
            lists[number - 1]->push_back(PresentData::ofEntry(present, true));
        }
    }
}

} // namespace qm
