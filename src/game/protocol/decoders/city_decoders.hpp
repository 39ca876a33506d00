#pragma once

#include "game/protocol/decoders/fwd.hpp"
#include "game/protocol/records/army.hpp"
#include "game/protocol/records/economy.hpp"

#include <optional>

namespace qm {

/// What changed about one city. A number that is absent has not changed.
struct CityDataPlugin {
    struct Resource {
        int id = 0;
        std::optional<double> value;
        std::optional<double> gain; ///< per second
        std::optional<double> capacity;
        std::optional<double> gainBase;
        std::optional<double> boost;
        std::optional<double> wild;
        std::optional<double> research;
        std::optional<double> unitsUse;
    };

    struct Population {
        std::optional<double> idle;
        std::optional<double> population;
        std::optional<double> workers;
    };

    int cityId = 0;
    std::string name;
    int x = 0;
    int y = 0;
    int builders = 0;
    Maybe<std::map<int, Resource>> resource; ///< by resource id, mana included
    std::optional<Population> population;
    int skinId = 0;

    static CityDataPlugin parse(const Json& message, const DecodeContext& context);
};

struct BuildingDataPlugin {
    int cityId = 0;
    std::vector<BuildingDataObject> listBuilding; ///< buildings or entries of the construction queue

    static BuildingDataPlugin parse(const Json& message, const DecodeContext& context);
};

struct ResearchDataPlugin {
    std::vector<ResearchDataObject> listResearch; ///< researches or entries of their queue

    static ResearchDataPlugin parse(const Json& message, const DecodeContext& context);
};

struct UnitDataPlugin {
    int cityId = 0;
    std::vector<UnitsDataObject> listUnits; ///< groups or entries of the training queue
    Maybe<std::vector<int>> accesUnits;     ///< the ids that the player may train

    static UnitDataPlugin parse(const Json& message, const DecodeContext& context);
};

} // namespace qm
