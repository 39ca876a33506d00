/*
 * Sets out in one constant table which tabs the building dialog has for each type of building, and
 * hands the table to the dialog's base class. A row joins a building type to a page class, through
 * `BuildingPage::of`, and to the text of its tab and two numbers. A type with several pages has
 * several rows: the training camp has three, so its recovery page has index 2 within the type. A
 * row put before others of its type shifts their indexes, while a row of another type does not, so
 * new pages are best added behind the last row of their type.
 */
#include "app/building_pages.hpp"

#include "game/language/achievement_dialog.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/game_market.hpp"
#include "game/language/game_radar.hpp"
#include "game/language/underground_window.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "view/components/military/squad_list.hpp"
#include "view/dialogs/building/castle/achievements_tab.hpp"
#include "view/dialogs/building/castle/castle_tab.hpp"
#include "view/dialogs/building/command_centre/march_tab.hpp"
#include "view/dialogs/building/command_centre/my_military_tab.hpp"
#include "view/dialogs/building/forge/combine_tab.hpp"
#include "view/dialogs/building/forge/inventory_tab.hpp"
#include "view/dialogs/building/forge/recipe_tab.hpp"
#include "view/dialogs/building/hospital/units_recovery_tab.hpp"
#include "view/dialogs/building/market/market_tab.hpp"
#include "view/dialogs/building/marshal/marshal_tab.hpp"
#include "view/dialogs/building/prefecture/location_tab.hpp"
#include "view/dialogs/building/radar/radar_tab.hpp"
#include "view/dialogs/building/research/research_tab.hpp"
#include "view/dialogs/building/stash/refuge_tab.hpp"
#include "view/dialogs/building/training/train_tab.hpp"
#include "view/dialogs/building/training/training_queue_tab.hpp"

namespace qm {

namespace {

using namespace Language;
using B = BuildingCodes;

/// The pages of one type stand in the order of their tabs: saved settings and the tutorial name them by index.
const BuildingPage PAGES[]{
    {B::TYPE_CASTLE, BuildingPage::of<CastleTab>, buildingDialog::statisticTab, 1, 250},
    {B::TYPE_CASTLE, BuildingPage::of<AchievementsTab>, achievementDialog::achievementCaption, 24, 250},
    {B::TYPE_ACADEMY, BuildingPage::of<ResearchTab>, buildingDialog::exploringTab, 0, 250},
    {B::TYPE_MARKET, BuildingPage::of<MarketTab>, gameMarket::tabName, 0, 233},
    {B::TYPE_FORGE, BuildingPage::of<RecipeTab>, craftDialog::tabNameRecept, 0, 160},
    {B::TYPE_FORGE, BuildingPage::of<CombineTab>, craftDialog::tabNameCombine, -5, 160},
    {B::TYPE_FORGE, BuildingPage::of<InventoryTab>, craftDialog::tabNameInventory, 0, 160},
    {B::TYPE_MARSHAL_STAFF, BuildingPage::of<MarshalTab>, buildingDialog::myGeneralTab, 0, 250},
    {B::TYPE_TRAINING_CAMP, BuildingPage::of<TrainTab>, buildingDialog::buyUnitsTab, 12, 175},
    {B::TYPE_TRAINING_CAMP, BuildingPage::of<TrainingQueueTab>, buildingDialog::trainingTab, 0, 155},
    {B::TYPE_TRAINING_CAMP, BuildingPage::of<UnitsRecoveryTab>, buildingDialog::recoveryTabName, 0, 155},
    {B::TYPE_COMMAND_CENTER, BuildingPage::of<MyMilitaryTab>, buildingDialog::myUnitsTab, 0, 155},
    {B::TYPE_COMMAND_CENTER, BuildingPage::of<MarchTab>, buildingDialog::onWayTab, 0, 155},
    {B::TYPE_COMMAND_CENTER, BuildingPage::of<AlliesTab>, buildingDialog::reinforcementTab, 0, 155},
    {B::TYPE_PREFECTURE, BuildingPage::of<LocationTab>, buildingDialog::locationTab, 0, 250},
    {B::TYPE_RADAR, BuildingPage::of<RadarTab>, gameRadar::tabName, 0, 233},
    {B::TYPE_STASH, BuildingPage::of<RefugeTab>, undergroundWindow::tabName, 0, 233},
};

} // namespace

// The table has static storage, so it outlives every dialog made here, and all dialogs share the
// same rows. The base gets the pages as data and needs no page class itself: a new page takes a
// row in `PAGES` and its include above, with no change to this constructor.
BuildingDialogWithPages::BuildingDialogWithPages() : BuildingDialog(PAGES) {}

} // namespace qm
