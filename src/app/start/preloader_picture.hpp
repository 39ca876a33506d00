#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

inline constexpr Size PRELOADER_SIZE{768, 1024};

/// A castle on the moor at dusk, under the game's name.
Ref<Sprite> drawPreloaderPicture();

} // namespace qm
