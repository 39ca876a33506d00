/*
 * Declares the server-stream events for world sectors and player info.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct WorldDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, WorldDataPlugin> WORLD_PLUGIN_SECTOR_UPDATE{"worldPluginSectorUpdate"};
inline constexpr Event<Bus, WorldDataPlugin> WORLD_PLUGIN_ADD_PLAYER_INFO{"worldPluginAddPlayerInfo"};

// This confirmation carries data just as the plain sector update does; the player info one is
// bare.
inline constexpr Event<Bus, WorldDataPlugin> WORLD_PLUGIN_SUCCESS_SECTOR_UPDATE{"worldPluginSuccessSectorUpdate"};
inline constexpr Event<Bus> WORLD_PLUGIN_SUCCESS_GET_PLAYER_INFO{"worldPluginSuccessGetPlayerInfo"};

} // namespace ServerStream

} // namespace qm
