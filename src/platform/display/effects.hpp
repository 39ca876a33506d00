#pragma once

#include <array>
#include <cstdint>

namespace qm {

/// 0xRRGGBB.
using Color = std::uint32_t;
inline constexpr Color WHITE = 0xFFFFFF;
inline constexpr Color BLACK = 0x000000;

/// `from` at a share of 0, `to` at 1.
Color mixColors(Color from, Color to, double share);

/// Recolours a subtree: `ColorMatrix::saturation(-1).then(ColorMatrix::brightness(0.1))`.
struct ColorMatrix {
    /// The rows of red, green, blue and alpha: four factors and an offset, on channels from 0 to 1.
    std::array<float, 20> rows{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    /// -1 is grey, 0 unchanged.
    static ColorMatrix saturation(double change);
    /// Added to each colour channel: -1 is black, 1 white.
    static ColorMatrix brightness(double change);
    /// Multiplies, so that white becomes `color`.
    static ColorMatrix tint(Color color);

    ColorMatrix then(const ColorMatrix& next) const;
    bool operator==(const ColorMatrix&) const = default;
};

/// A drop shadow; without a distance, a glow. Lengths are the screen's pixels.
struct Shadow {
    Color color = BLACK;
    double alpha = 1;
    double distance = 0;
    double angle = 90; ///< degrees; 90 is straight down
    double blur = 4;
    double strength = 1;
    bool inner = false;

    bool operator==(const Shadow&) const = default;
};

enum class BlendMode {
    NORMAL,
    LAYER, ///< the subtree is composed by itself first, so its alpha applies to the whole
    ERASE, ///< cuts its shape out of what lies below it in the nearest LAYER
};

} // namespace qm
