/*
 * Sets up the building shop with a page for each category and decides which page and card it opens
 * on. The order in initialize matters: the tabs are made, followTutorial may replace the opening
 * data, firstTab reads that data, and applyTab makes a page current before showBuilding is called
 * on it. The chosen tab is remembered in the game settings, while the shown card goes into the
 * panel's data for the way back.
 */
#include "view/dialogs/building_shop/shop_building_dialog.hpp"

#include "game/core/events/quest.hpp"
#include "game/core/game_settings.hpp"
#include "game/language/building_shop_dialog.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/base/numbers.hpp"
#include "view/dialogs/building_shop/shop_building_tab.hpp"

namespace qm {

namespace {

namespace words = Language::buildingShopDialog;

// The position here is the tab's index, so the titles in createTabs must keep the same order.
constexpr std::array CATEGORIES{BuildingData::CATEGORY_COMMAND, BuildingData::CATEGORY_MILITARY,
                                BuildingData::CATEGORY_RESIDENTIAL};
constexpr int PAGE_Y = 250;

} // namespace

int ShopBuildingDialog::getTabIdFromCategory(int category) {
    return std::max(0, indexOf(CATEGORIES, category));
}

void ShopBuildingDialog::initialize() {
    drawImageBackground();
    setCaption(GameUtils::capitalizeFirst(words::buildingShopDialogCaption()));
    createTabs();
    followTutorial();
    applyTab(firstTab());
    // When no building was asked for, the lookup gives null, which showBuilding ignores, and the
    // list stays.
    page().showBuilding(DictionaryInfo::buildings()[data().showedId]);
}

void ShopBuildingDialog::createTabs() {
    addTabsBar({24, 158});
    const std::array titles{words::commandBuildingsTab(), words::militaryBuildingsTab(), words::civilTab()};
    const Size size(contentWidth(), contentHeight() - PAGE_Y);
    for (std::size_t tab = 0; tab < CATEGORIES.size(); ++tab)
        addTab(make<ShopBuildingTab>(CATEGORIES[tab], size), 0, PAGE_Y, titles[tab]);
}

// The hint gives way if something is already in the building queue or if the opener asked for
// another building: with showedId 12 and a hint for 7, the data stays as it was.
void ShopBuildingDialog::followTutorial() {
    const auto* help = GameProxy::questHelp();
    const auto hint = help ? help->dialogData() : std::nullopt;
    if (!hint || hint->id == 0 || !CityProxy::queueBuildings().empty()) return;
    if (data().showedId != 0 && data().showedId != hint->id) return;

    const int tab = getTabIdFromCategory(DictionaryInfo::buildings().orEmpty(hint->id).category);
    data() = {.tabId = tab, .showedId = hint->id, .tutorial = true};
}

int ShopBuildingDialog::firstTab() const {
    if (const auto& building = DictionaryInfo::buildings()[data().showedId])
        return getTabIdFromCategory(building->category);
    const auto remembered = GameProxy::settings().getParams(GameSettings::SHARED_SHOP_BUILDING);
    // A tabId of 0 counts as not given, so with 2 remembered the dialog opens on tab 2.
    const int tab = data().tabId != 0 ? data().tabId : toInt(parseNumber(remembered.value_or("0")));
    return pageAt(tab) ? tab : 0;
}

void ShopBuildingDialog::applyTab(int index) {
    // page() dereferences the current page, so an index without one must stop here.
    if (!pageAt(index)) return;
    SoundData::playSound("tab_switch");
    BaseDialogTab::applyTab(index);

    // The last to ask gets the pointer: a row, then the card in its place, then the tab that leads to them.
    if (!GameProxy::tutorialComplete()) dispatch(ManagerStream::CHECK_TUTORIAL);
    page().updateTutorial();
    if (data().tutorial && index != data().tabId) _tabs->checkTutorialQuest(data().tabId + 1);
}

void ShopBuildingDialog::rememberTab(int index) {
    GameProxy::settings().setParams(GameSettings::SHARED_SHOP_BUILDING, std::to_string(index));
}

void ShopBuildingDialog::saveTabForChain(const PanelData& chainData) {
    // Compares addresses, so data of another dialog of this type in the chain is left alone. With
    // the list shown the id is 0, and reopening falls back to the remembered tab.
    if (auto* saved = chainData.get<Data>(); saved == &data()) *saved = {.showedId = page().shownBuildingId()};
}

// The cast holds because createTabs adds pages of this type alone.
ShopBuildingTab& ShopBuildingDialog::page() const {
    return static_cast<ShopBuildingTab&>(*currentPage());
}

} // namespace qm
