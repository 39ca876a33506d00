#pragma once

#include "platform/display/image.hpp"

namespace qm {

/// An image that takes the size of each texture that it is given.
class ImageSEX : public Image {
public:
    using Image::Image;

    /// On a texture of its own, outside the cache.
    static Ref<ImageSEX> fromBitmapData(const Bitmap& bitmap, double scale = 1) {
        return make<ImageSEX>(Texture::fromBitmap(bitmap, scale));
    }
    static Ref<ImageSEX> fromBitmap(const Bitmap& bitmap, double scale = 1) { return fromBitmapData(bitmap, scale); }

    void setTexture(Texture texture) override {
        Image::setTexture(std::move(texture));
        readjustSize();
        setScale(std::copysign(1.0, scaleX()), std::copysign(1.0, scaleY()));
    }
};

} // namespace qm
