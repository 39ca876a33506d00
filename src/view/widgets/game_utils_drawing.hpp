#pragma once

#include "platform/display/sprite.hpp"

/// The helpers of `GameUtils` that draw.
namespace qm::GameUtils {

/// Replaces the container's children by one picture of them.
void convertToBitmapData(Sprite& container);

/// Hands a picture to the player: into an album of his social network, or else as a file, encoded beside the loop.
/// The caller has opened the wait dialog, which is closed when that is done for every picture under way.
void saveScreenshot(std::shared_ptr<const Bitmap> bitmap);

} // namespace qm::GameUtils
