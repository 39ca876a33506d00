#include "platform/display/texture.hpp"

#include "platform/base/crypto.hpp"
#include "platform/base/fault.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/display/texture_store.hpp"
#include "platform/runtime/main_loop.hpp"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <lz4.h>
#include <pugixml.hpp>

namespace qm {
namespace {

using Source = TextureStore::Source;

std::shared_ptr<TextureStore> makeStore(Source source, int width, int height) {
    if (width < 0 || height < 0 || width > Texture::MAX_SIDE || height > Texture::MAX_SIDE) {
        throw DataError(fmt::format("a texture cannot be {} x {} pixels", width, height));
    }
    return std::make_shared<TextureStore>(source, width, height);
}

Bytes unpackGrey(ByteView packed, int width, int height) {
    Bytes grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const int size =
        LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data()), reinterpret_cast<char*>(grey.data()),
                            static_cast<int>(packed.size()), static_cast<int>(grey.size()));
    if (size != static_cast<int>(grey.size())) throw DataError("a packed grey picture that is broken or ends early");
    return grey;
}

/// `channel * alpha / 255` rounded to the nearest, the same as `(channel * alpha + 127) / 255` for every pair of bytes
/// but without a division; with no branch either, a large picture's premultiplying costs its worker half as much.
std::uint8_t timesAlpha(unsigned channel, unsigned alpha) {
    const unsigned product = channel * alpha + 128;
    return std::uint8_t((product + (product >> 8)) >> 8);
}

/// Pixels from which a picture's memory goes back to the system beside the loop once it is on the GPU.
constexpr std::size_t LARGE_PIXELS = 1 << 15;

/// The thread that gives large pictures' memory back to the system, and the pixels that wait for it.
class Freeing {
public:
    Freeing() : _thread([this](const std::stop_token& stop) { run(stop); }) {}
    Freeing(const Freeing&) = delete;
    Freeing& operator=(const Freeing&) = delete;

