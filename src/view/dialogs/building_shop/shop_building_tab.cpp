/*
 * Shows the buildings of one category and swaps the list for the card of the one picked. The list
 * raises ITEM_SELECTED, showBuilding hands the record to the card and puts it in the list's place,
 * and the back button reverses this. Both widgets are made once and held by the tab, so either
 * survives while it is off the page. Whether the card has a parent is the state that tells which
 * of the two is shown.
 */
#include "view/dialogs/building_shop/shop_building_tab.hpp"

#include "game/core/events/quest.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/building_shop_dialog.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "view/components/shop_tiles.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/fitted_label.hpp"
#include "view/widgets/tile_renderers.hpp"

namespace qm {

namespace {

namespace words = Language::buildingShopDialog;

constexpr int MARGIN = 24;

const std::string& categoryName(int category) {
    if (category == BuildingData::CATEGORY_COMMAND) return words::commandBuildingsTab();
    return category == BuildingData::CATEGORY_MILITARY ? words::militaryBuildingsTab()
                                                       : words::residentialBuildingsTab();
}

} // namespace

void BuildingsListUI::visualize() {
    // The header comes before the test for an empty list, so a residential page tells the number
    // of free places even with nothing to sell.
    const double top = _category == BuildingData::CATEGORY_RESIDENTIAL ? addResidentialHeader() : 0;
    if (_buildings.empty()) return initNoItem();

    const auto list = addAt(make<List<std::shared_ptr<const BuildingData>>>(), {0, top});
    // The list gives up the header's height: on a page 800 high with a header ending at 60, it
    // gets 740.
    list->setSize(_size.width, _size.height - top);
    list->scrollOnly(Axis::VERTICAL);
    list->setSelectable(false);
    list->setLayout(ItemLayout::vertical().padded({.left = MARGIN}));
    list->setRenderer<ShopListRenderer<BuildingTile>>();
    list->setItems(_buildings);
    // The index fits _buildings because that list is not changed after the constructor.
    listen(list, ListBase::ITEM_TRIGGERED, [this](int index) { raise(ITEM_SELECTED, _buildings[index]); });
}

double BuildingsListUI::addResidentialHeader() {
    // The places counted for TYPE_FOOD are shown as the number for the whole category.
    const int places = HelperUserInfo::maxBuildingsNowBuildForTypeInCity(CityProxy::cityId(), BuildingData::TYPE_FOOD);
    const auto& forms = words::buildingsSklonenie;
    const auto text =
        StringUtils::format(words::canBuild(), places, StringUtils::numeral(places, forms(0), forms(1), forms(2)));
    const auto band = addImage("residental_background", {MARGIN, 4});
    add<FittedLabel>(TextStyle::of("titles_white", 28).centered(), band->bounds().inflated(-50, 0), text);
    return band->bottom() + 2;
}

void BuildingsListUI::initNoItem() {
    add<EmptyUI>(StringUtils::format(words::allBuildingsConstructedDescription(), categoryName(_category)), _size.width,
                 _size.height, "", Point(0, -60), make<Image>(guiTexture("construct_empty")));
}

void ShopBuildingTab::onCreate() {
    Section::onCreate();
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    _list = add<BuildingsListUI>(_category, _size);
    // Made but not added: without a parent the card counts as hidden, and shownBuildingId gives 0.
    _view = make<BuildingViewUI>(_size);
    listen(_list, BuildingsListUI::ITEM_SELECTED, &ShopBuildingTab::showBuilding);
}

void ShopBuildingTab::showBuilding(std::shared_ptr<const BuildingData> building) {
    if (!building) return;
    // The record goes in before the card is added, so the card does not appear with the previous
    // building on it.
    _view->setNewData(std::move(building));
    removeChild(_list);
    addChild(_view);
    updateTutorial();
}

void ShopBuildingTab::clickBackHandler() {
    if (!_view->parent()) return closeDialog();
    removeChild(_view);
    addChild(_list);
    // Sent once the list is back on the page, so that its rows can answer.
    dispatch(ManagerStream::CHECK_TUTORIAL);
}

} // namespace qm
