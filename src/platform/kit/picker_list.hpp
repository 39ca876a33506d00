#pragma once

#include "platform/kit/callout.hpp"
#include "platform/kit/list.hpp"

namespace qm {

/// All of PickerList that does not depend on the type of its items. It raises Events::CHANGE when the selection
/// changes.
class PickerListBase : public Control {
public:
    static constexpr LocalEvent<> OPEN{"open"};
    static constexpr LocalEvent<> CLOSE{"close"};

    /// A bare one at first. It is as large as the picker, and the other way round.
    Button& button() const { return *_button; }
    void setButton(Ref<Button> button);

    /// Nothing is selected until code or a tap says so.
    int selectedIndex() const { return _list->selectedIndex(); }
    void setSelectedIndex(int index) { _list->setSelectedIndex(index); }

    bool isOpen() const { return bool(_callout); }
    void openList();
    void closeList();

    void setEnabled(bool enabled) override;

protected:
    explicit PickerListBase(Ref<ListBase> list) : _list(std::move(list)) {}

    void onCreate() override;
    void onDispose() override;
    Size measure() const override;
    void refresh() override;
    /// What the button shows.
    virtual std::string selectedLabel() const = 0;
    void updateLabel();
    ListBase& untypedList() const { return *_list; }

private:
    Ref<ListBase> _list;
    Ref<Button> _button;
    Weak<Callout> _callout;
};

/// A button that shows the selected item, and opens its list in a callout. Tapping a row selects it and closes the
/// list.
template <class Item>
class PickerList : public PickerListBase {
public:
    PickerList() : PickerListBase(make<List<Item>>()) {}

    /// Holds the items, and takes the renderer and the background. It lasts as long as the picker, and is not scaled
    /// with it.
    List<Item>& list() const { return static_cast<List<Item>&>(untypedList()); }
    const Item* selectedItem() const { return list().selectedItem(); }

    /// Gives the button's label for the selected item. Kept like a list's factory.
    void setLabelFunction(std::function<std::string(const Item&)> function) {
        _labelFunction = std::move(function);
        updateLabel();
    }

protected:
    std::string selectedLabel() const override {
        return _labelFunction && selectedItem() ? _labelFunction(*selectedItem()) : std::string();
    }

private:
    std::function<std::string(const Item&)> _labelFunction;
};

} // namespace qm
