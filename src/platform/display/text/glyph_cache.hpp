#pragma once

#include "platform/base/geometry.hpp"
#include "platform/display/gpu/device.hpp"

#include <unordered_map>

namespace qm {

class VectorFace;

/// The vector glyphs that are on the GPU, on one page that starts afresh when it is full.
class GlyphCache {
public:
    static constexpr double LARGEST_SIZE = 160;

    struct Entry {
        Rect texels;
        Point corner; ///< from the pen
        double size;  ///< at which it was rasterised
    };

    explicit GlyphCache(gpu::Device& device) : _device(device) {}

    /// Size and shift are rounded to a few steps. The entry is valid until the next call.
    const Entry& find(VectorFace& face, char32_t code, double pixelSize, double shift, bool italic);
    const gpu::Surface& surface() const { return _page; }
    /// Another number for every fresh page of every cache, so that quads kept for later can tell theirs.
    std::uint64_t pageId() const { return _pageId; }

private:
    gpu::Box allot(int width, int height);

    gpu::Device& _device;
    gpu::Surface _page;
    std::unordered_map<std::uint64_t, Entry> _entries;
    int _x = 0, _rowTop = 0, _rowBottom = 0;
    static inline std::uint64_t _pages = 0;
    std::uint64_t _pageId = ++_pages;
};

} // namespace qm
