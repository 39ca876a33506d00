#pragma once

#include "view/dialogs/event/event_tab_base_tile.hpp"
#include "view/widgets/texturized_controls.hpp"
#include "view/windows/base_item_tab.hpp"

#include <functional>

namespace qm {

struct BaseGlobalEventData;
struct BuildersData;
struct ItemData;
struct UnitData;
class EventShopItemView;
class EventShopUnitView;
class PictureHolder;

/// What a tap on a shop row opens: a unit and the item that unlocks it, an item, or builder N.
struct ShopSelection {
    std::shared_ptr<const UnitData> unit;
    std::shared_ptr<const ItemData> data;
    int builderId = -1;
};

/// A row of the shop: an item, a unit's unlock, or a builder for the city on screen.
class EventShopTabTile : public EventTabBaseTile {
public:
    static constexpr BubblingEvent<ShopSelection> TILE_SELECTED_EVENT{EventTabBaseTile::TILE_SELECTED};

    /// An item row.
    EventShopTabTile(std::shared_ptr<const ItemData> item, bool addSeparator);
    /// The row of builder `builderId`, counted from 1 in the city's builders table.
    EventShopTabTile(int builderId, bool addSeparator);

    const std::shared_ptr<const ItemData>& data() const { return _data; }
    const std::shared_ptr<const UnitData>& unitData() const { return _unitData; }
    bool isUnit() const { return _unitData != nullptr; }
    int builderId() const { return _builderId; }
    void showSeparator(bool value);
    bool separatorShown() const { return _separatorShown; }
    /// The badge's number, empty without one.
    std::string badgeText() const;
    std::string nameText() const;
    std::string descriptionText() const;

protected:
    void visualize() override;
    void addIcon() override;
    void addBorder() override;
    void addUnitNameLabel() override;
    void addUnitDescriptionLabel() override;
    void tileSelected() override;

private:
    void showBadge(const std::string& text);
    void checkUnlocked();

    std::shared_ptr<const ItemData> _data;
    std::shared_ptr<const UnitData> _unitData;
    int _builderId = -1;
    bool _separatorShown;
    Ref<PictureHolder> _picture;
};

/// The rows of the shop in their order, in a list that scrolls vertically.
class EventShopTabTilesContainer : public TexturizedComplexSprite {
public:
    EventShopTabTilesContainer(std::shared_ptr<const BaseGlobalEventData> eventData, int width, int height)
        : _eventData(std::move(eventData)), _width(width), _height(height) {}

    /// The items of the event's shop, in the shop's order: the listed ones and those that every event sells.
    static std::vector<std::shared_ptr<const ItemData>> itemsOf(const BaseGlobalEventData* eventData);
    /// The builder numbers that get a row, from the city's builders table.
    static std::vector<int> builderRowsOf(const std::vector<BuildersData>& builders);

    const std::vector<Ref<EventShopTabTile>>& rows() const { return _rows; }

protected:
    void addTexturizedChildren() override;
    void visualize() override;

private:
    std::shared_ptr<const BaseGlobalEventData> _eventData;
    int _width;
    int _height;
    Ref<ScrollContainer> _scroll;
    std::vector<Ref<EventShopTabTile>> _rows;
};

/// The event's shop: the list, and the view of one item, builder or unit in its place.
class EventShopTab : public BaseItemTab {
public:
    static constexpr BubblingEvent<ShopSelection> TILE_SELECTED_EVENT = EventShopTabTile::TILE_SELECTED_EVENT;

    using BaseItemTab::BaseItemTab;

    void setCaptionhandler(std::function<void(const std::string&)> handler) { _captionHandler = std::move(handler); }
    void initialize(int contentWidth, int contentHeight) override;
    void updateInfo(std::shared_ptr<const UnitData> unit, std::shared_ptr<const ItemData> data, int builderId);
    void clickBackHandler();

    void updateCaption() override {}
    void back() override {}

    EventShopTabTilesContainer* list() const { return _list.get(); }
    EventShopItemView* itemView() const { return _itemView.get(); }
    EventShopUnitView* unitView() const { return _unitView.get(); }

protected:
    void onDispose() override;

private:
    void caption(const std::string& title) {
        if (_captionHandler) _captionHandler(title);
    }
    /// The height that a detail view has below the tab's top, with the tab bar gone.
    int detailHeight() const;

    int _type = 0;
    std::shared_ptr<const BaseGlobalEventData> _eventData;
    std::function<void(const std::string&)> _captionHandler;
    Ref<EventShopTabTilesContainer> _list;
    Ref<EventShopItemView> _itemView;
    Ref<EventShopUnitView> _unitView;
};

} // namespace qm
