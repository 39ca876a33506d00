#pragma once

#include "game/services/base_manager.hpp"

namespace qm {

struct GameDataPlugin;

/// The parts of the player's state that belong to no feature: the news read, the daily bonus and the ratings.
class GameRecords : public BaseManager {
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
