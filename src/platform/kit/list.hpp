#pragma once

#include "platform/base/containers.hpp"
#include "platform/kit/button.hpp"
#include "platform/kit/item_layout.hpp"
#include "platform/kit/scroller.hpp"

#include <map>

namespace qm {

class ListBase;

/// One row of a list: a button, bare at first, whose selection the list keeps. A subclass builds its parts in
/// `initialize` and has a `setData(const Item&)`, which the list calls after that and again whenever it reuses the row.
/// Without an explicit size or a skin, a row reaches as far as its children.
class ListItemRenderer : public Button {
public:
    /// Of its item; both are set before `setData`.
    int index() const { return _index; }
    ListBase* owner() const { return _owner.get(); }

protected:
    void onCreate() override;
    Size measure() const override;
    void trigger() override;

private:
    friend class ListBase;

    Weak<ListBase> _owner;
    int _index = -1;
};

/// All of List that does not depend on the type of its items. It raises Events::CHANGE when the selection changes.
/// Rows exist only once it is on a stage. Children added to it do not scroll.
class ListBase : public Scroller {
public:
    /// A row was tapped, after the selection has followed; carries its index.
    static constexpr LocalEvent<int> ITEM_TRIGGERED{"itemTriggered"};

    int length() const { return static_cast<int>(_sizes.size()); }

    /// Vertical at first, with rows of their own heights. In a line, an `itemSize` sizes the rows.
    const ItemLayout& layout() const { return _layout; }
    void setLayout(const ItemLayout& layout);
    /// While on, as it is at first, only the rows in view exist, and are reused for other items.
    void setVirtual(bool isVirtual) { change(_virtual, isVirtual); }
    /// For rows that show nothing of their index: they keep what they show while items before them come and go, so
    /// that an item on top costs one row and not all of them.
    void setIndexBlind(bool blind) { _indexBlind = blind; }

    /// Hands the item, or every item, to its row again.
    void updateItemAt(int index);
    void updateAll();
    /// Hands the item to its row at once, when the row is in view and nothing else waits to be laid out, and lays the
    /// rows out again only if that row's size changes: the rows in view are not placed, sorted and measured anew for
    /// an item that changes at every second.
    void refillItemAt(int index);
    /// Both validate first. Null for an item that has no row now.
    ListItemRenderer* rendererAt(int index);
    std::vector<Ref<ListItemRenderer>> renderers();

    /// Brings the item to the start of the view, as far as the list goes, at the next validation.
    void scrollToIndex(int index, double seconds = 0);
    void scrollToEnd(double seconds = 0) override;

    /// Switching it off drops the selection.
    void setSelectable(bool selectable);
    /// A tap then flips its row.
    void setAllowMultipleSelection(bool allow);
    /// In the order in which they were selected. They follow their items through insertions and removals.
    const std::vector<int>& selectedIndices() const { return _selection; }
    void setSelectedIndices(const std::vector<int>& indices);
    /// -1, like any index outside the list, is none.
    int selectedIndex() const { return _selection.empty() ? -1 : _selection.front(); }
    void setSelectedIndex(int index) { setSelectedIndices({index}); }

    /// The rows follow.
    void setEnabled(bool enabled) override;

protected:
    void onDispose() override;
    void onAddedToStage() override;
    Size measureContent(Size view) const override;
    void layOutContent() override;
    void onScrolled() override;

    /// Null when there is no factory yet.
    virtual Ref<ListItemRenderer> makeRow() = 0;
    virtual void fillRow(ListItemRenderer& row) = 0;
    void discardRows();

    /// To be told after the items have changed.
    void onItemsReset(int count);
    /// `count` items from `index` on.
    void onItemsInserted(int index, int count);
    void onItemsRemoved(int index, int count);

private:
    friend class ListItemRenderer;

    struct Row {
        Ref<ListItemRenderer> renderer;
        bool stale = true; ///< it has yet to be given its item
    };
    struct Destination {
        int index;
        double seconds;
    };

    void onRowTapped(int index);
    void renumber(int from, int by);
    void arrange();
    void applyContentSize();
    void selectionChanged();
    Point destinationPosition() const;
    std::pair<int, int> wantedRows() const;
    void showRows(int begin, int end);
    void retire(const Ref<ListItemRenderer>& renderer);
    void bindRow(int index);
    bool measureRows();

