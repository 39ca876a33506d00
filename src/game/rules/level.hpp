#pragma once

#include "game/rules/obtains.hpp"

namespace qm {

/// One level of a building, a research or a unit.
struct Level {
    int id = 0;                                               ///< the level's number
    int xp = 0;                                               ///< gained on reaching it
    std::shared_ptr<const Obtains> obtains = Obtains::none(); ///< of reaching it; for a unit, of training one
    int power = 0;

    Level() = default;
    explicit Level(const Json& entry, std::string_view idKey = "id");
};

} // namespace qm
