#include "platform/base/bitmap.hpp"
#include "platform/base/fault.hpp"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <SDL_image.h>
#include <jpeglib.h>
#include <lz4.h>
#include <lz4hc.h>

namespace qm {

namespace {

/// The packed format: the magic, the width and the height as big-endian 32-bit numbers, then one LZ4 block of the
/// rows, top first, four bytes a pixel in memory order with straight alpha.
constexpr std::string_view PACKED_MAGIC = Bitmap::PACKED_MAGIC;
constexpr std::size_t PACKED_HEADER = PACKED_MAGIC.size() + 8;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Surface checked(SDL_Surface* surface) {
    if (!surface) throw DataError(std::string("the picture cannot be read: ") + SDL_GetError());
    return {surface, SDL_FreeSurface};
}

/// The library counts its users without a lock, so they are counted once, before any thread can race.
void startCodecs() {
    [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

struct Extent {
    int width = 0, height = 0;
};

int clampedSide(std::uint32_t side) {
    return static_cast<int>(std::min<std::uint32_t>(side, INT32_MAX));
}

Extent pngExtent(ByteView file) {
    constexpr std::size_t WIDTH_AT = 16, HEIGHT_AT = 20;
    if (file.size() < WIDTH_AT || asText(file).substr(WIDTH_AT - 4, 4) != "IHDR")
        throw DataError("a PNG without a header");
    return {clampedSide(readUint32(file, WIDTH_AT)), clampedSide(readUint32(file, HEIGHT_AT))};
}

Extent jpegExtent(ByteView file) {
    for (std::size_t at = 2;;) {
        const auto marker = readUint16(file, at);
        if (marker < 0xFFC0) throw DataError("a JPEG with a broken header");
        const bool isFrame = marker <= 0xFFCF && marker != 0xFFC4 && marker != 0xFFC8 && marker != 0xFFCC;
        if (isFrame) return {readUint16(file, at + 7), readUint16(file, at + 5)};
        const bool isPadding = marker == 0xFFFF;
        at += isPadding ? 1 : 2 + readUint16(file, at + 2);
    }
}

Extent packedExtent(ByteView file) {
    if (file.size() < PACKED_HEADER) throw DataError("a packed picture without a header");
    return {clampedSide(readUint32(file, PACKED_MAGIC.size())), clampedSide(readUint32(file, PACKED_MAGIC.size() + 4))};
}

bool isPacked(ByteView file) {
    return asText(file).starts_with(PACKED_MAGIC);
}

/// Of a file that is not packed; throws DataError for one that is neither of the two.
bool isPng(ByteView file) {
    if (asText(file).starts_with("\x89PNG\r\n\x1A\n")) return true;
    if (!asText(file).starts_with("\xFF\xD8\xFF")) throw DataError("neither a PNG nor a JPEG picture");
    return false;
}

Bytes encode(const Bitmap& bitmap, auto save) {
    if (bitmap.empty()) throw DataError("an empty picture cannot be encoded");
    startCodecs();
    auto* pixels = const_cast<Rgba*>(bitmap.pixels().data());
    const auto surface = checked(SDL_CreateRGBSurfaceWithFormatFrom(pixels, bitmap.width(), bitmap.height(), 32,
                                                                    bitmap.width() * 4, SDL_PIXELFORMAT_RGBA32));
    Bytes file;
    SDL_RWops sink{};
    sink.hidden.unknown.data1 = &file;
    sink.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        append(*static_cast<Bytes*>(self->hidden.unknown.data1),
               {static_cast<const std::uint8_t*>(data), size * count});
        return count;
    };
    sink.seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return std::ssize(*static_cast<Bytes*>(self->hidden.unknown.data1));
    };
    if (save(surface.get(), &sink) != 0)
        throw DataError(std::string("the picture cannot be encoded: ") + SDL_GetError());
    return file;
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
};

/// Decodes straight into `pixels`, which are the picture's size, and so spares the copies of the general way. False on
/// any trouble, which that way then reports. A failure jumps out of the library, so no C++ object lives in here.
bool decodeJpegInto(ByteView file, Rgba* pixels, int width, int height) {
    jpeg_decompress_struct decoder{};
    JpegErrors errors{};
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr self) {
        std::longjmp(reinterpret_cast<JpegErrors*>(self->err)->failed, 1);
    };
    errors.manager.output_message = [](j_common_ptr) {};
    if (setjmp(errors.failed) != 0) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, file.data(), static_cast<unsigned long>(file.size()));
    const bool ready = jpeg_read_header(&decoder, TRUE) == JPEG_HEADER_OK;
    decoder.out_color_space = JCS_EXT_RGBA;
    if (!ready || !jpeg_start_decompress(&decoder) || decoder.output_width != static_cast<JDIMENSION>(width) ||
        decoder.output_height != static_cast<JDIMENSION>(height) || decoder.output_components != 4) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    while (decoder.output_scanline < decoder.output_height) {
        auto* row = reinterpret_cast<JSAMPROW>(pixels + std::size_t(decoder.output_scanline) * width);
        if (jpeg_read_scanlines(&decoder, &row, 1) != 1) break;
    }
    const bool whole = decoder.output_scanline == decoder.output_height;
    if (whole) jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return whole;
}

