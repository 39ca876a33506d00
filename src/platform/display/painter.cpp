/*
 * Turns drawing calls given in an object's own coordinates into textured or plain quads in the
 * target's pixels, which go to the device or, while a batch is kept, into that batch. A picture
 * runs from one of the begin functions to `endPicture`; in between `paint` walks the tree, and
 * `nested` stacks transform, alpha and clip in `_state` and puts them back afterwards. Rectangles,
 * pictures and glyphs meet in `addQuad`, which measures, culls and emits them, while `fillConvex`
 * builds its own vertices. In a window picture the same walk records where each object shows and
 * switches the damage when it reaches the cover.
 */
#include "platform/display/painter.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/flat_batch.hpp"
#include "platform/display/text/bitmap_font.hpp"
#include "platform/display/text/glyph_cache.hpp"
#include "platform/display/texture_store.hpp"

#include <ranges>

namespace qm {
namespace {

/// The outline of title fonts, in texels of their sheet.
constexpr float OUTLINE_WIDTH = 2.2f;
/// A font's gradient runs from this far above the baseline, over this height; both in ems.
constexpr double GRADIENT_TOP = 0.9, GRADIENT_HEIGHT = 1.1;

Color multiply(Color first, Color second) {
    Color product = 0;
    // The division comes before the shift back, so that a channel cannot spill into its neighbour.
    // It rounds down: 0x80 times 0xFF stays 0x80, and white leaves a colour as it is. Bits above
    // the three channels come out as zero.
    for (const int shift : {0, 8, 16}) product |= (first >> shift & 0xFF) * (second >> shift & 0xFF) / 255 << shift;
    return product;
}

// Divides by the size of the whole surface: texel 64 of a surface 256 wide becomes 0.25.
Rect uvOf(const Rect& texels, const gpu::Surface& surface) {
    const double across = 1.0 / surface.width;
    const double down = 1.0 / surface.height;
    return {texels.x * across, texels.y * down, texels.width * across, texels.height * down};
}

/// Where `part` of `source` lands when `source` is stretched over `area`.
Rect stretched(const Rect& part, const Rect& source, const Rect& area) {
    // A part at 20, 50 wide, of a source 100 wide from 0, stretched over an area at 10 that is 200
    // wide, lands at 10 + 20 * 2 = 50 and is 100 wide. The source needs a width and a height, as
    // both are divisors.
    const double across = area.width / source.width;
    const double down = area.height / source.height;
    return {area.x + (part.x - source.x) * across, area.y + (part.y - source.y) * down, part.width * across,
            part.height * down};
}

/// Half a texel, unless texels fall on pixels one to one and so nothing is filtered.
double insetFor(double texels, double start, double pixels) {
    constexpr double TOLERANCE = 0.01;
    // 32 texels on 32 pixels from pixel 10 need no inset; on 48 pixels, or from 10.5, they get
    // 0.5. A strip of 0.6 texels gets 0.3 on each side, so that it shrinks to nothing at most and
    // does not turn inside out.
    const bool exact = std::abs(texels - pixels) < TOLERANCE && std::abs(start - std::round(start)) < TOLERANCE;
    return exact ? 0 : std::min(0.5, texels / 2);
}

/// The parts of `box` that lie outside `hole`: up to four boxes.
void addOutside(const gpu::Box& box, const gpu::Box& hole, std::vector<gpu::Box>& into) {
    const gpu::Box inside = box.intersection(hole);
    if (inside.empty()) {
        if (!box.empty()) into.push_back(box);
        return;
    }
    const auto add = [&](const gpu::Box& part) {
        if (!part.empty()) into.push_back(part);
    };
    // The bands above and below take the full width, and the sides only the height of the hole, so
    // the parts do not overlap and nothing is blended twice. A hole at 20, 30 to 60, 70 in a box
    // of 100 by 100 leaves rows 0 to 30 and 70 to 100, and beside the hole columns 0 to 20 and 60
    // to 100.
    add({box.left, box.top, box.right, inside.top});
    add({box.left, inside.bottom, box.right, box.bottom});
    add({box.left, inside.top, inside.left, inside.bottom});
    add({inside.right, inside.top, box.right, inside.bottom});
}

} // namespace

// Compares exactly, and lets mirroring pass: callers that need a positive or nonzero scale test
// `a` and `d` themselves.
bool Painter::isUpright(const Matrix& matrix) {
    return matrix.b == 0 && matrix.c == 0;
}

// Relies on `_device` being declared before `_glyphs`: it exists when the cache is built from it,
// and is destroyed after the cache.
Painter::Painter() : _glyphs(std::make_unique<GlyphCache>(_device)) {}

// Defined here because the header only declares `GlyphCache`, and `unique_ptr` needs the complete
// type to delete it.
Painter::~Painter() = default;

void Painter::Covered::add(const Covered& other) {
    // An empty area may still have corners, such as 0, 0, which would drag the union towards them.
    if (other.empty()) return;
    if (empty()) {
        *this = other;
        return;
    }
    *this = {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
             std::max(bottom, other.bottom)};
}

void Painter::beginPicture(const gpu::Surface& surface, const gpu::Box& clip, const Matrix& matrix) {
    _state = {.matrix = matrix};
    _measuring = false;
    setColorMatrix({});
    // The clip and the reach are set after the target is entered, so that the caller's clip is the
    // one that stands.
    enter({surface, {0, 0, surface.width, surface.height}});
    _state.reach = clip;
    _device.setClip(_state.clip = clip);
    _device.resetDrawCalls();
    _glyphQuadsMade = 0;
}

void Painter::beginWindowPicture(const gpu::Surface& surface, const gpu::Box& clip, const std::vector<gpu::Box>& damage,
                                 const Matrix& matrix, const std::optional<Cover>& cover) {
    beginPicture(surface, clip, matrix);
    // Has to follow `beginPicture`, which turns measuring off.
    _measuring = true;
    _measured = {};
    _cover = nullptr;
    _damageFromCover.clear();
    if (!damage.empty()) {
        gpu::Box all = damage.front();
        for (const gpu::Box& box : damage) {
            all = {std::min(all.left, box.left), std::min(all.top, box.top), std::max(all.right, box.right),
                   std::max(all.bottom, box.bottom)};
        }
        // Only the clip shrinks to the damage; `_state.reach` stays at the full clip, so that
        // measured areas do not depend on what is being repaired. Damage at 0 to 10 and at 90 to
        // 100 gives a clip of 0 to 100, and the list of boxes keeps the gap between them
        // untouched.
        _device.setClip(_state.clip = clip.intersection(all));
        // One walk of the tree, whose quads go to each box of the damage in turn.
        if (damage.size() > 1) _damageFromCover = damage;
    }
    if (cover && cover->object && !cover->box.empty()) {
        // Below the cover only what lies outside it is drawn; one empty box lets nothing through.
        _below.clear();
        // Without damage the whole clip is redrawn, so it takes the part of the single damaged
        // box.
        if (damage.empty()) addOutside(clip, cover->box, _below);
        for (const gpu::Box& box : damage) addOutside(box, cover->box, _below);
        // An empty list would lift the limit instead, which is how `endPicture` uses it.
        if (_below.empty()) _below.push_back({});
        _cover = cover->object;
        _device.setDamage(_below);
    } else if (!_damageFromCover.empty()) {
        _device.setDamage(_damageFromCover);
    }
    // Opaque black quads leave what a clear of each box would, where the cover does not cover it whole. A clear of part
    // of the target costs a software renderer a program of its own, which it builds in the first repair.
    for (const gpu::Box& box : damage) {
        const auto left = float(box.left), top = float(box.top), right = float(box.right), bottom = float(box.bottom);
        constexpr std::array<std::uint8_t, 4> OPAQUE_BLACK{0, 0, 0, 255};
        // Goes straight to the device, so these quads are not measured as part of any object. The
        // corners run top left, top right, bottom left, bottom right, as in `addQuad`.
        gpu::Vertex* corners = _device.addQuad({});
        corners[0] = {left, top, 0, 0, OPAQUE_BLACK};
        corners[1] = {right, top, 0, 0, OPAQUE_BLACK};
        corners[2] = {left, bottom, 0, 0, OPAQUE_BLACK};
        corners[3] = {right, bottom, 0, 0, OPAQUE_BLACK};
    }
}

void Painter::measure(float left, float top, float right, float bottom) {
    const gpu::Box& reach = _state.reach;
    // A quad wholly outside the reach comes out inverted and is then ignored by `add`: with a
    // reach of 0 to 800, one from 850 to 900 becomes 850 to 800.
    _measured.add({std::max(left, float(reach.left)), std::max(top, float(reach.top)),
                   std::min(right, float(reach.right)), std::min(bottom, float(reach.bottom))});
}

void Painter::beginPicture(const Texture& target, const Matrix& matrix) {
    if (!target || target._store->source != TextureStore::Source::NONE) {
        throw std::invalid_argument("Only a render target can be drawn into");
    }
    const gpu::Surface& surface = target._store->surfaceOn(_device);
    beginPicture(surface, {0, 0, surface.width, surface.height}, matrix);
}

void Painter::endPicture() {
    _device.flush();
    // Pictures drawn into a texture set neither damage nor cover, so whatever was left here would
    // limit them too. That includes a cover that the walk never reached.
    _device.setDamage({});
    _cover = nullptr;
    _damageFromCover.clear();
    _measuring = false;
}

void Painter::clearTo(Color color) {
    // Red sits at bit 16, green at 8 and blue at 0: 0xFF8000 gives 1, about 0.5 and 0.
    const auto channel = [color](int shift) { return static_cast<float>(color >> shift & 0xFF) / 255.f; };
    _device.clear(channel(16), channel(8), channel(0), 1);
}

Bitmap Painter::readPicture() {
    Bitmap bitmap(_target.surface.width, _target.surface.height);
    _device.readPixels(bitmap.pixels().data());
    for (Rgba& pixel : bitmap.pixels()) {
        // The target holds colours multiplied by alpha, and this divides them out again, rounding
        // to nearest: 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. Alpha 0 would divide by
        // zero and alpha 255 changes nothing; the cap at 255 catches a channel that is larger than
        // its alpha.
        if (pixel.a == 0 || pixel.a == 255) continue;
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
            *channel = std::min(255, (*channel * 255 + pixel.a / 2) / pixel.a);
        }
    }
    return bitmap;
}

