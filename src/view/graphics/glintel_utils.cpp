/*
 * Builds images and three-state buttons out of textures that the TextureManager keeps by name. The
 * texture makers go through cached, so the name settles the picture: what was made first under it
 * is what later calls get, whatever tile or size they pass. createBtn2D turns three template
 * children into such images and leaves the assembly to createBtn2DFromImages.
 */
#include "view/graphics/glintel_utils.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"
#include "view/graphics/texture_manager.hpp"

namespace qm::GlintelUtils {

namespace {

// Runs create only when the name is unknown; on a hit the priority is ignored too.
Texture cached(const std::string& name, int priority, const std::function<Texture()>& create) {
    if (!TextureManager::isTexture(name)) TextureManager::addTexture(name, create(), priority);
    return TextureManager::getTexture(name);
}

} // namespace

Ref<ImageSEX> createImage(DisplayPtr tile, const std::string& name, int x, int y) {
    const auto rasterize = [&] {
        return Texture::fromBitmap(display().drawToBitmap(tile, toInt(tile->width()), toInt(tile->height())));
    };
    // The references captured by rasterize hold because cached calls it before returning. Without
    // a tile the name is never looked up.
    auto image = make<ImageSEX>(tile ? cached(name, TextureManager::PRIORITY_HIGH, rasterize) : Texture());
    image->setPosition(x, y);
    return image;
}

Texture factoryEmptyTexture(const std::string& nameTexture, int width, int height, int priority) {
    return cached(nameTexture, priority, [=] { return Texture::renderTarget(width, height); });
}

Ref<ButtonSkin2D> createBtn2D(const Sprite& template_, Sprite& parent, const std::string& nameDown,
                              const std::string& nameOver, const std::string& nameUp, Ref<TextBlock> textField) {
    auto button = createBtn2DFromImages(parent, createImage(template_.child("skinDown"), nameDown),
                                        createImage(template_.child("skinOver"), nameOver),
                                        createImage(template_.child("skinUp"), nameUp), std::move(textField));
    button->setPosition(template_.position());
    return button;
}

Ref<ButtonSkin2D> createBtn2DFromImages(Sprite& parent, Ref<Image> imageDown, Ref<Image> imageOver, Ref<Image> imageUp,
                                        Ref<TextBlock> textField, int x, int y) {
    const auto container = parent.add<Sprite>();
    container->setPosition(x, y);
    // The states go in as up, over, down, and the text follows as the last child.
    for (const auto& [name, image] : {std::pair("skinUp", imageUp), {"skinOver", imageOver}, {"skinDown", imageDown}}) {
        const auto state = container->add<Sprite>();
        state->setName(name);
        state->addChild(image);
    }
    container->addChild(textField);
    return make<ButtonSkin2D>(container, textField);
}

} // namespace qm::GlintelUtils
