#pragma once

#include "platform/base/geometry.hpp"

#include <string>

namespace qm {

/// "x: 12; y: -7", as the position links of the mail and the walls read.
std::string positionText(Point position);
/// Centres the world map on the point, opening it if it is not on screen. Each caller first closes what it must.
void showOnWorldMap(Point position);

} // namespace qm
