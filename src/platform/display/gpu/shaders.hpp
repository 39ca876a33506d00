#pragma once

#include "platform/display/gpu/device.hpp"

#include <string>

namespace qm::gpu {

extern const char* const VERTEX_SHADER;
std::string fragmentShader(Shader shader, bool withColorMatrix);

} // namespace qm::gpu
