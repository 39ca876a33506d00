#include "platform/display/extras.hpp"
#include "platform/display/painter.hpp"
#include "platform/display/text/glyph_cache.hpp"
#include "platform/display/texture_store.hpp"

namespace qm {
namespace {

/// Far beyond any picture, so that a kept batch holds what lies off the screen too.
constexpr int EVERYWHERE = 1 << 24;

} // namespace

void Painter::drawContent(const DisplayObject& object) {
    FlatBatch* flat = object._extras ? object._extras->flat.get() : nullptr;
    // A flattened sprite inside one that is being kept goes into that one's batch.
    if (!flat || _keeping) return object.draw(*this);

    using State = FlatBatch::State;
    const FlatBatch::Placement placement{_state.matrix.a, _state.matrix.b,  _state.matrix.c,
                                         _state.matrix.d, _state.matrix.tx, _state.matrix.ty,
                                         _state.alpha,    _state.blend,     _state.snap};
    const auto shift = flat->placement.shiftTo(placement);
    // The glyph page that the quads point into has started afresh.
    if (flat->state == State::CACHED && flat->glyphPage != 0 && flat->glyphPage != _glyphs->pageId()) flat->drop();
    if (flat->state == State::CACHED && shift) return replay(*flat, *shift);
    if (flat->state == State::ARMED && shift) {
        keep(object, *flat);
        if (flat->state == State::CACHED) return replay(*flat, *shift);
    }
    // What changes from frame to frame is drawn as usual, and kept only once it has stood still for a frame.
    if (flat->state != State::LIVE) {
        flat->quads.clear();
        flat->state = State::ARMED;
        flat->placement = placement;
    }
    object.draw(*this);
}

void Painter::keep(const DisplayObject& object, FlatBatch& flat) {
    const State outer = _state;
    flat.quads.clear();
    flat.glyphPage = 0;
    flat.state = FlatBatch::State::CACHED;
    _keeping = &flat;
    _state.clip = {-EVERYWHERE, -EVERYWHERE, EVERYWHERE, EVERYWHERE};
    object.draw(*this);
    _keeping = nullptr;
    restore(outer);
    // Only quads went into the batch, but the subtree's clips may have reached the GPU.
    _device.setClip(_state.clip);
    if (flat.state == FlatBatch::State::LIVE) flat.quads.clear();
}

void Painter::drawsLive() {
    _keeping->state = FlatBatch::State::LIVE;
}

void Painter::replay(const FlatBatch& flat, std::pair<float, float> shift) {
    const auto [dx, dy] = shift;
    const gpu::Box& clip = _state.clip;
    for (const FlatBatch::Quad& quad : flat.quads) {
        // The same test as for a quad that is drawn as usual.
        float left = quad.vertices[0].x, right = left, top = quad.vertices[0].y, bottom = top;
        for (const gpu::Vertex& vertex : quad.vertices) {
            left = std::min(left, vertex.x);
            right = std::max(right, vertex.x);
            top = std::min(top, vertex.y);
            bottom = std::max(bottom, vertex.y);
        }
        const bool seen = right + dx > float(clip.left) && left + dx < float(clip.right) &&
                          bottom + dy > float(clip.top) && top + dy < float(clip.bottom);
        if (!seen) continue;

        gpu::Material material = quad.material;
        if (quad.store) material.texture = quad.store->surfaceOn(_device).texture;
        gpu::Vertex* vertices = _device.addQuad(material);
        for (int corner = 0; corner < 4; ++corner) {
            vertices[corner] = quad.vertices[corner];
            vertices[corner].x += dx;
            vertices[corner].y += dy;
        }
    }
}

} // namespace qm
