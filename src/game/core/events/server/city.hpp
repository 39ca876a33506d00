/*
 * Names the events for changes to a city's name, position, resources, mana, population, skin and
 * builders, and the confirmations of city and portal requests. The changes share one payload type,
 * so the event itself tells a listener which part of the city to refresh.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct CityDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, CityDataPlugin> CITY_PLUGIN_NAME_UPDATE{"cityPluginNameUpdate"};
inline constexpr Event<Bus, CityDataPlugin> CITY_PLUGIN_POSITION_UPDATE{"cityPluginPositionUpdate"};
inline constexpr Event<Bus, CityDataPlugin> CITY_PLUGIN_RESOURCE_UPDATE{"cityPluginResourceUpdate"};
inline constexpr Event<Bus, CityDataPlugin> CITY_PLUGIN_MANA_UPDATE{"cityPluginManaUpdate"};
inline constexpr Event<Bus, CityDataPlugin> CITY_PLUGIN_POPULATION_UPDATE{"cityPluginPopulationUpdate"};
inline constexpr Event<Bus, CityDataPlugin> CITY_PLUGIN_SKIN_UPDATE{"cityPluginSkinUpdate"};
/// Also when the builders change.
inline constexpr Event<Bus, CityDataPlugin> CITY_PLUGIN_BUILDERS_ADD{"cityPluginBuildersAdd"};

// The confirmations here use the gamePlugin prefix, as many events of game.hpp do, so a new text
// has to differ from those as well.
inline constexpr Event<Bus> GAME_PLUGIN_SUCCESS_CITY_RENAME{"gamePluginSuccessCityRename"};
inline constexpr Event<Bus> GAME_PLUGIN_SUCCESS_CITY_RELOCATE{"gamePluginSuccessCityRelocate"};
inline constexpr Event<Bus> GAME_PLUGIN_SUCCESS_PORTAL_USE{"gamePluginSuccessPortalUse"};
inline constexpr Event<Bus> GAME_PLUGIN_SUCCESS_PORTAL_SPEED_UP{"gamePluginSuccessPortalSpeedUp"};
inline constexpr Event<Bus> GAME_PLUGIN_SUCCESS_CITY_BUY{"gamePluginSuccessCityBuy"};

} // namespace ServerStream

} // namespace qm
