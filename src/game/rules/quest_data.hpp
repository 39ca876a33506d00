#pragma once

#include "game/protocol/records/present_data.hpp"
#include "game/rules/codes/quest_codes.hpp"

#include <string>

namespace qm {

struct QuestData : QuestCodes {
    int id = 0;
    int mode = 0;
    int type = 0;     ///< numbered within the mode
    int subType1 = 0; ///< the building, research, unit or item id, or the location type, that it is about
    int subType2 = 0; ///< a level or a count
    int total = 0;    ///< the amount to reach
    PresentData present;
    bool help = false; ///< the game guides the player through it

    QuestData() = default;
    explicit QuestData(const Json& entry);

    /// A mode or type without a text rule, and a `subType1` that names no record, raise the soft assertion.
    std::string name() const;
    std::string description() const;
    /// Only the two tutorial modes have one.
    std::string descriptionWelcome() const;
};

} // namespace qm
