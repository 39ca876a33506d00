#pragma once

#include "game/rules/obtains.hpp"

namespace qm {

/// A builder that a city can have.
struct BuildersData {
    int id = 0; ///< from 1
    std::shared_ptr<const Obtains> obtains = Obtains::none();
    bool sale = false;
    bool eventEnabled = false; ///< the event shop offers it
    int eventMoney = 0;

    BuildersData() = default;
    explicit BuildersData(const Json& entry);

    /// The value of the real path's first price, or 0.
    int realMany() const;
};

struct CityData {
    int id = 0;
    std::vector<BuildersData> builders; ///< builder n is element n - 1
    int buildersMax = 0;                ///< how many of them are on sale

    CityData() = default;
    explicit CityData(const Json& entry);
};

/// What founding a city asks for.
struct CityRequirementData {
    int id = 0;
    int itemId = 0;
    int itemCount = 0;
    int level = 0; ///< of the player

    CityRequirementData() = default;
    explicit CityRequirementData(const Json& entry);
};

} // namespace qm
