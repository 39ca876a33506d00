/*
 * Collects copies of images and plain quads and draws them as one object, in the order they were
 * added. One test of their joint bounds skips the whole batch when it is out of view.
 */
#include "platform/display/quad_batch.hpp"

#include "platform/display/painter.hpp"

namespace qm {

void QuadBatch::add(Texture texture, Point position) {
    const Size size = texture.size();
    append({std::move(texture), size, Matrix::translation(position)});
}

void QuadBatch::addImage(const Image& image) {
    // An image without a texture is left out, since a stamp without one would be drawn as a filled
    // quad.
    if (image.texture())
        append({image.texture(), image.naturalSize(), image.transform(), image.color(), image.alpha()});
}

void QuadBatch::addQuad(const Quad& quad) {
    append({{}, quad.naturalSize(), quad.transform(), quad.color(), quad.alpha()});
}

void QuadBatch::append(Stamp stamp) {
    const Rect area = stamp.matrix.apply(Rect({}, stamp.size));
    // The first stamp sets the bounds alone, so the empty rectangle at the origin has no part in
    // them.
    _bounds = _stamps.empty() ? area : _bounds.united(area);
    _stamps.push_back(std::move(stamp));
    requestRedraw();
}

void QuadBatch::reset() {
    _stamps.clear();
    _bounds = {};
    requestRedraw();
}

void QuadBatch::draw(Painter& painter) const {
    if (!_bounds.intersects(painter.visibleArea())) return;
    for (const Stamp& stamp : _stamps) {
        painter.nested(stamp.matrix, stamp.alpha, [&] {
            const Rect area{{}, stamp.size};
            stamp.texture ? painter.drawTexture(stamp.texture, area, stamp.color) : painter.fill(area, stamp.color);
        });
    }
}

} // namespace qm
