/*
 * Shows items as rows in a scroller, and in a virtual list makes rows just for the part in view.
 * Changes of items, layout or scroll position invalidate the list; `layOutContent` then picks the
 * wanted range, `showRows` binds renderers to it, and `measureRows` feeds their real sizes back
 * into `_arrangement`, until the sizes hold still or the passes run out. Renderers that leave the
 * range wait in `_spareRows` for reuse. The list may change while rows are being filled, so
 * `_revision` counts such changes and a layout under way stops when it moves.
 */
#include "platform/kit/list.hpp"

#include "platform/base/numbers.hpp"

namespace qm {
namespace {

/// Rows that turn out larger or smaller than assumed bring others into view.
constexpr int MAX_LAYOUT_PASSES = 8;
constexpr std::size_t MAX_SPARE_ROWS = 16;
/// While no row has a size (its pictures may still be loading), all would fit the view; this many are made.
constexpr int PROBING_ROWS = 16;
/// A destination that stands for the very end, wherever the last row begins.
constexpr int THE_END = std::numeric_limits<int>::max();

} // namespace

void ListItemRenderer::onCreate() {
    Button::onCreate();
    listen(this, Events::ADDED, &ListItemRenderer::invalidate);
    listen(this, Events::REMOVED, &ListItemRenderer::invalidate);
}

// Without a skin, the row grows to hold its visible children besides the face: a button of 100 by
// 40 with a child reaching to 130 and 30 measures 130 by 40.
Size ListItemRenderer::measure() const {
    Size size = Button::measure();
    if (skin()) return size;
    for (const auto& child : children()) {
        if (child.get() == &face() || !child->visible()) continue;
        size = {std::max(size.width, child->right()), std::max(size.height, child->bottom())};
    }
    return size;
}

void ListItemRenderer::trigger() {
    raise(Events::TRIGGERED);
    // The index is read after the event, since a listener may have had the row retired, which sets
    // it to -1.
    if (owner() && _index >= 0) owner()->onRowTapped(_index);
}

void ListBase::onDispose() {
    ++_revision;
    _rows.clear();
    _spareRows.clear();
    _sparePlaces.clear();
    Scroller::onDispose();
}

void ListBase::onAddedToStage() {
    Scroller::onAddedToStage();
    invalidate();
}

void ListBase::onScrolled() {
    if (_virtual) invalidate();
}

void ListBase::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    Scroller::setEnabled(enabled);
    // Goes through the content's children rather than `_rows` to reach the spare rows too, as
    // `bindRow` sets this state only on a renderer that has no parent yet.
    for (const auto& child : std::vector(content().children())) child.as<Control>()->setEnabled(enabled);
}

void ListBase::setLayout(const ItemLayout& layout) {
    if (!change(_layout, layout)) return;
    if (layout.paging) setSnapToPages(true);
    // Renderers get the layout's fixed width or height only when they are first added, so the old
    // ones cannot serve another layout.
    discardRows();
}

void ListBase::discardRows() {
    ++_revision;
    _rows.clear();
    _spareRows.clear();
    content().disposeChildren();
    _sizes.assign(_sizes.size(), std::nullopt);
    _arrangedFor.reset();
    invalidate();
}

void ListBase::updateItemAt(int index) {
    if (Row* row = findValue(_rows, index)) row->stale = true;
    invalidate();
}

void ListBase::refillItemAt(int index) {
    Row* row = findValue(_rows, index);
    // Filling at once takes a current row on a stage with no refresh pending; otherwise the row is
    // marked and waits for the next layout.
    if (!row || row->stale || !stage() || refreshPending() || row->renderer->disposed()) return updateItemAt(index);
    const auto renderer = row->renderer;
    guarded([&] { fillRow(*renderer); });
    // A row whose size changes has the list laid out again as it validates.
    renderer->invalidate();
    renderer->validate();
}

void ListBase::updateAll() {
    for (auto& [index, row] : _rows) row.stale = true;
    invalidate();
}

ListItemRenderer* ListBase::rendererAt(int index) {
    validate();
    const Row* row = findValue(_rows, index);
    return row ? row->renderer.get() : nullptr;
}

