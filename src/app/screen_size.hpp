#pragma once

#include "platform/runtime/window.hpp"

namespace qm {

/// Reads "768x1024". Throws std::invalid_argument, with a message for the user.
PixelSize parseScreenSize(std::string_view text);

} // namespace qm
