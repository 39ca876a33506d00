#pragma once

#include "platform/base/geometry.hpp"

#include <string>

namespace qm {

/// "x: 12; y: -7", as the position links of the mail and the walls read.
std::string positionText(Point position);

} // namespace qm
