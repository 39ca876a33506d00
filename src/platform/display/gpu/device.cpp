/*
 * Draws textured quads through OpenGL ES 2 in as few draw calls as their order allows. Queued
 * quads are sorted by placeLastQuad() into runs of one material, and drawRuns() uploads them
 * together and draws run by run. Target, clip, damage and colour rows hold for the whole queue, so
 * their setters flush before they change anything. The scissor test stays on throughout, so
 * whatever clears or draws has to set the scissor first. Textures and their framebuffers are
 * recorded on creation, for the destructor to delete.
 */
#include "platform/display/gpu/device.hpp"

#include "platform/display/gpu/shaders.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

namespace qm::gpu {
namespace {

// The device constructed last, until it is destroyed; current() and withId() answer from it.
Device* living = nullptr;
uint64_t lastId = 0;

// Fixed locations shared by all programs, so that the vertex layout is described once, in the
// constructor, and survives a change of program.
enum Attribute : GLuint { POSITION, TEX_COORD, COLOR };

/// Source and target factors, in the order of `Blend`.
constexpr GLenum BLEND_FACTORS[][2] = {{GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
                                       {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA},
                                       {GL_ZERO, GL_SRC_ALPHA},
                                       {GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA}};

size_t bytesOf(const Surface& texture, Format format) {
    return static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * (format == Format::RGBA ? 4 : 1);
}

GLenum layoutOf(Format format) {
    return format == Format::RGBA ? GL_RGBA : GL_LUMINANCE;
}

// The compile status is not asked for here: a shader that did not compile makes the link fail, and
// link() throws for that.
void attachShader(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader); // it lives on with the program
}

GLuint link(const std::string& fragmentSource) {
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, VERTEX_SHADER);
    attachShader(program, GL_FRAGMENT_SHADER, fragmentSource.c_str());
    // Locations take effect only at the next link, so they are bound before it.
    glBindAttribLocation(program, POSITION, "position");
    glBindAttribLocation(program, TEX_COORD, "texCoord");
    glBindAttribLocation(program, COLOR, "color");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    char log[1024] = "";
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error(std::string("The graphics driver refused a shader: ") + log);
}

// The pointer refers to the buffer bound to GL_ARRAY_BUFFER at the time of the call. Types other
// than float are normalised, so a colour byte of 255 reaches the shader as 1.
void describe(Attribute attribute, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

// Acts on the texture bound at the moment. A new texture needs it even for plain sampling, because
// GL's default minifying filter expects mipmaps and none are made here.
void setFilter(bool smooth) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
}

} // namespace

Device::Device() : _id(++lastId), _vertices(4 * MAX_QUADS), _runOfQuad(MAX_QUADS), _sorted(4 * MAX_QUADS) {
    living = this;

    std::vector<uint16_t> indices;
    indices.reserve(6 * MAX_QUADS);
    for (size_t quad = 0; quad < MAX_QUADS; ++quad) {
        // Two triangles that share the edge between corners 1 and 2; quad 1 gets 4, 5, 6, 5, 7, 6.
        // Indices of 16 bits reach 65536 vertices, which limits MAX_QUADS to 16384.
        for (const size_t corner : {0U, 1U, 2U, 1U, 3U, 2U})
            indices.push_back(static_cast<uint16_t>(4 * quad + corner));
    }
    glGenBuffers(2, _buffers.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[0]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof indices[0]), indices.data(),
                 GL_STATIC_DRAW);
    // This buffer stays bound: drawRuns() refills it without binding it again, and the attribute
    // pointers set below keep referring to it.
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[1]);
    describe(POSITION, 2, GL_FLOAT, offsetof(Vertex, x));
    describe(TEX_COORD, 2, GL_FLOAT, offsetof(Vertex, u));
    describe(COLOR, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));

    // Sampled without filtering, as a kept picture is, so that the two draw alike in the driver.
    constexpr std::array<uint8_t, 4> WHITE{255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    setFilter(false);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, WHITE.data());

    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    // Rows of pixels come tightly packed. With GL's default of 4, a one-byte texture 5 wide would
    // be read as if each row took 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

Device::~Device() {
    if (living == this) living = nullptr;
    if (_abandoned) return;
    // A texture without a framebuffer is recorded with 0, which GL ignores on deletion; the same
    // goes for the program variants below that were never linked.
    for (const auto& [texture, framebuffer] : _textures) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
    }
    glDeleteTextures(1, &_white);
    glDeleteBuffers(2, _buffers.data());
    for (const auto& variants : _programs) {
        for (const Program& variant : variants) glDeleteProgram(variant.name);
    }
}

