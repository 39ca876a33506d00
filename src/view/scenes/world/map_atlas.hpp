#pragma once

#include "platform/display/texture.hpp"

#include <string>
#include <string_view>

namespace qm {

/// The one way both maps take a picture out of their atlas. A name that the atlas lacks, or an atlas that is not in
/// the cache, is reported as `reportPrefix` followed by the name, and gives a blank 8 x 8 picture, so that the view
/// goes on with a hole where the picture would be.
///
///     atlasTexture(WorldConstants2D::worldAtlasTexture, "main_tail", "texture not found, name = ");
Texture atlasTexture(std::string_view atlasAlias, std::string_view name, std::string_view reportPrefix);

/// The stand-in for a missing picture.
Texture blankTexture();

} // namespace qm
