#pragma once

namespace qm::sandbox {

// `subject` is the event's type. Each player has a calendar of their own.
inline constexpr const char* GLOBAL_EVENT = "globalEvent";
inline constexpr const char* DAILY_MISSION = "dailyMission";
inline constexpr const char* TEMPLE_EVENT = "templeEvent";

} // namespace qm::sandbox
