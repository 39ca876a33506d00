#pragma once

#include "sandbox/pack/city/models.hpp"
#include "sandbox/pack/city/town_plan.hpp"

namespace qm::pack {

struct Ground {
    Svg picture;                        ///< the whole scene
    std::vector<Iso::Fixture> fixtures; ///< in the scene's pixels
};

/// The land, water, roads and scenery of one city. `season` is its row of [seasons] in scenes/town.tbl.
Ground paintGround(const Sources& sources, const Art& art, const TownPlan& plan, const Row& season);

} // namespace qm::pack