void Painter::paint(const DisplayObject& object) {
    // Tested before the early returns below, so that the full damage comes back even if the cover
    // itself turns out to draw nothing.
    if (&object == _cover) {
        _cover = nullptr;
        _device.setDamage(_damageFromCover);
        _damageFromCover.clear();
    }
    if (_keeping && object._liveInBatches) return keepLive(object);
    if (!object._visible || object._alpha == 0) {
        // Otherwise a hidden object would keep the area where it last showed.
        if (_measuring) object._shownArea = {};
        return;
    }
    // Nothing of it shows; it is measured again once it is uncovered or seen, which draws it anew.
    if (object._covered || object._unseen) return;
    if (!_measuring) return nested(object.transform(), object._alpha, [&] { paintInPlace(object); });
    // Starts the subtree from empty, so that the object gets its own area alone, and then merges
    // the outer one back for the parent. If 0 to 50 was measured before and this object draws 100
    // to 120, it records 100 to 120 and the parent goes on with 0 to 120.
    const Covered outer = std::exchange(_measured, {});
    nested(object.transform(), object._alpha, [&] { paintInPlace(object); });
    object._shownArea = _measured.rect();
    _measured.add(outer);
}

void Painter::paintInPlace(const DisplayObject& object) {
    object._extras ? paintWithEffects(object) : object.draw(*this);
}

