#pragma once

#include "platform/base/json.hpp"
#include "sandbox/pack/rules/rulebook.hpp"

namespace qm::pack {

/// The whole configuration of the game, as config.bin holds it.
Json makeConfig(const Rulebook& book);

} // namespace qm::pack
