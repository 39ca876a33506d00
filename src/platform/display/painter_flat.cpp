#include "platform/base/crypto.hpp"
#include "platform/display/extras.hpp"
#include "platform/display/gpu/shaders.hpp"
#include "platform/display/painter.hpp"
#include "platform/display/picture_memory.hpp"
#include "platform/display/text/glyph_cache.hpp"
#include "platform/display/texture_store.hpp"

namespace qm {
namespace {

/// Far beyond any picture, so that a kept batch holds what lies off the screen too.
constexpr int EVERYWHERE = 1 << 24;

struct Extent {
    float left, top, right, bottom;
};

Extent extentOf(const FlatBatch::Quad& quad) {
    Extent extent{quad.vertices[0].x, quad.vertices[0].y, quad.vertices[0].x, quad.vertices[0].y};
    for (const gpu::Vertex& vertex : quad.vertices) {
        extent = {std::min(extent.left, vertex.x), std::min(extent.top, vertex.y), std::max(extent.right, vertex.x),
                  std::max(extent.bottom, vertex.y)};
    }
    return extent;
}

/// Bytes that go to a digest in pieces of a few pages, each of which the digest of their digests covers in turn: as
/// strict as a digest of them all, without holding them all at once.
class PieceDigest {
public:
    PieceDigest() { _piece.reserve(PIECE + 256); }

    void number(std::int64_t value) { appendUint32(_piece, std::uint32_t(value)); }
    void add(ByteView bytes) {
        append(_piece, bytes);
        if (_piece.size() >= PIECE) finishPiece();
    }
    Bytes finish() {
        if (!_piece.empty()) finishPiece();
        return crypto::sha256(_digests);
    }

private:
    static constexpr std::size_t PIECE = 16 * 1024;

    void finishPiece() {
        append(_digests, crypto::sha256(_piece));
        _piece.clear();
    }

