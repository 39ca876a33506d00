#include "platform/base/bitmap.hpp"
#include "platform/base/fault.hpp"

#include <cstring>
#include <memory>

#include <SDL_image.h>

namespace qm {

namespace {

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

Bitmap blankForPng(ByteView file) {
    constexpr std::size_t WIDTH_AT = 16, HEIGHT_AT = 20;
    if (file.size() < WIDTH_AT || asText(file).substr(WIDTH_AT - 4, 4) != "IHDR")
        throw DataError("a PNG without a header");
    return {static_cast<int>(readUint32(file, WIDTH_AT)), static_cast<int>(readUint32(file, HEIGHT_AT))};
}

Bitmap blankForJpeg(ByteView file) {
    for (std::size_t at = 2;;) {
        const auto marker = readUint16(file, at);
        if (marker < 0xFFC0) throw DataError("a JPEG with a broken header");
        const bool isFrame = marker <= 0xFFCF && marker != 0xFFC4 && marker != 0xFFC8 && marker != 0xFFCC;
        if (isFrame) return {readUint16(file, at + 7), readUint16(file, at + 5)};
        const bool isPadding = marker == 0xFFFF;
        at += isPadding ? 1 : 2 + readUint16(file, at + 2);
    }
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

} // namespace

Bitmap Bitmap::decode(ByteView file) {
    const bool isPng = asText(file).starts_with("\x89PNG\r\n\x1A\n");
    if (!isPng && !asText(file).starts_with("\xFF\xD8\xFF")) throw DataError("neither a PNG nor a JPEG picture");
    // The JPEG decoder would fill in what is missing with grey.
    if (!isPng && asText(file).rfind("\xFF\xD9") == std::string_view::npos) throw DataError("the JPEG ends early");
    Bitmap bitmap = isPng ? blankForPng(file) : blankForJpeg(file);

    startCodecs();
    const Stream stream(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_RWclose);
    auto surface = checked(isPng ? IMG_LoadPNG_RW(stream.get()) : IMG_LoadJPG_RW(stream.get()));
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

Bytes Bitmap::encodePng() const {
    return encode(*this, [](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SavePNG_RW(surface, sink, 0); });
}

Bytes Bitmap::encodeJpeg(int quality) const {
    return encode(*this,
                  [&](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SaveJPG_RW(surface, sink, 0, quality); });
}

} // namespace qm
