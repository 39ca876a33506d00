#pragma once

#include <compare>
#include <string>
#include <vector>

#include "platform/base/geometry.hpp"
#include "sandbox/pack/table.hpp"

namespace qm::pack {

/// Pixels of one pace along the ground, and of one upward. A walker accepts no slope flatter than 27 degrees, so the
/// usual two to one would not do.
inline constexpr int PACE_X = 15;
inline constexpr int PACE_Y = 8;
inline constexpr int PACE_Z = 16;

inline constexpr int SCENE_WIDTH = 3072;
inline constexpr int SCENE_HEIGHT = 2048;
/// Where the keep stands, and the camera first looks.
inline constexpr Point SCENE_ORIGIN{1617, 889};

/// A place on the ground in whole paces: u runs down to the right, v down to the left.
struct Cell {
    int u = 0;
    int v = 0;

    Point inScene() const { return SCENE_ORIGIN + Point{(u - v) * PACE_X, (u + v) * PACE_Y}; }
    auto operator<=>(const Cell&) const = default;
};

struct Slot {
    Cell cell;
    int zone = 0;
    std::vector<std::string> kept; ///< keys of the buildings that alone may stand here; empty for a free slot
    Where where;
};

struct Street {
    Cell from; ///< the end with the lower u and v
    Cell to;
    bool inTown = false;

    bool holds(Cell cell) const { return cell.u >= from.u && cell.u <= to.u && cell.v >= from.v && cell.v <= to.v; }
};

/// scenes/town.tbl.
struct TownPlan {
    explicit TownPlan(const Sources& sources);

    /// Every pace from `from` to the nearest street and along the streets to `to`; empty if there is no such way.
    std::vector<Cell> route(Cell from, Cell to) const;

    /// The paces from a slot straight to the nearest street, both ends included.
    std::vector<Cell> driveway(Cell from) const;

    std::vector<Slot> slots;
    std::vector<Street> streets;

private:
    bool isStreet(Cell cell) const;
};

} // namespace qm::pack
