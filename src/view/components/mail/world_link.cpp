#include "view/components/mail/world_link.hpp"

#include <fmt/format.h>

namespace qm {

std::string positionText(Point position) {
    return fmt::format("x: {}; y: {}", static_cast<long long>(position.x), static_cast<long long>(position.y));
}

} // namespace qm