    ItemLayout _layout;
    Arrangement _arrangement;
    std::optional<Size> _arrangedFor;        ///< the view; none when the arrangement is out of date
    std::vector<std::optional<Size>> _sizes; ///< one for each item, as its row was last seen
    int _typicalItem = -1;                   ///< its size stands in for those of rows that have not been seen
    std::map<int, Row> _rows;
    std::vector<Ref<ListItemRenderer>> _spareRows;
    std::vector<std::map<int, Row>::node_type> _sparePlaces; ///< of rows that left, for those that come
    std::vector<int> _selection;
    std::optional<Destination> _destination;
    int _revision = 0; ///< counts changes of the items, which a row's own code may make while it is being filled
    bool _virtual = true;
    bool _indexBlind = false;
    bool _selectable = true;
    bool _multipleSelection = false;
};

/// A scrolling list over its own collection of items. A frame costs what the rows in view cost, however many there are.
///
///     _list = add<List<MailInfo>>();
///     _list->setRenderer<MailRow>(width);
///     _list->setItems(mails);
///
/// The list keeps its factory and properties for life, so they capture only values, or the view that owns the list.
template <class Item>
class List : public ListBase {
public:
    /// Rows are `make<Renderer>(args...)`.
    template <std::derived_from<ListItemRenderer> Renderer, class... Args>
    void setRenderer(Args... args) {
        setRendererFactory([=] { return make<Renderer>(args...); });
    }
    template <class Factory>
    void setRendererFactory(Factory factory) {
        setRendererFactory(std::move(factory), [](auto& row, const Item& item) { row.setData(item); });
    }
    /// `fill(row, item)` takes the place of `setData`.
    template <class Factory, class Fill>
    void setRendererFactory(Factory factory, Fill fill) {
        using Renderer = std::remove_reference_t<decltype(*factory())>;
        _factory = std::move(factory);
        _fill = [fill](ListItemRenderer& row, const Item& item) { fill(static_cast<Renderer&>(row), item); };
        discardRows();
    }
    /// Applied to every row now, and each time after it has been given an item: an edit mode, for instance.
    template <std::derived_from<ListItemRenderer> Renderer, class Apply>
    void setRendererProperties(Apply apply) {
        _properties = [apply](ListItemRenderer& row) {
            if (auto* typed = dynamic_cast<Renderer*>(&row)) apply(*typed);
        };
        updateAll();
    }

    const std::vector<Item>& items() const { return _items; }
    /// Null outside the list.
    const Item* itemAt(int index) const { return index >= 0 && index < length() ? &_items[index] : nullptr; }
    const Item* selectedItem() const { return itemAt(selectedIndex()); }

    /// Drops the selection, and keeps the scroll position as far as the new items reach.
    void setItems(std::vector<Item> items) {
        _items = std::move(items);
        onItemsReset(static_cast<int>(_items.size()));
    }
    void removeAll() { setItems({}); }
    void addItem(Item item) { addItemAt(std::move(item), length()); }
    void addItemAt(Item item, int index) {
        index = std::clamp(index, 0, length());
        _items.insert(_items.begin() + index, std::move(item));
        onItemsInserted(index, 1);
    }
    /// In their order, the first of them at `index`: one shift of the rows after them, however many they are.
    void addItemsAt(std::vector<Item> items, int index) {
        if (items.empty()) return;
        index = std::clamp(index, 0, length());
        _items.insert(_items.begin() + index, std::make_move_iterator(items.begin()),
                      std::make_move_iterator(items.end()));
        onItemsInserted(index, static_cast<int>(items.size()));
    }
    /// These ignore what is not in the list.
    void setItemAt(int index, Item item) {
        if (!itemAt(index)) return;
        _items[index] = std::move(item);
        updateItemAt(index);
    }
    /// The same, through `refillItemAt`.
    void refillItemAt(int index, Item item) {
        if (!itemAt(index)) return;
        _items[index] = std::move(item);
        ListBase::refillItemAt(index);
    }
    using ListBase::refillItemAt;
    void removeItemAt(int index) {
        if (!itemAt(index)) return;
        _items.erase(_items.begin() + index);
        onItemsRemoved(index, 1);
    }
    /// Those of the `count` from `index` on that the list holds.
    void removeItemsAt(int index, int count) {
        index = std::max(index, 0);
        count = std::min(count, length() - index);
        if (count <= 0) return;
        _items.erase(_items.begin() + index, _items.begin() + index + count);
        onItemsRemoved(index, count);
    }

protected:
    Ref<ListItemRenderer> makeRow() override { return _factory ? _factory() : nullptr; }
    void fillRow(ListItemRenderer& row) override {
        const Item item = _items[row.index()]; // a copy, since the row may change the list
        _fill(row, item);
        if (_properties) _properties(row);
    }

private:
    std::vector<Item> _items;
    std::function<Ref<ListItemRenderer>()> _factory;
    std::function<void(ListItemRenderer&, const Item&)> _fill;
    std::function<void(ListItemRenderer&)> _properties;
};

} // namespace qm
