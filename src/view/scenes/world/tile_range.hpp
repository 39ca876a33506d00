#pragma once

#include "platform/base/geometry.hpp"

#include <optional>

namespace qm {

/// The columns and rows of equal tiles that a screen shows of a map; the ends are exclusive.
struct TileRange {
    int firstColumn = 0;
    int firstRow = 0;
    int endColumn = 0;
    int endRow = 0;

    bool operator==(const TileRange&) const = default;
    bool contains(int column, int row) const {
        return column >= firstColumn && column < endColumn && row >= firstRow && row < endRow;
    }
    int count() const { return std::max(0, endColumn - firstColumn) * std::max(0, endRow - firstRow); }
};

/// Where the tiles lie and how much more than the screen to cover. Both maps share it: the world map's sectors are
/// 670 square without margins, the alliance map's ground and hexes have their own sizes and a margin on the left and
/// top; the hexes are also held within the map's extent.
struct TileGrid {
    Size tile;
    Point margin; ///< Screen pixels added to the left and the top.
    /// Columns `x` to `x + width` and rows `y` to `y + height` are drawable, both ends included.
    std::optional<Rect> clamp;
};

/// The tiles that cover a screen of `screen` device pixels on which the map, drawn at `scale`, has its origin at
/// `origin`. The first column is the first whose left edge lies at or left of the screen's left edge (less the
/// margin); the end column the first whose left edge lies at or right of its right edge; rows alike. A scale that is
/// not a positive number shows nothing, and a range is never wider than `MAX_TILES` a side.
TileRange visibleTileRange(const TileGrid& grid, double scale, Point origin, Size screen);

inline constexpr int MAX_TILES = 400;

} // namespace qm
