#pragma once

#include "platform/base/bitmap.hpp"

#include <map>
#include <memory>
#include <string>

namespace qm {

struct TextureStore;

/// A picture file decoded ahead of its texture, which may happen on any thread.
struct DecodedPicture {
    Bytes file;
    Bitmap pixels;     ///< with premultiplied alpha, as they go to the GPU
    std::string error; ///< why the file could not be read, with its name
};

/// A cheap shared handle to a picture or a part of one; a default one is empty and draws nothing. The pixels go to
/// the GPU when they are first drawn, and again after `evict` or a lost context, so a handle never goes stale.
class Texture {
public:
    static constexpr int MAX_SIDE = 4096;

    Texture() = default;
    /// `scale` is the bitmap's pixels to one unit of size. Throws DataError beyond MAX_SIDE.
    static Texture fromBitmap(const Bitmap& bitmap, double scale = 1);
    /// From a PNG or JPEG file, of which only the encoded bytes stay in memory. Throws DataError with the name.
    static Texture decode(ByteView file, std::string_view fileName);
    /// The slow half of `decode`, which may run on several threads at once. Never throws.
    static DecodedPicture decodeAhead(Bytes file, std::string_view fileName);
    /// The quick half: throws DataError with the picture's error.
    static Texture fromDecoded(DecodedPicture picture);
    /// Transparent, for `Display::drawToTexture`.
    static Texture renderTarget(int width, int height);

    explicit operator bool() const { return _store != nullptr; }
    double width() const { return _size.width; }
    double height() const { return _size.height; }
    Size size() const { return _size; }
    /// The pixels of the whole picture that this is a part of.
    int nativeWidth() const;
    int nativeHeight() const;

    /// Transparent where the area reaches outside.
    Texture region(const Rect& area) const;
    /// The same pixels at `offset` within a transparent frame of that size.
    Texture framed(Point offset, Size size) const;
    /// A copy in main memory, read from the source rather than the GPU; that of a render target is transparent.
    Bitmap toBitmap() const;

    /// Frees the whole picture's GPU memory now, though handles remain.
    void evict() const;

    bool operator==(const Texture&) const = default;

private:
    friend class Painter;
    friend struct TextureStore;

    std::shared_ptr<TextureStore> _store;
    Rect _texels; ///< within the store
    Rect _place;  ///< where those lie within `_size`
    Size _size;
};

/// Named parts of one texture.
class TextureAtlas {
public:
    TextureAtlas() = default;
    explicit TextureAtlas(Texture texture) : _texture(std::move(texture)) {}
    /// Reads `SubTexture` elements: name, x, y, width, height, and optionally frameX, frameY, frameWidth, frameHeight.
    /// Throws DataError with the file's name when the XML is broken or a region lies outside the texture.
    TextureAtlas(Texture texture, std::string_view xml, std::string_view fileName);

    const Texture& texture() const { return _texture; }
    void add(std::string name, Texture part) { _parts.insert_or_assign(std::move(name), std::move(part)); }
    /// Empty for an unknown name.
    Texture find(std::string_view name) const;
    /// Both in name order, without regard to case.
    std::vector<std::string> names(std::string_view prefix = {}) const;
    std::vector<Texture> textures(std::string_view prefix = {}) const;

private:
    Texture _texture;
    std::map<std::string, Texture, std::less<>> _parts;
};

} // namespace qm
