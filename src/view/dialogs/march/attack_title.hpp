#pragma once

#include "game/protocol/records/fwd.hpp"

#include <string>

namespace qm {

/// The attack page's title for a march of that type against the location: what kind of place it is, its name, its
/// owner with his level, and its coordinates on a line of their own. `runningEvent` names an event camp.
std::string attackTitle(const LocationDataObject& location, int mType, int runningEvent = 0);

/// The same title without its first line break, for a title that would not fit on one line.
std::string joinedTitle(std::string title);

} // namespace qm
