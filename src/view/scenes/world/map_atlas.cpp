#include "view/scenes/world/map_atlas.hpp"

#include "game/core/new_error.hpp"
#include "view/graphics/texture_manager.hpp"

namespace qm {
namespace {

constexpr int BLANK_SIDE = 8;

} // namespace

Texture blankTexture() {
    static const Bitmap blank(BLANK_SIDE, BLANK_SIDE);
    return Texture::fromBitmap(blank);
}

Texture atlasTexture(std::string_view atlasAlias, std::string_view name, std::string_view reportPrefix) {
    if (TextureManager::isTextureAtlas(atlasAlias)) {
        // A use counted for every picture would keep the atlas from eviction for ever: the map holds its own one use
        // while it is open, and a picture handed out stays drawable anyway.
        const auto atlas = TextureManager::getTextureAtlas(atlasAlias);
        TextureManager::removeTextureAtlas(atlasAlias);
        if (auto texture = atlas ? atlas->find(name) : Texture()) return texture;
    }
    NewError::add(std::string(reportPrefix) + std::string(name));
    return blankTexture();
}

} // namespace qm
