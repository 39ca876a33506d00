// A list of 10,000 rows and one of 100, scrolled in turns at the same speed, with equal rows and with rows of their own
// heights. Fails unless a frame of the long one costs about the same.

#include "platform/kit/list.hpp"

#include "bench/offscreen_runtime.hpp"
#include "bench/table.hpp"
#include "platform/display/display.hpp"
#include "platform/kit/label.hpp"

#include <GLES2/gl2.h>

#include <cstdlib>

namespace qm {
namespace {

// Each configuration gets its own fresh list on one shared stage, and the frames of its scroll are
// timed with the main loop's update apart from the drawing. Rounds of the two lengths alternate,
// so that drift in the machine's load falls on both. The medians of the rounds give the ratio that
// decides the exit code.
constexpr int SHORT = 100, LONG = 10'000;
constexpr int WIDTH = 768, HEIGHT = 1024, ROW_HEIGHT = 90;
constexpr int ROUNDS = 21, FRAMES_A_ROUND = 60, PIXELS_A_FRAME = 70;
constexpr double ALLOWED_RATIO = 1.15;

class Row : public ListItemRenderer {
public:
    explicit Row(bool ownHeights) : _ownHeights(ownHeights) {}

    // Needs initialize() to have run, since it goes through _back and _label. With own heights,
    // row 7 is 90 + 7 % 5 * 10 = 110 px tall.
    void setData(int number) {
        _back->setHeight(ROW_HEIGHT + (_ownHeights ? number % 5 * 10 : 0));
        _label->setText(fmt::format("Report {:05} of the watch", number));
    }

private:
    void initialize() override {
        _back = addQuad({0, 0, WIDTH, ROW_HEIGHT}, 0x504030);
        _label = add<Label>("", TextStyle::white(30));
    }

    bool _ownHeights;
    Ref<Quad> _back;
    Ref<Label> _label;
};

/// Microseconds a frame.
struct Cost {
    double update, whole;
};

/// Scrolls through the middle of a fresh list, so that every row is seen for the first time.
Cost timeRound(int length, bool ownHeights) {
    const auto list = display().stage().add<List<int>>();
    list->setSize(WIDTH, HEIGHT);
    list->setRenderer<Row>(ownHeights);
    for (int number = 0; number < length; ++number) list->addItem(number);
    // Starts at row 17 of 100 or 4967 of 10,000. The 60 * 70 = 4200 px that follow pass some 47
    // rows of 90 px, so the short list does not run out.
    list->scrollToIndex(length / 2 - SHORT / 3);
    // Takes the first layout out of the timing.
    mainLoop().runFrame();

    using Watch = std::chrono::steady_clock;
    std::chrono::duration<double, std::micro> update{}, whole{};
    for (int frame = 0; frame < FRAMES_A_ROUND; ++frame) {
        const auto start = Watch::now();
        list->setVerticalScrollPosition(list->verticalScrollPosition() + PIXELS_A_FRAME);
        mainLoop().runFrame();
        update += Watch::now() - start;
        display().drawIfChanged();
        // Waits for the GL work to finish, so that `whole` includes it.
        glFinish();
        whole += Watch::now() - start;
    }
    list->dispose();
    return {update.count() / FRAMES_A_ROUND, whole.count() / FRAMES_A_ROUND};
}

// Takes a copy, because sorting by one part reorders the costs. They must not be empty; of 21
// rounds, index 10 is the middle.
double median(std::vector<Cost> costs, double Cost::*part) {
    std::ranges::sort(costs, {}, part);
    return costs[costs.size() / 2].*part;
}

bool compare(bool ownHeights) {
    std::vector<Cost> few, many;
    for (int round = 0; round < ROUNDS; ++round) {
        few.push_back(timeRound(SHORT, ownHeights));
        many.push_back(timeRound(LONG, ownHeights));
    }
    const double ratio = median(many, &Cost::whole) / median(few, &Cost::whole);
    fmt::print("{}: {} rows {:.0f} us a frame ({:.1f} before drawing), {} rows {:.0f} us ({:.1f}): ratio {:.2f} (at "
               "most {})\n",
               ownHeights ? "own heights" : "equal rows", LONG, median(many, &Cost::whole), median(many, &Cost::update),
               SHORT, median(few, &Cost::whole), median(few, &Cost::update), ratio, ALLOWED_RATIO);
    return bench::atMost(
        "list", ownHeights ? "a frame of 10,000 rows to 100, own heights" : "a frame of 10,000 rows to 100, equal rows",
        ratio, ALLOWED_RATIO);
}

bool run() {
    const Runtime runtime = offscreenRuntime({WIDTH, HEIGHT});
    Display screen;
    const bool equalRows = compare(false);
    // compare(true) stands first so that it runs and prints even when the equal rows failed.
    return compare(true) && equalRows;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
