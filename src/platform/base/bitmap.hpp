#pragma once

#include "platform/base/bytes.hpp"
#include "platform/base/geometry.hpp"

#include <memory>
#include <string_view>
#include <type_traits>

namespace qm {

/// One pixel, in memory order, with straight (not premultiplied) alpha.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    /// From 0xRRGGBB.
    static constexpr Rgba fromRgb(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), alpha};
    }
    constexpr std::uint32_t rgb() const { return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b; }
    bool operator==(const Rgba&) const = default;
};

/// Makes elements that nothing is given for without clearing them, so that room a decoder writes whole is touched once.
template <class T>
struct UnclearedAllocator : std::allocator<T> {
    static_assert(std::is_trivially_copyable_v<T>);
    template <class U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <class U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

/// Pixels in main memory, top row first. Whatever reaches outside the picture is clipped.
class Bitmap {
public:
    static constexpr int MAX_SIDE = 8192;
    static constexpr std::size_t MAX_PIXELS = 4096 * 4096;
    /// The leading bytes of `encodePacked`'s files.
    static constexpr std::string_view PACKED_MAGIC = "\x89LZ4RGBA";

    Bitmap() = default;
    /// Throws DataError for a negative size or one beyond the caps.
    Bitmap(int width, int height, Rgba fill = {});

    /// Reads PNG, JPEG or the packed format, told by the leading bytes, and checks the size before it decodes. Throws
    /// DataError. Like all of Bitmap, it may run on several threads at once.
    static Bitmap decode(ByteView file);
    /// The size that `decode` would give, read from the header alone. Throws DataError.
    static Size sizeOf(ByteView file);
    /// Whether the file's format has an alpha channel at all, which a JPEG has not. Throws DataError.
    static bool hasAlpha(ByteView file);
    Bytes encodePng() const;
    /// The pixels as they are, compressed with LZ4: a file about as small as a PNG for drawn art, that decodes many
    /// times faster.
    Bytes encodePacked() const;
    /// Drops the alpha.
    Bytes encodeJpeg(int quality = 85) const;

    int width() const { return _width; }
    int height() const { return _height; }
    Size size() const { return {_width, _height}; }
    Rect rect() const { return {0, 0, _width, _height}; }
    bool empty() const { return _pixels.empty(); }
    std::span<const Rgba> pixels() const { return _pixels; }
    std::span<Rgba> pixels() { return _pixels; }

    /// Transparent outside the picture.
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba color);
    void fill(const Rect& area, Rgba color);
    /// Paints a smooth-edged wedge over the picture, from 12 o'clock plus `start`, clockwise through `sweep` radians.
    void fillPie(Point center, double radius, double start, double sweep, Rgba color);

    /// Replaces the pixels at (x, y) by those of `source`.
    void copy(const Bitmap& source, int x, int y);
    /// Paints `source` over the picture.
    void compose(const Bitmap& source, int x, int y, double alpha = 1);

    /// Always of the area's size; transparent where that lies outside.
    Bitmap cropped(const Rect& area) const;
    /// Filtered, up or down, without dark fringes.
    Bitmap scaled(int width, int height) const;

    bool operator==(const Bitmap&) const = default;

private:
    enum Unfilled { UNFILLED };
    /// For a decoder that writes every pixel before the picture is seen.
    Bitmap(int width, int height, Unfilled);

    Rgba* row(int y) { return _pixels.data() + std::size_t(y) * _width; }
    const Rgba* row(int y) const { return _pixels.data() + std::size_t(y) * _width; }

    int _width = 0;
    int _height = 0;
    std::vector<Rgba, UnclearedAllocator<Rgba>> _pixels;
};

} // namespace qm
