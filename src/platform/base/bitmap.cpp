/*
 * Makes pictures, paints on them and scales them. `Box` clips and rounds an area to whole pixels,
 * so the loops need no bounds checks of their own. Colours are kept without their alpha multiplied
 * in; blending and scaling therefore weigh each colour by its alpha and divide the sum out again.
 * A picture drawn onto itself is copied first.
 */
#include "platform/base/bitmap.hpp"

#include "platform/base/fault.hpp"
#include "platform/base/numbers.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <fmt/format.h>

namespace qm {

namespace {

// Rounds by adding a half and cutting off the fraction, so 127.6 gives 128. The clamp comes before
// the cast, because converting a double outside the byte's range is undefined.
std::uint8_t toByte(double value) {
    return static_cast<std::uint8_t>(clampTo(value + 0.5, 0, 255));
}

void paintOver(Rgba& below, Rgba above, double alpha) {
    const double top = above.a / 255.0 * alpha;
    // Also keeps the division below from being 0 by 0 where both pixels are transparent.
    if (!(top > 0)) return;
    const double bottom = below.a / 255.0 * (1 - top);
    const auto mix = [&](std::uint8_t a, std::uint8_t b) { return toByte((a * top + b * bottom) / (top + bottom)); };
    below = {mix(above.r, below.r), mix(above.g, below.g), mix(above.b, below.b), toByte((top + bottom) * 255)};
}

/// The whole pixels of an area that lie inside the picture.
struct Box {
    // The edges are rounded, not the width, so that areas which share an edge neither overlap nor
    // leave a gap. `right` and `bottom` lie one past the last pixel.
    Box(const Bitmap& bitmap, const Rect& area) {
        const Rect inside = bitmap.rect().intersection(area);
        left = roundToInt(inside.x);
        top = roundToInt(inside.y);
        right = roundToInt(inside.right());
        bottom = roundToInt(inside.bottom());
    }
    int left, top, right, bottom;
};

/// The source pixels, along one axis, that make up one scaled pixel: a tent as wide as the step between samples.
struct Taps {
    int first;
    std::vector<float> weights;
};

// Scaling 4 pixels to 2 gives a step and reach of 2. The first centre is 0.5, so pixels 0, 1 and 2
// weigh 0.75, 0.75 and 0.25, which become 3/7, 3/7 and 1/7.
std::vector<Taps> tapsFor(int from, int to) {
    const double step = static_cast<double>(from) / to;
    // At least 1, so that enlarging blends two neighbours; a narrower tent could fall between two
    // samples and find none.
    const double reach = std::max(step, 1.0);
    std::vector<Taps> all(to);
    for (int i = 0; i < to; ++i) {
        const double center = (i + 0.5) * step - 0.5;
        auto& [first, weights] = all[i];
        first = std::max(0, toInt(std::floor(center - reach)) + 1);
        float sum = 0;
        for (int at = first; at < from && at < center + reach; ++at) {
            sum += weights.emplace_back(1 - std::abs(at - center) / reach);
        }
        // Makes the weights add up to 1, also at the borders, where part of the tent is cut off;
        // without it the edges would fade.
        for (auto& weight : weights) weight /= sum;
    }
    return all;
}

using Premultiplied = std::array<float, 4>;

/// A large picture is written from end to end as soon as it is made. Where the kernel offers it, its memory comes in
/// huge pages, which take a few faults where small pages take thousands; on some machines that is most of the cost
/// of decoding a ground tile.
void adviseHugePages(const void* data, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t HUGE_PAGE = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // The start is rounded up and the end down, so that only huge pages lying wholly inside the
    // buffer are advised. With 2 MiB pages, a buffer from 3 to 7 MiB gives 4 to 6; a small one
    // gives nothing.
    const auto first = (start + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    const auto end = (start + bytes) & ~(HUGE_PAGE - 1);
    // Only advice: where huge pages are not to be had, the small ones serve as before.
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace

Bitmap::Bitmap(int width, int height, Unfilled) : _width(width), _height(height) {
    // Negative sides are refused before the product is formed, and the product is formed in
    // `std::size_t`, so that it does not overflow an `int`. A side of zero is allowed.
    if (std::min(width, height) < 0 || std::max(width, height) > MAX_SIDE || std::size_t(width) * height > MAX_PIXELS) {
        throw DataError(fmt::format("a picture of {}x{} pixels is not supported", width, height));
    }
    const std::size_t count = std::size_t(width) * height;
    // Reserved first and sized afterwards, so that the advice arrives before a pixel is written;
    // memory already touched would have its small pages by then. The resize stays within the
    // reserve and does not move the buffer.
    _pixels.reserve(count);
    adviseHugePages(_pixels.data(), count * sizeof(Rgba));
    _pixels.resize(count);
}

Bitmap::Bitmap(int width, int height, Rgba fill) : Bitmap(width, height, UNFILLED) {
    std::ranges::fill(_pixels, fill);
}

Rgba Bitmap::pixel(int x, int y) const {
    return rect().contains(Point(x, y)) ? row(y)[x] : Rgba();
}

void Bitmap::setPixel(int x, int y, Rgba color) {
    if (rect().contains(Point(x, y))) row(y)[x] = color;
}

void Bitmap::fill(const Rect& area, Rgba color) {
    const Box box(*this, area);
    for (int y = box.top; y < box.bottom; ++y) std::fill(row(y) + box.left, row(y) + box.right, color);
}

// Angles are in radians, from the top and clockwise, since y grows downwards: an offset straight
// up is 0, one to the right a quarter turn.
void Bitmap::fillPie(Point center, double radius, double start, double sweep, Rgba color) {
    constexpr double TURN = 2 * std::numbers::pi;
    // Four points in each pixel, no two in the same row or column, smooth the edge: with two of
    // them inside, the colour is laid on at half strength.
    constexpr Point SAMPLES[] = {{0.375, 0.125}, {0.875, 0.375}, {0.125, 0.625}, {0.625, 0.875}};
    const auto inside = [&](Point offset) {
        const double angle = std::atan2(offset.x, -offset.y) - start;
        // Brings the angle into one turn from `start`, so that minus a quarter turn counts as
        // three quarters. A sweep of zero takes in nothing.
        return offset.length() <= radius && angle - std::floor(angle / TURN) * TURN < sweep;
    };
    const Box box(*this, Rect(center, {}).inflated(radius + 1, radius + 1));
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const double hits =
                std::ranges::count_if(SAMPLES, [&](Point at) { return inside(Point(x, y) + at - center); });
            paintOver(row(y)[x], color, hits / std::size(SAMPLES));
        }
    }
}

void Bitmap::copy(const Bitmap& source, int x, int y) {
    if (&source == this) return copy(Bitmap(source), x, y);
    const Box box(*this, source.rect().moved({x, y}));
    for (int line = box.top; line < box.bottom; ++line) {
        // The offset may be negative: with `x` at -3 the box begins at column 0, and reading
        // begins at source column 3. Pixels are replaced along with their alpha, not blended.
        std::copy_n(source.row(line - y) + (box.left - x), box.right - box.left, row(line) + box.left);
    }
}

void Bitmap::compose(const Bitmap& source, int x, int y, double alpha) {
    if (&source == this) return compose(Bitmap(source), x, y, alpha);
    alpha = clampTo(alpha, 0, 1);
    const Box box(*this, source.rect().moved({x, y}));
    for (int line = box.top; line < box.bottom; ++line) {
        for (int column = box.left; column < box.right; ++column) {
            paintOver(row(line)[column], source.row(line - y)[column - x], alpha);
        }
    }
}

Bitmap Bitmap::cropped(const Rect& area) const {
    Bitmap result(roundToInt(area.width), roundToInt(area.height));
    // Rounded before the sign is turned: 2.5 becomes 3 and then -3, where rounding -2.5 half up
    // would give -2.
    result.copy(*this, toInt(-roundHalfUp(area.x)), toInt(-roundHalfUp(area.y)));
    return result;
}

// Each new line is made in two passes: the source rows are summed into one line of the old width,
// then that line's columns into the new pixels. Only this one line is held in between.
Bitmap Bitmap::scaled(int width, int height) const {
    Bitmap result(width, height);
    if (empty() || result.empty()) return result;
    const auto columns = tapsFor(_width, width);
    const auto rows = tapsFor(_height, height);

    std::vector<Premultiplied> line;
    for (int y = 0; y < height; ++y) {
        line.assign(_width, {});
        int sourceRow = rows[y].first;
        for (float weight : rows[y].weights) {
            const Rgba* source = row(sourceRow++);
            for (auto& sum : line) {
                const auto [r, g, b, a] = *source++;
                const float share = weight * a;
                sum = {sum[0] + r * share, sum[1] + g * share, sum[2] + b * share, sum[3] + share};
            }
        }
        for (int x = 0; x < width; ++x) {
            Premultiplied sum{};
            const auto* source = &line[columns[x].first];
            for (float weight : columns[x].weights) {
                for (int channel = 0; channel < 4; ++channel) sum[channel] += (*source)[channel] * weight;
                ++source;
            }
            // Dividing by the summed alpha restores the colour: opaque red and a fully transparent
            // pixel in equal parts give pure red at alpha 128. Where the sum is zero, the pixel
            // stays as the new picture was filled.
            if (const auto [r, g, b, a] = sum; a > 0)
                result.row(y)[x] = {toByte(r / a), toByte(g / a), toByte(b / a), toByte(a)};
        }
    }
    return result;
}

} // namespace qm
