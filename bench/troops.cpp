// The training camp's pages on the release client: a second of the queue page with ten trainings, in turns with one
// with a single training, and a second of the unit page beside one of the info page. Fails unless each costs little
// more than the other: only the first row of the queue is redrawn, and the unit page's second runs the requirement
// engine, the price cells and the time once.

#include "bench/page_tick.hpp"
#include "bench/table.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/panel_manager.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/server/turn.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/dialogs/building/training/training_queue_tab.hpp"

namespace qm {
namespace {

constexpr int TICKS = 400, TURNS = 10;
constexpr double QUEUE_RATIO = 1.15, UNIT_RATIO = 1.5;

double tickMilliseconds() {
    return bench::tickMilliseconds(TICKS);
}

/// Trainings of a day each, straight into the server's queue in place of those there; the first runs and the others
/// wait.
void setTrainings(sandbox::Driver& driver, int count) {
    driver.change([count](sandbox::Turn& turn) {
        turn.cancel("training");
        for (int index = 0; index < count; ++index) {
            turn.start({.kind = "training", .subject = 1, .amount = 5, .target = "7", .duration = sandbox::DAY});
        }
    });
    const auto panels = PanelManager::getPanel("buildingDialog");
    auto* dialog = panels.empty() ? nullptr : dynamic_cast<BuildingDialog*>(panels.back());
    auto* page = dialog ? dynamic_cast<TrainingQueueTab*>(dialog->currentPage()) : nullptr;
    if (!page || !page->list() || page->list()->length() != count)
        throw std::runtime_error(fmt::format("the queue page does not show {} trainings", count));
}

/// The two queues take turns, so that a machine whose load changes meanwhile slows both alike: each second is a few
/// microseconds, which a busier moment doubles.
bool measureQueue(sandbox::Driver& driver) {
    driver.tap("Training queue");
    std::vector<double> ones, tens;
    for (int turn = 0; turn < TURNS; ++turn) {
        setTrainings(driver, 1);
        bench::addTickMilliseconds(ones, TICKS / TURNS);
        setTrainings(driver, 10);
        bench::addTickMilliseconds(tens, TICKS / TURNS);
    }
    const double one = bench::middleOf(ones), ten = bench::middleOf(tens);
    const double ratio = ten / one;
    fmt::print("a second of the queue page with ten trainings {:.3f} ms, with one {:.3f} ms, in {} turns: ratio {:.2f} "
               "(at most {})\n",
               ten, one, TURNS, ratio, QUEUE_RATIO);
    driver.key("back");
    return bench::atMost("troops", "the queue page's second with ten trainings, to one's with one", ratio, QUEUE_RATIO);
}

bool measureUnitPage(sandbox::Driver& driver) {
    driver.tap("Info");
    const double info = tickMilliseconds();
    driver.key("back");
    driver.tap("Train");
    driver.tap("Swordsman");
    const double unit = tickMilliseconds();
    const double ratio = unit / info;
    fmt::print("a second of the unit page {:.3f} ms, of the info page {:.3f} ms: ratio {:.2f} (at most {})\n", unit,
               info, ratio, UNIT_RATIO);
    driver.key("back");
    driver.key("back");
    return bench::atMost("troops", "the unit page's second, to the info page's", ratio, UNIT_RATIO);
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver;
    driver.start();
    driver.tap("@9");
    driver.wait("buildingDialog");
    const bool unit = measureUnitPage(driver);
    return measureQueue(driver) && unit;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
