/*
 * Names the city, world and alliance world panels; only the world one takes data, a `WorldTarget`.
 */
#pragma once

#include "game/core/events/world.hpp"
#include "game/core/panels/panel_key.hpp"

namespace qm {

namespace Panels {

inline constexpr PanelKey<> CITY_PANEL{"cityPanel"};
inline constexpr PanelKey<WorldTarget> WORLD_PANEL{"worldPanel"};
inline constexpr PanelKey<> ALLIANCE_WORLD{"allianceWorldPanel"};

} // namespace Panels

} // namespace qm
