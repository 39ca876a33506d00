#pragma once

#include "game/protocol/records/present_data.hpp"
#include "game/rules/codes/achievement_codes.hpp"
#include "game/rules/record_map.hpp"

#include <string>

namespace qm {

struct AchievementLevel {
    int level = 0;
    int value = 0; ///< the amount to reach

    AchievementLevel() = default;
    explicit AchievementLevel(const Json& entry);
};

struct AchievementData : AchievementCodes {
    int category = 0;
    int type = 0;
    std::vector<AchievementLevel> levels; ///< element k - 1 is level k
    int sortId = 0;
    RecordMap<PresentData> presents; ///< by level

    AchievementData() = default;
    explicit AchievementData(const Json& entry);

    const std::string& name() const;
    const std::string& description() const;
    const std::string& newDescription() const;
    const std::string& getCategoryName() const;
    /// This record's template, filled with the amount of that level of the achievement `ofType`.
    std::string getLevelDescription(int ofType, int level) const;

    std::string iconSource() const;
};

/// The trophy of a top place in a contest.
struct LegendaryAchievementData {
    int id = 0;
    int sortId = 0;
    int power = 0;

    LegendaryAchievementData() = default;
    explicit LegendaryAchievementData(const Json& entry);

    const std::string& name() const;
    const std::string& description() const;

    std::string iconSource() const;
    std::string previewSource() const;
};

/// Which trophy each place of one contest wins.
struct LegendaryPlaceData {
    static constexpr int GLOBAL_EVENT = 1;
    static constexpr int DAILY_QUEST = 2;
    static constexpr int RATING_WEEK = 3;

    int type = 0;
    int sudtype = 0;           ///< the event's type, the mission's type or the rating list
    std::map<int, int> places; ///< to the id of a `LegendaryAchievementData`

    LegendaryPlaceData() = default;
    LegendaryPlaceData(const Json& entry, int type);

    /// Its key in `DictionaryInfo::legendaryPlaceItems`.
    static std::string keyOf(int type, int sudtype);
};

} // namespace qm
