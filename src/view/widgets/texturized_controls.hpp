/*
 * Wraps platform controls in `Texturized`, so that each asks for its textures on reaching a stage.
 */
#pragma once

#include "platform/kit/picker_list.hpp"
#include "platform/kit/progress_bar.hpp"
#include "platform/kit/scroll_container.hpp"
#include "platform/kit/slider.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

using TexturizedScrollContainer = Texturized<ScrollContainer>;
using TexturizedComplexScrollContainer = TexturizedComplex<ScrollContainer>;
using TexturizedSlider = Texturized<Slider>;
using TexturizedProgressBar = Texturized<ProgressBar>;
using TexturizedDefaultListItemRenderer = Texturized<ListItemRenderer, Build::BEFORE_INITIALIZE>;
// The order holds only with the textures at hand; if they come later, `visualize` runs after the
// base's arrival code.
template <class Item>
using TexturizedPickerList = Texturized<PickerList<Item>, Build::BEFORE_INITIALIZE>;

} // namespace qm