Device* Device::current() {
    return living && !living->_abandoned ? living : nullptr;
}

// Each construction takes a new number, so an id kept from an earlier device gives null rather
// than its successor.
Device* Device::withId(uint64_t id) {
    return living && living->_id == id && !living->_abandoned ? living : nullptr;
}

const char* Device::driverInfo() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// Null `pixels` reserve the storage and leave its contents undefined. The new texture stays bound,
// which does no harm since applyState() binds what each run needs.
Surface Device::createTexture(int width, int height, Format format, const void* pixels) {
    Surface texture{.width = width, .height = height};
    glGenTextures(1, &texture.texture);
    glBindTexture(GL_TEXTURE_2D, texture.texture);
    setFilter(true);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum layout = layoutOf(format);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout), width, height, 0, layout, GL_UNSIGNED_BYTE, pixels);
    _textures[texture.texture] = 0;
    _textureBytes += bytesOf(texture, format);
    return texture;
}

// `pixels` hold just the area, row after row. The queue is not flushed, so quads already in it
// sample the texture as it is when they are drawn.
void Device::update(const Surface& texture, Format format, const Box& area, const void* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.left, area.top, area.width(), area.height(), layoutOf(format),
                    GL_UNSIGNED_BYTE, pixels);
}

void Device::attachFramebuffer(Surface& texture) {
    glGenFramebuffers(1, &texture.framebuffer);
    _textures[texture.texture] = texture.framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, texture.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.texture, 0);
    // Back to the target's framebuffer, where the queued quads still have to go. Nothing was drawn
    // in between, so no flush is needed.
    glBindFramebuffer(GL_FRAMEBUFFER, _target.framebuffer);
}

// The texture must have been given a framebuffer, since the name 0 would select the window. The
// flush comes first because queued quads may still sample the old contents.
void Device::clearTexture(const Surface& texture) {
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, texture.framebuffer);
    glScissor(0, 0, texture.width, texture.height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, _target.framebuffer);
}

// Queued quads may use the texture, hence the flush. `format` must be the one it was created with,
// or the byte count drifts.
void Device::destroy(const Surface& texture, Format format) {
    flush();
    if (texture.framebuffer != 0) {
        // GL falls back to framebuffer 0 when the bound one is deleted; the reset keeps `_target`
        // from naming one that is gone.
        if (texture.framebuffer == _target.framebuffer) _target = {};
        glDeleteFramebuffers(1, &texture.framebuffer);
    }
    glDeleteTextures(1, &texture.texture);
    _textures.erase(texture.texture);
    _textureBytes -= bytesOf(texture, format);
}

// The origin is the point, in the coordinates of quads and clips, that falls on the target's top
// left corner: with an originX of 100, a quad at x 100 starts in column 0.
void Device::setTarget(const Surface& surface, int originX, int originY) {
    flush();
    _target = surface;
    _originX = originX;
    _originY = originY;
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(0, 0, surface.width, surface.height);
}

void Device::setClip(const Box& clip) {
    // An unchanged clip must not flush, or every object that sets it again would split the batch.
    if (clip == _clip) return;
    flush();
    _clip = clip;
}

// An empty list lifts the limit. The boxes count only while the window is the target, and they
// must not overlap: a quad is drawn once for each box it reaches, so a translucent one would blend
// twice where two boxes meet.
void Device::setDamage(std::span<const Box> boxes) {
    flush();
    _damage.assign(boxes.begin(), boxes.end());
}

void Device::setColorRows(const std::optional<ColorRows>& rows) {
    if (rows == _colorRows) return;
    flush();
    _colorRows = rows;
}

