#pragma once

#include "sandbox/server/turn.hpp"

/// The fields that cities hold, and what a member may do at his alliance's temple, wonders and obelisks.
namespace qm::sandbox {

/// The only ways in which a field changes its holder. Holding needs the city's prefecture with room under its
/// `maxWilds` and a field level within its `maxLevelWilds` (1032), and takes the field from whoever held it.
void holdField(Turn& turn, const City& city, Site site);
void releaseField(Realm& realm, Site site);

} // namespace qm::sandbox