std::vector<Ref<ListItemRenderer>> ListBase::renderers() {
    validate();
    std::vector<Ref<ListItemRenderer>> all;
    for (const auto& [index, row] : _rows) all.push_back(row.renderer);
    return all;
}

void ListBase::onItemsReset(int count) {
    ++_revision;
    // The former sizes are the best guess until the rows are seen again, and so keep the scroll position.
    _sizes.resize(count);
    _arrangedFor.reset();
    while (!_rows.empty() && _rows.rbegin()->first >= count)
        retire(_rows.extract(_rows.rbegin()->first).mapped().renderer);
    updateAll();
    setSelectedIndices({});
}

void ListBase::onItemsInserted(int index, int count) {
    _sizes.insert(_sizes.begin() + index, static_cast<std::size_t>(count), std::nullopt);
    renumber(index, count);
}

void ListBase::onItemsRemoved(int index, int count) {
    _sizes.erase(_sizes.begin() + index, _sizes.begin() + index + count);
    // The rows of the items that went, found from the first at or after `index`, not one look-up each.
    for (auto row = _rows.lower_bound(index); row != _rows.end() && row->first < index + count;) {
        auto next = std::next(row);
        retire(_rows.extract(row).mapped().renderer);
        row = next;
    }
    // Items that went leave the selection before `renumber` shifts the rest, and the event comes
    // last, when all indices agree again. Removing two items at 3 turns a selection of 2, 4, 6
    // into 2, 6 and then into 2, 4.
    const bool wasSelected =
        std::erase_if(_selection, [&](int selected) { return selected >= index && selected < index + count; }) > 0;
    renumber(index, -count);
    if (wasSelected) selectionChanged();
}

// Moves rows and selection along with their items; the caller has already adjusted `_sizes`. The
// map is built anew because its keys change. The shift itself raises no event, since the same
// items stay selected.
void ListBase::renumber(int from, int by) {
    ++_revision;
    _arrangedFor.reset();
    std::map<int, Row> rows;
    for (auto& [index, row] : _rows) {
        if (index >= from) {
            row.renderer->_index += by;
            if (!_indexBlind) row.stale = true; // what a row shows may depend on its index
        }
        rows.emplace(row.renderer->_index, row);
    }
    _rows = std::move(rows);
    for (int& index : _selection) index += index >= from ? by : 0;
    invalidate();
}

void ListBase::setSelectable(bool selectable) {
    _selectable = selectable;
    if (!selectable) setSelectedIndices({});
}

void ListBase::setAllowMultipleSelection(bool allow) {
    _multipleSelection = allow;
    // Passing the selection through again cuts it down to its first item when only one is allowed.
    setSelectedIndices(std::vector(_selection));
}

// Drops repeats and indices out of range but keeps the given order: 2, 9, 2, 1 in a list of five
// becomes 2, 1, or just 2 with single selection. An unchanged result raises nothing.
void ListBase::setSelectedIndices(const std::vector<int>& indices) {
    std::vector<int> selection;
    std::vector<bool> taken(indices.empty() ? 0 : _sizes.size());
    for (const int index : indices) {
        if (index < 0 || index >= length() || taken[index]) continue;
        taken[index] = true;
        selection.push_back(index);
        if (!_multipleSelection) break;
    }
    if (selection == _selection) return;
    _selection = std::move(selection);
    selectionChanged();
}

void ListBase::selectionChanged() {
    // Walks a copy, so that the map may change while rows are being told. Stale rows are left to
    // `bindRow`, which sets their state after filling them.
    for (const auto& [index, row] : std::map(_rows)) {
        if (!row.stale) row.renderer->setSelected(qm::contains(_selection, index));
    }
    raise(Events::CHANGE);
}

void ListBase::onRowTapped(int index) {
    if (_selectable) {
        // With multiple selection a tap toggles the item. Otherwise it starts from an empty
        // selection, so tapping the selected item again leaves it selected.
        auto selection = _multipleSelection ? _selection : std::vector<int>();
        if (std::erase(selection, index) == 0) selection.push_back(index);
        setSelectedIndices(selection);
    }
    if (index < length()) raise(ITEM_TRIGGERED, index);
}