// The caller fills all four vertices before it asks for the next quad.
gpu::Vertex* Painter::emitQuad(const gpu::Material& material) {
    if (!_keeping) return _device.addQuad(material);
    auto& quad = _keeping->quads.emplace_back();
    quad.material = material;
    // Sharing ownership keeps the texture's store alive for as long as the batch has the quad.
    if (_storeOfQuad) quad.store = *_storeOfQuad;
    return quad.vertices.data();
}

void Painter::upload(const Texture& texture) {
    if (texture._store) texture._store->surfaceOn(_device);
}

Rect Painter::visibleArea() const {
    const auto inverse = _state.matrix.inverted();
    // In a picture of the window the damage does not count, so that each object measures what it would show.
    const gpu::Box& clip = _measuring && !_keeping ? _state.reach : _state.clip;
    // A matrix that flattens everything, such as a scale of zero, has no inverse, and nothing can
    // be seen through it.
    if (!inverse || clip.empty()) return {};
    return inverse->apply(Rect::fromEdges(clip.left, clip.top, clip.right, clip.bottom));
}

gpu::Box Painter::boxAround(const Rect& area) const {
    // Clamped before rounding, as a huge coordinate would not fit in an int.
    const auto pixel = [](double value) { return roundToInt(clampTo(value, -1e6, 1e6)); };
    const Rect box = _state.matrix.apply(area);
    return {pixel(box.x), pixel(box.y), pixel(box.right()), pixel(box.bottom())};
}

