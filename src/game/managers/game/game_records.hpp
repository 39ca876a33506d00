#pragma once

#include "game/services/base_manager.hpp"

namespace qm {

struct GameDataPlugin;

/// The parts of the player's state that belong to no feature: the news read, the daily bonus and the ratings.
class GameRecords : public BaseManager {
public:
    /// The most leaders that a rating's list keeps, from its top: the realm ranks a hundred in a list, and the ratings
    /// page builds a row for each that it keeps, so that a server's longer list would only cost the client its time.
    static constexpr std::size_t MAX_LEADERS = 100;

protected:
    void initializeListener() override;

private:
    void listenToNews();
    void listenToDailyBonus();
    void listenToRatings();

    void addDailyBonus(model::CityInfo& city, const DailyBonusDataObject& record);
    void removeDailyBonus(model::CityInfo& city, const DailyBonusDataObject& record);
    void onOwnRatings(const GameDataPlugin& data);
};

} // namespace qm
