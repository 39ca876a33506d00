#pragma once

#include "view/dialogs/building_shop/building_view.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// The buildings of one category, as they stood when it was made.
class BuildingsListUI : public TexturizedSprite {
public:
    static constexpr LocalEvent<std::shared_ptr<const BuildingData>> ITEM_SELECTED{"itemSelected"};

    BuildingsListUI(int category, Size size)
        : _category(category), _size(size), _buildings(buildingsOnSale(category)) {}

protected:
    void visualize() override;

private:
    /// Gives its lower edge.
    double addResidentialHeader();
    void initNoItem();

    int _category;
    Size _size;
    SharedList<const BuildingData> _buildings;
};

/// A page of the building shop: the list of a category, or in its place the card of one building.
class ShopBuildingTab : public Section {
public:
    ShopBuildingTab(int category, Size size) : _category(category), _size(size) {}

    /// Ignores null.
    void showBuilding(std::shared_ptr<const BuildingData> building);
    /// 0 while the list is shown.
    int shownBuildingId() const { return _view->parent() ? _view->id() : 0; }
    void updateTutorial() { _view->updateTutorial(); }

    void clickBackHandler() override;

protected:
    void onCreate() override;

private:
    int _category;
    Size _size;
    Ref<BuildingsListUI> _list;
    Ref<BuildingViewUI> _view;
};

} // namespace qm
