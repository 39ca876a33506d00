#pragma once

#include "game/model/queue.hpp"
#include "game/model/troops.hpp"
#include "game/rules/fwd.hpp"

#include <array>

namespace qm::model {

/// A building placed in a city.
struct BuildingInfo {
    BuildingInfo(std::string key, int id, int level, int x = 0, int y = 0, int z = 0, int flip = 1)
        : key(std::move(key)), id(id), level(level), x(x), y(y), z(z), flip(flip != 0 ? flip : 1) {}

    void updateLevel(int newLevel) { level = newLevel; }
    void updatePosition(int newX, int newY, int newFlip);

    /// Null for an id that the rules lack.
    std::shared_ptr<const BuildingData> data() const;
    /// Of its rule record; 0 without one.
    int type() const;

    const std::string key;
    const int id; ///< in the rules
    int level;    ///< 0 while it is first being built
    int x;
    int y;
    int z;    ///< its zone of the city
    int flip; ///< 1, or -1 when mirrored
};

using IBuildingInfo = const BuildingInfo;

/// One figure for each resource id, 1 to 5. Any other id reads as 0 and cannot be written.
class ResourceSlots {
public:
    static constexpr int COUNT = 6;

    double operator[](int id) const { return isResource(id) ? _slots[id] : 0; }
    void set(int id, double figure) {
        if (isResource(id)) _slots[id] = figure;
    }

private:
    static bool isResource(int id) { return id > 0 && id < COUNT; }

    std::array<double, COUNT> _slots{};
};

struct ResourceData {
    explicit ResourceData(double food = 0, double wood = 0, double metal = 0, double stone = 0, int mana = 0);

    double getResource(int id) const { return value[id]; }
    double food() const { return value[1]; }
    double wood() const { return value[2]; }
    double metal() const { return value[3]; }
    double stone() const { return value[4]; }
    double mana() const { return value[5]; }

    ResourceSlots value;
};

/// A city's stocks. All rates are per second.
struct ResourceInfo : ResourceData {
    ResourceSlots capacity;
    ResourceSlots gain; ///< net: what the tick adds
    ResourceSlots gainBase;
    ResourceSlots wild;
    ResourceSlots research;
    ResourceSlots boost;
    ResourceSlots unitsUse;
};

struct DailyBonusInfo {
    std::string key;
    int cityId = 0;
    int awardId = 0;
    int type = 0;
};

/// One of the player's cities. It exists from the first message that names it, perhaps before anything is known of it.
struct CityInfo {
    explicit CityInfo(int id) : id(id) {}

    bool standsAt(int x, int y) const { return position == Point(x, y); }
    std::shared_ptr<BuildingInfo> buildingForKey(std::string_view key) const;

    const int id;
    std::string name;
    std::optional<Point> position; ///< on the world map
    int population = 0;            ///< the limit
    int idle = 0;                  ///< may be negative
    int workers = 0;
    int skinId = 0;
    int castleLevel = 0; ///< kept for the main city only
    int builders = 0;
    ResourceInfo resources;

    SharedList<BuildingInfo> listBuildings;
    std::map<int, int> listUnits; ///< unit id to count
    std::map<int, int> listUnitsWall;
    SharedList<DailyBonusInfo> listDailyBonus;
    SharedList<LocationInfo> listLocations;

    SharedList<QueueBuilding> queueBuilding;
    SharedList<QueueUnit> queueUnits; ///< only its head counts down
    SharedList<QueueMarket> queueMarket;
    SharedList<QueueBlackMarket> queueBlakMarket;
};

} // namespace qm::model
