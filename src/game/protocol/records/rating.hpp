#pragma once

#include "game/protocol/records/user.hpp"

#include <array>

namespace qm {

/// Either one rating list (`place`, `time`, `list`) or the player's own counts in one category.
struct RatingDataObject {
    static constexpr int TYPE_WEEK = 1;
    static constexpr int TYPE_WINNERS = 2;
    static constexpr int TYPE_TOTAL = 3;

    static constexpr int CATEGORY_ATTACK = 1;
    static constexpr int CATEGORY_DEFENCE = 2;
    static constexpr int CATEGORY_LOOT = 3;
    static constexpr int CATEGORY_SUMMA = 4;
    static constexpr int CATEGORY_RATING = 5;
    static constexpr int CATEGORY_ALLIANCE = 6;
    static constexpr int CATEGORY_POWER = 7;
    static constexpr int CATEGORY_POWER_TOTAL = 8;

    /// What the ratings dialog shows, in its order.
    static constexpr std::array LIST_TYPES{TYPE_WEEK, TYPE_WINNERS, TYPE_TOTAL};
    static constexpr std::array LIST_CATEGORYS{CATEGORY_ATTACK, CATEGORY_DEFENCE,  CATEGORY_LOOT,
                                               CATEGORY_POWER,  CATEGORY_ALLIANCE, CATEGORY_POWER_TOTAL};

    int place = 0; ///< the player's
    int time = 0;  ///< until the weekly tournament ends
    int category = 0;
    int countWeek = 0;
    int countTotal = 0;
    int countWiner = 0;
    SharedList<UserDataObject> list;
};

} // namespace qm
