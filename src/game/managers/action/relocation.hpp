#pragma once

#include <functional>

/// What a move to a chosen place and a move by item have in common.
namespace qm::Relocation {

/// True when no army ties the city to its place. Otherwise it has told the player which one does.
bool checkRelocateCity(int cityId);

/// Lets the player choose the city to move, starting from the one on screen.
void chooseCity(std::function<void(int cityId)> callback);

} // namespace qm::Relocation
