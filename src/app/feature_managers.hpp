#pragma once

#include "game/services/base_manager.hpp"

namespace qm {

/// One of each, not yet initialized, in the order in which they hear the buses.
std::vector<Ref<BaseManager>> makeFeatureManagers();

} // namespace qm
