#include "sandbox/server/features/map_layout.hpp"

#include "sandbox/server/features/world.hpp"

#include <array>
#include <cstdlib>

namespace qm::sandbox {
namespace {

constexpr int SECTOR_CELLS = 3;
constexpr int SECTOR_PIXELS = 670;

/// The cells' points inside a sector, row by row, by whether the sector's row and column numbers are odd.
constexpr std::array<std::array<Point, 9>, 4> POINTS{{
    // Even row, even column.
    {{{239, 96}, {359, 263}, {554, 134}, {83, 295}, {435, 433}, {633, 305}, {166, 557}, {381, 657}, {642, 584}}},
    // Even row, odd column.
    {{{198, 116}, {567, 186}, {661, 48}, {143, 427}, {435, 413}, {708, 435}, {185, 687}, {439, 586}, {597, 680}}},
    // Odd row, even column.
    {{{152, 69}, {353, 151}, {611, 87}, {91, 313}, {281, 450}, {581, 229}, {129, 609}, {460, 660}, {718, 500}}},
    // Odd row, odd column.
    {{{181, 206}, {416, 126}, {654, 185}, {201, 362}, {467, 325}, {655, 488}, {107, 653}, {384, 499}, {420, 665}}},
}};

int sectorOf(int value) {
    return value >= 0 ? (value + 1) / SECTOR_CELLS : (value - 1) / SECTOR_CELLS;
}

/// Around its point, the largest of the pictures that the map shows for a type at any level, with its badge: the
/// frames of the world atlas's drawings as the pack makes them, which the map centres on the point.
std::optional<Rect> extentOf(int type) {
    switch (type) {
    case CITY_CELL: return Rect::fromEdges(-179, -150, 179, 128);
    case FOOD_FIELD:
    case METAL_FIELD:
    case WOOD_FIELD:
    case STONE_FIELD: return Rect::fromEdges(-133, -150, 133, 128);
    case CAMP: return Rect::fromEdges(-135, -150, 135, 128);
    // Of the events' camps the witch's tower stands tallest, its badge higher still.
    case EVENT_CAMP: return Rect::fromEdges(-207, -280, 207, 258);
    // The temple's model, 594 x 746, under its badge.
    case TEMPLE: return Rect::fromEdges(-297, -395, 297, 373);
    case WONDER: return Rect::fromEdges(-226, -255, 226, 233);
    case OBELISK: return Rect::fromEdges(-178, -240, 178, 208);
    default: return std::nullopt;
    }
}

/// How far around a city to look for what might be drawn over it, or what it might be drawn over: the widest two
/// pictures side by side span fewer than five columns, the tallest fewer than four rows.
constexpr int REACH_ACROSS = 4;
constexpr int REACH_DOWN = 3;

} // namespace

Point mapPointOf(Site site) {
    const int column = sectorOf(site.x);
    const int row = sectorOf(site.y);
    const auto& points = POINTS[(row % 2 != 0 ? 2 : 0) + (column % 2 != 0 ? 1 : 0)];
    const int inside = (site.y - (SECTOR_CELLS * row - 1)) * SECTOR_CELLS + (site.x - (SECTOR_CELLS * column - 1));
    return points[static_cast<std::size_t>(inside)] + Point(column * SECTOR_PIXELS, row * SECTOR_PIXELS);
}

std::optional<Rect> pictureOf(int type, Site site) {
    auto extent = extentOf(type);
    if (!extent) return std::nullopt;
    const Point point = mapPointOf(site);
    extent->x += point.x;
    extent->y += point.y;
    return extent;
}

bool isDrawnOver(int frontType, Site front, int backType, Site back) {
    if (front == back || mapPointOf(front).y <= mapPointOf(back).y) return false;
    const auto over = pictureOf(frontType, front);
    const auto under = pictureOf(backType, back);
    return over && under && over->intersects(*under);
}

int drawnTypeAt(const Realm& realm, Site site) {
    return cityAt(realm, site).city ? CITY_CELL : landAt(realm, site).type;
}

bool wouldCoverACity(const Realm& realm, int type, Site site) {
    for (int dy = -REACH_DOWN; dy <= 0; ++dy) {
        for (int dx = -REACH_ACROSS; dx <= REACH_ACROSS; ++dx) {
            const Site near{site.x + dx, site.y + dy};
            if (cityAt(realm, near).city && isDrawnOver(type, site, CITY_CELL, near)) return true;
        }
    }
    return false;
}

bool isOvershadowed(const Realm& realm, Site site) {
    for (int dy = 0; dy <= REACH_DOWN; ++dy) {
        for (int dx = -REACH_ACROSS; dx <= REACH_ACROSS; ++dx) {
            const Site near{site.x + dx, site.y + dy};
            if (isDrawnOver(drawnTypeAt(realm, near), near, CITY_CELL, site)) return true;
        }
    }
    return false;
}

} // namespace qm::sandbox
