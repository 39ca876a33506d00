#pragma once

#include "platform/base/bitmap.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

/// The thin layer over OpenGL ES 2. Only the display library includes it.
namespace qm::gpu {

struct Vertex {
    float x, y, u, v;
    std::array<uint8_t, 4> color; ///< premultiplied RGBA
};

/// Whole pixels, y downward; right and bottom are outside.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    Box intersection(const Box& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    Box inflated(int margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }
    bool operator==(const Box&) const = default;
};

enum class Format : uint8_t { RGBA, GREY };

/// What `Material::parameters` means is given with each.
enum class Shader : uint8_t {
    SOLID,
    PICTURE,
    COVERAGE,       ///< a grey texture as alpha
    DISTANCE_FIELD, ///< texture width and height, the field's range and the outline's width, all in texels
    BLUR,           ///< the step between taps in u and v
    SHADE,          ///< the vertex colour under the texture's alpha: strength, 1 to invert the alpha
    COUNT
};

enum class Blend : uint8_t {
    OVER,
    ERASE,  ///< takes the source's alpha out of the target
    KEEP,   ///< keeps of the target only what the source's alpha covers
    INSIDE, ///< paints only where the target is already opaque
};

/// Everything that must be equal for two quads to share a draw call, but for the clip and the colour matrix.
struct Material {
    unsigned texture = 0;
    Shader shader = Shader::SOLID;
    Blend blend = Blend::OVER;
    bool smooth = true;
    std::array<float, 4> parameters{};

    bool operator==(const Material&) const = default;
};

/// Something to draw into. The window's has framebuffer 0 and no texture.
struct Surface {
    unsigned framebuffer = 0;
    unsigned texture = 0;
    int width = 0, height = 0;
};

/// Four rows of (r, g, b, a, offset), on colours from 0 to 1.
using ColorRows = std::array<float, 20>;

/// Collects quads and draws them in as few calls as their states allow. A quad may join an earlier call of its material
/// when nothing collected after that call overlaps it, so that interleaved pictures and texts still batch while what
/// covers what stays as it was. It lives as long as one GL context, which must be current; the names that it hands out
/// mean nothing to the next device.
class Device {
public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// The living device, if it is the one with that id.
    static Device* withId(uint64_t id);
    /// The living device, if there is one and its context has not been lost.
    static Device* current();
    uint64_t id() const { return _id; }
    /// The context is gone: the destructor must not delete names that the next context may have given out again.
    void abandon() { _abandoned = true; }

    const char* driverInfo() const;
    int drawCalls() const { return _drawCalls; }
    void resetDrawCalls() { _drawCalls = 0; }
    size_t textureBytes() const { return _textureBytes; }

    /// RGBA pixels are premultiplied; without any, the content is undefined.
    Surface createTexture(int width, int height, Format format, const void* pixels);
    /// Replaces the pixels of an area, in the texture's own format.
    void update(const Surface& texture, Format format, const Box& area, const void* pixels);
    /// Makes an RGBA texture drawable into.
    void attachFramebuffer(Surface& texture);
    /// Makes all of a texture that is drawable into transparent, whatever is drawn into now.
    void clearTexture(const Surface& texture);
    void destroy(const Surface& texture, Format format);

    /// The surface's top left pixel will stand for (originX, originY) in vertices and clips.
    void setTarget(const Surface& surface, int originX, int originY);
    void setClip(const Box& clip);
    /// Draws into the window only inside these boxes, which must not overlap, each within the clip; none is all.
    void setDamage(std::span<const Box> boxes);
    void setColorRows(const std::optional<ColorRows>& rows);
    /// Fills the whole target, whatever the clip.
    void clear(float red = 0, float green = 0, float blue = 0, float alpha = 0);
    /// Fills that area of the target, in the coordinates of vertices, whatever the clip.
    void clear(const Box& area, float red, float green, float blue, float alpha);

    /// Four vertices to fill: top left, top right, bottom left, bottom right. They are read at the next call.
    Vertex* addQuad(const Material& material) {
        if (_unplaced) placeLastQuad();
        if (_quads == MAX_QUADS) flush();
        _material = material;
        _unplaced = true;
        return &_vertices[4 * _quads++];
    }
    void flush();
    /// Draws what is batched and hands all of it to the driver without waiting for it. Where the present does not (the
    /// swap of a pixel buffer does nothing), a software driver keeps the draws of several frames and does them all in
    /// the middle of a later one, as soon as it changes a texture that they show, such as the page that takes a text's
    /// new glyphs.
    void submit();
    /// Premultiplied RGBA of the whole target (not the window), top row first.
    void readPixels(void* pixels);

private:
    static constexpr size_t MAX_QUADS = 16384; // all that 16-bit indices reach
    static constexpr size_t MAX_RUNS = 256;
    /// How many later calls a quad may pass on its way back to one of its material.
    static constexpr size_t LOOK_BACK = 32;

    struct Bounds {
        float left, top, right, bottom;

        bool touches(const Bounds& other) const {
            return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
        }
        void extend(const Bounds& other);
    };
    static Bounds boundsOf(const Vertex* corners);

    /// The quads of one future draw call.
    struct Run {
        static constexpr size_t AREAS = 8;

        /// Whether any of its quads may touch that.
        bool covers(const Bounds& bounds) const;
        void add(const Bounds& bounds);

        Material material;
        /// Where its quads lie: each quad joins the last area if it touches that, else a new one while there is room.
        std::array<Bounds, AREAS> areas{};
        size_t areaCount = 0;
        size_t quads = 0;
        size_t first = 0; ///< in the sorted vertices, while drawing
    };

    struct Program {
        unsigned name = 0;
        int projection = -1, parameters = -1, colorMatrix = -1, colorOffset = -1;
    };

    const Program& program(const Material& material);
    void applyState(const Material& material);
    /// Gives the quad last added, whose vertices are now filled, to a run.
    void placeLastQuad();
    void drawRuns();

    uint64_t _id;
    bool _abandoned = false;
    int _drawCalls = 0;
    size_t _textureBytes = 0;
    std::array<unsigned, 2> _buffers{};
    std::map<unsigned, unsigned> _textures; ///< each with its framebuffer, or 0
    /// By the shader that has the program, without and with a colour matrix; each is compiled on first use.
    std::array<std::array<Program, 2>, static_cast<size_t>(Shader::COUNT)> _programs{};
    unsigned _white = 0; ///< the texel that solid fills sample

    Surface _target;
    int _originX = 0, _originY = 0;
    Box _clip;
    std::vector<Box> _damage;
    std::optional<ColorRows> _colorRows;
    Material _material; ///< of the quad last added
    bool _unplaced = false;
    // Room for as many quads as a call can draw, each part written before it is read: left uncleared, it costs only
    // the pages that the frames reach, not megabytes at the first one.
    std::vector<Vertex, UnclearedAllocator<Vertex>> _vertices;
    size_t _quads = 0;
    std::vector<uint16_t, UnclearedAllocator<uint16_t>> _runOfQuad;
    std::array<Run, MAX_RUNS> _runs{};
    size_t _runCount = 0;
    std::vector<Vertex, UnclearedAllocator<Vertex>> _sorted; ///< the vertices in the order of their runs
};

} // namespace qm::gpu
