#pragma once

#include "platform/base/object.hpp"
#include "platform/display/gpu/device.hpp"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qm {

class DisplayObject;
class PictureMemory;
struct TextureStore;

/// The quads of a flattened sprite's subtree as they went to the GPU, kept to be given again while nothing under the
/// sprite changes. They hold their textures rather than the GPU's names, so that an evicted or lost texture comes back.
struct FlatBatch {
    /// What stands for the subtree: its quads, or one texture into which they were drawn.
    enum class Kind { QUADS, PICTURE };

    enum class State {
        EMPTY,  ///< something changed: the next picture is drawn as usual
        ARMED,  ///< nothing changed since the last picture: the next one is kept
        CACHED, ///< `quads` stand for the subtree
        LIVE,   ///< the subtree draws what cannot be kept (clips, colour matrices, layers)
    };

    /// What the quads depend on besides the subtree. The picture may move by whole pixels.
    struct Placement {
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        float alpha = 1;
        gpu::Blend blend = gpu::Blend::OVER;
        bool snap = false;

        /// The shift that takes this placement to `other`, if the quads can follow it: by whole pixels, or by any
        /// amount when `anyShift` (a batch of live places alone, which are drawn anew wherever they then stand).
        std::optional<std::pair<float, float>> shiftTo(const Placement& other, bool anyShift = false) const {
            const double x = other.tx - tx, y = other.ty - ty;
            const bool same = a == other.a && b == other.b && c == other.c && d == other.d && alpha == other.alpha &&
                              blend == other.blend && snap == other.snap;
            if (!same) return std::nullopt;
            if (!(anyShift && !snap) && (x != std::round(x) || y != std::round(y))) return std::nullopt;
            return std::pair(float(x), float(y));
        }
    };

    struct Quad {
        std::shared_ptr<TextureStore> store; ///< null for a plain fill
        gpu::Material material;
        std::array<gpu::Vertex, 4> vertices;
    };

    /// A descendant that is live in batches, drawn anew before the quad `before` as it would have been drawn then.
    struct Slot {
        Weak<DisplayObject> object;
        std::size_t before = 0;
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0; ///< to the target's pixels, as the quads are
        float alpha = 1;
        gpu::Blend blend = gpu::Blend::OVER;
        bool snap = false;
    };

    void drop() {
        state = State::EMPTY;
        quads.clear();
        slots.clear();
        glyphPage = 0;
        picture.reset();
    }

    Kind kind = Kind::QUADS;
    State state = State::EMPTY;
    Placement placement;
    std::vector<Quad> quads;
    std::vector<Slot> slots; ///< in the order of `before`
    /// What it kept last lies on whole pixels: quads, or live places drawn with the origin put on a whole pixel.
    /// Until it has kept anything it is thought free of them.
    bool pixelBound = false;
    /// Kept in the first picture that draws it, rather than after one that has drawn it as usual; once.
    bool keptAtOnce = false;
    std::uint64_t glyphPage = 0; ///< of the vector glyphs among the quads, which are good only while it lasts
    /// Of a PICTURE, once drawn: the quads' pixels, and where they lay in the target when they were kept.
    std::shared_ptr<TextureStore> picture;
    gpu::Box pictureArea;
    /// Of a PICTURE: where its pixels outlive the process, if anywhere.
    std::shared_ptr<PictureMemory> memory;
};

} // namespace qm
