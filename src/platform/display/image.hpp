#pragma once

#include "platform/display/display_object.hpp"
#include "platform/display/texture.hpp"

namespace qm {

/// A rectangle of one colour. It takes touches even when fully transparent.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, Color color = WHITE);

    /// Of an image, the tint that its pixels are multiplied by.
    Color color() const { return _color; }
    void setColor(Color color);

    /// Its size before scaling.
    Size naturalSize() const { return _size; }
    void setNaturalSize(Size size);
    Rect localBounds() const override { return {{}, _size}; }

protected:
    void draw(Painter& painter) const override;

private:
    Size _size;
    Color _color;
};

/// A texture on the screen.
class Image : public Quad {
public:
    explicit Image(Texture texture = {}) : Quad(texture.width(), texture.height()), _texture(std::move(texture)) {}

    const Texture& texture() const { return _texture; }
    /// Stretches the new texture over the present size, unless the image has none yet.
    virtual void setTexture(Texture texture);
    /// Takes the texture's size as its natural one.
    void readjustSize() { setNaturalSize(_texture.size()); }

    /// Bilinear filtering; on unless hard pixels are wanted.
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool smoothing);

protected:
    void draw(Painter& painter) const override;

private:
    Texture _texture;
    bool _smoothing = true;
};

/// An image that fills the size it is given in some other way than by scaling.
class FillingImage : public Image {
public:
    void setWidth(double width) override;
    void setHeight(double height) override;

protected:
    using Image::Image;
};

/// Repeats its texture, which may be part of an atlas, from the top left corner.
class TiledImage : public FillingImage {
public:
    explicit TiledImage(Texture texture, double textureScale = 1)
        : FillingImage(std::move(texture)), _textureScale(textureScale) {}

protected:
    void draw(Painter& painter) const override;

private:
    double _textureScale;
};

/// Nine slices: the corners keep their size, and the rest stretches. Corners shrink when there is no room for them.
class SlicedImage : public FillingImage {
public:
    /// `middle` is the part of the texture that stretches both ways.
    SlicedImage(Texture texture, const Rect& middle) : FillingImage(std::move(texture)), _middle(middle) {}
    /// With the same border all round.
    SlicedImage(const Texture& texture, double border);

    /// Three slices: a start, a middle that stretches, and the remainder.
    static Ref<SlicedImage> horizontal(const Texture& texture, double start, double middle);
    static Ref<SlicedImage> vertical(const Texture& texture, double start, double middle);

protected:
    void draw(Painter& painter) const override;

private:
    Rect _middle;
};

} // namespace qm
