/*
 * Draws rectangles of plain colour and textures that are stretched, repeated or cut into nine
 * slices. Setters store the new value and ask for a redraw only when it differs from the old one;
 * the `draw` methods then turn the stored state into painter calls in local coordinates, from the
 * origin to the natural size. Filling images take a new width or height as a change of natural
 * size, so that their tiles or slices are laid out anew.
 */
#include "platform/display/image.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/painter.hpp"

namespace qm {
namespace {

/// More tiles than this are each far smaller than a pixel.
constexpr double MOST_TILES = 1 << 20;

/// Where the three slices of one axis begin and end.
using Cuts = std::array<double, 4>;

// Clamping keeps the cuts in ascending order within the texture, so no slice has a negative
// length. A middle from 10 to 50 on a length of 40 gives 0, 10, 40, 40: the last slice is empty.
Cuts sourceCuts(double start, double end, double length) {
    start = clampTo(start, 0, length);
    return {0, start, clampTo(end, start, length), length};
}

// Head and tail keep their source lengths, or shrink by one common factor when they do not fit. A
// head of 10 and a tail of 30 on a length of 20 are halved, giving 0, 5, 5, 20 and no middle.
Cuts targetCuts(const Cuts& source, double length) {
    const double head = source[1];
    const double tail = source[3] - source[2];
    const double squeeze = head + tail > length ? length / (head + tail) : 1;
    return {0, head * squeeze, length - tail * squeeze, length};
}

} // namespace

Quad::Quad(double width, double height, Color color) : _size(sideLength(width), sideLength(height)), _color(color) {}

void Quad::setColor(Color color) {
    if (std::exchange(_color, color) != color) requestRedraw();
}

void Quad::setNaturalSize(Size size) {
    size = {sideLength(size.width), sideLength(size.height)};
    if (std::exchange(_size, size) != size) requestRedraw();
}

void Quad::draw(Painter& painter) const {
    painter.fill({{}, _size}, _color);
}

void Image::setTexture(Texture texture) {
    if (texture == _texture) return;
    _texture = std::move(texture);
    if (naturalSize() == Size()) readjustSize();
    // Needed even after `readjustSize`, which asks for nothing when the size stays equal.
    requestRedraw();
}

void Image::setSmoothing(bool smoothing) {
    if (std::exchange(_smoothing, smoothing) != smoothing) requestRedraw();
}

void Image::draw(Painter& painter) const {
    painter.drawTexture(_texture, {{}, naturalSize()}, color(), _smoothing);
}

void FillingImage::setWidth(double width) {
    // The scale is divided out so that the width after scaling is the one asked for: 300 at a
    // scale of 2 gives a natural 150. A mirrored image has a negative scale, hence `abs`.
    setNaturalSize({width / std::abs(scaleX()), naturalSize().height});
}

void FillingImage::setHeight(double height) {
    setNaturalSize({naturalSize().width, height / std::abs(scaleY())});
}

void TiledImage::draw(Painter& painter) const {
    const Rect whole{{}, naturalSize()};
    const Rect seen = whole.intersection(painter.visibleArea());
    const Size tile{texture().width() * _textureScale, texture().height() * _textureScale};
    // Written as a negated comparison so that a NaN size also ends here, before the divisions.
    if (seen.empty() || !(tile.width > 0 && tile.height > 0)) return;
    // One more than fits, since the view may begin inside a tile: 100 units from x = 25 touch five
    // tiles of 30, though 100 / 30 rounds up to 4.
    const double columns = std::ceil(seen.width / tile.width) + 1;
    const double rows = std::ceil(seen.height / tile.height) + 1;
    if (columns * rows > MOST_TILES) return Image::draw(painter);

    // Counted from the image's corner and not from the visible part, so the pattern stays put as
    // the view moves.
    const Point first{std::floor(seen.x / tile.width), std::floor(seen.y / tile.height)};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Point corner{(first.x + column) * tile.width, (first.y + row) * tile.height};
            const Rect area = whole.intersection({corner, tile});
            // A tile cut off at the right or bottom edge shows only the matching part of the
            // texture instead of squeezing all of it in.
            const Rect source{0, 0, area.width / _textureScale, area.height / _textureScale};
            painter.drawPart(texture(), source, area, color(), smoothing());
        }
    }
}

SlicedImage::SlicedImage(const Texture& texture, double border)
    : SlicedImage(texture, Rect({}, texture.size()).inflated(-border, -border)) {}

Ref<SlicedImage> SlicedImage::horizontal(const Texture& texture, double start, double middle) {
    // With the full height as its middle, the top and bottom rows of slices are empty.
    return make<SlicedImage>(texture, Rect(start, 0, middle, texture.height()));
}

Ref<SlicedImage> SlicedImage::vertical(const Texture& texture, double start, double middle) {
    return make<SlicedImage>(texture, Rect(0, start, texture.width(), middle));
}

void SlicedImage::draw(Painter& painter) const {
    const Cuts us = sourceCuts(_middle.x, _middle.right(), texture().width());
    const Cuts vs = sourceCuts(_middle.y, _middle.bottom(), texture().height());
    const Cuts xs = targetCuts(us, naturalSize().width);
    const Cuts ys = targetCuts(vs, naturalSize().height);
    // Source and target cuts with the same index belong together.
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            painter.drawPart(texture(), Rect::fromEdges(us[column], vs[row], us[column + 1], vs[row + 1]),
                             Rect::fromEdges(xs[column], ys[row], xs[column + 1], ys[row + 1]), color(), smoothing());
        }
    }
}

} // namespace qm
