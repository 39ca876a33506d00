/*
 * Puts together the GLSL ES text of the programs that draw quads. One vertex shader serves them
 * all, while a fragment shader is joined from shared declarations that open `main`, one body that
 * leaves its colour in `result`, an optional colour matrix step and a closing line that writes the
 * colour. The pieces compile only when joined in that order.
 */
#include "platform/display/gpu/shaders.hpp"

namespace qm::gpu {

const char* const VERTEX_SHADER = R"(
uniform vec4 projection;
attribute vec2 position;
attribute vec2 texCoord;
attribute vec4 color;
varying vec2 uv;
varying vec4 tint;
void main() {
    uv = texCoord;
    tint = color;
    gl_Position = vec4(position * projection.xy + projection.zw, 0.0, 1.0);
})";

namespace {

constexpr const char* DECLARATIONS = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture;
uniform vec4 parameters;
uniform mat4 colorMatrix;
uniform vec4 colorOffset;
varying vec2 uv;
varying vec4 tint;
void main() {
)";

/// Each leaves a premultiplied colour in `result`. In the order of `Shader`, from the first that has a program.
constexpr const char* BODIES[] = {
    "vec4 result = texture2D(picture, uv) * tint;",
    "vec4 result = texture2D(picture, uv).r * tint;",
    // The edge is softened over one screen pixel, but never wider than the field reaches, or tiny text shows as boxes.
    R"(
    float texelsPerPixel = 0.5 * (length(dFdx(uv) * parameters.xy) + length(dFdy(uv) * parameters.xy));
    float softness = clamp(0.9 * texelsPerPixel, 0.01, parameters.z - 2.0 * parameters.w);
    float depth = (texture2D(picture, uv).r - 0.5) * parameters.z;
    float ink = clamp(depth / softness + 0.5, 0.0, 1.0);
    float outline = clamp((depth + parameters.w) / softness + 0.5, 0.0, 1.0);
    vec4 result = tint * ink + vec4(0.11, 0.06, 0.02, 0.85) * tint.a * (outline - ink);)",
    R"(
    vec4 result = vec4(0.0);
    for (int i = -6; i <= 6; ++i) result += texture2D(picture, uv + parameters.xy * float(i)) * (7.0 - abs(float(i)));
    result *= tint / 49.0;)",
    "vec4 result = tint * min(abs(parameters.y - texture2D(picture, uv).a) * parameters.x, 1.0);",
};
// This checks the count alone: a new shader's body must also stand at the same place as its
// enumerator.
static_assert(std::size(BODIES) == static_cast<size_t>(Shader::COUNT) - static_cast<size_t>(Shader::PICTURE));

// The matrix works on straight colours, so alpha is divided out first and multiplied back last.
// `step` drops the offset where alpha is below 0.0001, or empty pixels would take on colour.
constexpr const char* COLOR_MATRIX = R"(
    result.rgb /= max(result.a, 0.0001);
    result = clamp(result * colorMatrix + colorOffset * step(0.0001, result.a), 0.0, 1.0);
    result.rgb *= result.a;
)";

} // namespace

std::string fragmentShader(Shader shader, bool withColorMatrix) {
    // Must come before the lookup: SOLID has no body, and its index would wrap below zero.
    shader = programOf(shader);
    // An extension directive has to precede all other code, and only this body uses derivatives.
    std::string source = shader == Shader::DISTANCE_FIELD ? "#extension GL_OES_standard_derivatives : enable\n" : "";
    source += DECLARATIONS;
    // BLUR, for example, is 4 and PICTURE is 1, which gives body 3.
    source += BODIES[static_cast<size_t>(shader) - static_cast<size_t>(Shader::PICTURE)];
    if (withColorMatrix) source += COLOR_MATRIX;
    return source + "gl_FragColor = result; }";
}

} // namespace qm::gpu
