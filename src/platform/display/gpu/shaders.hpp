#pragma once

#include "platform/display/gpu/device.hpp"

#include <string>

namespace qm::gpu {

extern const char* const VERTEX_SHADER;

/// The shader whose program draws quads of `shader`. A solid fill is a picture of one white texel, which gives the same
/// pixels and spares the driver a program of its own, with the code that it makes for it at its first draws.
constexpr Shader programOf(Shader shader) {
    return shader == Shader::SOLID ? Shader::PICTURE : shader;
}

/// The source of the program that draws quads of `shader`.
std::string fragmentShader(Shader shader, bool withColorMatrix);

} // namespace qm::gpu