void Painter::clipTo(const Rect& area) {
    if (_keeping) drawsLive();
    const gpu::Box box = boxAround(area);
    // An empty area hides everything, whatever box its corners round to. The reach is cut in the
    // same way as the clip, or objects would be measured beyond what the clip lets show.
    _state.clip = area.empty() ? gpu::Box() : _state.clip.intersection(box);
    _state.reach = area.empty() ? gpu::Box() : _state.reach.intersection(box);
    _device.setClip(_state.clip);
}

void Painter::snapToPixels() {
    // `snappedBaseline` divides by `d`, hence the test for zero. Only `tx` is rounded here;
    // vertically each baseline is rounded by itself: with `d` 1 and `ty` 10.25, a baseline of 5
    // becomes 15 - 10.25 = 4.75, which lands on pixel 15.
    _state.snap = isUpright(_state.matrix) && _state.matrix.d != 0;
    if (_state.snap) _state.matrix.tx = std::round(_state.matrix.tx);
}

Painter::Tint Painter::tintOf(Color color, double alpha) const {
    // Channels come out multiplied by the opacity, as blending expects: 0xFF8000 at one half gives
    // 128, 64, 0 with alpha 128.
    const float opacity = _state.alpha * float(clampTo(alpha, 0, 1));
    const auto channel = [&](Color value) { return std::uint8_t(float(value & 0xFF) * opacity + 0.5f); };
    return {channel(color >> 16), channel(color >> 8), channel(color), channel(0xFF)};
}

void Painter::addQuad(const gpu::Material& material, const Matrix& matrix, const Rect& area, const Rect& uv, Tint top,
                      Tint bottom) {
    // Recorded before the test for visibility, so that a line that is partly clipped is still kept
    // whole. The quad is then drawn as usual.
    if (_keptGlyphs) {
        _keptGlyphs->_quads.push_back(
            {material, area, uv, top, bottom, _storeOfQuad ? *_storeOfQuad : std::shared_ptr<TextureStore>()});
    }
    const Point origin = matrix.apply(area.origin());
    const float x = float(origin.x), y = float(origin.y);
    const float acrossX = float(matrix.a * area.width), acrossY = float(matrix.b * area.width);
    const float downX = float(matrix.c * area.height), downY = float(matrix.d * area.height);

    // Half the extent of the slanted quad around its centre: 100 by 50 turned a quarter has edges
    // (0, 100) and (-50, 0), so it reaches 25 sideways and 50 up and down.
    const float centerX = x + (acrossX + downX) / 2, reachX = (std::abs(acrossX) + std::abs(downX)) / 2;
    const float centerY = y + (acrossY + downY) / 2, reachY = (std::abs(acrossY) + std::abs(downY)) / 2;
    // Comes before the quad can be dropped: one outside the damage is not drawn, but still counts
    // towards where its object shows.
    if (_measuring) measure(centerX - reachX, centerY - reachY, centerX + reachX, centerY + reachY);
    const gpu::Box& clip = _state.clip;
    const bool seen = centerX + reachX > float(clip.left) && centerX - reachX < float(clip.right) &&
                      centerY + reachY > float(clip.top) && centerY - reachY < float(clip.bottom);
    if (!seen) return; // as with NaN

    const float u0 = float(uv.x), v0 = float(uv.y), u1 = float(uv.right()), v1 = float(uv.bottom());
    gpu::Vertex* vertices = emitQuad(material);
    vertices[0] = {x, y, u0, v0, top};
    vertices[1] = {x + acrossX, y + acrossY, u1, v0, top};
    vertices[2] = {x + downX, y + downY, u0, v1, bottom};
    vertices[3] = {x + acrossX + downX, y + acrossY + downY, u1, v1, bottom};
}

