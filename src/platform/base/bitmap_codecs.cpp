#include "platform/base/bitmap.hpp"
#include "platform/base/fault.hpp"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

#include <sys/mman.h>

#include <jpeglib.h>
#include <libdeflate.h>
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

/// Memory for one decode that goes straight back to the system when it ends, whatever the allocator's thresholds
/// have grown to: a worker's heap would keep megabytes of it. Its pages are all faulted in at once, which costs far
/// less than one fault each as the decoder comes to them.
class Scratch {
public:
    explicit Scratch(std::size_t size) : _size(size) {
#ifdef MAP_POPULATE
        constexpr int FLAGS = MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE;
#else
        constexpr int FLAGS = MAP_PRIVATE | MAP_ANONYMOUS;
#endif
        _at = mmap(nullptr, size, PROT_READ | PROT_WRITE, FLAGS, -1, 0);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
        if (_at != MAP_FAILED) munmap(_at, _size);
    }

    bool valid() const { return _at != MAP_FAILED; }
    std::uint8_t* data() const { return static_cast<std::uint8_t*>(_at); }

private:
    void* _at;
    std::size_t _size;
};

/// One pixel's channels, widened so that a predictor's sums do not overflow; a lane past the pixel's bytes stays 0.
using Lanes = std::int16_t __attribute__((vector_size(8)));
using Quad = std::uint8_t __attribute__((vector_size(4)));

template <int BYTES>
Lanes loadPixel(const std::uint8_t* from) {
    Quad quad{};
    std::memcpy(&quad, from, BYTES);
    return __builtin_convertvector(quad, Lanes);
}

template <int BYTES>
void storePixel(std::uint8_t* to, Lanes pixel) {
    const Quad quad = __builtin_convertvector(pixel & 0xFF, Quad);
    std::memcpy(to, &quad, BYTES);
}

/// Undoes a row's filter into `row`, `prior` being the row above as already unfiltered (zeros for the first). False
/// for a filter type that does not exist.
template <int BYTES>
bool unfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* raw, const std::uint8_t* prior,
                 std::size_t size) {
    Lanes left{}, upperLeft{};
    switch (filter) {
    case 0: std::memcpy(row, raw, size); return true;
    case 1:
        for (std::size_t at = 0; at < size; at += BYTES) {
            left = (loadPixel<BYTES>(raw + at) + left) & 0xFF;
            storePixel<BYTES>(row + at, left);
        }
        return true;
    case 2:
        for (std::size_t at = 0; at < size; ++at) row[at] = std::uint8_t(raw[at] + prior[at]);
        return true;
    case 3:
        for (std::size_t at = 0; at < size; at += BYTES) {
            left = (loadPixel<BYTES>(raw + at) + ((left + loadPixel<BYTES>(prior + at)) >> 1)) & 0xFF;
            storePixel<BYTES>(row + at, left);
        }
        return true;
    case 4:
        // Of left, upper and upper left, the one nearest to left + upper - upper left, in that order on a tie.
        for (std::size_t at = 0; at < size; at += BYTES) {
            const Lanes upper = loadPixel<BYTES>(prior + at);
            const Lanes toLeft = upper - upperLeft, toUpper = left - upperLeft;
            const Lanes toUpperLeft = toLeft + toUpper;
            const Lanes byLeft = toLeft < 0 ? -toLeft : toLeft, byUpper = toUpper < 0 ? -toUpper : toUpper,
                        byUpperLeft = toUpperLeft < 0 ? -toUpperLeft : toUpperLeft;
            const Lanes takeLeft = (byLeft <= byUpper) & (byLeft <= byUpperLeft), takeUpper = byUpper <= byUpperLeft;
            const Lanes predicted = takeLeft ? left : takeUpper ? upper : upperLeft;
            left = (loadPixel<BYTES>(raw + at) + predicted) & 0xFF;
            upperLeft = upper;
            storePixel<BYTES>(row + at, left);
        }
        return true;
    default: return false;
    }
}

/// The chunks of a PNG that the quick decoder reads.
struct PlainPng {
    int channels = 0;
    std::vector<ByteView> data;
    std::size_t dataSize = 0;
};

