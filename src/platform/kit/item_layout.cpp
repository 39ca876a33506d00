/*
 * Works out where items stand in a line or in tiled rows, from their sizes and the size of the
 * view. The constructor gathers the common cell and, for a line without a fixed item length, a
 * Fenwick tree of the lengths; `fit` then derives the origin, the columns and the content size
 * from these. `cell`, `positionOf` and `itemsIn` answer from that state, so a change of size has
 * to end in `fit`, as in `resizeItem`.
 */
#include "platform/kit/item_layout.hpp"

#include "platform/base/numbers.hpp"

namespace qm {
namespace {

/// The length of `count` things with gaps between them.
double spanOf(int count, double length, double gap) {
    // The last thing has no gap after it: 3 of length 10 with gaps of 5 take 3 * 15 - 5 = 40.
    return count > 0 ? count * (length + gap) - gap : 0;
}

/// How many of them fit into the room: at least one, and no more than `most`.
int countIn(double room, double length, double gap, int most) {
    // One gap is added to the room because the last thing needs none: with a length of 30 and gaps
    // of 5, a room of 100 holds (100 + 5) / 35 = 3.
    return toInt(clampTo(std::floor((room + gap) / (length + gap)), 1, most));
}

/// Room that is infinite or too small has none to spare.
double spare(double room, double taken) {
    return std::isfinite(room) ? std::max(0.0, room - taken) : 0;
}

/// The first of `count` indices that meets a condition which all later ones meet too.
template <class Condition>
int firstWhere(int count, Condition condition) {
    int low = 0;
    for (int high = count; low < high;) {
        const int middle = low + (high - low) / 2;
        if (condition(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

} // namespace

Arrangement::Arrangement(const ItemLayout& layout, Size view, std::span<const Size> items)
    : _layout(layout), _view(view), _count(static_cast<int>(items.size())), _cell(layout.itemSize) {
    for (const Size item : items) growCell(item);
    if (hasOwnLengths()) {
        _lengths.reserve(items.size());
        for (const Size item : items) _lengths.push_back(along(axis(), item));
        _sums = _lengths;
        for (int i = 0; i < _count; ++i) {
            // Slot i sums the lengths from i & (i + 1) to i, and hands its sum on to the next slot
            // that covers it. Lengths 10, 20, 30 give sums 10, 30, 30.
            if (const int parent = i | (i + 1); parent < _count) _sums[parent] += _sums[i];
        }
    }
    fit();
}

void Arrangement::resizeItem(int index, Size size) {
    growCell(size);
    if (hasOwnLengths()) {
        const double length = along(axis(), size);
        const double growth = length - std::exchange(_lengths[index], length);
        for (int i = index; i < _count; i |= i + 1) _sums[i] += growth;
    }
    fit();
}

void Arrangement::growCell(Size size) {
    if (_layout.itemSize.width <= 0) _cell.width = std::max(_cell.width, size.width);
    if (_layout.itemSize.height <= 0) _cell.height = std::max(_cell.height, size.height);
}

double Arrangement::startOf(int index) const {
    const double gaps = index * along(axis(), _layout.gap);
    if (!hasOwnLengths()) return index * along(axis(), _cell) + gaps;
    double sum = 0;
    // Drops the lowest set bit each time: with those lengths, index 3 adds slots 2 and 1, 30 + 30
    // = 60. The index may equal the count, as `fit` uses it to find the end of the line.
    for (int i = index; i > 0; i &= i - 1) sum += _sums[i - 1];
    return sum + gaps;
}

void Arrangement::fit() {
    const Rect room = _layout.padding.inside(_view);
    const double length = _count > 0 ? startOf(_count) - along(axis(), _layout.gap) : 0;
    const Size block = tiled() ? fitTiles(room.size()) : oriented<Size>(axis(), length, along(across(axis()), _cell));
    _origin = room.origin() + Point(roomBefore(_layout.horizontalAlign, spare(room.width, block.width)),
                                    roomBefore(_layout.verticalAlign, spare(room.height, block.height)));
    _contentSize = _layout.padding.around(block);
    if (_rowsPerPage > 0) {
        const int perPage = _columns * _rowsPerPage;
        // Ten tiles with 6 to a page need (10 + 5) / 6 = 2 pages; without items there is still
        // one.
        const int pages = std::max(1, (_count + perPage - 1) / perPage);
        _contentSize.width = pages * _view.width;
    }
}

Size Arrangement::fitTiles(Size room) {
    constexpr int MOST = 10'000; // keeps the product of columns and rows small when tiles have no size yet
    const Size gap = _layout.gap;
    _columns = countIn(room.width, _cell.width, gap.width, std::isfinite(room.width) ? MOST : _count);
    const bool paged = _layout.paging && std::isfinite(_view.width);
    _rowsPerPage = paged ? countIn(room.height, _cell.height, gap.height, MOST) : 0;
    int rows = (_count + _columns - 1) / _columns;
    // The block to be aligned is then a single page, not the rows of all pages together.
    if (paged) rows = std::min(rows, _rowsPerPage);
    return {spanOf(_columns, _cell.width, gap.width), spanOf(rows, _cell.height, gap.height)};
}

Rect Arrangement::cell(int index) const {
    if (!tiled()) {
        const double length = hasOwnLengths() ? _lengths[index] : along(axis(), _cell);
        return {_origin + oriented<Point>(axis(), startOf(index), 0),
                oriented<Size>(axis(), length, along(across(axis()), _cell))};
    }
    int row = index / _columns;
    double left = index % _columns * (_cell.width + _layout.gap.width);
    if (_rowsPerPage > 0) {
        // With 3 columns and 2 rows to a page, index 7 is in column 1 of row 2, which becomes row
        // 0 of page 1.
        const int page = row / _rowsPerPage;
        left += page * _view.width;
        row %= _rowsPerPage;
    }
    return {_origin + Point(left, row * (_cell.height + _layout.gap.height)), _cell};
}

Point Arrangement::positionOf(int index, Size size) const {
    const Rect room = cell(index);
    const Point inset(
        roomBefore(tiled() ? _layout.tileHorizontalAlign : _layout.horizontalAlign, room.width - size.width),
        roomBefore(tiled() ? _layout.tileVerticalAlign : _layout.verticalAlign, room.height - size.height));
    // In a line only the inset across it counts; along it, an item begins where its cell does.
    return room.origin() + (tiled() ? inset : oriented<Point>(axis(), 0, along(across(axis()), inset)));
}

std::pair<int, int> Arrangement::itemsIn(const Rect& area) const {
    if (_rowsPerPage > 0) {
        const auto firstOn = [&](double page) { return toInt(clampTo(page * _columns * _rowsPerPage, 0, _count)); };
        // Takes whole pages: with a view 300 wide, an area from 150 to 450 touches pages 0 and 1,
        // and so gives the items of both.
        return {firstOn(std::floor(area.x / _view.width)), firstOn(std::ceil(area.right() / _view.width))};
    }
    const double from = along(axis(), area.origin());
    const double to = from + along(axis(), area.size());
    const int begin = firstWhere(_count, [&](int index) {
        const Rect room = cell(index);
        return along(axis(), room.origin()) + along(axis(), room.size()) >= from;
    });
    const int end = firstWhere(_count, [&](int index) { return along(axis(), cell(index).origin()) > to; });
    return {begin, std::max(begin, end)};
}

} // namespace qm