Bitmap decodePacked(ByteView file) {
    const Extent extent = packedExtent(file);
    Bitmap bitmap(extent.width, extent.height);
    const auto body = file.subspan(PACKED_HEADER);
    const auto pixels = std::as_writable_bytes(bitmap.pixels());
    const int size =
        LZ4_decompress_safe(reinterpret_cast<const char*>(body.data()), reinterpret_cast<char*>(pixels.data()),
                            static_cast<int>(body.size()), static_cast<int>(pixels.size()));
    if (size != static_cast<int>(pixels.size())) throw DataError("a packed picture that is broken or ends early");
    return bitmap;
}

} // namespace

Bitmap Bitmap::decode(ByteView file) {
    if (isPacked(file)) return decodePacked(file);
    const bool png = isPng(file);
    // The JPEG decoder would fill in what is missing with grey.
    if (!png && asText(file).rfind("\xFF\xD9") == std::string_view::npos) throw DataError("the JPEG ends early");
    const Extent extent = png ? pngExtent(file) : jpegExtent(file);
    Bitmap bitmap(extent.width, extent.height);
    if (!png && decodeJpegInto(file, bitmap._pixels.data(), bitmap._width, bitmap._height)) return bitmap;

    startCodecs();
    const Stream stream(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_RWclose);
    auto surface = checked(png ? IMG_LoadPNG_RW(stream.get()) : IMG_LoadJPG_RW(stream.get()));
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface = checked(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (surface->w != bitmap._width || surface->h != bitmap._height) throw DataError("the picture belies its header");
    for (int y = 0; y < surface->h; ++y) {
        const auto* source = static_cast<const char*>(surface->pixels) + std::size_t(y) * surface->pitch;
        std::memcpy(bitmap.row(y), source, sizeof(Rgba) * surface->w);
    }
    return bitmap;
}

Size Bitmap::sizeOf(ByteView file) {
    const Extent extent = isPacked(file) ? packedExtent(file) : isPng(file) ? pngExtent(file) : jpegExtent(file);
    return {extent.width, extent.height};
}

bool Bitmap::hasAlpha(ByteView file) {
    return isPacked(file) || isPng(file);
}

Bytes Bitmap::encodePng() const {
    return encode(*this, [](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SavePNG_RW(surface, sink, 0); });
}

Bytes Bitmap::encodePacked() const {
    if (empty()) throw DataError("an empty picture cannot be encoded");
    const auto pixels = std::as_bytes(this->pixels());
    const int size = static_cast<int>(pixels.size());
    Bytes file = toBytes(PACKED_MAGIC);
    appendUint32(file, static_cast<std::uint32_t>(_width));
    appendUint32(file, static_cast<std::uint32_t>(_height));
    file.resize(PACKED_HEADER + static_cast<std::size_t>(LZ4_compressBound(size)));
    const int packed = LZ4_compress_HC(reinterpret_cast<const char*>(pixels.data()),
                                       reinterpret_cast<char*>(file.data() + PACKED_HEADER), size,
                                       static_cast<int>(file.size() - PACKED_HEADER), LZ4HC_CLEVEL_DEFAULT);
    if (packed <= 0) throw DataError("the picture cannot be packed");
    file.resize(PACKED_HEADER + static_cast<std::size_t>(packed));
    return file;
}

Bytes Bitmap::encodeJpeg(int quality) const {
    return encode(*this,
                  [&](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SaveJPG_RW(surface, sink, 0, quality); });
}

} // namespace qm
