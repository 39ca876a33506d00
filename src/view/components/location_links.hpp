#pragma once

#include "platform/base/geometry.hpp"

#include <string>

namespace qm {

struct UserDataObject;

/// How a link to a place of the world map takes the player there.
enum class GoTo {
    /// Centres the world map on screen.
    LOOK_AT,
    /// Leaves whatever map or city is on screen for the world map at the place.
    OPEN_WORLD,
    /// The first while the world map is on screen, the second otherwise.
    BY_SCREEN,
};

/// Which dialogs the way there closes besides the caller, which closes itself first.
enum class Closing { NONE, ALL_BEFORE, ALL_AFTER };

/// Plays the click and goes to the place; `ALL_BEFORE` and `ALL_AFTER` close every full-screen and classic dialog
/// before or after the map is told, small pop-ups apart.
void goToPosition(Point position, GoTo how, Closing closing = Closing::NONE);

/// "[TAG] First Last", without the tag when the owner is in no alliance; empty for none.
std::string getOwnerName(const UserDataObject* owner);

} // namespace qm
