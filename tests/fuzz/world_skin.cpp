#include "view/graphics/animation/collection_animation.hpp"
#include "view/scenes/world/location_skin.hpp"

#include <cmath>
#include <cstdlib>
#include <string_view>

using namespace qm;

/// A skin's "model.anim" and "size.json" as the content server might send them, one after the other with a NUL
/// between: whatever they hold, either the skin is refused or it has a footprint that can be drawn and placements
/// that can be walked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    const auto placements = input.substr(0, split);
    const auto footprint = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    const auto skin = LocationSkin::parseSkinFiles(placements, footprint);
    if (!skin) return 0;
    const auto [settings, box] = *skin;
    const bool drawable = box.width > 0 && box.height > 0 && std::isfinite(box.width) && std::isfinite(box.height) &&
                          box.width <= Texture::MAX_SIDE && box.height <= Texture::MAX_SIDE;
    if (!drawable) std::abort();
    // No animation is known here, so every placement is one that the catalogue lacks.
    if (!CollectionAnimation::placeAll(settings["list"].items()).empty()) std::abort();
    return 0;
}
