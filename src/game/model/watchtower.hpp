/*
 * Decides from a march notice's target and kind whether a watchtower of a given level is high
 * enough to report it.
 */
#pragma once

#include "game/model/queue.hpp"
#include "game/rules/location_data.hpp"

namespace qm::model {

/// Whether a watchtower of that level reports this march at all.
inline bool checkLevelTower(const QueueNotes& notice, int levelTower) {
    const int target = notice.myLocation->type;
    if (target == LocationData::TYPE_CITY) {
        // These thresholds apply whatever the kind of notice.
        if (notice.cityId == 2) return levelTower >= QueueNotes::CITY_2_ATTACK;
        if (notice.cityId == 3) return levelTower >= QueueNotes::CITY_3_ATTACK;
    }
    const bool onField = target >= LocationData::TYPE_FOOD && target <= LocationData::TYPE_STONE;
    // On a field only an attack needs the tower level; other kinds pass at any level.
    return !onField || notice.notesType != QueueNotes::TYPE_NOTES_ATTACK || levelTower >= QueueNotes::RESOURSES_ATTACK;
}

} // namespace qm::model
