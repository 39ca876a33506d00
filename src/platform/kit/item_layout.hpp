#pragma once

#include "platform/kit/metrics.hpp"

namespace qm {

/// How a scroller lines up its items, built in one expression:
///
///     ItemLayout::vertical(5).padded({.left = 5})
///     ItemLayout::tiledRows(35, 20).withItemSize({164, 230}).paged()
struct ItemLayout {
    enum class Kind { VERTICAL, HORIZONTAL, TILED_ROWS };

    Kind kind = Kind::VERTICAL;
    Size gap{};
    Padding padding{};
    /// Across a line, of each item; along it, and for tiles, of the whole while it is smaller than the view.
    HorizontalAlign horizontalAlign = HorizontalAlign::LEFT;
    VerticalAlign verticalAlign = VerticalAlign::TOP;
    /// Of a tile within its cell.
    HorizontalAlign tileHorizontalAlign = HorizontalAlign::CENTER;
    VerticalAlign tileVerticalAlign = VerticalAlign::CENTER;
    /// The room of every item. Where a side is 0, items in a line take their own, and tiles that of the largest.
    Size itemSize{};
    /// Tiles fill pages of the view's size, which follow each other to the right.
    bool paging = false;

    static ItemLayout vertical(double gap = 0) { return {.kind = Kind::VERTICAL, .gap = {0, gap}}; }
    static ItemLayout horizontal(double gap = 0) { return {.kind = Kind::HORIZONTAL, .gap = {gap, 0}}; }
    static ItemLayout tiledRows(double horizontalGap = 0, double verticalGap = 0) {
        return {.kind = Kind::TILED_ROWS, .gap = {horizontalGap, verticalGap}};
    }

    ItemLayout padded(Padding value) const { return with(&ItemLayout::padding, value); }
    ItemLayout aligned(HorizontalAlign value) const { return with(&ItemLayout::horizontalAlign, value); }
    ItemLayout aligned(VerticalAlign value) const { return with(&ItemLayout::verticalAlign, value); }
    ItemLayout tilesAligned(HorizontalAlign value) const { return with(&ItemLayout::tileHorizontalAlign, value); }
    ItemLayout tilesAligned(VerticalAlign value) const { return with(&ItemLayout::tileVerticalAlign, value); }
    ItemLayout withItemSize(Size value) const { return with(&ItemLayout::itemSize, value); }
    ItemLayout withRowHeight(double value) const { return withItemSize({itemSize.width, value}); }
    ItemLayout paged() const { return with(&ItemLayout::paging, true); }

    bool operator==(const ItemLayout&) const = default;

private:
    template <class Field>
    ItemLayout with(Field ItemLayout::*field, Field value) const {
        ItemLayout result = *this;
        result.*field = value;
        return result;
    }
};

/// A layout worked out for certain items in a certain view. No question takes longer than a binary search.
class Arrangement {
public:
    Arrangement() = default;
    /// A side of the view may be infinite.
    Arrangement(const ItemLayout& layout, Size view, std::span<const Size> items);

    /// Takes an item's new size. The room shared by all (a line's breadth, a tile's cell) only grows by it.
    void resizeItem(int index, Size size);

    /// With the padding.
    Size contentSize() const { return _contentSize; }
    /// The room of an item.
    Rect cell(int index) const;
    /// Where an item of that size stands in its cell.
    Point positionOf(int index, Size size) const;
    /// The first item that may show in an area of the content, and the one after the last.
    std::pair<int, int> itemsIn(const Rect& area) const;

private:
    bool tiled() const { return _layout.kind == ItemLayout::Kind::TILED_ROWS; }
    Axis axis() const { return _layout.kind == ItemLayout::Kind::HORIZONTAL ? Axis::HORIZONTAL : Axis::VERTICAL; }
    bool hasOwnLengths() const { return !tiled() && along(axis(), _layout.itemSize) <= 0; }
    void growCell(Size size);
    void fit();
    Size fitTiles(Size room);
    /// Of an item in a line, from the first.
    double startOf(int index) const;

    ItemLayout _layout;
    Size _view;
    int _count = 0;
    Size _cell;
    Point _origin;
    Size _contentSize;
    std::vector<double> _lengths; ///< of the items, where they have their own
    std::vector<double> _sums;    ///< a Fenwick tree over the lengths
    int _columns = 1;
    int _rowsPerPage = 0; ///< 0 without paging
};

} // namespace qm
