#pragma once

#include <string>

namespace qm::model {

/// A distance in world cells cut to one decimal, with a comma and without a fraction when whole, and the unit word
/// that its number takes: "12,3 km". Whoever rounds rounds first.
std::string distanceText(double distance);

/// The unit word that a whole number of leagues takes: "league" for one, "leagues" for more.
std::string leagueWord(int count);

} // namespace qm::model
