#pragma once

#include <string>

namespace qm::model {

/// A distance in world cells cut to one decimal, with a comma and without a fraction when whole, and the unit word
/// that its number takes: "12,3 miles". Whoever rounds rounds first.
std::string distanceText(double distance);

/// The unit word of the map's distances that a whole number takes: "mile" for one, "miles" for more.
std::string distanceWord(int count);

} // namespace qm::model