void Device::clear(float red, float green, float blue, float alpha) {
    flush();
    glScissor(0, 0, _target.width, _target.height);
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Takes the area in the coordinates of the quads and ignores both clip and damage.
void Device::clear(const Box& area, float red, float green, float blue, float alpha) {
    flush();
    const Box box = area.intersection({_originX, _originY, _originX + _target.width, _originY + _target.height});
    if (box.empty()) return;
    const bool window = _target.framebuffer == 0;
    // GL counts the window's rows from the bottom: in a target 100 high with its origin at 0, a
    // box from 10 to 30 starts at row 70.
    glScissor(box.left - _originX, window ? _target.height - (box.bottom - _originY) : box.top - _originY, box.width(),
              box.height());
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Links a variant on first use and keeps it. If link() throws, the name stays 0 and the next call
// tries again.
const Device::Program& Device::program(const Material& material) {
    Program& program = _programs[static_cast<size_t>(programOf(material.shader))][_colorRows ? 1 : 0];
    if (program.name == 0) {
        const GLuint name = link(fragmentShader(material.shader, _colorRows.has_value()));
        // A uniform that the variant lacks gets location -1, which GL's uniform calls ignore.
        program = {name, glGetUniformLocation(name, "projection"), glGetUniformLocation(name, "parameters"),
                   glGetUniformLocation(name, "colorMatrix"), glGetUniformLocation(name, "colorOffset")};
    }
    return program;
}

void Device::applyState(const Material& material) {
    const Program& current = program(material);
    glUseProgram(current.name);

    // The window's first row is at the bottom; a texture's is drawn as the top one.
    const bool window = _target.framebuffer == 0;
    const float scaleX = 2.f / static_cast<float>(_target.width);
    const float scaleY = (window ? -2.f : 2.f) / static_cast<float>(_target.height);
    // Scale, then shift, into GL's range of -1 to 1. With a width of 800 and an originX of 100 the
    // scale is 0.0025 and the shift -1.25, so x 100 lands on -1 and x 900 on 1.
    glUniform4f(current.projection, scaleX, scaleY, -1 - static_cast<float>(_originX) * scaleX,
                (window ? 1.f : -1.f) - static_cast<float>(_originY) * scaleY);
    glScissor(_clip.left - _originX, window ? _target.height - (_clip.bottom - _originY) : _clip.top - _originY,
              std::max(_clip.width(), 0), std::max(_clip.height(), 0));

    glUniform4fv(current.parameters, 1, material.parameters.data());
    if (_colorRows) {
        const ColorRows& rows = *_colorRows;
        std::array<float, 16> factors{};
        // Skips the offset that ends each row of five: factor 3 comes from rows[3], factor 4 from
        // rows[5]. GL reads every four as a column, so the matrix arrives transposed; ES 2 allows
        // no transposing in the call.
        for (size_t i = 0; i < factors.size(); ++i) factors[i] = rows[i / 4 * 5 + i % 4];
        glUniformMatrix4fv(current.colorMatrix, 1, GL_FALSE, factors.data());
        glUniform4f(current.colorOffset, rows[4], rows[9], rows[14], rows[19]);
    }
    const auto& factors = BLEND_FACTORS[static_cast<size_t>(material.blend)];
    glBlendFunc(factors[0], factors[1]);
    // A plain fill samples the white texel, which leaves its colour as it is.
    if (material.shader == Shader::SOLID) {
        glBindTexture(GL_TEXTURE_2D, _white);
    } else {
        glBindTexture(GL_TEXTURE_2D, material.texture);
        // The filter belongs to the texture, not to the draw call, so it is set anew for each run
        // that may want it otherwise.
        if (material.texture != 0) setFilter(material.smooth);
    }
}

void Device::Bounds::extend(const Bounds& other) {
    *this = {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
             std::max(bottom, other.bottom)};
}

// May say yes where no quad lies, since areas are unions, but a no is certain. A wrong yes costs a
// draw call, never the order.
bool Device::Run::covers(const Bounds& bounds) const {
    return std::any_of(areas.begin(), areas.begin() + static_cast<std::ptrdiff_t>(areaCount),
                       [&](const Bounds& area) { return area.touches(bounds); });
}

// Neighbouring quads, such as a row of tiles, grow the last area. Once all AREAS are taken the
// last one absorbs whatever comes.
void Device::Run::add(const Bounds& bounds) {
    ++quads;
    if (areaCount > 0 && (areaCount == AREAS || areas[areaCount - 1].touches(bounds))) {
        areas[areaCount - 1].extend(bounds);
    } else {
        areas[areaCount++] = bounds;
    }
}

// Looks at all four corners, because a rotated quad may have its extremes at any of them.
Device::Bounds Device::boundsOf(const Vertex* corners) {
    Bounds bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vertex* corner = corners + 1; corner != corners + 4; ++corner) {
        bounds.extend({corner->x, corner->y, corner->x, corner->y});
    }
    return bounds;
}

// Needs at least one quad, and `_material` must still be the one that the last quad was queued
// with.
void Device::placeLastQuad() {
    _unplaced = false;
    size_t quad = _quads - 1;
    const Vertex* corners = &_vertices[4 * quad];
    const Bounds bounds = boundsOf(corners);

    // Back to the latest run of this material, unless a run on the way may cover some of the quad.
    size_t run = _runCount;
    for (size_t back = _runCount; back-- > 0 && _runCount - back <= LOOK_BACK;) {
        // Tested before the overlap: quads keep their order within a run, so one may lie over
        // others of its own run. With runs A and B, a new quad of A joins A if it is clear of B,
        // and otherwise opens a third run.
        if (_runs[back].material == _material) {
            run = back;
            break;
        }
        if (_runs[back].covers(bounds)) break;
    }
    if (run == _runCount) {
        if (_runCount == MAX_RUNS) {
            const std::array<Vertex, 4> kept{corners[0], corners[1], corners[2], corners[3]};
            // No room for another run: all quads but this one are drawn, and it becomes quad 0 of
            // an empty queue.
            _quads = quad;
            drawRuns();
            std::ranges::copy(kept, _vertices.begin());
            _quads = 1;
            quad = 0;
            run = 0;
        }
        _runs[_runCount++] = {.material = _material};
    }
    _runs[run].add(bounds);
    _runOfQuad[quad] = static_cast<uint16_t>(run);
}

void Device::drawRuns() {
    if (_quads == 0) return;
    if (_clip.empty()) { // the scissor would let nothing through
        _quads = 0;
        _runCount = 0;
        return;
    }
    const Vertex* vertices = _vertices.data();
    if (_runCount > 1) {
        // A stable counting sort. Quads of runs 0, 1, 0 give `first` values of 0 and 2, and land
        // in places 0, 2, 1. Copying moves each `first` to its run's end, so the last loop takes
        // it back.
        size_t next = 0;
        for (Run& run : std::span(_runs.data(), _runCount)) {
            run.first = next;
            next += run.quads;
        }
        for (size_t quad = 0; quad < _quads; ++quad) {
            Run& run = _runs[_runOfQuad[quad]];
            std::copy_n(&_vertices[4 * quad], 4, &_sorted[4 * run.first++]);
        }
        for (Run& run : std::span(_runs.data(), _runCount)) run.first -= run.quads;
        vertices = _sorted.data();
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(4 * _quads * sizeof(Vertex)), vertices, GL_STREAM_DRAW);
    const bool damaged = !_damage.empty() && _target.framebuffer == 0;
    const auto draw = [&](size_t first, size_t count) {
        // The offset is in bytes of the index buffer: quad 3 starts at 36.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(6 * count), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(6 * first * sizeof(uint16_t))));
        ++_drawCalls;
    };
    for (const Run& run : std::span(_runs.data(), _runCount)) {
        if (!damaged) {
            applyState(run.material);
            draw(run.first, run.quads);
            continue;
        }
        // Each box gets only the stretch of the run's quads that reaches it: a draw call's vertices all cost, also
        // those that the scissor then leaves out.
        bool applied = false;
        for (const Box& box : _damage) {
            const Box inside = box.intersection(_clip);
            if (inside.empty()) continue;
            const Bounds area{float(inside.left), float(inside.top), float(inside.right), float(inside.bottom)};
            if (!run.covers(area)) continue;
            // Starts out crossed, so that first > last means that no quad reached the box. In a
            // run of 5 from 10, hits on 12 and 14 draw 12 to 14; the scissor cuts off what 13 has
            // outside.
            size_t first = run.first + run.quads, last = run.first;
            for (size_t quad = run.first; quad < run.first + run.quads; ++quad) {
                if (!boundsOf(&vertices[4 * quad]).touches(area)) continue;
                first = std::min(first, quad);
                last = quad;
            }
            if (first > last) continue;
            // Once per run, and before the scissor below, because applyState() sets the scissor to
            // the whole clip.
            if (!std::exchange(applied, true)) applyState(run.material);
            glScissor(inside.left - _originX, _target.height - (inside.bottom - _originY), inside.width(),
                      inside.height());
            draw(first, last - first + 1);
        }
    }
    _quads = 0;
    _runCount = 0;
}

// The last quad has no run until it is placed, and drawRuns() draws only what is in runs.
void Device::flush() {
    if (_unplaced) placeLastQuad();
    drawRuns();
}

// glFlush hands the commands to the driver without waiting for them to finish.
void Device::submit() {
    flush();
    glFlush();
}

// `pixels` must have room for width * height * 4 bytes of the target. Row 0 is the bottom one of
// the window, but the top one of a texture. The call waits until the drawing is done.
void Device::readPixels(void* pixels) {
    flush();
    glReadPixels(0, 0, _target.width, _target.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

} // namespace qm::gpu
