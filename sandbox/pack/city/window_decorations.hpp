#pragma once

#include "sandbox/pack/pack.hpp"

namespace qm::pack {

/// The sheets of the classic windows' decorations below assets/animations/window/ (the fire, the light it throws on
/// the wall, the sparks and the lantern), and the torch's picture below assets/illustration/.
void addWindowDecorations(Pack& pack);

} // namespace qm::pack