void ListBase::scrollToIndex(int index, double seconds) {
    _destination = {index, seconds};
    invalidate();
}

void ListBase::scrollToEnd(double seconds) {
    scrollToIndex(THE_END, seconds);
}

Point ListBase::destinationPosition() const {
    const Size all = _arrangement.contentSize();
    if (_destination->index >= length()) return {all.width, all.height};
    if (_destination->index <= 0) return {};
    const Point corner = _arrangement.cell(_destination->index).origin();
    const double page = viewSize().width;
    // Goes to the start of the page that holds the item: with pages of 300, a cell at 420 gives
    // 300.
    return _layout.paging ? Point(std::floor(corner.x / page) * page, 0) : corner;
}

Size ListBase::measureContent(Size) const {
    return _arrangement.contentSize();
}

void ListBase::arrange() {
    const auto typical = std::ranges::find_if(_sizes, [](auto& size) { return size && !Rect({}, *size).empty(); });
    _typicalItem = typical != _sizes.end() ? static_cast<int>(typical - _sizes.begin()) : -1;
    // Items not yet measured take the first known size that is not empty: heights of unknown, 40,
    // unknown, 60 are laid out as 40, 40, 40, 60.
    const Size assumed = elementAt(_sizes, _typicalItem).value_or(Size());
    std::vector<Size> sizes;
    sizes.reserve(_sizes.size());
    for (const auto& size : _sizes) sizes.push_back(size.value_or(assumed));
    _arrangedFor = viewSize();
    _arrangement = Arrangement(_layout, viewSize(), sizes);
}

void ListBase::applyContentSize() {
    // A row that sticks out sideways does not make the list scroll that way.
    Size size = _arrangement.contentSize();
    if (_layout.kind == ItemLayout::Kind::HORIZONTAL || _layout.paging) {
        if (explicitHeight()) size.height = 0;
    } else if (explicitWidth()) {
        size.width = 0;
    }
    setContentSize(size);
}

std::pair<int, int> ListBase::wantedRows() const {
    if (!_virtual) return {0, length()};
    const auto [begin, end] = _arrangement.itemsIn({scrollPosition(), viewSize()});
    // Without a typical size, a single row is made first, as its size may be enough to tell the
    // range. If it turns out empty, the next pass tries more.
    if (_typicalItem < 0) return {begin, std::min(length(), begin + (_rows.empty() ? 1 : PROBING_ROWS))};
    return {begin, end};
}

void ListBase::layOutContent() {
    const bool unchanged = _arrangedFor == viewSize();
    if (!unchanged) arrange();
    applyContentSize();
    if (!stage()) return;

    // A row that stays in view keeps its place on the screen while the sizes of those before it become known.
    const auto [first, last] = wantedRows();
    const auto staying = _rows.lower_bound(first);
    // Only an arrangement that still stands can give an anchor; after a change of items or view,
    // the old places cannot be compared with the new.
    const int anchor = unchanged && staying != _rows.end() && staying->first < last ? staying->first : -1;

    const int revision = _revision;
    bool settled = false;
    for (int pass = 0; pass < MAX_LAYOUT_PASSES && !settled; ++pass) {
        // A jump comes before the rows are chosen, so that those at the destination are made. Each
        // pass repeats it, because newly measured rows may move the destination.
        if (_destination && _destination->seconds <= 0) moveView(destinationPosition(), 0);
        const auto [begin, end] = wantedRows();
        if (revision == _revision) showRows(begin, end);
        if (revision != _revision) return;

        const Point anchoredAt = anchor > 0 ? _arrangement.cell(anchor).origin() : Point();
        settled = !measureRows();
        // If a row before the anchor grows from 40 to 60, the anchor moves by 20 and the view
        // follows. Item 0 has nothing before it and needs no such shift.
        if (anchor > 0) shiftView(_arrangement.cell(anchor).origin() - anchoredAt);
        applyContentSize();
    }
    for (const auto& [index, row] : _rows) {
        row.renderer->setPosition(_arrangement.positionOf(index, row.renderer->size()));
    }
    if (!settled) return invalidate();
    // Where a row begins is not known before one has a size.
    if (!_destination || (_typicalItem < 0 && length() > 0)) return;
    // Worked out before the next line clears `_destination`, which `destinationPosition` reads.
    const Point position = destinationPosition();
    moveView(position, std::exchange(_destination, std::nullopt)->seconds);
}

