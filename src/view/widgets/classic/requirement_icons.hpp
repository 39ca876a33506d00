#pragma once

#include "platform/display/sprite.hpp"

#include <string_view>

namespace qm {

/// The overlay's pictures of requirements and prices, each a sprite named after what it shows: "Food", "Wood",
/// "Metal", "Stone", "Population", "RubinIcon" (alliance money) and "IconBuild" (a location), and the green button
/// "BtnBuildingRequirementTemplate" with its "skinUp" and "skinDown", over which a ButtonSkin is built. An unknown
/// name gives null. They draw GUI textures, so they are made where the atlases are in.
Ref<Sprite> requirementIconTemplate(std::string_view name);

} // namespace qm