void Painter::fill(const Rect& area, Color color) {
    const Tint tint = tintOf(color);
    addQuad({.blend = _state.blend}, _state.matrix, area, {}, tint, tint);
}

// A fan half a pixel inside the outline, and around it a rim that fades out half a pixel outside.
void Painter::fillConvex(std::span<const Point> corners, std::span<const Color> colors, double alpha) {
    const std::size_t count = corners.size();
    const auto at = [&](std::size_t i) { return _state.matrix.apply(corners[i % count]); };
    double area = 0;
    // Twice the signed area in pixels. Its sign tells which way the corners run, so either order
    // and a mirroring matrix both work. No corners, corners on one line or NaN end in the return
    // below.
    for (std::size_t i = 0; i < count; ++i) area += at(i).x * at(i + 1).y - at(i + 1).x * at(i).y;
    if (!std::isnormal(area)) return;

    const auto outward = [&](std::size_t from) {
        const Point edge = at(from + 1) - at(from);
        // For a square that runs right along its top edge, (10, 0) gives (0, -1), which points up
        // and out. Neighbouring corners must differ, as the length is a divisor.
        return Point(edge.y, -edge.x) / std::copysign(edge.length(), area);
    };
    const auto rim = [&](std::size_t i) {
        constexpr double SHARPEST_MITRE = 0.25;
        const Point before = outward(i + count - 1), after = outward(i);
        // Moves both adjoining edges by the same distance: normals (-1, 0) and (0, -1) give (-1,
        // -1), so each edge moves half a pixel in and half a pixel out. At a very sharp corner the
        // divisor nears zero, and its lower bound keeps the tip from shooting far out.
        const Point mitre = (before + after) / std::max(1 + before.x * after.x + before.y * after.y, SHARPEST_MITRE);
        const Point inner = at(i) - mitre / 2, outer = at(i) + mitre / 2;
        return std::pair(gpu::Vertex{float(inner.x), float(inner.y), 0, 0, tintOf(colors[i % count], alpha)},
                         gpu::Vertex{float(outer.x), float(outer.y), 0, 0, {}});
    };
    const auto add = [&](std::initializer_list<gpu::Vertex> quad) {
        if (_measuring) {
            const auto [left, right] = std::ranges::minmax(quad | std::views::transform(&gpu::Vertex::x));
            const auto [top, bottom] = std::ranges::minmax(quad | std::views::transform(&gpu::Vertex::y));
            measure(left, top, right, bottom);
        }
        std::ranges::copy(quad, emitQuad({.blend = _state.blend}));
    };
    const auto first = rim(0);
    auto previous = first;
    for (std::size_t i = 1; i <= count; ++i) {
        const auto next = rim(i);
        add({previous.first, next.first, previous.second, next.second});
        // A triangle of the fan, given as a quad with its last corner doubled. The first and last
        // rounds only add rim, since their triangle would contain the first corner twice; the last
        // round closes the rim.
        if (i > 1 && i < count) add({first.first, previous.first, next.first, next.first});
        previous = next;
    }
}

