// The training camp's pages on the release client: a second of the queue page with ten trainings, in turns with one
// with a single training, and a second of the unit page in turns with one of the info page. Fails unless each costs
// little more than the other: only the first row of the queue is redrawn, and the unit page's second runs the
// requirement engine, the price cells and the time once.

#include "bench/page_tick.hpp"
#include "bench/table.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/server/turn.hpp"
#include "view/dialogs/building/training/train_tab.hpp"
#include "view/dialogs/building/training/training_queue_tab.hpp"

namespace qm {
namespace {

constexpr int TICKS = 400, TURNS = 10;
/// The queue's two states are a server's change apart, not a dialog's, so they take many short turns: each turn's ratio
/// is of ticks a few milliseconds apart, and the verdict is the middle of those ratios.
constexpr int QUEUE_TURNS = 50;
constexpr double QUEUE_RATIO = 1.15, UNIT_RATIO = 1.5;

/// Trainings of a day each, straight into the server's queue in place of those there; the first runs and the others
/// wait.
void setTrainings(sandbox::Driver& driver, int count) {
    driver.change([count](sandbox::Turn& turn) {
        turn.cancel("training");
        for (int index = 0; index < count; ++index) {
            turn.start({.kind = "training", .subject = 1, .amount = 5, .target = "7", .duration = sandbox::DAY});
        }
    });
    auto* page = dynamic_cast<TrainingQueueTab*>(bench::buildingPage());
    if (!page || !page->list() || page->list()->length() != count)
        throw std::runtime_error(fmt::format("the queue page does not show {} trainings", count));
}

/// The two queues take turns, each set anew on the server.
bool measureQueue(sandbox::Driver& driver) {
    driver.tap("Training queue");
    const auto [one, ten, ratio] = bench::ticksInPairedTurns(
        TICKS, QUEUE_TURNS, [&] { setTrainings(driver, 1); }, [&] { setTrainings(driver, 10); });
    fmt::print("a second of the queue page with ten trainings {:.3f} ms, with one {:.3f} ms, in {} turns: ratio {:.2f} "
               "(at most {})\n",
               ten, one, QUEUE_TURNS, ratio, QUEUE_RATIO);
    driver.key("back");
    return bench::atMost("troops", "the queue page's second with ten trainings, to one's with one", ratio, QUEUE_RATIO);
}

/// The two pages take turns in a dialog opened anew for each turn, the info page first, as a player would come to the
/// unit page; the last turn's dialog stays open.
bool measureUnitPage(sandbox::Driver& driver) {
    const auto showInfo = [&] { bench::openInfoPage(driver, "@9"); };
    const auto showUnit = [&] {
        driver.key("back");
        driver.tap("Train");
        driver.tap("Swordsman");
        const auto* train = dynamic_cast<TrainTab*>(bench::buildingPage());
        if (!train || train->currentState() != TrainTab::STATE_UNIT_VIEW || !train->unitView()->tileData())
            throw std::runtime_error("the unit page did not open");
    };
    const auto close = [&] {
        driver.key("back");
        driver.waitUntil("the training camp's dialog closed", [&] { return !driver.isOpen("buildingDialog"); });
    };
    const auto leave = [&] {
        driver.key("back");
        driver.key("back");
    };
    const auto [info, unit] = bench::ticksInTurns(TICKS, TURNS, showInfo, showUnit, [&] {
        leave();
        close();
    });
    leave();
    const double ratio = unit / info;
    fmt::print("a second of the unit page {:.3f} ms, of the info page {:.3f} ms, in {} turns: ratio {:.2f} (at most "
               "{})\n",
               unit, info, TURNS, ratio, UNIT_RATIO);
    return bench::atMost("troops", "the unit page's second, to the info page's", ratio, UNIT_RATIO);
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver;
    driver.start();
    const bool unit = measureUnitPage(driver);
    return measureQueue(driver) && unit;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
