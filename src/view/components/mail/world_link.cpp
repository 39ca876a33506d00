/*
 * Formats a map point as link text, cutting fractions towards zero: 12.9 gives 12.
 */
#include "view/components/mail/world_link.hpp"

#include "game/language/phrases.hpp"

namespace qm {

std::string positionText(Point position) {
    return Language::mapPosition(static_cast<long long>(position.x), static_cast<long long>(position.y));
}

} // namespace qm
