/*
 * Finds which columns and rows of a tiled map a screen needs, treating the two axes independently.
 * visibleTileRange turns away unusable measures, runs visibleSpan once for each axis, then narrows
 * the result to the grid's clamp if there is one.
 */
#include "view/scenes/world/tile_range.hpp"

#include "platform/base/numbers.hpp"

#include <cmath>

namespace qm {
namespace {

struct Span {
    int first;
    int end;
};

/// One axis. Each step is cut to whole pixels as it is taken, as the tiles are placed.
Span visibleSpan(double tile, double scale, double origin, double screen, double margin) {
    const double step = tile * scale;
    const int centre = -toInt(std::ceil((origin - screen / 2) / scale / tile));
    const int start = toInt(-centre * step);
    const int low = toInt(origin + margin);
    const int high = toInt(origin - screen);

    Span span{centre, centre};
    // Here a is a tile's near edge relative to the origin, negated. With tile 670, scale 1, origin
    // -1000, screen 800 and no margin, both walks start from column 2 at -1340 and end with [1,
    // 3).
    for (int a = start; a < low && centre - span.first < MAX_TILES; a = toInt(a + step)) --span.first;
    for (int a = start; a > high && span.end - centre < MAX_TILES; a = toInt(a - step)) ++span.end;
    return span;
}

} // namespace

TileRange visibleTileRange(const TileGrid& grid, double scale, Point origin, Size screen) {
    const bool usable = scale > 0 && std::isfinite(scale) && grid.tile.width >= 1 && grid.tile.height >= 1 &&
                        std::isfinite(origin.x) && std::isfinite(origin.y);
    if (!usable) return {};

    const auto columns = visibleSpan(grid.tile.width, scale, origin.x, screen.width, grid.margin.x);
    const auto rows = visibleSpan(grid.tile.height, scale, origin.y, screen.height, grid.margin.y);
    TileRange range{columns.first, rows.first, columns.end, rows.end};
    if (const auto& box = grid.clamp) {
        range.firstColumn = std::max(range.firstColumn, toInt(box->x));
        range.firstRow = std::max(range.firstRow, toInt(box->y));
        // The box includes its far edge and the range excludes its end, so a right edge of 10
        // gives an end of 11.
        range.endColumn = std::min(range.endColumn, toInt(box->right()) + 1);
        range.endRow = std::min(range.endRow, toInt(box->bottom()) + 1);
    }
    return range;
}

} // namespace qm
