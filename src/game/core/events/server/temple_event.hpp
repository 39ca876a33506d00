/*
 * Declares the temple event's server-stream signals: the changes carry TempleEventDataPlugin,
 * while the two rating confirmations are bare.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct TempleEventDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, TempleEventDataPlugin> TEMPLE_EVENT_PLUGIN_ADD{"templeEventPluginAdd"};
inline constexpr Event<Bus, TempleEventDataPlugin> TEMPLE_EVENT_PLUGIN_UPDATE{"templeEventPluginUpdate"};
inline constexpr Event<Bus, TempleEventDataPlugin> TEMPLE_EVENT_PLUGIN_REMOVE{"templeEventPluginRemove"};
// The members' text has no suffix, while the alliance text ends in Alliance, so
// templeEventPluginRaitingUpdateList means the members' list.
inline constexpr Event<Bus, TempleEventDataPlugin> TEMPLE_EVENT_PLUGIN_RAITING_UPDATE_LIST_MEMBERS{
    "templeEventPluginRaitingUpdateList"};
inline constexpr Event<Bus, TempleEventDataPlugin> TEMPLE_EVENT_PLUGIN_RAITING_UPDATE_LIST_ALLIANCE{
    "templeEventPluginRaitingUpdateListAlliance"};
inline constexpr Event<Bus, TempleEventDataPlugin> TEMPLE_EVENT_PLUGIN_WIN{"templeEventPluginWin"};

// Follows the same pattern: no suffix in the text for members, Alliance for the other.
inline constexpr Event<Bus> TEMPLE_EVENT_PLUGIN_SUCCESS_GET_RATING_MEMBERS{"templeEventPluginSuccessGetRating"};
inline constexpr Event<Bus> TEMPLE_EVENT_PLUGIN_SUCCESS_GET_RATING_ALLIANCE{
    "templeEventPluginSuccessGetRatingAlliance"};

} // namespace ServerStream

} // namespace qm
