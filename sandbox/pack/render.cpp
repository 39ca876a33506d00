/*
 * Draws SVG documents with librsvg onto cairo surfaces and encodes the pixels as PNG, JPEG or a
 * packed bitmap. render goes from markup to surface to bytes, while composeAtlas starts from
 * finished PNG files, which it decodes and paints onto one larger surface. Each call makes its own
 * surfaces and handles and shares no changing state with others; failures of cairo and librsvg
 * become exceptions.
 */
#include "sandbox/pack/render.hpp"

#include "platform/base/bitmap.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

// jpeglib.h needs <cstdio> before it.
#include <jpeglib.h>

// The work on pixels is done inside these libraries, which keeps unoptimised and sanitized builds of the tool fast.

namespace qm::pack {
namespace {

constexpr int JPEG_QUALITY = 88;
/// Raise this with any change here that alters the files, or caches will keep giving the old ones.
constexpr int REVISION = 1;

// Makes a C library's release function part of the pointer's type, so the unique_ptr stores no
// function pointer and frees on each way out, exceptions included.
template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};
using Surface = std::unique_ptr<cairo_surface_t, Releaser<cairo_surface_destroy>>;
using Painter = std::unique_ptr<cairo_t, Releaser<cairo_destroy>>;
using Document = std::unique_ptr<RsvgHandle, Releaser<g_object_unref>>;

// Cairo reports a failed creation through the object's status, not by a null pointer. The surface
// is owned before the check, so the throw releases it too.
Surface checked(cairo_surface_t* made) {
    Surface surface(made);
    if (const auto status = cairo_surface_status(made)) throw std::runtime_error(cairo_status_to_string(status));
    return surface;
}

Surface blank(int width, int height) {
    return checked(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

Surface rasterize(const Svg& picture) {
    auto surface = blank(picture.width(), picture.height());
    const Painter painter(cairo_create(surface.get()));
    const auto text = picture.document();
    const RsvgRectangle viewport{0, 0, picture.box().width, picture.box().height};
    GError* error = nullptr;
    // Both calls below report through the same `error`; the second runs only if the first gave a
    // document, so it is set once at most.
    const Document document(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error));
    if (!document || !rsvg_handle_render_document(document.get(), painter.get(), &viewport, &error)) {
        const std::unique_ptr<GError, Releaser<g_error_free>> owned(error);
        throw std::runtime_error(error ? error->message : "cannot be rendered");
    }
    // Cairo may hold back drawing until a flush, and isOpaque and toJpeg read the pixels directly.
    cairo_surface_flush(surface.get());
    return surface;
}

std::string toPng(const Surface& surface) {
    std::string png;
    const auto append = [](void* target, const unsigned char* data, unsigned size) {
        static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), size);
        return CAIRO_STATUS_SUCCESS;
    };
    if (const auto status = cairo_surface_write_to_png_stream(surface.get(), append, &png)) {
        throw std::runtime_error(cairo_status_to_string(status));
    }
    return png;
}

std::string toJpeg(const Surface& surface) {
    jpeg_error_mgr errors{};
    jpeg_compress_struct encoder{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = static_cast<JDIMENSION>(cairo_image_surface_get_width(surface.get()));
    encoder.image_height = static_cast<JDIMENSION>(cairo_image_surface_get_height(surface.get()));
    encoder.input_components = 4;
    // An ARGB32 pixel is one 32-bit word, which a little-endian machine stores as blue, green,
    // red, alpha. The encoder skips the fourth byte; since cairo's colours are premultiplied, a
    // translucent picture forced to JPEG looks as if laid on black.
    encoder.in_color_space = JCS_EXT_BGRX;
    // The defaults depend on the input colour space, so it is set before; quality and sampling
    // come after, or they would be overwritten.
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, JPEG_QUALITY, TRUE);
    encoder.optimize_coding = TRUE;
    // Colour at full resolution, or outlines would bleed.
    encoder.comp_info[0].h_samp_factor = encoder.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&encoder, TRUE);
    JSAMPROW row = cairo_image_surface_get_data(surface.get());
    // Rows are a stride apart, and jpeg_write_scanlines advances next_scanline, which ends the
    // loop.
    for (; encoder.next_scanline < encoder.image_height; row += cairo_image_surface_get_stride(surface.get())) {
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    // libjpeg allocated the buffer with malloc; it is freed after the returned string has copied
    // it.
    const std::unique_ptr<unsigned char, Releaser<std::free>> owned(buffer);
    return {reinterpret_cast<const char*>(buffer), size};
}

bool isOpaque(const Surface& surface) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    // ARGB32 rows are exactly four bytes per pixel wide, without padding, so the whole picture can
    // be scanned as one run.
    const int count = cairo_image_surface_get_width(surface.get()) * cairo_image_surface_get_height(surface.get());
    return std::all_of(pixels, pixels + count, [](std::uint32_t pixel) { return pixel >> 24 == 0xff; });
}

Surface fromPng(std::string_view png) {
    const auto take = [](void* source, unsigned char* data, unsigned size) {
        auto& rest = *static_cast<std::string_view*>(source);
        // A PNG cut short ends as a cairo error, which `checked` turns into an exception.
        if (rest.size() < size) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, rest.data(), size);
        rest.remove_prefix(size);
        return CAIRO_STATUS_SUCCESS;
    };
    return checked(cairo_image_surface_create_from_png_stream(take, &png));
}

} // namespace

std::string rendererVersion() {
    return fmt::format("rsvg {}.{}.{} cairo {} revision {}", rsvg_major_version, rsvg_minor_version, rsvg_micro_version,
                       cairo_version_string(), REVISION);
}

std::string render(const Svg& picture, Encoding encoding) {
    const auto surface = rasterize(picture);
    // The scan for opacity is needed for AUTO alone; the other encodings skip it.
    const bool jpeg = encoding == Encoding::JPEG || (encoding == Encoding::AUTO && isOpaque(surface));
    if (encoding == Encoding::PACKED) return std::string(asText(Bitmap::decode(toPng(surface)).encodePacked()));
    return jpeg ? toJpeg(surface) : toPng(surface);
}

std::string composeAtlas(const std::vector<std::string>& pngs, const AtlasLayout& layout, Encoding encoding) {
    constexpr int BLEED = AtlasLayout::BLEED;
    const auto atlas = blank(layout.width, layout.height);
    const Painter painter(cairo_create(atlas.get()));
    // Copies pixels with their alpha instead of blending them onto the atlas.
    cairo_set_operator(painter.get(), CAIRO_OPERATOR_SOURCE);
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        const auto sprite = fromPng(pngs[i]);
        const auto [x, y] = layout.places[i];
        cairo_set_source_surface(painter.get(), sprite.get(), x, y);
        // Repeats the sprite's border pixels in the margin around it, so that a filtered texture
        // does not pick up its surroundings at the edge. A sprite 10 wide at x = 20 fills 20 -
        // BLEED to 30 + BLEED. The setting belongs to the source pattern, which is new for each
        // sprite, so it has to be repeated here.
        cairo_pattern_set_extend(cairo_get_source(painter.get()), CAIRO_EXTEND_PAD);
        cairo_rectangle(painter.get(), x - BLEED, y - BLEED, cairo_image_surface_get_width(sprite.get()) + 2 * BLEED,
                        cairo_image_surface_get_height(sprite.get()) + 2 * BLEED);
        cairo_fill(painter.get());
    }
    if (encoding != Encoding::PACKED) return toPng(atlas);
    return std::string(asText(Bitmap::decode(toPng(atlas)).encodePacked()));
}

} // namespace qm::pack
