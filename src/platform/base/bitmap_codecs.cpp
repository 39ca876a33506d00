#include "platform/base/bitmap.hpp"
#include "platform/base/fault.hpp"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <lz4.h>
#include <lz4hc.h>
#include <png.h>

namespace qm {

namespace {

/// The packed format: the magic, the width and the height as big-endian 32-bit numbers, then one LZ4 block of the
/// rows, top first, four bytes a pixel in memory order with straight alpha.
constexpr std::string_view PACKED_MAGIC = Bitmap::PACKED_MAGIC;
constexpr std::size_t PACKED_HEADER = PACKED_MAGIC.size() + 8;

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

/// Room for what a library says of a failure, kept before it jumps out of the call; no C++ object lives in between.
struct Failure {
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];

    void keep(const char* text) { std::snprintf(message, sizeof message, "%s", text); }
};

struct PngSource {
    ByteView file;
    std::size_t at = 0;
    Failure failure{};
};

/// Decodes any PNG into 8-bit RGBA straight into `rows`, which point into a picture of the header's size. False on
/// any trouble, with the library's word for it in the failure.
bool decodePngInto(PngSource& source, png_bytep* rows, int width, int height) {
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, &source,
        [](png_structp self, png_const_charp text) {
            auto& failure = static_cast<PngSource*>(png_get_error_ptr(self))->failure;
            failure.keep(text);
            std::longjmp(failure.jump, 1);
        },
        [](png_structp, png_const_charp) {});
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        source.failure.keep("out of memory");
        return false;
    }
    if (setjmp(source.failure.jump) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, [](png_structp self, png_bytep data, std::size_t size) {
        auto& from = *static_cast<PngSource*>(png_get_io_ptr(self));
        if (from.file.size() - from.at < size) png_error(self, "the file ends early");
        std::memcpy(data, from.file.data() + from.at, size);
        from.at += size;
    });
    png_read_info(png, info);
    if (png_get_image_width(png, info) != png_uint_32(width) || png_get_image_height(png, info) != png_uint_32(height))
        png_error(png, "the picture belies its header");
    // Palettes, grey, transparency chunks and 16-bit channels all come out as 8-bit RGBA, without gamma correction.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * sizeof(Rgba)) png_error(png, "an unexpected pixel layout");
    png_read_image(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

struct JpegErrors {
    jpeg_error_mgr manager;
    Failure failure;
};

jpeg_error_mgr* jumpingErrors(JpegErrors& errors) {
    jpeg_error_mgr* manager = jpeg_std_error(&errors.manager);
    manager->error_exit = [](j_common_ptr self) {
        auto& failure = reinterpret_cast<JpegErrors*>(self->err)->failure;
        (*self->err->format_message)(self, failure.message);
        std::longjmp(failure.jump, 1);
    };
    manager->output_message = [](j_common_ptr) {};
    return manager;
}

/// Adobe's CMYK, stored inverted, to RGB in place.
void cmykToRgb(Rgba* pixels, std::size_t count) {
    for (Rgba& pixel : std::span(pixels, count)) {
        const int black = pixel.a;
        pixel = {std::uint8_t((pixel.r * black + 127) / 255), std::uint8_t((pixel.g * black + 127) / 255),
                 std::uint8_t((pixel.b * black + 127) / 255), 255};
    }
}

/// Decodes straight into `pixels`, which are the picture's size. False on any trouble, with the library's word for it
/// in the failure.
bool decodeJpegInto(ByteView file, Rgba* pixels, int width, int height, JpegErrors& errors) {
    jpeg_decompress_struct decoder{};
    decoder.err = jumpingErrors(errors);
    if (setjmp(errors.failure.jump) != 0) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&decoder, TRUE);
    const bool cmyk = decoder.jpeg_color_space == JCS_CMYK || decoder.jpeg_color_space == JCS_YCCK;
    decoder.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&decoder);
    if (decoder.output_width != static_cast<JDIMENSION>(width) ||
        decoder.output_height != static_cast<JDIMENSION>(height) || decoder.output_components != 4) {
        errors.failure.keep("the picture belies its header");
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    while (decoder.output_scanline < decoder.output_height) {
        auto* row = reinterpret_cast<JSAMPROW>(pixels + std::size_t(decoder.output_scanline) * width);
        if (jpeg_read_scanlines(&decoder, &row, 1) != 1) {
            errors.failure.keep("the JPEG ends early");
            jpeg_destroy_decompress(&decoder);
            return false;
        }
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    if (cmyk) cmykToRgb(pixels, std::size_t(width) * height);
    return true;
}

/// Into memory that the library allocates, and that the caller frees. False on any trouble, as above.
bool encodeJpegInto(const Bitmap& bitmap, int quality, unsigned char*& file, unsigned long& size, JpegErrors& errors) {
    jpeg_compress_struct encoder{};
    encoder.err = jumpingErrors(errors);
    if (setjmp(errors.failure.jump) != 0) {
        jpeg_destroy_compress(&encoder);
        return false;
    }
    jpeg_create_compress(&encoder);
    jpeg_mem_dest(&encoder, &file, &size);
    encoder.image_width = static_cast<JDIMENSION>(bitmap.width());
    encoder.image_height = static_cast<JDIMENSION>(bitmap.height());
    encoder.input_components = 4;
    encoder.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, quality, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    const auto* pixels = bitmap.pixels().data();
    while (encoder.next_scanline < encoder.image_height) {
        auto* row = reinterpret_cast<JSAMPROW>(
            const_cast<Rgba*>(pixels + std::size_t(encoder.next_scanline) * encoder.image_width));
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    return true;
}

DataError unreadable(const Failure& failure) {
    return DataError(std::string("the picture cannot be read: ") + failure.message);
}

/// Into `pixels`, which are the size of the picture's header.
void unpack(ByteView file, std::span<Rgba> pixels) {
    const auto body = file.subspan(PACKED_HEADER);
    const auto into = std::as_writable_bytes(pixels);
    const int size =
        LZ4_decompress_safe(reinterpret_cast<const char*>(body.data()), reinterpret_cast<char*>(into.data()),
                            static_cast<int>(body.size()), static_cast<int>(into.size()));
    if (size != static_cast<int>(into.size())) throw DataError("a packed picture that is broken or ends early");
}

} // namespace

Bitmap Bitmap::decode(ByteView file) {
    // Every pixel is written by the decoder before the picture is seen.
    if (isPacked(file)) {
        const Extent extent = packedExtent(file);
        Bitmap bitmap(extent.width, extent.height, UNFILLED);
        unpack(file, bitmap._pixels);
        return bitmap;
    }
    const bool png = isPng(file);
    // The JPEG decoder would fill in what is missing with grey.
    if (!png && asText(file).rfind("\xFF\xD9") == std::string_view::npos) throw DataError("the JPEG ends early");
    const Extent extent = png ? pngExtent(file) : jpegExtent(file);
    Bitmap bitmap(extent.width, extent.height, UNFILLED);
    if (png) {
        std::vector<png_bytep> rows(static_cast<std::size_t>(bitmap._height));
        for (int y = 0; y < bitmap._height; ++y) rows[std::size_t(y)] = reinterpret_cast<png_bytep>(bitmap.row(y));
        PngSource source{file};
        if (!decodePngInto(source, rows.data(), bitmap._width, bitmap._height)) throw unreadable(source.failure);
    } else {
        JpegErrors errors{};
        if (!decodeJpegInto(file, bitmap._pixels.data(), bitmap._width, bitmap._height, errors))
            throw unreadable(errors.failure);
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
    if (empty()) throw DataError("an empty picture cannot be encoded");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    const auto write = [&](void* into) {
        return png_image_write_to_memory(&image, into, &size, 0, _pixels.data(), 0, nullptr) != 0;
    };
    Bytes file;
    if (write(nullptr)) {
        file.resize(size);
        if (write(file.data())) {
            file.resize(size);
            return file;
        }
    }
    const std::string message = image.message;
    png_image_free(&image);
    throw DataError("the picture cannot be encoded: " + message);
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
    if (empty()) throw DataError("an empty picture cannot be encoded");
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    JpegErrors errors{};
    const bool encoded = encodeJpegInto(*this, quality, memory, size, errors);
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(memory, std::free);
    if (!encoded) throw DataError(std::string("the picture cannot be encoded: ") + errors.failure.message);
    return {memory, memory + size};
}

} // namespace qm
