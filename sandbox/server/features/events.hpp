#pragma once

#include <map>

namespace qm::sandbox {

// `subject` is the event's type. Each player has a calendar of their own.
inline constexpr const char* GLOBAL_EVENT = "globalEvent";
inline constexpr const char* TEMPLE_EVENT = "templeEvent";

/// The alliance with the most units by id, the lower id of a tie; 0 when none has any.
int templeWinner(const std::map<int, int>& units);

} // namespace qm::sandbox
