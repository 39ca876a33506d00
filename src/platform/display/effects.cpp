/*
 * Blends packed colours channel by channel and builds colour matrices. Each maker starts from the
 * identity that a new ColorMatrix holds and overwrites only the entries it needs, so alpha passes
 * unchanged; then() folds two matrices into one.
 */
#include "platform/display/effects.hpp"

#include "platform/base/numbers.hpp"

#include <cmath>

namespace qm {
namespace {
constexpr std::size_t COLUMNS = 5;
constexpr std::size_t OFFSET = 4;
constexpr double LUMA[] = {0.299, 0.587, 0.114};
} // namespace

Color mixColors(Color from, Color to, double share) {
    if (from == to) return from;
    Color mixed = 0;
    for (const int shift : {0, 8, 16}) {
        const double channel = std::lerp(from >> shift & 0xFF, to >> shift & 0xFF, clampTo(share, 0, 1));
        // Adding a half makes the truncating cast round: 0 to 255 at a share of 0.5 gives 127.5,
        // stored as 128.
        mixed |= Color(channel + 0.5) << shift;
    }
    return mixed;
}

ColorMatrix ColorMatrix::saturation(double change) {
    ColorMatrix matrix;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // Each row sums to 1, so greys keep their value; at a change of -1 all three rows
            // equal LUMA.
            matrix.rows[row * COLUMNS + column] = float(-change * LUMA[column] + (row == column ? 1 + change : 0));
        }
    }
    return matrix;
}

ColorMatrix ColorMatrix::brightness(double change) {
    ColorMatrix matrix;
    for (std::size_t row = 0; row < 3; ++row) matrix.rows[row * COLUMNS + OFFSET] = float(change);
    return matrix;
}

ColorMatrix ColorMatrix::tint(Color color) {
    ColorMatrix matrix;
    for (std::size_t row = 0; row < 3; ++row) {
        matrix.rows[row * COLUMNS + row] = float(color >> (16 - 8 * row) & 0xFF) / 255;
    }
    return matrix;
}

ColorMatrix ColorMatrix::then(const ColorMatrix& next) const {
    ColorMatrix product;
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < COLUMNS; ++column) {
            // This matrix applies first, so its offsets go through the factors of `next` before
            // that one's own offset is added.
            float sum = column == OFFSET ? next.rows[row * COLUMNS + OFFSET] : 0;
            for (std::size_t k = 0; k < 4; ++k) sum += next.rows[row * COLUMNS + k] * rows[k * COLUMNS + column];
            product.rows[row * COLUMNS + column] = sum;
        }
    }
    return product;
}

} // namespace qm
