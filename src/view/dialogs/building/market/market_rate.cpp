/*
 * Derives whole amounts from the course that the city's highest market level gives for a pair of
 * resources.
 */
#include "view/dialogs/building/market/market_rate.hpp"

#include "game/model/helper_user_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

std::optional<MarketRate> MarketRate::between(int givenId, int receivedId) {
    const auto market = HelperUserInfo::getCityBuildingInfoMaxLevel(0, BuildingData::TYPE_MARKET);
    const auto level = market ? DictionaryInfo::buildings().orEmpty(market->id).levels[market->level] : nullptr;
    if (!level || givenId == 0 || receivedId == 0) return {};
    return MarketRate{level->getCourse(givenId, receivedId)};
}

int MarketRate::received(int given) const {
    const double exact = course * given;
    const double nearest = roundHalfUp(exact);
    return toInt(std::abs(exact - nearest) < 0.02 ? nearest : exact);
}

// Rounds up, since less would fall short: at a course of 0.3, 10 wanted needs 34. The cap is
// applied before the narrowing to int, and a course of 0 gives 0 instead of a division by zero.
int MarketRate::needed(int wanted, int limit) const {
    return course > 0 ? toInt(std::min<double>(std::ceil(wanted / course), limit)) : 0;
}

} // namespace qm
