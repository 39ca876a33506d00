/*
 * Blends colours one 8-bit channel at a time; lightening and darkening are blends toward two fixed
 * tints.
 */
#include "sandbox/pack/color.hpp"

#include <algorithm>
#include <cmath>

namespace qm::pack {
namespace {

constexpr Color SUNLIGHT{0xfffbea};
constexpr Color SHADE{0x0e0812};

} // namespace

Color Color::mixed(Color other, double amount) const {
    Color result;
    for (const int shift : {0, 8, 16}) {
        const double channel = std::lerp((rgb >> shift) & 0xff, (other.rgb >> shift) & 0xff, amount);
        // Clamping keeps a channel from spilling into its neighbour's bits if `amount` lies
        // outside 0 to 1.
        result.rgb |= static_cast<std::uint32_t>(std::clamp(std::lround(channel), 0L, 255L)) << shift;
    }
    return result;
}

Color Color::lighter(double amount) const {
    return mixed(SUNLIGHT, amount);
}

Color Color::darker(double amount) const {
    return mixed(SHADE, amount);
}

Color Color::grey() const {
    // The weights add up to 256, so the shift by 8 brings white back to 255.
    const std::uint32_t brightness = (((rgb >> 16) & 0xff) * 77 + ((rgb >> 8) & 0xff) * 150 + (rgb & 0xff) * 29) >> 8;
    return {brightness * 0x010101};
}

std::string Color::hex() const {
    return fmt::format("#{:06x}", rgb);
}

} // namespace qm::pack
