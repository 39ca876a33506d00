/*
 * Draws display objects that carry clips, colour matrices, masks, blurs, shadows or other blends.
 * What can act on single quads is set on the painter's state or the device, and the rest goes
 * through layers: the content is drawn into an off-screen surface, each effect works on that, and
 * the result goes onto the outer target as one quad. Opening or entering a layer makes it the
 * target of all that is drawn next, so the order of these calls matters. Surfaces come from a list
 * of spares and return to it on release.
 */
#include "platform/display/painter.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/extras.hpp"
#include "platform/display/image.hpp"

#include <typeinfo>

namespace qm {
namespace {

/// Layers come in steps of this size and are kept for reuse, so that an effect that moves needs no new ones.
constexpr int LAYER_STEP = 128;
// Counts only surfaces that wait for reuse, since those in use are not in the list.
constexpr std::size_t MOST_SPARE_LAYERS = 8;

constexpr int BLUR_TAPS_A_SIDE = 6;
constexpr std::array<std::uint8_t, 4> OPAQUE{255, 255, 255, 255};

/// The pixels whose centres a rasteriser would count as inside the span.
std::pair<int, int> coveredPixels(double from, double to) {
    // A pixel belongs to the span when its centre is at or after the start and before the end: 2.5
    // to 5.5 gives 2 and 5, so pixels 2, 3 and 4. The clamp keeps huge edges within what an int
    // holds.
    const auto pixel = [](double edge) { return toInt(std::ceil(clampTo(edge, -1e6, 1e6) - 0.5)); };
    return {pixel(from), pixel(to)};
}

} // namespace

void Painter::paintWithEffects(const DisplayObject& object) {
    const DisplayObject::Extras& effects = *object._extras;
    const bool plain = !effects.clip && !effects.colorMatrix && effects.blendMode == BlendMode::NORMAL;
    // A kept batch holds only plain quads, so an effect inside it marks the whole batch as live
    // instead of being drawn here.
    if (_keeping && !(plain && !effects.needsLayer())) return drawsLive();
    if (effects.clip) clipTo(*effects.clip);
    // Outside the damage of the picture it is still walked, so that it learns where it shows.
    if (_state.reach.empty() || (_state.clip.empty() && !_measuring)) return;
    if (effects.blendMode == BlendMode::ERASE) _state.blend = gpu::Blend::ERASE;

    // A colour matrix commutes with blending, so it is applied to each quad and needs no layer.
    const auto outer = _colorMatrix;
    // The object's own matrix acts first, then the one it inherits.
    if (effects.colorMatrix) setColorMatrix(outer ? effects.colorMatrix->then(*outer) : effects.colorMatrix);
    if (!effects.needsLayer()) {
        drawContent(object);
    } else if (const auto cut = maskAsClip(effects)) {
        // The reach shrinks along with the clip, because it also decides whether the object is
        // still walked for measuring.
        _state.reach = _state.reach.intersection(*cut);
        _device.setClip(_state.clip = _state.clip.intersection(*cut));
        drawContent(object);
    } else {
        paintThroughLayer(object);
    }
    // Needed after the layer path too, which clears the matrix before it works on the finished
    // content.
    setColorMatrix(outer);
}

// An opaque upright rectangle keeps exactly the pixels that it covers, as a clip does, and the object that it masks is
// then drawn as it is, but for the blending of overlapping parts of a translucent whole, which only a layer gets right.
std::optional<gpu::Box> Painter::maskAsClip(const DisplayObject::Extras& effects) const {
    const DisplayObject* mask = effects.mask.get();
    // The exact type is compared because a class derived from Quad may draw something other than a
    // filled rectangle.
    if (!mask || typeid(*mask) != typeid(Quad) || !mask->_visible || mask->_alpha != 1) return std::nullopt;
    // A mask's extras name what it masks; nothing else of them may change how it is drawn.
    const DisplayObject::Extras* own = mask->_extras.get();
    const bool plain =
        !own || (!own->clip && !own->colorMatrix && own->blendMode == BlendMode::NORMAL && !own->needsLayer());
    // Shadow and blur must work on the content after it is masked, which a clip set before drawing
    // cannot give.
    if (!plain || effects.shadow || effects.horizontalBlur > 0 || effects.blendMode != BlendMode::NORMAL ||
        _state.alpha != 1 || _state.blend != gpu::Blend::OVER) {
        return std::nullopt;
    }
    const Matrix matrix = mask->transform().then(_state.matrix);
    if (!isUpright(matrix)) return std::nullopt;
    const Rect area = matrix.apply(mask->localBounds());
    const auto [left, right] = coveredPixels(area.x, area.right());
    const auto [top, bottom] = coveredPixels(area.y, area.bottom());
    return gpu::Box{left, top, right, bottom};
}

void Painter::setColorMatrix(const std::optional<ColorMatrix>& matrix) {
    _colorMatrix = matrix;
    _device.setColorRows(matrix ? std::optional(matrix->rows) : std::nullopt);
}

void Painter::paintThroughLayer(const DisplayObject& object) {
    const DisplayObject::Extras& effects = *object._extras;
    const int margin = toInt(effects.reach()) + 2;
    // The margin leaves room for what the effects spread beyond the object's own bounds.
    const gpu::Box whole = boxAround(object.drawnBounds()).inflated(margin);
    if (_measuring) {
        measure(float(whole.left), float(whole.top), float(whole.right), float(whole.bottom));
    }
    // Content just outside the clip can still spread into it, so the clip is widened as well: with
    // a margin of 12, a clip from 0 to 100 has content drawn from -12 to 112.
    const gpu::Box area = whole.intersection(_state.clip.inflated(margin));
    if (area.intersection(_state.clip).empty()) return;

    const State outerState = _state;
    const Layer outerTarget = _target;
    // Inside the layer the parts blend normally at full alpha; the outer state comes back before
    // the finished whole is drawn.
    _state.alpha = 1;
    _state.blend = gpu::Blend::OVER;
    Layer content = openLayer(area);
    nested({}, 1, [&] { drawContent(object); });

    // The content has its colours by now, and the passes below must not put them through the
    // matrix again.
    setColorMatrix({});
    if (effects.mask) applyMask(content, *effects.mask);
    // The blurred copy is made before the exchange, which then hands back the old layer for
    // release.
    if (effects.horizontalBlur > 0) release(std::exchange(content, blurred(content, {effects.horizontalBlur / 2, 0})));
    if (effects.shadow) applyShadow(content, *effects.shadow);

    // Entering sets the clip to the whole target, so the outer state must be restored after it,
    // not before.
    enter(outerTarget);
    restore(outerState);
    drawLayer(content, {.shader = gpu::Shader::PICTURE, .blend = _state.blend}, tintOf(WHITE));
    release(content);
}

void Painter::applyMask(const Layer& content, const DisplayObject& mask) {
    // With the same area as the content, the two layers line up pixel for pixel. Opening it makes
    // it the target, hence the return to the content before the mask is applied.
    const Layer shape = openLayer(content.area);
    paint(mask);
    enter(content);
    drawLayer(shape, {.shader = gpu::Shader::PICTURE, .blend = gpu::Blend::KEEP}, OPAQUE);
    release(shape);
}

// Blurs across and then down, which spreads both ways at the cost of two narrow passes. An inner
// shadow is drawn onto the content itself; an outer one needs a fresh layer, with the shadow first
// and the content over it, and that layer then takes the place of the caller's.
void Painter::applyShadow(Layer& content, const Shadow& shadow) {
    const Layer halfBlurred = blurred(content, {shadow.blur, 0});
    const Layer soft = blurred(halfBlurred, {0, shadow.blur});
    release(halfBlurred);

    const Point offset = Matrix::rotation(toRadians(shadow.angle)).apply(Point(shadow.distance, 0));
    const gpu::Material shade{.shader = gpu::Shader::SHADE,
                              .blend = shadow.inner ? gpu::Blend::INSIDE : gpu::Blend::OVER,
                              .parameters = {float(shadow.strength), shadow.inner ? 1.f : 0.f}};
    if (shadow.inner) {
        enter(content);
        drawLayer(soft, shade, tintOf(shadow.color, shadow.alpha), offset);
    } else {
        const Layer both = openLayer(content.area);
        drawLayer(soft, shade, tintOf(shadow.color, shadow.alpha), offset);
        drawLayer(content, {.shader = gpu::Shader::PICTURE}, OPAQUE);
        release(std::exchange(content, both));
    }
    release(soft);
}

Painter::Layer Painter::blurred(const Layer& source, Point reach) {
    const Layer result = openLayer(source.area);
    // A reach of 14 gives steps of 2 pixels. They are divided by the size of the surface, not of
    // the area, because texture coordinates run over the whole surface.
    const Point step = reach / (BLUR_TAPS_A_SIDE + 1);
    drawLayer(source,
              {.shader = gpu::Shader::BLUR,
               .parameters = {float(step.x / source.surface.width), float(step.y / source.surface.height)}},
              OPAQUE);
    return result;
}

Painter::Layer Painter::openLayer(const gpu::Box& area) {
    auto best = _spareSurfaces.end();
    for (auto spare = _spareSurfaces.begin(); spare != _spareSurfaces.end(); ++spare) {
        if (spare->width < area.width() || spare->height < area.height()) continue;
        // The smallest spare that fits is taken, which leaves larger ones for larger layers.
        if (best == _spareSurfaces.end() || spare->width * spare->height < best->width * best->height) best = spare;
    }
    Layer layer{.area = area};
    if (best != _spareSurfaces.end()) {
        layer.surface = *best;
        _spareSurfaces.erase(best);
    } else {
        // An area of 130 by 60 gets a surface of 256 by 128.
        const auto roundUp = [](int size) { return (size + LAYER_STEP - 1) / LAYER_STEP * LAYER_STEP; };
        layer.surface =
            _device.createTexture(roundUp(area.width()), roundUp(area.height()), gpu::Format::RGBA, nullptr);
        _device.attachFramebuffer(layer.surface);
    }
    enter(layer);
    // A reused surface still holds what was last drawn into it.
    _device.clear();
    return layer;
}

void Painter::enter(const Layer& layer) {
    _target = layer;
    _device.setTarget(layer.surface, layer.area.left, layer.area.top);
    // Replaces the clip in the state as well as on the device, so a caller that needs its old clip
    // must save it first.
    _device.setClip(_state.clip = layer.area);
}

void Painter::release(const Layer& layer) {
    _spareSurfaces.push_back(layer.surface);
    if (_spareSurfaces.size() <= MOST_SPARE_LAYERS) return;
    // The front has waited longest, as releases append at the back.
    _device.destroy(_spareSurfaces.front(), gpu::Format::RGBA);
    _spareSurfaces.erase(_spareSurfaces.begin());
}

void Painter::drawLayer(const Layer& layer, gpu::Material material, Tint tint, Point offset) {
    material.texture = layer.surface.texture;
    const gpu::Box& area = layer.area;
    // Only the used part of the surface is sampled: 130 pixels of 256 end at about 0.51.
    const Rect uv{0, 0, double(area.width()) / layer.surface.width, double(area.height()) / layer.surface.height};
    addQuad(material, Matrix::translation(offset), {area.left, area.top, area.width(), area.height()}, uv, tint, tint);
}

} // namespace qm
