#pragma once

#include "platform/base/geometry.hpp"

#include <functional>
#include <optional>

/// What a move to a chosen place and a move by item have in common.
namespace qm::Relocation {

/// True when no army ties the city to its place. Otherwise it has told the player which one does.
bool checkRelocateCity(int cityId);

/// Lets the player choose the city to move, starting from the one on screen.
void chooseCity(std::function<void(int cityId)> callback);

/// Has the world map fetch a city's cell again, if its place is known.
void refreshCell(std::optional<Point> position);

} // namespace qm::Relocation
