// The maps at their furthest zoom on a tall screen, beside a frame of the city in the same run: what a frame costs the
// client, the graphics driver's calls aside, and how many draw calls it takes. Fails unless a map's frame stays within
// one and a half of the city's, and its draw calls within what its own pictures need.

#include "bench/frame_clock.hpp"
#include "bench/table.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/scene.hpp"
#include "sandbox/driver/driver.hpp"
#include "view/scenes/alliance/alliance_view.hpp"
#include "view/scenes/alliance/alliance_world.hpp"
#include "view/scenes/alliance/alliance_world_panel.hpp"
#include "view/scenes/alliance/gexagone.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/windows/ui_layer_manager.hpp"
#include "view/windows/view_manager.hpp"

#include <set>

namespace qm {
namespace {

constexpr int FRAMES = 150;
constexpr PixelSize TALL{1080, 1920};
constexpr double CITY_FRAMES = 1.5;
constexpr int SPARE_DRAW_CALLS = 10;

/// Without the HUD, whose draw calls the city's benchmark counts apart.
struct Measure {
    bench::Frames frames;
    int drawCalls = 0;
};

Measure measureWithoutHud(sandbox::Driver& driver, const std::function<void(int)>& nudge) {
    UILayerManager::instance()->setVisible(false);
    driver.settle();
    Measure measure{.drawCalls = driver.stats().drawCalls};
    measure.frames = bench::runFrames(FRAMES, nudge);
    UILayerManager::instance()->setVisible(true);
    driver.settle();
    return measure;
}

/// The whole city at its furthest zoom, moved by a pixel each frame, so that every frame is drawn.
bench::Frames measureCity(sandbox::Driver& driver) {
    driver.pinch(0.2);
    driver.advance(30s);
    const auto city = measureWithoutHud(driver, [](int frame) {
        Sprite& view = *ViewManager::view();
        view.setX(view.x() + (frame % 2 ? 1 : -1));
    });
    fmt::print("the city: a frame {:.2f} ms, {:.3f} ms of it the client's own, {} draw calls\n", city.frames.whole,
               city.frames.own, city.drawCalls);
    return city.frames;
}

AllianceView* allianceView() {
    for (auto* panel : PanelManager::getPanel(Panels::ALLIANCE_WORLD.name)) {
        if (auto* host = dynamic_cast<AllianceWorldPanel*>(panel); host && host->world()) return host->world()->view();
    }
    return nullptr;
}

/// The alliance map from the world map's navigation panel, zoomed fully out once its hexes and emblems are in.
bool measureAllianceMap(sandbox::Driver& driver, const bench::Frames& city) {
    driver.tap("#worldButton");
    driver.wait("worldPanel");
    driver.advance(3s);
    driver.tap("#allianceMapButton");
    driver.wait(Panels::ALLIANCE_WORLD.name);
    driver.advance(3s);
    driver.pinch(0.2);
    driver.advance(10s);
    auto* view = allianceView();
    if (!view || !view->scene()) {
        return bench::verdict("world", "the alliance map opens", "no", "yes", false);
    }
    const auto& gexagones = *view->gexagones();
    const auto screen = display().stage().localBounds();
    int hexes = 0;
    for (int column = gexagones.range().firstColumn; column < gexagones.range().endColumn; ++column) {
        for (int row = gexagones.range().firstRow; row < gexagones.range().endRow; ++row) {
            const auto* hex = gexagones.gexagoneAt(column, row);
            if (!hex || !screen.intersects(hex->boundsIn(nullptr))) continue;
            ++hexes;
        }
    }
    int emblems = 0;
    for (const auto& child : gexagones.emblemLayer()->children()) {
        if (screen.intersects(child->boundsIn(nullptr))) ++emblems;
    }
    Sprite& scene = *view->scene();
    const auto map = measureWithoutHud(driver, [&](int frame) { scene.setX(scene.x() + (frame % 2 ? 1 : -1)); });
    fmt::print("the alliance map at zoom {:.2f}: {} hexes and {} emblems in view, a frame {:.2f} ms, {:.3f} ms of it "
               "the client's own, {} draw calls\n",
               view->scene()->getZoom(), hexes, emblems, map.frames.whole, map.frames.own, map.drawCalls);
    const bool many = bench::verdict("world", "hexes in view of the alliance map at its furthest zoom",
                                     std::to_string(hexes), ">= 500", hexes >= 500);
    const bool calls = bench::atMost("world", "draw calls of the alliance map, less one an emblem in view",
                                     map.drawCalls - emblems, SPARE_DRAW_CALLS);
    return bench::atMost("world", "the client's own time of an alliance map frame, in city frames",
                         map.frames.own / city.own, CITY_FRAMES) &&
           calls && many;
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver({.size = TALL});
    driver.start();
    const auto city = measureCity(driver);
    return measureAllianceMap(driver, city);
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