    void add(Bitmap pixels) {
        {
            const std::lock_guard lock(_mutex);
            _waiting.push_back(std::move(pixels));
        }
        _wake.notify_one();
    }

private:
    void run(const std::stop_token& stop) {
        std::unique_lock lock(_mutex);
        while (_wake.wait(lock, stop, [this] { return !_waiting.empty(); })) {
            std::vector<Bitmap> gone = std::exchange(_waiting, {});
            lock.unlock();
            gone.clear();
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::vector<Bitmap> _waiting; ///< under `_mutex`; what is left at the end goes with the rest
    std::jthread _thread;         ///< last, to be joined before the rest goes
};

Freeing& freeing() {
    static Freeing made;
    return made;
}

/// Four pixels' channels, widened for the products.
using FourPixels = std::uint16_t __attribute__((vector_size(32)));
using FourPixelBytes = std::uint8_t __attribute__((vector_size(16)));

/// As `timesAlpha` for every colour channel, four pixels at a time: a large picture's takes a quarter of the time.
void premultiply(Bitmap& bitmap) {
    const std::span<Rgba> pixels = bitmap.pixels();
    auto* bytes = reinterpret_cast<std::uint8_t*>(pixels.data());
    constexpr std::uint16_t KEEP = 0xFFFF;
    constexpr FourPixels IS_ALPHA = {0, 0, 0, KEEP, 0, 0, 0, KEEP, 0, 0, 0, KEEP, 0, 0, 0, KEEP};
    std::size_t at = 0;
    for (; at + 4 <= pixels.size(); at += 4) {
        FourPixelBytes four;
        std::memcpy(&four, bytes + at * sizeof(Rgba), sizeof four);
        const FourPixels wide = __builtin_convertvector(four, FourPixels);
        const FourPixels alpha =
            __builtin_shufflevector(wide, wide, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        const FourPixels product = wide * alpha + 128;
        const FourPixels rounded = (product + (product >> 8)) >> 8;
        four = __builtin_convertvector((rounded & ~IS_ALPHA) | (wide & IS_ALPHA), FourPixelBytes);
        std::memcpy(bytes + at * sizeof(Rgba), &four, sizeof four);
    }
    for (Rgba& pixel : pixels.subspan(at)) {
        const unsigned alpha = pixel.a;
        pixel.r = timesAlpha(pixel.r, alpha);
        pixel.g = timesAlpha(pixel.g, alpha);
        pixel.b = timesAlpha(pixel.b, alpha);
    }
}

} // namespace

// Giving back a large picture's memory unmaps it, which takes the loop the better part of a millisecond for one
// of a few megabytes; a thread of its own does it beside the loop's next turn. Not a worker: the first frame frees
// the preloader's kept picture, and the first worker made then waited for the libraries that load meanwhile.
void freeBeside(Bitmap pixels) {
    if (pixels.pixels().size() < LARGE_PIXELS || !hasMainLoop()) return;
    freeing().add(std::move(pixels));
}

void makeFreeingThread() {
    freeing();
}

Texture TextureStore::wrap(std::shared_ptr<TextureStore> store, double scale) {
    if (!(scale > 0)) scale = 1;
    Texture texture;
    texture._texels = {0, 0, store->width, store->height};
    texture._size = {store->width / scale, store->height / scale};
    texture._place = {{}, texture._size};
    texture._store = std::move(store);
    return texture;
}

void TextureStore::upload(gpu::Device& device) {
    if (source == Source::PACKED_GREY) {
        const Bytes grey =
            unpackedGrey.empty() ? unpackGrey(packedGrey, width, height) : std::exchange(unpackedGrey, {});
        surface = device.createTexture(width, height, format(), grey.data());
    } else if (source == Source::NONE) {
        // Cleared where it is, rather than filled with as many transparent pixels from main memory: a screen's worth
        // is a copy of megabytes, and a screenshot waits for it.
        surface = device.createTexture(width, height, format(), nullptr);
        device.attachFramebuffer(surface);
        device.clearTexture(surface);
    } else {
        const bool ready = std::exchange(premultiplied, false);
        Bitmap pixels = source == Source::BITMAP ? bitmap : std::exchange(bitmap, {});
        if (source == Source::FILE && pixels.empty()) pixels = Bitmap::decode(file);
        if (!ready) premultiply(pixels);
        surface = device.createTexture(width, height, format(), pixels.pixels().data());
        freeBeside(std::move(pixels));
    }
    deviceId = device.id();
}

void TextureStore::unpackAhead() {
    if (source == Source::PACKED_GREY && deviceId == 0 && unpackedGrey.empty()) {
        unpackedGrey = unpackGrey(packedGrey, width, height);
    }
}

const Bytes& TextureStore::contentDigest() {
    if (!_contentDigest) {
        ByteView content;
        if (source == Source::PACKED_GREY) content = packedGrey;
        if (source == Source::FILE) content = file;
        if (source == Source::BITMAP) {
            const std::span<const Rgba> texels = bitmap.pixels();
            content = ByteView(reinterpret_cast<const std::uint8_t*>(texels.data()), texels.size_bytes());
        }
        _contentDigest = content.empty() ? Bytes() : crypto::sha256(content);
    }
    return *_contentDigest;
}

void TextureStore::evict() {
    if (auto* device = gpu::Device::withId(std::exchange(deviceId, 0))) device->destroy(surface, format());
    if (source == Source::FILE) {
        bitmap = {};
        premultiplied = false;
    }
}

Texture Texture::fromBitmap(const Bitmap& bitmap, double scale) {
    auto store = makeStore(Source::BITMAP, bitmap.width(), bitmap.height());
    store->bitmap = bitmap;
    return TextureStore::wrap(std::move(store), scale);
}

Texture Texture::decode(ByteView file, std::string_view fileName) {
    try {
        Bitmap bitmap = Bitmap::decode(file);
        auto store = makeStore(Source::FILE, bitmap.width(), bitmap.height());
        store->bitmap = std::move(bitmap);
        store->file = toBytes(file);
        // The pixels go to the GPU at once rather than waiting in memory for a first draw that may not come soon:
        // the file, a fraction of their size, is what is kept for another upload.
        if (auto* device = gpu::Device::current()) store->upload(*device);
        return TextureStore::wrap(std::move(store));
    } catch (const DataError& error) {
        throw DataError(fmt::format("{}: {}", fileName, error.what()));
    }
}

DecodedPicture Texture::decodeAhead(Bytes file, std::string_view fileName) {
    DecodedPicture picture;
    try {
        picture.pixels = Bitmap::decode(file);
        if (std::max(picture.pixels.width(), picture.pixels.height()) > MAX_SIDE) {
            throw DataError(
                fmt::format("a texture cannot be {} x {} pixels", picture.pixels.width(), picture.pixels.height()));
        }
        // A JPEG is opaque: premultiplying it would change none of its pixels.
        if (Bitmap::hasAlpha(file)) premultiply(picture.pixels);
    } catch (const DataError& error) {
        picture.error = fmt::format("{}: {}", fileName, error.what());
    } catch (const std::bad_alloc&) {
        picture.error = fmt::format("{}: too large to decode", fileName);
    }
    picture.file = std::move(file);
    return picture;
}

Texture Texture::fromDecoded(DecodedPicture picture) {
    if (!picture.error.empty()) throw DataError(picture.error);
    auto store = makeStore(Source::FILE, picture.pixels.width(), picture.pixels.height());
    store->bitmap = std::move(picture.pixels);
    store->premultiplied = true;
    store->file = std::move(picture.file);
    return TextureStore::wrap(std::move(store));
}

Texture Texture::renderTarget(int width, int height) {
    return TextureStore::wrap(makeStore(Source::NONE, std::max(width, 1), std::max(height, 1)));
}

int Texture::nativeWidth() const {
    return _store ? _store->width : 0;
}

int Texture::nativeHeight() const {
    return _store ? _store->height : 0;
}

Texture Texture::region(const Rect& area) const {
    Texture part;
    part._store = _store;
    part._size = area.empty() ? Size() : area.size();
    const Rect shown = area.intersection(_place);
    if (shown.empty()) return part;
    const double density = _texels.width / _place.width;
    part._texels = {_texels.x + (shown.x - _place.x) * density, _texels.y + (shown.y - _place.y) * density,
                    shown.width * density, shown.height * density};
    part._place = shown.moved(-area.origin());
    return part;
}

Texture Texture::framed(Point offset, Size size) const {
    return region({-offset, size});
}

Bitmap Texture::toBitmap() const {
    if (_place.empty()) return {toInt(_size.width), toInt(_size.height)};
    const double density = _texels.width / _place.width;
    Bitmap result(roundToInt(_size.width * density), roundToInt(_size.height * density));
    const bool dropped = _store->source == Source::FILE && (_store->bitmap.empty() || _store->premultiplied);
    const Bitmap part = dropped ? Bitmap::decode(_store->file).cropped(_texels) : _store->bitmap.cropped(_texels);
    result.copy(part, roundToInt(_place.x * density), roundToInt(_place.y * density));
    return result;
}

void Texture::evict() const {
    if (_store) _store->evict();
}

TextureAtlas::TextureAtlas(Texture texture, std::string_view xml, std::string_view fileName)
    : _texture(std::move(texture)) {
    const auto refuse = [&](std::string_view why) { return DataError(fmt::format("{}: {}", fileName, why)); };
    pugi::xml_document document;
    if (const auto result = document.load_buffer(xml.data(), xml.size()); !result) throw refuse(result.description());

    for (const pugi::xml_node node : document.document_element().children("SubTexture")) {
        const auto number = [&](const char* name) { return parseNumber(node.attribute(name).value()); };
        const std::string name = node.attribute("name").value();
        const Rect area{number("x"), number("y"), number("width"), number("height")};
        if (!(area.width >= 0 && area.height >= 0 && Rect({}, _texture.size()).contains(area))) {
            throw refuse(fmt::format("the region \"{}\" lies outside the texture", name));
        }
        Texture part = _texture.region(area);
        if (const Rect frame{number("frameX"), number("frameY"), number("frameWidth"), number("frameHeight")};
            !frame.empty()) {
            constexpr double LIMIT = 2 * Texture::MAX_SIDE;
            if (!Rect::fromEdges(-LIMIT, -LIMIT, LIMIT, LIMIT).contains(frame)) {
                throw refuse(fmt::format("the frame of \"{}\" is out of range", name));
            }
            part = part.region(frame);
        }
        add(name, std::move(part));
    }
}

Texture TextureAtlas::find(std::string_view name) const {
    const auto found = _parts.find(name);
    return found == _parts.end() ? Texture() : found->second;
}

std::vector<std::string> TextureAtlas::names(std::string_view prefix) const {
    std::vector<std::pair<std::string, std::string>> keyed;
    for (auto part = _parts.lower_bound(prefix); part != _parts.end() && part->first.starts_with(prefix); ++part) {
        keyed.emplace_back(text::toLower(part->first), part->first);
    }
    std::ranges::sort(keyed);
    std::vector<std::string> result;
    for (auto& [key, name] : keyed) result.push_back(std::move(name));
    return result;
}

std::vector<Texture> TextureAtlas::textures(std::string_view prefix) const {
    std::vector<Texture> result;
    for (const auto& name : names(prefix)) result.push_back(find(name));
    return result;
}

} // namespace qm
