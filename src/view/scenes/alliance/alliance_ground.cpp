#include "view/scenes/alliance/alliance_ground.hpp"

#include <algorithm>
#include <cstdlib>

namespace qm::AllianceGround {

std::shared_ptr<const Bitmap> read(ByteView file) {
    return std::make_shared<const Bitmap>(Bitmap::decode(file));
}

int groundIndex(const Bitmap* bitmap, int column, int row) {
    if (!bitmap) return 0;
    // The remainder keeps the sign of the dividend, so columns -1 and 1 read the same pixel.
    const auto value = bitmap->pixel(std::abs(column % SIDE), std::abs(row % SIDE)).rgb();
    return static_cast<int>(std::min<std::uint32_t>(value / STEP, 7));
}

} // namespace qm::AllianceGround
