#pragma once

#include "view/graphics/button_skin_2d.hpp"
#include "view/graphics/image_sex.hpp"

/// Textures that are made once and kept in the cache by name. Each call counts a use of its entry.
namespace qm::GlintelUtils {

/// A picture of the tile in its own coordinates, from its origin on. Without a tile the image is empty.
Ref<ImageSEX> createImage(DisplayPtr tile, const std::string& name, int x = 0, int y = 0);
/// Transparent, and can be drawn into.
Texture factoryEmptyTexture(const std::string& nameTexture, int width, int height, int priority);

/// From pictures of the template's children "skinDown", "skinOver" and "skinUp", at the template's position.
Ref<ButtonSkin2D> createBtn2D(const Sprite& template_, Sprite& parent, const std::string& nameDown,
                              const std::string& nameOver, const std::string& nameUp,
                              Ref<TextBlock> textField = nullptr);
Ref<ButtonSkin2D> createBtn2DFromImages(Sprite& parent, Ref<Image> imageDown, Ref<Image> imageOver, Ref<Image> imageUp,
                                        Ref<TextBlock> textField = nullptr, int x = 0, int y = 0);

} // namespace qm::GlintelUtils
