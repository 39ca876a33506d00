#pragma once

#include "game/managers/action/user_action_manager.hpp"

namespace qm {

struct BuyBuilder;
struct CityDataPlugin;

/// Keeps what a city has besides buildings and units: its name, place, stocks, people, skin and builders.
class CityManager : public UserActionManager {
protected:
    void initializeListener() override;

private:
    void onName(const CityDataPlugin& data);
    void onPosition(const CityDataPlugin& data);
    void onResources(const CityDataPlugin& data);
    void onPopulation(const CityDataPlugin& data);
    void onSkin(const CityDataPlugin& data);
    void onBuilders(const CityDataPlugin& data);
    void updateCastleLevel();
    void onBuyBuilder(const BuyBuilder& intent);
};

} // namespace qm
