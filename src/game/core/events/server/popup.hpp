/*
 * Names the event that brings a new popup, described by a PopupDataPlugin.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct PopupDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, PopupDataPlugin> POPUP_PLUGIN_ADD{"popupPluginAdd"};

} // namespace ServerStream

} // namespace qm
