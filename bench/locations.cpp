// The world-location dialogs on a tall screen, beside a frame of the world map at its furthest zoom in the same run.
// Fails unless each pop-up of a kind of cell in view opens without a frame, from the one that opens it to the one that
// has its pictures in, that takes longer than a frame of the standing pop-up by more than two of the map's frames.
// The dim area over the whole screen costs each frame of a standing pop-up alike, which is not its opening's; the
// client's own share of each frame is printed beside it.

#include "bench/frame_clock.hpp"
#include "bench/table.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/world.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "sandbox/driver/driver.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/world/location_city.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/map_view.hpp"
#include "view/scenes/world/world_panel.hpp"
#include "view/windows/ui_layer_manager.hpp"

#include <fmt/format.h>

#include <map>
#include <optional>

namespace qm {
namespace {

constexpr int FRAMES = 150;
constexpr int OPENING_FRAMES = 12;
constexpr int OPENINGS = 5;
constexpr int STANDING_FRAMES = 30;
constexpr PixelSize TALL{1080, 1920};
constexpr double MAP_FRAMES = 2;

MapView* worldView() {
    for (auto* panel : PanelManager::getPanel("worldPanel")) {
        if (auto* world = dynamic_cast<WorldPanel*>(panel); world && world->world()) return world->world()->view();
    }
    return nullptr;
}

/// The pop-up that a tap on a cell of that type opens; none for a cell that takes no taps.
std::optional<PanelKey<LocationDialogData>> popupOf(const model::WorldLocation& cell) {
    using namespace Panels;
    const auto& place = *cell.location;
    switch (place.type) {
    case 3: return place.user && place.user->id == UserProxy::userId() ? MY_LOCATION_VIEW_DIALOG : OTHER_CITY_DIALOG;
    case 4: return EMPTY_LOCATION_VIEW_DIALOG;
    case 5:
    case 6:
    case 7:
    case 8: return RESOURCES_LOCATION_VIEW_DIALOG;
    case 9:
    case 10: return ENEMY_LOCATION_VIEW_DIALOG;
    case 11: return TEMPLE_POWER_LOCATION_DIALOG;
    case 12: return WONDER_LOCATION_DIALOG;
    case 13: return OBELUS_LOCATION_DIALOG;
    default: return std::nullopt;
    }
}

/// One cell in view for each pop-up.
std::map<std::string, std::shared_ptr<model::WorldLocation>> cellsInView(MapView& view) {
    std::map<std::string, std::shared_ptr<model::WorldLocation>> cells;
    for (const auto& [key, sector] : view.sectors()) {
        for (const auto& location : sector->locations()) {
            const auto& cell = location->cell();
            if (!cell || !cell->location) continue;
            if (const auto panel = popupOf(*cell)) cells.emplace(std::string(panel->name), cell);
        }
    }
    return cells;
}

struct Opening {
    double whole = 0, own = 0;            ///< ms of its worst frame
    double standing = 0, standingOwn = 0; ///< ms of a frame once it stands, medians
    double extra() const { return whole - standing; }
};

/// The worst frame from the opening of the pop-up on; the best of a few openings, since other programs share the
/// machine and a spike of the client's recurs.
Opening openingCost(sandbox::Driver& driver, const std::string& name, const std::shared_ptr<model::WorldLocation>& cell,
                    MapView& view) {
    std::optional<Opening> best;
    for (int run = 0; run < OPENINGS; ++run) {
        Opening worst;
        Sprite& scene = *view.scene();
        for (int frame = 0; frame < OPENING_FRAMES; ++frame) {
            const auto measured = bench::runFrames(1, [&](int) {
                if (frame == 0) PanelManager::openByName(name, PanelData::of(LocationDialogData{cell}), {});
                scene.setX(scene.x() + (frame % 2 ? 1 : -1));
            });
            worst.whole = std::max(worst.whole, measured.whole);
            worst.own = std::max(worst.own, measured.own);
        }
        const auto standing =
            bench::runFrames(STANDING_FRAMES, [&](int frame) { scene.setX(scene.x() + (frame % 2 ? 1 : -1)); });
        worst.standing = standing.whole;
        worst.standingOwn = standing.own;
        PanelManager::close(name);
        driver.settle();
        if (!best || worst.extra() < best->extra()) best = worst;
    }
    return *best;
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver({.size = TALL});
    driver.start();
    GameProxy::settings().setAnimation(true);
    dispatch(ManagerStream::USER_SETTINGS_UPDATE);

    driver.tap("#worldButton");
    driver.wait("worldPanel");
    for (int pinches = 0; pinches < 8 && worldView() && worldView()->scene()->getZoom() > 0; ++pinches) {
        driver.pinch(0.3);
    }
    driver.advance(20s);
    auto* view = worldView();
    if (!view || !view->scene()) return bench::verdict("locations", "the world map opens", "no", "yes", false);
    Sprite& scene = *view->scene();
    UILayerManager::instance()->setVisible(false);
    driver.settle();
    const auto map = bench::runFrames(FRAMES, [&](int frame) { scene.setX(scene.x() + (frame % 2 ? 1 : -1)); });
    UILayerManager::instance()->setVisible(true);
    driver.settle();
    fmt::print("the world map at zoom {:.2f}: a frame {:.2f} ms, {:.3f} ms of it the client's own\n",
               view->scene()->getZoom(), map.whole, map.own);

    const auto cells = cellsInView(*view);
    double worst = 0;
    std::string worstName = "none";
    for (const auto& [name, cell] : cells) {
        const auto cost = openingCost(driver, name, cell, *view);
        fmt::print("{} at {}#{}: its worst frame {:.2f} ms, {:.3f} ms of it the client's own; once it stands a frame "
                   "{:.2f} ms, {:.3f} ms own\n",
                   name, cell->location->x, cell->location->y, cost.whole, cost.own, cost.standing, cost.standingOwn);
        if (cost.extra() > worst) worst = cost.extra(), worstName = name;
    }
    const bool some = bench::verdict("locations", "kinds of pop-up opened over the world map",
                                     std::to_string(cells.size()), ">= 4", cells.size() >= 4);
    fmt::print("the costliest opening: {}\n", worstName);
    return bench::atMost(
               "locations",
               "the worst frame of a pop-up opening over the world map beyond one of it standing, in map frames",
               std::max(0.0, worst) / map.whole, MAP_FRAMES) &&
           some;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
