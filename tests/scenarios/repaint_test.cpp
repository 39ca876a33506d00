#include "support/scenario/scenario.hpp"

#include <random>

namespace qm::test {
namespace {

using namespace testing;

/// The window as the client left it, against the same picture drawn in full; "" when they are equal.
std::string staleAgainstWhole() {
    const Bitmap repaired = display().windowPicture();
    display().setFullRedraw(true);
    display().drawIfChanged();
    const Bitmap whole = display().windowPicture();
    display().setFullRedraw(false);
    display().drawIfChanged();
    int stale = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            const Rgba a = repaired.pixel(x, y), b = whole.pixel(x, y);
            stale += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    }
    return stale == 0 ? "" : fmt::format("{} stale pixels", stale);
}

using Repaint = Scenario;

TEST_F(Repaint, TwoHundredRandomTapsAndDragsLeaveNoStalePixels) {
    start();
    std::mt19937 random(7);
    const auto anywhere = [&] {
        const PixelSize size = window().screenSize();
        return Point(std::uniform_int_distribution(0, size.width - 1)(random),
                     std::uniform_int_distribution(0, size.height - 1)(random));
    };
    for (int input = 1; input <= 200; ++input) {
        if (std::bernoulli_distribution(0.3)(random)) {
            drag(anywhere(), anywhere());
        } else {
            tap(anywhere());
        }
        if (input % 50 == 0) EXPECT_EQ(staleAgainstWhole(), "") << "after " << input << " inputs";
    }
    saveShot("repaint_after_random_play");
}

} // namespace
} // namespace qm::test
