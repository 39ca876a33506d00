/*
 * Makes sliced images and bare buttons from textures.
 */
#include "view/widgets/view.hpp"

namespace qm {

Ref<SlicedImage> slicedImage(const Texture& texture) {
    // For a 100 by 50 texture the corners are 16, from 50 / 3 rounded down.
    return make<SlicedImage>(texture, std::floor(std::min(texture.width(), texture.height()) / 3));
}

Ref<Button> skinnedButton(std::string_view up, std::string_view down, std::string_view disabled) {
    const auto skin = [](std::string_view name) { return name.empty() ? Texture() : guiTexture(name); };
    return make<Button>(skin(up), skin(down), skin(disabled));
}

} // namespace qm
