#pragma once

#include "platform/base/numbers.hpp"
#include "platform/display/display_object.hpp"
#include "platform/display/gpu/device.hpp"
#include "platform/display/texture.hpp"

#include <limits>

namespace qm {

class BitmapFont;
struct FlatBatch;
class GlyphCache;
class VectorFace;
struct Glyph;

/// The renderer, as `DisplayObject::draw` sees it. Everything is given in the drawing object's own coordinates;
/// what lies off the screen or outside the clip is dropped. It lives as long as one graphics context.
class Painter {
public:
    Painter();
    ~Painter();

    /// A child, with its transform, alpha and effects.
    void paint(const DisplayObject& object);

    void fill(const Rect& area, Color color);
    /// All of the picture, whatever the matrix and the clip: that colour, opaque.
    void clearTo(Color color);
    void fillConvex(std::span<const Point> corners, std::span<const Color> colors, double alpha);
    void drawTexture(const Texture& texture, const Rect& area, Color tint = WHITE, bool smooth = true);
    /// The part `source` of the texture. Its edges take nothing from the texels beyond, so that parts meet seamlessly.
    void drawPart(const Texture& texture, const Rect& source, const Rect& area, Color tint, bool smooth);
    /// `pen` is on the baseline.
    void drawGlyph(const BitmapFont& font, const Glyph& glyph, Point pen, double scale, Color color);
    void drawGlyph(VectorFace& face, char32_t code, Point pen, double size, bool italic, Color color);

    /// The quads that `drawGlyph` made for one line of a text, kept by the text in its own coordinates. A line is kept
    /// once it is drawn a second time in the same place, and given again while its baseline keeps coming to that place
    /// in them, which a move by whole pixels does, with the same alpha, blending and device: a text that changes at
    /// every picture costs nothing more.
    class KeptGlyphs {
    public:
        void clear() {
            _quads.clear();
            _baseline = std::numeric_limits<double>::quiet_NaN();
        }

    private:
        friend class Painter;

        struct Quad {
            gpu::Material material;
            Rect area, uv;
            std::array<std::uint8_t, 4> top, bottom;
            std::shared_ptr<TextureStore> store;
        };

        std::vector<Quad> _quads;
        double _baseline = std::numeric_limits<double>::quiet_NaN(); ///< as snapped
        float _alpha = 0;
        gpu::Blend _blend = gpu::Blend::OVER;
        bool _snap = false;
        std::uint64_t _device = 0;
    };
    /// Gives the line's kept quads, if they still hold for a line whose pen is at `baseline`. Otherwise the glyphs that
    /// `drawGlyph` draws from here on, until `endKeptGlyphs`, are the line's, and are kept if it stands where it stood.
    bool drawKeptGlyphs(KeptGlyphs& kept, double baseline);
    void endKeptGlyphs();
    /// In the present picture: glyph quads worked out by `drawGlyph`, rather than given again from a kept line.
    int glyphQuadsMade() const { return _glyphQuadsMade; }

    /// Bounds of what can still be seen.
    Rect visibleArea() const;

    /// Gives the texture's picture to the GPU, unless it has it already.
    void upload(const Texture& texture);

    /// Each of these lasts until the present `draw` returns, or the present `nested` does.
    void clipTo(const Rect& area);
    /// Puts the origin and the baselines of glyphs on whole pixels.
    void snapToPixels();
    template <class Draw>
    void nested(const Matrix& matrix, double alpha, Draw draw) {
        const State outer = _state;
        _state.matrix = matrix.then(outer.matrix);
        _state.alpha *= static_cast<float>(alpha);
        draw();
        restore(outer);
    }

private:
    friend class Display;

    struct State {
        Matrix matrix; ///< to the target's pixels
        float alpha = 1;
        gpu::Blend blend = gpu::Blend::OVER;
        bool snap = false;
        gpu::Box clip;
        /// The clip without the picture's damage: what the object could show in a picture drawn in full.
        gpu::Box reach;
    };

    /// Where the quads of a subtree lie in the window, as far as they can be seen there.
    struct Covered {
        float left = 0, top = 0, right = 0, bottom = 0;

        bool empty() const { return right <= left || bottom <= top; }
        void add(const Covered& other);
        Rect rect() const { return empty() ? Rect() : Rect::fromEdges(left, top, right, bottom); }
    };

    /// A surface that stands for `area` of the picture being drawn, from its own top left corner.
    struct Layer {
        gpu::Surface surface;
        gpu::Box area;
    };

    using Tint = std::array<std::uint8_t, 4>;

    /// Neither turns nor shears, so that upright rectangles stay upright.
    static bool isUpright(const Matrix& matrix);

