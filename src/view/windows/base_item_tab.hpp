#pragma once

#include "game/core/panels/panel_key.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

/// The levels within an item tab, such as categories, items and one item.
class ItemTabNavigation : public View {
public:
    /// Carries the title that the dialog is to show.
    static constexpr BubblingEvent<std::string> UPDATE_CAPTION{"update caption"};

    virtual void updateCaption() = 0;
    virtual void back() = 0;
};

/// A tab of the item shop, and of the event and wonder dialogs. Its host makes, adds and initializes all its tabs at
/// once, and then only shows and hides them.
class BaseItemTab : public TexturizedSprite {
public:
    /// `data` is shared with the host, which passes its `panelData()`.
    explicit BaseItemTab(PanelData data = {}, std::vector<int> labels = {})
        : _labels(std::move(labels)), _data(std::move(data)) {}

    /// Acts once. An override calls it first.
    virtual void initialize(int contentWidth, int contentHeight);
    bool initialized() const { return _initialized; }
    int contentWidth() const { return _contentWidth; }
    int contentHeight() const { return _contentHeight; }

    /// Both are passed to the navigation, if there is one.
    virtual void updateCaption();
    virtual void back();

protected:
    void onDispose() override;

    /// The inventory, the owned skins or a city's skin changed.
    virtual void updateItemsHandler() {}

    std::vector<int> _labels; ///< item groups; -1 is all
    PanelData _data;
    Ref<ItemTabNavigation> _interface;

private:
    bool _initialized = false;
    int _contentWidth = 0;
    int _contentHeight = 0;
};

} // namespace qm
