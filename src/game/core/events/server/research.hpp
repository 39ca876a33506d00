/*
 * Names the events for researches and their queue entries, which carry a ResearchDataPlugin, and
 * the confirmations of research requests, which carry nothing. Three of the confirmations reuse
 * building texts; the others have texts with the research prefix.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct ResearchDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, ResearchDataPlugin> RESEARCH_PLUGIN_ADD{"researchPluginAdd"};
inline constexpr Event<Bus, ResearchDataPlugin> RESEARCH_PLUGIN_UPDATE{"researchPluginUpdate"};
inline constexpr Event<Bus, ResearchDataPlugin> RESEARCH_PLUGIN_DELETE{"researchPluginDelete"};
inline constexpr Event<Bus, ResearchDataPlugin> RESEARCH_PLUGIN_ADD_QUEUE{"researchPluginAddQueue"};
inline constexpr Event<Bus, ResearchDataPlugin> RESEARCH_PLUGIN_UPDATE_QUEUE{"researchPluginUpdateQueue"};
inline constexpr Event<Bus, ResearchDataPlugin> RESEARCH_PLUGIN_DELETE_QUEUE{"researchPluginDeleteQueue"};

inline constexpr Event<Bus> RESEARCH_PLUGIN_SUCCESS_COMPLETE{"researchPluginSuccessComplete"};
/// Confirms an upgrade too.
inline constexpr Event<Bus> RESEARCH_PLUGIN_SUCCESS_ADD{"researchPluginSuccessAdd"};
inline constexpr Event<Bus> RESEARCH_PLUGIN_SUCCESS_DELETE{"researchPluginSuccessDelete"};

/// These three are the building events of the same names: whoever hears one hears both features.
inline constexpr Event<Bus> RESEARCH_PLUGIN_SUCCESS_UPGRACE{"buildingPluginSuccessUpgrace"};
// Raising it also reaches listeners of BUILDING_PLUGIN_SUCCESS_SPEED_UP; with no payload they
// cannot tell which feature it came from, so a handler must suit both.
inline constexpr Event<Bus> RESEARCH_PLUGIN_SUCCESS_SPEED_UP{"buildingPluginSuccessSpeedUp"};
inline constexpr Event<Bus> RESEARCH_PLUGIN_SUCCESS_CANCEL{"buildingPluginSuccessCancel"};

} // namespace ServerStream

} // namespace qm
