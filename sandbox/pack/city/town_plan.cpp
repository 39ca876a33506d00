/*
 * Reads the building slots and streets of the town and finds walking routes over them. A route
 * leaves its start by a straight driveway, then follows street cells found by a breadth-first
 * search, so the part along the streets is as short as possible.
 */
#include "sandbox/pack/city/town_plan.hpp"

#include <algorithm>
#include <deque>
#include <map>

namespace qm::pack {
namespace {

constexpr Cell DIRECTIONS[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
constexpr int LONGEST_DRIVEWAY = 9;

Cell readCell(const Row& row, std::string_view column) {
    const auto numbers = row.list(column);
    if (numbers.size() != 2) row.fail("a place reads U V");
    return {parseInteger(numbers[0], row.where()), parseInteger(numbers[1], row.where())};
}

} // namespace

TownPlan::TownPlan(const Sources& sources) {
    for (const auto& row : sources.table("scenes/town.tbl", "slots")) {
        for (const auto& v : row.list("v")) {
            for (const auto& u : row.list("u")) {
                // One row yields every pairing of its lists: 2 values of u and 3 of v make 6
                // slots.
                const Cell cell{parseInteger(u, row.where()), parseInteger(v, row.where())};
                slots.push_back({cell, row.integer("zone"), row.list("kept"), row.where()});
            }
        }
    }
    for (const auto& row : sources.table("scenes/town.tbl", "streets")) {
        const Cell from = readCell(row, "from");
        const Cell to = readCell(row, "to");
        if (from.u != to.u && from.v != to.v) row.fail("a street runs along u or along v");
        // Cells compare by u, then v. As one coordinate is equal, the lesser end is lowest in
        // both, which holds() relies on.
        streets.push_back({std::min(from, to), std::max(from, to), row.text("kind") == "street"});
    }
}

bool TownPlan::isStreet(Cell cell) const {
    return std::any_of(streets.begin(), streets.end(), [&](const Street& street) { return street.holds(cell); });
}

std::vector<Cell> TownPlan::driveway(Cell from) const {
    // Length grows in the outer loop, so the nearest street wins, and ties go to the earlier
    // direction. A start already on a street returns just itself.
    for (int length = 0; length <= LONGEST_DRIVEWAY; ++length) {
        for (const auto [du, dv] : DIRECTIONS) {
            if (!isStreet({from.u + du * length, from.v + dv * length})) continue;
            std::vector<Cell> cells;
            for (int i = 0; i <= length; ++i) cells.push_back({from.u + du * i, from.v + dv * i});
            return cells;
        }
    }
    return {};
}

std::vector<Cell> TownPlan::route(Cell from, Cell to) const {
    auto cells = driveway(from);
    if (cells.empty()) return {};

    // Searched from the goal, so that each cell learns its next pace toward it.
    std::map<Cell, Cell> next{{to, to}};
    for (std::deque<Cell> open{to}; !open.empty(); open.pop_front()) {
        for (const auto [du, dv] : DIRECTIONS) {
            const Cell neighbour{open.front().u + du, open.front().v + dv};
            // The map also marks visited cells: try_emplace keeps the first, shortest way and
            // refuses later ones, which ends the search.
            if (isStreet(neighbour) && next.try_emplace(neighbour, open.front()).second) open.push_back(neighbour);
        }
    }
    if (!next.contains(cells.back())) return {};
    while (cells.back() != to) cells.push_back(next.at(cells.back()));
    return cells;
}

} // namespace qm::pack