    Bytes _piece;
    Bytes _digests;
};

/// What a picture of the quads depends on: the driver that draws them and the shaders that it is given, the picture's
/// place and format, and each quad with the content of what it samples. Nothing when a quad samples what cannot be told
/// apart from its name alone.
std::optional<Bytes> pictureKey(const FlatBatch& flat, const gpu::Box& area, std::string_view driver) {
    PieceDigest all;
    all.number(std::int64_t(driver.size()));
    all.add(driver);
    for (const int side : {area.left, area.top, area.right, area.bottom}) all.number(side);
    all.number(std::int64_t(gpu::Format::RGBA));
    std::vector<const TextureStore*> stores;
    std::array<bool, std::size_t(gpu::Shader::COUNT)> shaders{};
    for (const FlatBatch::Quad& quad : flat.quads) {
        const gpu::Material& material = quad.material;
        shaders.at(std::size_t(gpu::programOf(material.shader))) = true;
        if (quad.store) {
            const auto known = std::ranges::find(stores, quad.store.get());
            all.number(known - stores.begin());
            if (known == stores.end()) {
                TextureStore& store = *quad.store;
                const Bytes& content = store.contentDigest();
                if (content.empty()) return std::nullopt;
                for (const int each : {int(store.source), store.width, store.height}) all.number(each);
                all.add(content);
                stores.push_back(&store);
            }
        } else if (material.texture != 0) {
            return std::nullopt;
        } else {
            all.number(-1);
        }
        for (const int each : {int(material.shader), int(material.blend), int(material.smooth)}) all.number(each);
        all.add(
            ByteView(reinterpret_cast<const std::uint8_t*>(material.parameters.data()), sizeof(material.parameters)));
        all.add(ByteView(reinterpret_cast<const std::uint8_t*>(quad.vertices.data()), sizeof(quad.vertices)));
    }
    all.add(gpu::VERTEX_SHADER);
    for (std::size_t shader = 0; shader < shaders.size(); ++shader) {
        if (shaders[shader]) all.add(gpu::fragmentShader(gpu::Shader(shader), false));
    }
    return all.finish();
}

} // namespace

void Painter::drawContent(const DisplayObject& object) {
    FlatBatch* flat = object._extras ? object._extras->flat.get() : nullptr;
    // A flattened sprite inside one that is being kept goes into that one's batch.
    if (!flat || _keeping) return object.draw(*this);

    using State = FlatBatch::State;
    const FlatBatch::Placement placement{_state.matrix.a, _state.matrix.b,  _state.matrix.c,
                                         _state.matrix.d, _state.matrix.tx, _state.matrix.ty,
                                         _state.alpha,    _state.blend,     _state.snap};
    if (std::exchange(flat->keptAtOnce, false) && flat->state == State::EMPTY) {
        flat->state = State::ARMED;
        flat->placement = placement;
    }
    const auto shift = flat->placement.shiftTo(placement, !flat->pixelBound);
    // The glyph page that the quads point into has started afresh.
    if (flat->state == State::CACHED && flat->glyphPage != 0 && flat->glyphPage != _glyphs->pageId()) flat->drop();
    if (flat->state == State::CACHED && shift) return show(*flat, *shift);
    if (flat->state == State::ARMED && shift) {
        // Kept where it stands now, which is where the later shifts start from.
        keep(object, *flat);
        flat->placement = placement;
        if (flat->state == State::CACHED) return show(*flat, {0, 0});
    }
    // What changes from frame to frame is drawn as usual, and kept only once it has stood still for a frame.
    if (flat->state != State::LIVE) {
        flat->quads.clear();
        flat->slots.clear();
        flat->picture.reset(); // of the quads that go
        flat->state = State::ARMED;
        flat->placement = placement;
    }
    object.draw(*this);
}

void Painter::keep(const DisplayObject& object, FlatBatch& flat) {
    const State outer = _state;
    flat.quads.clear();
    flat.slots.clear();
    flat.glyphPage = 0;
    flat.state = FlatBatch::State::CACHED;
    _keeping = &flat;
    _state.clip = {-EVERYWHERE, -EVERYWHERE, EVERYWHERE, EVERYWHERE};
    object.draw(*this);
    _keeping = nullptr;
    restore(outer);
    // Only quads went into the batch, but the subtree's clips may have reached the GPU.
    _device.setClip(_state.clip);
    flat.pixelBound = !flat.quads.empty() || std::ranges::any_of(flat.slots, &FlatBatch::Slot::snap);
    if (flat.state == FlatBatch::State::LIVE) {
        flat.quads.clear();
        flat.slots.clear();
    }
}

void Painter::keepLive(const DisplayObject& object) {
    // A colour matrix would have to be given to it anew with the rest of the state.
    if (_colorMatrix) return drawsLive();
    const Matrix& matrix = _state.matrix;
    _keeping->slots.push_back({.object = const_cast<DisplayObject*>(&object),
                               .before = _keeping->quads.size(),
                               .a = matrix.a,
                               .b = matrix.b,
                               .c = matrix.c,
                               .d = matrix.d,
                               .tx = matrix.tx,
                               .ty = matrix.ty,
                               .alpha = _state.alpha,
                               .blend = _state.blend,
                               .snap = _state.snap});
}

void Painter::paintLive(const FlatBatch& flat, std::size_t slot, std::pair<float, float> shift) {
    const FlatBatch::Slot& live = flat.slots[slot];
    const DisplayObject* object = live.object.get();
    if (!object) return;
    const State outer = _state;
    _state.matrix = {live.a, live.b, live.c, live.d, live.tx + shift.first, live.ty + shift.second};
    _state.alpha = live.alpha;
    _state.blend = live.blend;
    _state.snap = live.snap;
    paint(*object);
    restore(outer);
}

void Painter::drawsLive() {
    _keeping->state = FlatBatch::State::LIVE;
}

// The picture holds the quads as they were blended over nothing, which blending it over the target gives back. A colour
// matrix would apply to it as a whole rather than to each quad, and other blends than the usual one do not compose so.
void Painter::show(FlatBatch& flat, std::pair<float, float> shift) {
    const bool pictured = flat.kind == FlatBatch::Kind::PICTURE && flat.slots.empty() && !_colorMatrix &&
                          _state.blend == gpu::Blend::OVER &&
                          std::ranges::all_of(flat.quads, [](const FlatBatch::Quad& quad) {
                              return quad.material.blend == gpu::Blend::OVER;
                          });
    if (pictured && (!flat.picture || flat.picture->deviceId != _device.id())) drawPicture(flat);
    if (!pictured || !flat.picture) return replay(flat, shift);

    const auto [dx, dy] = shift;
    const gpu::Box& area = flat.pictureArea;
    constexpr Tint WHOLE{255, 255, 255, 255};
    addQuad({flat.picture->surface.texture, gpu::Shader::PICTURE, gpu::Blend::OVER, false}, {},
            {area.left + dx, area.top + dy, double(area.width()), double(area.height())}, {0, 0, 1, 1}, WHOLE, WHOLE);
}

void Painter::drawPicture(FlatBatch& flat) {
    flat.picture.reset();
    if (flat.quads.empty()) return;
    Extent all = extentOf(flat.quads[0]);
    for (const FlatBatch::Quad& quad : flat.quads) {
        const Extent extent = extentOf(quad);
        all = {std::min(all.left, extent.left), std::min(all.top, extent.top), std::max(all.right, extent.right),
               std::max(all.bottom, extent.bottom)};
    }
    const gpu::Box area{int(std::floor(all.left)), int(std::floor(all.top)), int(std::ceil(all.right)),
                        int(std::ceil(all.bottom))};
    // One larger than a texture may be is kept as quads.
    if (area.empty() || area.width() > Texture::MAX_SIDE || area.height() > Texture::MAX_SIDE) return;

    const Size size(area.width(), area.height());
    const std::optional<Bytes> key = flat.memory ? pictureKey(flat, area, _device.driverInfo()) : std::nullopt;
    auto store = std::make_shared<TextureStore>(TextureStore::Source::NONE, area.width(), area.height());
    store->deviceId = _device.id();
    flat.pictureArea = area;
    if (std::optional<Bitmap> kept = key ? flat.memory->recall(*key, size) : std::nullopt) {
        store->surface = _device.createTexture(area.width(), area.height(), gpu::Format::RGBA, kept->pixels().data());
        freeBeside(*std::move(kept));
        flat.picture = std::move(store);
        return;
    }

    // Made here rather than by the store, which would first fill it with nothing from main memory.
    store->surface = _device.createTexture(area.width(), area.height(), gpu::Format::RGBA, nullptr);
    _device.attachFramebuffer(store->surface);
    const State outerState = _state;
    const Layer outerTarget = _target;
    const bool measuring = std::exchange(_measuring, false); // the quads lie where they were kept
    enter({store->surface, area});
    _device.clear();
    replay(flat, {0, 0});
    if (key) {
        Bitmap pixels(area.width(), area.height());
        _device.readPixels(pixels.pixels().data());
        flat.memory->keep(*key, std::move(pixels));
    }
    enter(outerTarget);
    restore(outerState);
    _measuring = measuring;
    flat.picture = std::move(store);
}

void Painter::replay(const FlatBatch& flat, std::pair<float, float> shift) {
    const auto [dx, dy] = shift;
    const gpu::Box& clip = _state.clip;
    std::size_t slot = 0;
    for (std::size_t index = 0; index < flat.quads.size(); ++index) {
        for (; slot < flat.slots.size() && flat.slots[slot].before == index; ++slot) paintLive(flat, slot, shift);
        const FlatBatch::Quad& quad = flat.quads[index];
        // The same test as for a quad that is drawn as usual.
        const auto [left, top, right, bottom] = extentOf(quad);
        if (_measuring) measure(left + dx, top + dy, right + dx, bottom + dy);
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
    for (; slot < flat.slots.size(); ++slot) paintLive(flat, slot, shift);
}

} // namespace qm
