#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sandbox/pack/atlas.hpp"
#include "sandbox/pack/svg.hpp"

namespace qm::pack {

enum class Encoding {
    AUTO, ///< JPEG if every pixel is opaque, else PNG
    PNG,  ///< exact pixels
    JPEG,
    PACKED, ///< exact pixels, larger than a PNG by a few percent but decoded many times faster
};

/// Names the renderer. It belongs in the cache key of whatever is rendered, since versions differ in their pixels.
std::string rendererVersion();

/// Gives a file's bytes, and may run on several threads at once. Markup that does not parse throws.
std::string render(const Svg& picture, Encoding encoding);

/// Joins the sprites' PNG files into the atlas's, a PNG or a packed picture.
std::string composeAtlas(const std::vector<std::string>& pngs, const AtlasLayout& layout,
                         Encoding encoding = Encoding::PNG);

} // namespace qm::pack