/// Reads the chunks of an 8-bit RGB or RGBA picture, not interlaced, without a transparent key, every chunk's check
/// sound: what all of the content's pictures are. Nothing for any other, which libpng then reads or refuses.
std::optional<PlainPng> plainPng(ByteView file, int width, int height) {
    constexpr std::size_t SIGNATURE = 8, FRAME = 12, HEADER = 13;
    PlainPng png;
    bool dataEnded = false;
    for (std::size_t at = SIGNATURE;;) {
        if (file.size() - at < FRAME) return std::nullopt;
        const std::uint32_t length = readUint32(file, at);
        if (length > INT32_MAX || file.size() - at - FRAME < length) return std::nullopt;
        const auto typed = file.subspan(at + 4, length + 4);
        const auto body = typed.subspan(4);
        if (libdeflate_crc32(0, typed.data(), typed.size()) != readUint32(file, at + 8 + length)) return std::nullopt;
        const std::string_view type = asText(typed.first(4));
        if ((at == SIGNATURE) != (type == "IHDR")) return std::nullopt;
        at += FRAME + length;
        if (type == "IHDR") {
            constexpr std::uint8_t RGB = 2, RGBA = 6;
            if (length != HEADER || readUint32(body, 0) != std::uint32_t(width) ||
                readUint32(body, 4) != std::uint32_t(height) || width == 0 || height == 0 || body[8] != 8 ||
                (body[9] != RGB && body[9] != RGBA) || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return std::nullopt;
            png.channels = body[9] == RGBA ? 4 : 3;
        } else if (type == "IDAT") {
            if (dataEnded) return std::nullopt;
            png.data.push_back(body);
            png.dataSize += body.size();
        } else if (type == "IEND") {
            break;
        } else {
            // Any other critical chunk, and a transparent key, change what the picture is.
            constexpr std::uint8_t ANCILLARY = 0x20;
            if (!(std::uint8_t(type[0]) & ANCILLARY) || type == "tRNS") return std::nullopt;
            dataEnded = !png.data.empty();
        }
    }
    if (png.data.empty()) return std::nullopt;
    return png;
}

/// Decodes the content's kind of PNG (see `plainPng`) into `pixels`, which are the header's size, in about two thirds
/// of libpng's time for a large one: the whole stream inflated at once, the rows unfiltered a pixel at a time. The
/// result is the same, pixel for pixel. False for any other kind or any trouble at all, which libpng is then left to
/// tell.
bool decodePlainPng(ByteView file, std::span<Rgba> pixels, int width, int height) {
    const auto png = plainPng(file, width, height);
    if (!png) return false;
    const std::size_t stride = std::size_t(width) * std::size_t(png->channels);
    const std::size_t rawSize = (stride + 1) * std::size_t(height);
    // A deflate stream gives at most 258 bytes for every two bits. One too short for the rows that the header claims is
    // left to libpng, which refuses it as it reads, rather than have the scratch for megabytes of rows faulted in.
    constexpr std::size_t MOST_INFLATED_PER_BYTE = 258 * 4, STREAM_OVERHEAD = 64;
    if (rawSize / MOST_INFLATED_PER_BYTE > png->dataSize + STREAM_OVERHEAD) return false;
    // After the filtered rows: a row of zeros to stand above the first, and a second row to unfilter into for a
    // picture without alpha; then the stream's parts put together, if it comes in more than one. Fresh pages are
    // zeros.
    const std::size_t spareRows = png->channels == 4 ? 1 : 2;
    const bool joined = png->data.size() > 1;
    const Scratch scratch(rawSize + spareRows * stride + (joined ? png->dataSize : 0));
    if (!scratch.valid()) return false;
    std::uint8_t* const raw = scratch.data();
    std::uint8_t* const spare = raw + rawSize;
    ByteView stream = png->data.front();
    if (joined) {
        std::uint8_t* into = spare + spareRows * stride;
        for (const ByteView part : png->data) into = std::copy(part.begin(), part.end(), into);
        stream = {spare + spareRows * stride, png->dataSize};
    }
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater || libdeflate_zlib_decompress(inflater.get(), stream.data(), stream.size(), raw, rawSize, nullptr) !=
                         LIBDEFLATE_SUCCESS)
        return false;
    auto* const out = reinterpret_cast<std::uint8_t*>(pixels.data());
    const std::uint8_t* prior = spare;
    for (std::size_t y = 0; y < std::size_t(height); ++y) {
        const std::uint8_t* filtered = raw + y * (stride + 1);
        if (png->channels == 4) {
            // Unfiltered where it goes, so that the row above is the picture's own.
            std::uint8_t* row = out + y * stride;
            if (!unfilterRow<4>(filtered[0], row, filtered + 1, prior, stride)) return false;
            prior = row;
        } else {
            std::uint8_t* row = spare + (y + 1) % 2 * stride;
            if (!unfilterRow<3>(filtered[0], row, filtered + 1, prior, stride)) return false;
            prior = row;
            Rgba* pixel = pixels.data() + y * std::size_t(width);
            for (const std::uint8_t* rgb = row; rgb < row + stride; rgb += 3) *pixel++ = {rgb[0], rgb[1], rgb[2], 255};
        }
    }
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
        if (decodePlainPng(file, bitmap._pixels, bitmap._width, bitmap._height)) return bitmap;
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
