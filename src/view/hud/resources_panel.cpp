#include "view/hud/resources_panel.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panels/shop.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/troops.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/runtime/timer.hpp"
#include "view/hud/hud_actions.hpp"

namespace qm {

namespace {

/// The strip is built at 100 and comes back at 105 after a building has been placed: five lower from the first pause
/// on.
constexpr int BUILT_Y = 100;
constexpr int SHOWN_Y = 105;
constexpr Color FIGURE_COLOR = 0xC69946;
constexpr int UNITS_CELL = 4;
constexpr std::array CELL_EDGES{14, 155, 300, 443, 579, 754};
constexpr std::array CELL_NAMES{"foodCell", "woodCell", "ironCell", "stoneCell", "unitsCell"};

/// The units of the city on screen, and all of the player's that march or reinforce. Help that stands at its place
/// is also a march waiting there, and counts once, as a reinforcement.
double unitsTotal() {
    double total = 0;
    for (const auto& units : {CityProxy::listUnits(), CityProxy::listUnitsWall()}) {
        for (const auto& [id, count] : units) total += count;
    }
    const auto addArmy = [&total](const auto& groups) {
        for (const auto& [id, group] : groups) total += group->count;
    };
    for (const auto& march : UserProxy::queueMarch()) {
        if (!march->stands()) addArmy(march->listUnits);
    }
    for (const auto& squad : UserProxy::listReinforce()) addArmy(squad->units->listUnits);
    return total;
}

void tileClickHandler(int resourceId) {
    GameProxy::settings().setParams(GameSettings::SHARED_SHOP_ITEM, "0");
    GameProxy::settings().setParams(GameSettings::SHARED_SHOP_ITEM_CATEGORY, "1");
    PanelManager::open(Panels::SHOP_ITEM_DIALOG, {.fromInterface = true, .tabId = 1, .subType = resourceId});
}

void unitClickHandler() {
    constexpr int OWN_UNITS_TAB = 1;
    Hud::openBuilding(Hud::highestBuilding(BuildingData::TYPE_COMMAND_CENTER), OWN_UNITS_TAB);
    AnaliticsManager::uiClick("right_panel_units");
}

} // namespace

void RightResourcesPanel::visualize() {
    const auto back = addImage("resource_border_main");
    place(this).centerHorizontally(LogicalStage::area()).y(BUILT_Y);

    _cells = add<ResourceCells>(FIGURE_COLOR);
    const auto areaOf = [&](int index) {
        return Rect::fromEdges(CELL_EDGES[index], 2, CELL_EDGES[index + 1], back->height());
    };
    for (int index = 0; index <= UNITS_CELL; ++index) {
        const auto target = add<Sprite>();
        target->setName(CELL_NAMES[index]);
        target->setHitArea(areaOf(index));
        if (index == UNITS_CELL) {
            _cells->addCell("wonder_location_ico_reinforce", areaOf(index));
            onTap(target, [] { unitClickHandler(); });
        } else {
            _cells->addCell(ResourceHelper::RESOURCES[index], areaOf(index));
            onTap(target, [index] { tileClickHandler(index + 1); });
        }
    }
    // The units' icon shares the background's atlas and the marks follow all icons, so that a mark that shows costs
    // no draw calls between the icons.
    _cells->setChildIndex(_cells->childAt(UNITS_CELL), 0);
    for (int index = 0; index < UNITS_CELL; ++index) {
        _fullMarks[index] = _cells->addMark("panel_resourcesPanelFull", areaOf(index).origin() + Point(24, 22));
    }
    updateTimeHandler();
    updateUnits();

    listenToSecondsWhileSeen([this] { updateTimeHandler(); });
    listenToUnits();
    listen(PanelEvent::HIDE, [this] { tween(this, 0.3, {.y = -width() - 30, .ease = Ease::LINEAR}); });
    listen(PanelEvent::SHOW, [this] { tween(this, 0.1, {.y = SHOWN_Y, .ease = Ease::LINEAR}); });
}

void RightResourcesPanel::listenToUnits() {
    using namespace ManagerStream;
    const auto recountOn = [this](const auto&... events) { (listen(events, &RightResourcesPanel::recountSoon), ...); };
    recountOn(UNITS_UPDATE, UNITS_DELETE, UNITS_WALL_UPDATE, UNITS_WALL_DELETE, UNITS_MARCH_ADD_QUEUE,
              UNITS_MARCH_UPDATE_QUEUE, UNITS_MARCH_DELETE_QUEUE, UNITS_REINFORCE_ADD, UNITS_REINFORCE_UPDATE,
              UNITS_REINFORCE_REMOVE, UNITS_DEFENCE_ADD, UNITS_DEFENCE_UPDATE, UNITS_DEFENCE_REMOVE);
}

void RightResourcesPanel::updateTimeHandler() {
    // The stock is read again as the strip shows: meanwhile its figures would be written for nobody.
    if (unseen()) return catchUpWhenSeen();
    _cells->showStock();
    for (int id = GameConstants::FOOD; id <= GameConstants::STONE; ++id) {
        _fullMarks[id - 1]->setVisible(CityProxy::getResourceValue(id) >= CityProxy::getResourceCapacity(id));
    }
}

void RightResourcesPanel::recountSoon() {
    if (!_recount.active()) _recount = soon(scope(), [this] { updateUnits(); });
}

void RightResourcesPanel::updateUnits() {
    _recount.cancel();
    _cells->showValue(UNITS_CELL, unitsTotal());
}

} // namespace qm
