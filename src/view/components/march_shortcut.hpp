#pragma once

#include <memory>

namespace qm {

namespace model {
struct WorldLocation;
} // namespace model

/// What `mType` of "marchPreAttack" asks for.
enum MarchIntent { MARCH_ATTACK = 1, MARCH_SPY = 2, MARCH_REINFORCE = 3, MARCH_JOINT_ATTACK = 4 };

/// Where the march is reported to have begun, as the attack's analytics tell it.
enum class MarchSource {
    /// "map", whatever was there.
    MAP,
    /// "map", unless a battle report led here and "mail" stands.
    MAP_UNLESS_MAIL,
    /// Left as it is.
    UNTOUCHED,
    /// "bookmark".
    BOOKMARK,
};

/// Hands the march to the march manager, which checks it and opens the attack dialog; the caller closes itself.
void marchTo(const std::shared_ptr<model::WorldLocation>& cell, int mType, MarchSource source);

} // namespace qm
