#pragma once

#include "game/core/game_constants.hpp"
#include "game/model/city_info.hpp"
#include "game/model/task.hpp"

/// The interface's view of the city on screen, or last on screen. Without one it reads as an empty city of id 0.
namespace qm::CityProxy {

/// A second call before `finalize` does nothing.
void initialize(std::shared_ptr<model::CityInfo> city, const Ref<model::TaskManager>& taskManager);
void finalize();
/// Also leaves edit mode.
void updateCity(std::shared_ptr<model::CityInfo> city);

/// The scene is moving buildings.
bool editMode();
void setEditMode(bool on);
/// The scene is placing a new building.
inline bool createMode = false;

int cityId();
std::string name();
Point position();
int skinId();
int castleLevel();
int builders();
int population();
int worker();
/// Never below 0.
int idle();

SharedList<model::BuildingInfo> listBuildings();
std::shared_ptr<model::BuildingInfo> getBuildingForKey(std::string_view key);
SharedList<model::DailyBonusInfo> listDailyBonus();
std::map<int, int> listUnits();
std::map<int, int> listUnitsWall();
SharedList<model::LocationInfo> listLocation();
SharedList<model::QueueBuilding> queueBuildings();
SharedList<model::QueueUnit> queueUnits();
/// How many more units the barracks take.
int maxTrainUnitsQueue();

bool isTaskForType(int type);
SharedList<model::Task> getTasksBuilding();
SharedList<model::Task> getUnitsTasks();
SharedList<model::Task> getTasksBlackMarket();
std::shared_ptr<model::Task> getTaskForBuildingKey(std::string_view key);
std::shared_ptr<model::Task> getTaskMarket();

// By resource id. The hourly figures are rounded.
double getResourceValue(int id);
double getResourceCapacity(int id);
double getResourceGainInHour(int id); ///< from buildings alone
double getResourceWildsInHour(int id);
double getResourceResearchInHour(int id);
double getResourceBoostInHour(int id);
double getResourceUnitsUseInHour(int id);
/// The sum of the rounded terms above, so that a column adds up. Mana has none.
double getResourceTotalInHour(int id);
double manaGainInSecond();

/// One of the figures above under its resource's name: `CityProxy::foodGainInHour()`.
struct Figure {
    double (*of)(int id);
    int id;

    double operator()() const { return of(id); }
};

inline constexpr Figure food{getResourceValue, GameConstants::FOOD};
inline constexpr Figure wood{getResourceValue, GameConstants::WOOD};
inline constexpr Figure metal{getResourceValue, GameConstants::METAL};
inline constexpr Figure stone{getResourceValue, GameConstants::STONE};
inline constexpr Figure mana{getResourceValue, GameConstants::MANA};
inline constexpr Figure foodCapaCity{getResourceCapacity, GameConstants::FOOD};
inline constexpr Figure woodCapaCity{getResourceCapacity, GameConstants::WOOD};
inline constexpr Figure metalCapaCity{getResourceCapacity, GameConstants::METAL};
inline constexpr Figure stoneCapaCity{getResourceCapacity, GameConstants::STONE};
inline constexpr Figure manaCapaCity{getResourceCapacity, GameConstants::MANA};
inline constexpr Figure foodGainInHour{getResourceGainInHour, GameConstants::FOOD};
inline constexpr Figure woodGainInHour{getResourceGainInHour, GameConstants::WOOD};
inline constexpr Figure metalGainInHour{getResourceGainInHour, GameConstants::METAL};
inline constexpr Figure stoneGainInHour{getResourceGainInHour, GameConstants::STONE};
inline constexpr Figure manaGainInHour{getResourceGainInHour, GameConstants::MANA};
inline constexpr Figure foodWildsInHour{getResourceWildsInHour, GameConstants::FOOD};
inline constexpr Figure woodWildsInHour{getResourceWildsInHour, GameConstants::WOOD};
inline constexpr Figure metalWildsInHour{getResourceWildsInHour, GameConstants::METAL};
inline constexpr Figure stoneWildsInHour{getResourceWildsInHour, GameConstants::STONE};
inline constexpr Figure foodResearchInHour{getResourceResearchInHour, GameConstants::FOOD};
inline constexpr Figure woodResearchInHour{getResourceResearchInHour, GameConstants::WOOD};
inline constexpr Figure metalResearchInHour{getResourceResearchInHour, GameConstants::METAL};
inline constexpr Figure stoneResearchInHour{getResourceResearchInHour, GameConstants::STONE};
inline constexpr Figure foodBoostInHour{getResourceBoostInHour, GameConstants::FOOD};
inline constexpr Figure woodBoostInHour{getResourceBoostInHour, GameConstants::WOOD};
inline constexpr Figure metalBoostInHour{getResourceBoostInHour, GameConstants::METAL};
inline constexpr Figure stoneBoostInHour{getResourceBoostInHour, GameConstants::STONE};
inline constexpr Figure foodUnitsUseInHour{getResourceUnitsUseInHour, GameConstants::FOOD};
inline constexpr Figure woodUnitsUseInHour{getResourceUnitsUseInHour, GameConstants::WOOD};
inline constexpr Figure metalUnitsUseInHour{getResourceUnitsUseInHour, GameConstants::METAL};
inline constexpr Figure stoneUnitsUseInHour{getResourceUnitsUseInHour, GameConstants::STONE};
inline constexpr Figure foodTotalInHour{getResourceTotalInHour, GameConstants::FOOD};
inline constexpr Figure woodTotalInHour{getResourceTotalInHour, GameConstants::WOOD};
inline constexpr Figure metalTotalInHour{getResourceTotalInHour, GameConstants::METAL};
inline constexpr Figure stoneTotalInHour{getResourceTotalInHour, GameConstants::STONE};

} // namespace qm::CityProxy
