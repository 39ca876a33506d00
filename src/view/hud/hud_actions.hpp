#pragma once

#include "game/core/fwd.hpp"

#include <memory>

/// What the taps of several HUD panels lead to.
namespace qm::Hud {

void playClick();

/// Opens a building's dialog on that tab. Null opens nothing.
void openBuilding(const std::shared_ptr<model::BuildingInfo>& building, int tab);
/// Of the city on screen; null when it has none of that type.
std::shared_ptr<model::BuildingInfo> firstBuilding(int type);
std::shared_ptr<model::BuildingInfo> highestBuilding(int type);

/// Says that the city has no training camp, and offers to lead the player to the building shop.
void offerTrainingCamp();

} // namespace qm::Hud
