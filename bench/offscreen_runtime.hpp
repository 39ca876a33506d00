#pragma once

#include "platform/runtime/runtime.hpp"

#include <filesystem>

namespace qm {

/// What the drawing benchmarks run on: real graphics without a window, no sound, and frames stepped by hand.
inline Runtime offscreenRuntime(PixelSize size) {
    const auto folder = std::filesystem::temp_directory_path() / "quillmoor-bench";
    return Runtime({.dataDirectory = folder,
                    .applicationDirectory = folder,
                    .window = {.kind = WindowKind::OFFSCREEN, .size = size},
                    .audio = AudioOutput::NONE,
                    .clock = Clock::Kind::VIRTUAL});
}

} // namespace qm
