#pragma once

#include "game/protocol/records/fwd.hpp"

#include <limits>

/// What a player has achieved. The `...Info` records serve other players' cards as well as the model of the own player.
namespace qm {

struct AchievementsInfo {
    int type = 0; ///< the achievement's id in the rules
    int progress = 0;
    int level = 0; ///< levels reached, 0 before the first
};

/// The prize of a top place in a rating, an event or a mission.
struct LegendAchievesInfo {
    int id = 0;
    int count = 0;
};

/// Battle statistics of one kind of action.
struct StatisticInfo {
    static constexpr int TYPE_UNDEFINED = 0;
    static constexpr int TYPE_ATTACK_USER = 1;
    static constexpr int TYPE_DEFENCE_USER = 2;
    static constexpr int TYPE_SPY_USER = 3;
    static constexpr int TYPE_ATTACK_NPC = 4;
    static constexpr int TYPE_SPY_NPC = 5;
    static constexpr int TYPES_LENGTH = 5;

    int type = TYPE_UNDEFINED;
    int success = 0;
    int fail = 0;
    int unitsKilled = 0;
    int unitsLost = 0;
    double resources = std::numeric_limits<double>::quiet_NaN();
    int items = 0;

    void update(int newSuccess, int newFail, int newUnitsKilled, int newUnitsLost, double newResources, int newItems) {
        *this = {type, newSuccess, newFail, newUnitsKilled, newUnitsLost, newResources, newItems};
    }
};

struct StatisticDataObject : StatisticInfo {
    void parse(const Json& data, const DecodeContext& context);
};

struct AchievementDataObject {
    int id = 0;
    int level = 0;
    int value = 0;                              ///< progress
    std::shared_ptr<const PresentData> present; ///< the reward of the level just reached

    void parse(const Json& data, const DecodeContext& context);
};

struct LegendAchieveDataObject : LegendAchievesInfo {
    void parse(const Json& data, const DecodeContext& context);
};

/// A player's power in its four parts.
struct PowerDataObject {
    int building = 0;
    int unit = 0;
    int research = 0;
    int legendary = 0;
    int summary = 0; ///< the sum of the four
    int total = 0;   ///< sent apart from the parts, and only inside a user record

    /// Takes the list of parts.
    void parse(const Json& data, const DecodeContext& context);
};

} // namespace qm
