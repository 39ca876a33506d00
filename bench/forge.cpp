// The forge's pages on the release client: the recipe page's second, in turns with the info page's, and a frame of the
// combine page while four pieces merge, beside one of it standing still. Fails unless each costs little more than the
// other.

#include "bench/page_tick.hpp"
#include "bench/table.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/panel_manager.hpp"
#include "sandbox/driver/driver.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/dialogs/building/forge/combine_tab.hpp"
#include "view/dialogs/building/forge/recipe_tab.hpp"
#include "view/dialogs/building/info/info_tab.hpp"

#include <GLES2/gl2.h>

namespace qm {
namespace {

using RealClock = std::chrono::steady_clock;

constexpr int TICKS = 400, TURNS = 10, FRAMES = 120;
constexpr double TICK_RATIO = 1.5, FRAME_RATIO = 1.3;
constexpr int SPARE_DRAW_CALLS = 6;

Section* currentPage() {
    const auto panels = PanelManager::getPanel("buildingDialog");
    auto* dialog = panels.empty() ? nullptr : dynamic_cast<BuildingDialog*>(panels.back());
    return dialog ? dialog->currentPage() : nullptr;
}

struct Frame {
    double milliseconds = 0;
    int drawCalls = 0;
};

/// The page moves by a pixel each frame, so that every frame is drawn. `keepGoing` runs ahead of each.
Frame frames(sandbox::Driver& driver, Sprite& page, const std::function<void()>& keepGoing = {}) {
    std::vector<double> costs;
    std::vector<double> calls;
    for (int frame = 0; frame < FRAMES; ++frame) {
        if (keepGoing) keepGoing();
        page.setX(page.x() + (frame % 2 ? 1 : -1));
        const auto start = RealClock::now();
        mainLoop().poll();
        mainLoop().runFrame();
        display().drawIfChanged();
        glFinish();
        costs.push_back(bench::millisecondsFrom(start));
        calls.push_back(driver.stats().drawCalls);
    }
    return {bench::middleOf(costs), int(bench::middleOf(calls))};
}

/// The two pages take turns in a dialog opened anew for each, so that a machine whose load changes meanwhile slows
/// both alike: each second is a few microseconds, which a busier moment doubles. The recipe page, once built, hears
/// the second also behind the info page, so the info page's seconds come first in each turn.
bool measureTicks(sandbox::Driver& driver) {
    std::vector<double> info, recipe;
    for (int turn = 0; turn < TURNS; ++turn) {
        driver.tap("@41");
        driver.wait("buildingDialog");
        driver.tap("Info");
        if (!dynamic_cast<InfoTab*>(currentPage())) throw std::runtime_error("the info page did not open");
        bench::addTickMilliseconds(info, TICKS / TURNS);
        driver.key("back");
        driver.tap("Recipes");
        driver.tap("Weapon");
        driver.tap("Mace");
        const auto* recipes = dynamic_cast<RecipeTab*>(currentPage());
        if (!recipes || !recipes->showsView() || !recipes->view().target())
            throw std::runtime_error("the recipe page did not show the mace");
        bench::addTickMilliseconds(recipe, TICKS / TURNS);
        driver.key("back");
        driver.key("back");
        if (turn + 1 == TURNS) break;
        driver.key("back");
        driver.waitUntil("the forge's dialog closed", [&] { return !driver.isOpen("buildingDialog"); });
    }
    const double ratio = bench::middleOf(recipe) / bench::middleOf(info);
    fmt::print("a second on the recipe page {:.4f} ms, on the info page {:.4f} ms, in {} turns: ratio {:.2f} (at most "
               "{})\n",
               bench::middleOf(recipe), bench::middleOf(info), TURNS, ratio, TICK_RATIO);
    return bench::atMost("forge", "the recipe page's second, to the info page's", ratio, TICK_RATIO);
}

bool measureMerge(sandbox::Driver& driver) {
    driver.tap("Combine");
    auto* page = currentPage();
    auto* combine = page ? dynamic_cast<CombineTab*>(page) : nullptr;
    if (!combine || !combine->ui()) throw std::runtime_error("the combine page did not open");
    CombineTabUI& ui = *combine->ui();
    // At rest: a tile chosen, its pieces in their slots, and nothing moving.
    ui.strip().setSelectedIndex(0);
    driver.advance(2s);
    const Frame still = frames(driver, *page);

    // Every class-1 material is held eight times: each merge takes four, and the next tile follows.
    const auto merge = [&] {
        if (ui.isCombining()) return;
        ui.strip().setSelectedIndex(-1);
        ui.strip().setSelectedIndex(0);
        mainLoop().runFrame();
        ui.combineButton().raise(Events::TRIGGERED);
    };
    const Frame merging = frames(driver, *page, merge);
    const double ratio = merging.milliseconds / still.milliseconds;
    fmt::print("a frame of the combine page while merging {:.3f} ms and {} draw calls, standing still {:.3f} ms and {} "
               "draw calls: ratio {:.2f} (at most {})\n",
               merging.milliseconds, merging.drawCalls, still.milliseconds, still.drawCalls, ratio, FRAME_RATIO);
    const bool calls = bench::atMost("forge", "draw calls that the merge adds to a frame",
                                     merging.drawCalls - still.drawCalls, SPARE_DRAW_CALLS);
    return bench::atMost("forge", "a frame while merging, to one standing still", ratio, FRAME_RATIO) && calls;
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver;
    driver.start();
    const bool ticks = measureTicks(driver);
    return measureMerge(driver) && ticks;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