void ListBase::showRows(int begin, int end) {
    for (auto entry = _rows.begin(); entry != _rows.end();) {
        const auto& [index, row] = *entry;
        if (index >= begin && index < end && !row.renderer->disposed()) {
            ++entry;
            continue;
        }
        retire(row.renderer);
        // Its place in the map serves the next row that comes into view.
        auto place = _rows.extract(entry++);
        place.mapped() = {};
        if (_sparePlaces.size() < MAX_SPARE_ROWS) _sparePlaces.push_back(std::move(place));
    }
    const int revision = _revision;
    for (int index = begin; index < end && revision == _revision; ++index) bindRow(index);
    while (_spareRows.size() > MAX_SPARE_ROWS) {
        discard(_spareRows.back());
        _spareRows.pop_back();
    }
    // Rows may overlap, so later ones lie on top.
    content().sortChildren([](const DisplayObject& row) { return static_cast<const ListItemRenderer&>(row).index(); });
}

// With an index of -1 the renderer no longer reports taps to the list, and it is sorted below the
// rows in use.
void ListBase::retire(const Ref<ListItemRenderer>& renderer) {
    // It stays on the stage, since views take leaving it as their end.
    renderer->_index = -1;
    renderer->cancelPress();
    renderer->setVisible(false);
    _spareRows.push_back(renderer);
}

void ListBase::bindRow(int index) {
    Row* row = findValue(_rows, index);
    if (!row) {
        std::erase_if(_spareRows, [](const auto& spare) { return spare->disposed(); });
        const auto renderer = _spareRows.empty() ? makeRow() : _spareRows.back();
        if (!renderer) return;
        if (!_spareRows.empty()) _spareRows.pop_back();
        if (_sparePlaces.empty()) {
            row = &_rows.emplace(index, Row{renderer}).first->second;
        } else {
            auto place = std::move(_sparePlaces.back());
            _sparePlaces.pop_back();
            place.key() = index;
            place.mapped() = Row{renderer};
            row = &_rows.insert(std::move(place)).position->second;
        }
    }
    const int revision = _revision;
    // A reference of its own, because adding or filling the renderer may take its entry out of the
    // map; `row` is not used once that has begun.
    const auto renderer = row->renderer;
    // Cleared before the filling, so that an `updateItemAt` made meanwhile marks the row again and
    // is not lost.
    if (std::exchange(row->stale, false)) {
        renderer->_index = index;
        renderer->setVisible(true);
        if (!renderer->parent()) {
            const bool sized = _layout.kind != ItemLayout::Kind::TILED_ROWS;
            if (sized && _layout.itemSize.width > 0) renderer->setWidth(_layout.itemSize.width);
            if (sized && _layout.itemSize.height > 0) renderer->setHeight(_layout.itemSize.height);
            renderer->_owner = this;
            renderer->setEnabled(isEnabled());
            content().addChild(renderer);
            // This row has lost its mark without having been filled, so all are marked again for
            // the next layout.
            if (revision != _revision) return updateAll();
        }
        guarded([&] { fillRow(*renderer); });
        renderer->setSelected(qm::contains(_selection, renderer->index()));
        renderer->invalidate();
    }
    renderer->validate();
}

// Takes over the sizes of the shown rows and tells whether any differed, which calls for another
// pass. If the size assumed for unmeasured items was missing or came from a row that changed,
// everything is arranged anew.
bool ListBase::measureRows() {
    bool changed = false;
    bool newEstimate = false;
    for (const auto& [index, row] : _rows) {
        const Size size = row.renderer->size();
        if (std::exchange(_sizes[index], size) == size) continue;
        changed = true;
        newEstimate |= _typicalItem < 0 || _typicalItem == index;
        _arrangement.resizeItem(index, size);
    }
    if (newEstimate) arrange();
    return changed;
}

} // namespace qm