    /// An object that paints the window's pixels of `box` opaque: what is drawn before it goes only to the damage
    /// outside the box.
    struct Cover {
        const DisplayObject* object = nullptr;
        gpu::Box box;
    };

    void beginPicture(const gpu::Surface& surface, const gpu::Box& clip, const Matrix& matrix);
    /// Of the window, drawn only inside `damage` (all of `clip` when empty); each object learns where it would show in
    /// the whole picture.
    void beginWindowPicture(const gpu::Surface& surface, const gpu::Box& clip, const std::vector<gpu::Box>& damage,
                            const Matrix& matrix, const std::optional<Cover>& cover = std::nullopt);
    void beginPicture(const Texture& target, const Matrix& matrix);
    /// Ignores the object's own transform.
    void paintInPlace(const DisplayObject& object);
    void endPicture();
    Bitmap readPicture();

    /// Where `drawGlyph` puts a pen's baseline `y`: on a whole pixel while snapping.
    double snappedBaseline(double y) const {
        const Matrix& matrix = _state.matrix;
        return _state.snap ? (roundHalfUp(y * matrix.d + matrix.ty) - matrix.ty) / matrix.d : y;
    }
    void restore(const State& state) {
        if (state.clip != _state.clip) _device.setClip(state.clip);
        _state = state;
    }
    Tint tintOf(Color color, double alpha = 1) const;
    gpu::Box boxAround(const Rect& area) const;
    /// Counts the pixels that a quad covers as those of the objects being painted.
    void measure(float left, float top, float right, float bottom);
    void addQuad(const gpu::Material& material, const Matrix& matrix, const Rect& area, const Rect& uv, Tint top,
                 Tint bottom);
    /// Four vertices to fill, for the GPU or for the batch being kept.
    gpu::Vertex* emitQuad(const gpu::Material& material);
    void drawTexels(const Texture& texture, const Rect& texels, const Rect& area, Color tint, bool smooth);

    // Flattened sprites, in painter_flat.cpp.
    /// The object's own drawing, or the batch that stands for it.
    void drawContent(const DisplayObject& object);
    void keep(const DisplayObject& object, FlatBatch& flat);
    void replay(const FlatBatch& flat, std::pair<float, float> shift);
    /// Keeps a place in the batch for an object that is live in batches.
    void keepLive(const DisplayObject& object);
    void paintLive(const FlatBatch& flat, std::size_t slot, std::pair<float, float> shift);
    /// The batch's picture, drawn first if it has none on this device; its quads where it can have none.
    void show(FlatBatch& flat, std::pair<float, float> shift);
    void drawPicture(FlatBatch& flat);
    /// While a batch is kept, something that it cannot hold was drawn.
    void drawsLive();

    // Effects, in painter_effects.cpp.
    void paintWithEffects(const DisplayObject& object);
    void paintThroughLayer(const DisplayObject& object);
    /// The pixels that a mask keeps, when it is a plain rectangle that can stand in for the layer.
    std::optional<gpu::Box> maskAsClip(const DisplayObject::Extras& effects) const;
    Layer openLayer(const gpu::Box& area);
    void enter(const Layer& layer);
    void release(const Layer& layer);
    void drawLayer(const Layer& layer, gpu::Material material, Tint tint, Point offset = {});
    Layer blurred(const Layer& source, Point reach);
    void applyMask(const Layer& content, const DisplayObject& mask);
    void applyShadow(Layer& content, const Shadow& shadow);
    void setColorMatrix(const std::optional<ColorMatrix>& matrix);

    gpu::Device _device;
    std::unique_ptr<GlyphCache> _glyphs;
    State _state;
    std::optional<ColorMatrix> _colorMatrix;
    Layer _target;
    std::vector<gpu::Surface> _spareSurfaces;
    bool _measuring = false; ///< while a picture of the window is drawn
    Covered _measured;
    FlatBatch* _keeping = nullptr; ///< the batch that takes the quads instead of the GPU
    /// The cover that the walk has not reached yet, and the damage that is drawn from it on.
    const DisplayObject* _cover = nullptr;
    std::vector<gpu::Box> _damageFromCover;
    std::vector<gpu::Box> _below; ///< room for the damage below the cover, kept from one picture to the next
    /// The texture of the quad being added, which a kept batch holds on to.
    const std::shared_ptr<TextureStore>* _storeOfQuad = nullptr;
    /// The line whose glyphs are being drawn and kept.
    KeptGlyphs* _keptGlyphs = nullptr;
    int _glyphQuadsMade = 0;
};

} // namespace qm
