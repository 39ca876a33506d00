#pragma once

#include <string>

/// Who a resource field's pop-up takes its holder for, and what its bonus line says.
namespace qm::field {

enum Case { LOCATION_MINE = 0, LOCATION_ALLIANCE = 1, LOCATION_ENEMY = 2, LOCATION_EMPTY = 3 };

struct Holding {
    /// One of the player's cities holds it.
    bool isHeld = false;
    /// Of the cell's owner record; 0 without one.
    int ownerId = 0;
    /// Of the owner's alliance record; 0 without one.
    int ownerAllianceId = 0;
    int playerId = 0;
    /// Of the player's alliance; 0 outside one.
    int playerAllianceId = 0;
};

Case caseOf(const Holding& holding);

/// "1 800 food per hour": the level's rate a second, an hour's worth, rounded. Empty for a type that is no field.
std::string bonusText(double ratePerSecond, int type);

} // namespace qm::field
