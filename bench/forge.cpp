// The forge's pages on the release client: the recipe page's second, in turns with the info page's, and a frame of the
// combine page while four pieces merge, beside one of it standing still, in stretches of each in turn. Fails unless
// each costs little more than the other. A frame is judged by the process's CPU time, the software renderer's workers
// included, which leaves out the waits of a loaded machine for a core; the real time is printed beside it.

#include "bench/frame_clock.hpp"
#include "bench/page_tick.hpp"
#include "bench/table.hpp"
#include "sandbox/driver/driver.hpp"
#include "view/dialogs/building/forge/combine_tab.hpp"
#include "view/dialogs/building/forge/recipe_tab.hpp"

#include <GLES2/gl2.h>

namespace qm {
namespace {

constexpr int TICKS = 400, TURNS = 10;
/// A merge plays for about thirty frames, and a stretch of merging takes in one whole, from the tap on.
constexpr int ROUNDS = 6, STRETCH = 30;
constexpr double TICK_RATIO = 1.5, FRAME_RATIO = 1.3;
constexpr int SPARE_DRAW_CALLS = 6;

/// Each frame's times, in ms, and draw calls.
struct Frames {
    std::vector<double> cpu, whole, calls;

    double medianCpu() const { return bench::middleOf(cpu); }
    double medianWhole() const { return bench::middleOf(whole); }
    int medianCalls() const { return int(bench::middleOf(calls)); }
};

/// Adds a stretch of frames. The page moves by a pixel each frame, so that every frame is drawn. `keepGoing` runs ahead
/// of each.
void addFrames(Frames& frames, sandbox::Driver& driver, Sprite& page, const std::function<void()>& keepGoing = {}) {
    for (int frame = 0; frame < STRETCH; ++frame) {
        if (keepGoing) keepGoing();
        page.setX(page.x() + (frame % 2 ? 1 : -1));
        const bench::Stopwatch watch;
        mainLoop().poll();
        mainLoop().runFrame();
        display().drawIfChanged();
        glFinish();
        const bench::Span span = watch.read();
        frames.whole.push_back(span.whole);
        frames.cpu.push_back(span.cpu);
        frames.calls.push_back(driver.stats().drawCalls);
    }
}

/// The two pages take turns in a dialog opened anew for each turn. The recipe page, once built, hears the second also
/// behind the info page, so the info page's seconds come first in each turn.
bool measureTicks(sandbox::Driver& driver) {
    const auto showInfo = [&] { bench::openInfoPage(driver, "@41"); };
    const auto showRecipe = [&] {
        driver.key("back");
        driver.tap("Recipes");
        driver.tap("Weapon");
        driver.tap("Mace");
        const auto* recipes = dynamic_cast<RecipeTab*>(bench::buildingPage());
        if (!recipes || !recipes->showsView() || !recipes->view().target())
            throw std::runtime_error("the recipe page did not show the mace");
    };
    const auto leave = [&] {
        driver.key("back");
        driver.key("back");
    };
    const auto [info, recipe] = bench::ticksInTurns(TICKS, TURNS, showInfo, showRecipe, [&] {
        leave();
        driver.key("back");
        driver.waitUntil("the forge's dialog closed", [&] { return !driver.isOpen("buildingDialog"); });
    });
    leave();
    const double ratio = recipe / info;
    fmt::print("a second on the recipe page {:.4f} ms, on the info page {:.4f} ms, in {} turns: ratio {:.2f} (at most "
               "{})\n",
               recipe, info, TURNS, ratio, TICK_RATIO);
    return bench::atMost("forge", "the recipe page's second, to the info page's", ratio, TICK_RATIO);
}

bool measureMerge(sandbox::Driver& driver) {
    driver.tap("Combine");
    auto* page = bench::buildingPage();
    auto* combine = page ? dynamic_cast<CombineTab*>(page) : nullptr;
    if (!combine || !combine->ui()) throw std::runtime_error("the combine page did not open");
    CombineTabUI& ui = *combine->ui();
    const auto choose = [&] {
        ui.strip().setSelectedIndex(-1);
        ui.strip().setSelectedIndex(0);
    };
    // Every class-1 material is held eight times: each merge takes four, and the next tile follows.
    const auto merge = [&] {
        if (ui.isCombining()) return;
        choose();
        mainLoop().runFrame();
        ui.combineButton().raise(Events::TRIGGERED);
    };
    // In turns, so that a load that changes meanwhile weighs on both alike. Standing still: the merge over, a tile
    // chosen, its pieces in their slots, and nothing moving. The notices of the merges come and go over both.
    Frames still, merging;
    for (int round = 0; round < ROUNDS; ++round) {
        addFrames(merging, driver, *page, merge);
        driver.waitUntil("the merge's end", [&] { return !ui.isCombining(); });
        choose();
        driver.advance(2s);
        addFrames(still, driver, *page);
    }
    const double ratio = merging.medianCpu() / still.medianCpu();
    fmt::print(
        "a frame of the combine page while merging {:.3f} ms of CPU ({:.3f} ms real) and {} draw calls, standing "
        "still {:.3f} ms of CPU ({:.3f} ms real) and {} draw calls, in {} turns: ratio {:.2f} (at most {}), in "
        "real time {:.2f}\n",
        merging.medianCpu(), merging.medianWhole(), merging.medianCalls(), still.medianCpu(), still.medianWhole(),
        still.medianCalls(), ROUNDS, ratio, FRAME_RATIO, merging.medianWhole() / still.medianWhole());
    const bool calls = bench::atMost("forge", "draw calls that the merge adds to a frame",
                                     merging.medianCalls() - still.medianCalls(), SPARE_DRAW_CALLS);
    return bench::atMost("forge", "a frame while merging, to one standing still, in CPU", ratio, FRAME_RATIO) && calls;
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
