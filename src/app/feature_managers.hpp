#pragma once

#include "game/services/base_manager.hpp"

namespace qm {

/// One of each, not yet initialized, in the order in which they hear the buses.
std::vector<Ref<BaseManager>> makeFeatureManagers();

/// Puts the two managers that cache a map behind `WorldProxy` and `AllianceProxy`.
void bindMapCaches(const std::vector<Ref<BaseManager>>& managers);

} // namespace qm
