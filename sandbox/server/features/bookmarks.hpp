#pragma once

#include "sandbox/server/turn.hpp"

namespace qm::sandbox {

/// Marks a site with what stands there now, as "act.bka" does, but for the limits of a request.
void addBookmark(Turn& turn, Site site, int flag, std::string comment, std::string name);
/// The same with the realm's own words, which the player reads in his language.
void addBookmark(Turn& turn, Site site, int flag, Phrase comment, Phrase name);

} // namespace qm::sandbox
