#include "app/screen_size.hpp"

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/display/texture.hpp"

namespace qm {

PixelSize parseScreenSize(std::string_view size) {
    constexpr int SMALLEST = 192;
    const auto sides = text::split(size, "x");
    const double width = parseNumber(sides.front());
    const double height = parseNumber(sides.back());
    // The interface is laid out on a stage 768 wide and at least 1024 high: on a squatter screen the side icons, the
    // march panel and the pop-ups run into each other.
    const bool tallEnough = 3 * height >= 4 * width;
    if (sides.size() != 2 || !(SMALLEST <= width && tallEnough && height <= Texture::MAX_SIDE)) {
        throw std::invalid_argument(
            fmt::format("the size must be upright, at least as tall as 3:4, like 768x1024, with sides from {} to {}",
                        SMALLEST, Texture::MAX_SIDE));
    }
    return {toInt(width), toInt(height)};
}

} // namespace qm
