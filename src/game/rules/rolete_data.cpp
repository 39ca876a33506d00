/*
 * Reads the roulette's sets and their awards from JSON, taking an award's amount from the key that
 * belongs to its type.
 */
#include "game/rules/rolete_data.hpp"

#include "game/rules/reading.hpp"

namespace qm {

RoleteAward::RoleteAward(const Json& entry) : id(entry["id"].toInt()) {
    // Indexed by type - 1, so the order matters: type 2 reads "money" and type 5 reads "c".
    constexpr std::string_view AMOUNT_KEYS[] = {"xp", "money", "count", "val", "c"};

    const Json& present = entry["present"];
    type = present["type"].toInt();
    itemId = present["itemId"].toInt();
    unitId = present["uid"].toInt();
    resourseId = present["rid"].toInt();
    if (type >= 1 && type <= std::ssize(AMOUNT_KEYS)) count = present[AMOUNT_KEYS[type - 1]].toInt();
    presentData = PresentData::ofEntry(present, true);
}

RoleteSetsData::RoleteSetsData(const Json& entry)
    : id(entry["id"].toInt()), awards(rules::readList<RoleteAward>(entry["awards"])) {}

} // namespace qm
