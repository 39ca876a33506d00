/*
 * Rasterises a glyph the first time it is asked for, uploads it to a texture page and from then on
 * answers from a map. The page fills in rows, left to right. When no further row fits, the map is
 * emptied and the same texture is filled again from the top under a new page number.
 */
#include "platform/display/text/glyph_cache.hpp"

#include "platform/display/text/vector_face.hpp"

namespace qm {
namespace {
constexpr int PAGE_SIDE = 1024;
constexpr double SIZE_STEPS = 4; // to the pixel
constexpr double SHIFT_STEPS = 4;
} // namespace

const GlyphCache::Entry& GlyphCache::find(VectorFace& face, char32_t code, double pixelSize, double shift,
                                          bool italic) {
    // 12.3 pixels become step 49, rasterised at 12.25; a shift of 0.6 becomes step 2, drawn at
    // 0.5. The cap on size allows 640 steps at most, which fit the key's 16 bits for them.
    const auto sizeStep = std::uint64_t(std::min(pixelSize, LARGEST_SIZE) * SIZE_STEPS + 0.5);
    const auto shiftStep = std::uint64_t(shift * SHIFT_STEPS);
    const std::uint64_t key = std::uint64_t(code) << 32 | sizeStep << 16 | shiftStep << 8 | face.id() << 1 | italic;
    if (const auto known = _entries.find(key); known != _entries.end()) return known->second;

    const double size = double(sizeStep) / SIZE_STEPS;
    const auto raster = face.rasterize(code, size, double(shiftStep) / SHIFT_STEPS, italic);
    // A blank glyph is remembered too, but takes no room on the page.
    if (raster.width == 0 || raster.height == 0) return _entries[key] = {{}, {}, size};

    // With a clear border, which filtering may reach into.
    const gpu::Box box = allot(raster.width + 2, raster.height + 2);
    // Starts as zeros, so the upload also wipes what an earlier filling left under the border.
    std::vector<std::uint8_t> pixels(box.width() * box.height());
    for (int y = 0; y < raster.height; ++y) {
        std::copy_n(raster.pixels + y * raster.pitch, raster.width, &pixels[(y + 1) * box.width() + 1]);
    }
    _device.update(_page, gpu::Format::GREY, box, pixels.data());
    // Stored only after allot, which may have emptied the map.
    return _entries[key] = {{box.left + 1, box.top + 1, raster.width, raster.height}, {raster.left, raster.top}, size};
}

gpu::Box GlyphCache::allot(int width, int height) {
    if (_page.texture == 0) _page = _device.createTexture(PAGE_SIDE, PAGE_SIDE, gpu::Format::GREY, nullptr);
    if (_x + width > PAGE_SIDE) {
        _x = 0;
        _rowTop = _rowBottom;
    }
    if (_rowTop + height > PAGE_SIDE) {
        _device.flush(); // waiting quads still show the old page
        _entries.clear();
        _x = _rowTop = _rowBottom = 0;
        _pageId = ++_pages;
    }
    const gpu::Box box{_x, _rowTop, _x + width, _rowTop + height};
    _x = box.right;
    _rowBottom = std::max(_rowBottom, box.bottom);
    return box;
}

} // namespace qm
