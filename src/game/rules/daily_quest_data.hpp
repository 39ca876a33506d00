#pragma once

#include "game/protocol/records/present_data.hpp"

#include <string>

namespace qm {

struct CheckPointData {
    int id = 0;
    int points = 0; ///< needed to reach it
    PresentData presentData;

    CheckPointData() = default;
    explicit CheckPointData(const Json& entry);
};

/// A daily mission.
struct DailyQuestData {
    static constexpr int TYPE_TRAIN_UNITS = 1;
    static constexpr int TYPE_LOOT_USER = 2;
    static constexpr int TYPE_LOOT_NPC = 3;
    static constexpr int TYPE_KILL_UNIT_NPC = 4;
    static constexpr int TYPE_KIL_UNIT_USER = 5;

    int id = 0;                              ///< its type
    std::vector<CheckPointData> checkPoints; ///< as configured, not sorted

    DailyQuestData() = default;
    explicit DailyQuestData(const Json& entry);

    const std::string& description() const;
};

/// The rewards of a daily mission's first three places, one bundle for each present.
struct DailyQuestWinnerData {
    int id = 0;
    std::vector<PresentData> firstPlacePresent;
    std::vector<PresentData> secondPlacePresent;
    std::vector<PresentData> thirdPlacePresent;

    DailyQuestWinnerData() = default;
    explicit DailyQuestWinnerData(const Json& entry);
};

} // namespace qm
