#pragma once

#include <string>

namespace qm::model {

/// A distance in world cells cut to one decimal, with a comma and without a fraction when whole, and the unit word
/// that its number takes: "12,3 km". Whoever rounds rounds first.
std::string distanceText(double distance);

} // namespace qm::model
