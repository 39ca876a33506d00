#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

/// The overlay's panel of an armour piece: the text fields "typeCaption", "nameCaption", "classCaption" and
/// "boostCaption" with their "...Value" fields beside them, and the background pieces "center", one pixel high, which
/// stretches to the bonus lines, and "bottom", which closes the panel below it.
Ref<Sprite> armorHintTemplate();

/// The overlay's panel of a caption over a description: the text fields "caption" and "description" and the
/// background pieces "center" and "bottom", as in the armour panel.
Ref<Sprite> legendaryHintTemplate();

} // namespace qm