void Painter::drawTexels(const Texture& texture, const Rect& texels, const Rect& area, Color tint, bool smooth) {
    const gpu::Surface& surface = texture._store->surfaceOn(_device);
    const Tint color = tintOf(tint);
    // Points at the caller's texture and is cleared right after the quad; left set, it would tie
    // later plain fills to this texture.
    _storeOfQuad = &texture._store;
    addQuad({surface.texture, gpu::Shader::PICTURE, _state.blend, smooth}, _state.matrix, area, uvOf(texels, surface),
            color, color);
    _storeOfQuad = nullptr;
}

void Painter::drawTexture(const Texture& texture, const Rect& area, Color tint, bool smooth) {
    if (texture._place.empty()) return;
    // `_place` is the part of the full size that has texels. With a size of 100 and a place at 10
    // that is 50 wide, an area 200 wide from 0 is drawn from 20 to 120, and the rest stays empty.
    drawTexels(texture, texture._texels, stretched(texture._place, {{}, texture._size}, area), tint, smooth);
}

void Painter::drawPart(const Texture& texture, const Rect& source, const Rect& area, Color tint, bool smooth) {
    const Rect shown = source.intersection(texture._place);
    if (shown.empty() || area.empty()) return;
    // The visible part is mapped twice, onto the area and onto the sheet, so that a source
    // reaching past the texels is cut in both alike.
    const Rect target = stretched(shown, source, area);
    const Rect texels = stretched(shown, texture._place, texture._texels);
    const Rect pixels = _state.matrix.apply(target);
    const Rect inset = texels.inflated(-insetFor(texels.width, pixels.x, pixels.width),
                                       -insetFor(texels.height, pixels.y, pixels.height));
    drawTexels(texture, smooth ? inset : texels, target, tint, smooth);
}

void Painter::drawGlyph(const BitmapFont& font, const Glyph& glyph, Point pen, double scale, Color color) {
    if (glyph.width == 0 || glyph.height == 0) return;
    ++_glyphQuadsMade;
    const Matrix& matrix = _state.matrix;
    // Snapped first, so that both the corner and the gradient below follow the baseline that is
    // really used.
    pen.y = snappedBaseline(pen.y);
    const Point corner = pen + Point(glyph.left, glyph.top) * scale;
    const Rect source{glyph.x, glyph.y, glyph.width, glyph.height};
    if (!font._ink) {
        const Rect area{corner, {glyph.width * scale, glyph.height * scale}};
        return drawTexture(font._texture.region(source), area, color);
    }

    const baked::SheetFormat& sheet = baked::SHEET_FORMAT;
    const double em = sheet.nativeSize * scale;
    const Rect area{corner, {glyph.width * em / sheet.emTexels, glyph.height * em / sheet.emTexels}};
    const auto inkAt = [&](double y) {
        // Measured from the baseline and not from the glyph, so that tall and short letters share
        // one gradient: 0 at 0.9 em above the baseline, 1 at 0.2 em below it.
        const double share = ((y - pen.y) / em + GRADIENT_TOP) / GRADIENT_HEIGHT;
        return tintOf(multiply(color, mixColors(font._ink->top, font._ink->bottom, share)));
    };
    const gpu::Surface& surface = font._texture._store->surfaceOn(_device);
    const std::array parameters{float(sheet.width), float(sheet.height), float(2 * sheet.spread),
                                font._ink->outlined ? OUTLINE_WIDTH : 0};
    _storeOfQuad = &font._texture._store;
    addQuad({surface.texture, gpu::Shader::DISTANCE_FIELD, _state.blend, true, parameters}, matrix, area,
            uvOf(source, surface), inkAt(area.y), inkAt(area.bottom()));
    _storeOfQuad = nullptr;
}

