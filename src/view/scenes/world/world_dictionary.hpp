#pragma once

#include "platform/base/geometry.hpp"

#include <array>
#include <span>
#include <string_view>

namespace qm {

/// Where the nine locations of a sector stand, and the decor that sectors carry, each in four versions by whether the
/// sector's column and row are even or odd. Points are from the sector's corner.
namespace WorldDictionary {

using Anchors = std::array<Point, 9>;

/// By index: row x 3 + column.
inline constexpr Anchors LOCATIONS00{
    {{239, 96}, {359, 263}, {554, 134}, {83, 295}, {435, 433}, {633, 305}, {166, 557}, {381, 657}, {642, 584}}};
inline constexpr Anchors LOCATIONS01{
    {{198, 116}, {567, 186}, {661, 48}, {143, 427}, {435, 413}, {708, 435}, {185, 687}, {439, 586}, {597, 680}}};
inline constexpr Anchors LOCATIONS10{
    {{152, 69}, {353, 151}, {611, 87}, {91, 313}, {281, 450}, {581, 229}, {129, 609}, {460, 660}, {718, 500}}};
inline constexpr Anchors LOCATIONS11{
    {{181, 206}, {416, 126}, {654, 185}, {201, 362}, {467, 325}, {655, 488}, {107, 653}, {384, 499}, {420, 665}}};

struct Decor {
    std::string_view n; ///< the picture
    int x = 0;
    int y = 0;
    bool f = false; ///< mirrored
};

inline constexpr std::array<Decor, 2> MIDLE01{{{"midle_4", -117, 101}, {"big_mountain", -1, 196}}};
inline constexpr std::array<Decor, 1> MIDLE10{{{"big_canyon", 102, 147}}};
inline constexpr std::array<Decor, 1> MIDLE11{{{"midle_2", 299, 299, true}}};
inline constexpr std::array<Decor, 1> BOTTOM01{{{"bottom_2", 174, 414}}};
inline constexpr std::array<Decor, 1> BOTTOM10{{{"bottom_1", 75, -120}}};

/// The tables of a sector, with "even" for a column or row that is divisible by 2 (negative ones too).
const Anchors& locations(bool oddColumn, bool oddRow);
std::span<const Decor> middle(bool oddColumn, bool oddRow);
std::span<const Decor> bottom(bool oddColumn, bool oddRow);

} // namespace WorldDictionary

} // namespace qm
