#pragma once

#include "game/protocol/decoders/fwd.hpp"
#include "game/protocol/records/popup.hpp"
#include "game/protocol/records/profile.hpp"
#include "game/protocol/records/rating.hpp"

#include <optional>

namespace qm {

/// The time to a city's next daily bonus, which no command fills at present.
struct DailyTimeDataObject {
    int time = 0;
    int cityId = 0;
};

struct GameDataPlugin {
    std::optional<RatingDataObject> ratingData;
    Maybe<std::vector<RatingDataObject>> listRatingPlaces;
    std::vector<DailyBonusDataObject> listDailyBonus;
    std::vector<DailyTimeDataObject> listDailyTime;
    std::vector<int> newsId; ///< the news that the player has read

    static GameDataPlugin parse(const Json& message, const DecodeContext& context);
};

struct PopupDataPlugin {
    std::vector<PopupDataObject> list;

    static PopupDataPlugin parse(const Json& message, const DecodeContext& context);
};

struct ItemDataPlugin {
    int itemId = 0;                 ///< the opened chest
    Maybe<std::map<int, int>> item; ///< item id to count
    Maybe<std::vector<int>> skins;

    static ItemDataPlugin parse(const Json& message, const DecodeContext& context);
};

} // namespace qm