bool Painter::drawKeptGlyphs(KeptGlyphs& kept, double baseline) {
    const double snapped = snappedBaseline(baseline);
    // A cleared line has NaN as its baseline, which equals nothing, so it starts over. A move by
    // whole pixels passes: with `d` 1 and a baseline of 5, a `ty` of 10.25 or 11.25 gives 4.75
    // either way.
    bool holds = kept._device == _device.id() && kept._baseline == snapped && kept._alpha == _state.alpha &&
                 kept._blend == _state.blend && kept._snap == _state.snap;
    // A texture that was evicted since comes back under another name.
    const TextureStore* checked = nullptr;
    for (const KeptGlyphs::Quad& quad : kept._quads) {
        if (!holds) break;
        if (quad.store.get() == checked) continue;
        checked = quad.store.get();
        holds = !checked || quad.store->surfaceOn(_device).texture == quad.material.texture;
    }
    if (holds && kept._quads.empty()) {
        // Drawn where it was drawn last: most likely it stands still from now on.
        _keptGlyphs = &kept;
        return false;
    }
    if (!holds) {
        // The first of three visits only notes the conditions. If they hold at the second, the
        // quads are gathered while the glyphs are drawn; from the third on they are given again
        // below.
        kept._quads.clear();
        kept._baseline = snapped;
        kept._alpha = _state.alpha;
        kept._blend = _state.blend;
        kept._snap = _state.snap;
        kept._device = _device.id();
        return false;
    }
    for (const KeptGlyphs::Quad& quad : kept._quads) {
        _storeOfQuad = quad.store ? &quad.store : nullptr;
        addQuad(quad.material, _state.matrix, quad.area, quad.uv, quad.top, quad.bottom);
    }
    _storeOfQuad = nullptr;
    return true;
}

// Has to follow the glyphs of the line, or the quads of whatever is drawn next would be added to
// it as well.
void Painter::endKeptGlyphs() {
    _keptGlyphs = nullptr;
}

void Painter::drawGlyph(VectorFace& face, char32_t code, Point pen, double size, bool italic, Color color) {
    const Matrix& matrix = _state.matrix;
    const double pixelSize = size * std::hypot(matrix.c, matrix.d);
    const Point place = matrix.apply(pen);
    // Written as a negation so that a NaN size fails as well.
    if (!(pixelSize >= 1 && std::isfinite(place.x + place.y))) return;

    // Upright text is put down texel for pixel; any other is rasterised at about its size and then transformed.
    const bool exact = isUpright(matrix) && matrix.a > 0 && std::abs(matrix.a - matrix.d) < 1e-6 &&
                       pixelSize <= GlyphCache::LARGEST_SIZE;
    // The fraction goes to the cache and the whole part to the matrix: a pen at 12.25 asks for a
    // glyph shifted by 0.25 and puts it at 12.
    const double wholeX = std::floor(place.x);
    const auto& cached = _glyphs->find(face, code, pixelSize, exact ? place.x - wholeX : 0, italic);
    if (_keeping) {
        // A kept batch holds glyphs of one page, which it can tell from a later one.
        const std::uint64_t page = _glyphs->pageId();
        // Zero means that the batch has no glyphs yet. This runs before the return for empty
        // glyphs, so a space counts too.
        if (_keeping->glyphPage != 0 && _keeping->glyphPage != page) drawsLive();
        _keeping->glyphPage = page;
    }
    if (cached.texels.empty()) return;
    // An exact glyph is already in pixels and is only moved, with its baseline on a whole pixel.
    // Any other is first brought back to the text's own units, by 20 / 40 = 0.5 if size 20 was
    // cached at 40, and then takes the full matrix.
    const Matrix toPixels = exact ? Matrix::translation({wholeX, roundHalfUp(place.y)})
                                  : Matrix{size / cached.size, 0, 0, size / cached.size, pen.x, pen.y}.then(matrix);
    const Tint tint = tintOf(color);
    addQuad({_glyphs->surface().texture, gpu::Shader::COVERAGE, _state.blend}, toPixels,
            {cached.corner, cached.texels.size()}, uvOf(cached.texels, _glyphs->surface()), tint, tint);
}

} // namespace qm
