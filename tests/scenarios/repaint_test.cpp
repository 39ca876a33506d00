#include "game/core/events/settings.hpp"
#include "game/core/game_settings.hpp"
#include "game/model/game_proxy.hpp"
#include "game/rules/building_data.hpp"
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

class Repaint : public Scenario {
protected:
    void animate(bool on) {
        GameProxy::settings().setAnimation(on);
        GameProxy::settings().setWalker(on);
        dispatch(ManagerStream::USER_SETTINGS_UPDATE);
    }
    double damagedShare() {
        const auto figures = stats();
        return double(figures.damagedPixels) / double(figures.windowPixels);
    }
    /// The share of the window that each of so many frames drew again, in order.
    std::vector<double> sharesOf(int frames) {
        std::vector<double> shares;
        for (int frame = 0; frame < frames; ++frame) {
            advance(34ms);
            shares.push_back(damagedShare());
        }
        std::ranges::sort(shares);
        return shares;
    }
};

// With animations and walkers off, only the stock's counters tick, in the HUD and in the dialog, and the HUD's chest.
TEST_F(Repaint, AStillDialogOverAStillCityDamagesOnlyWhatTicks) {
    start();
    animate(false);
    advance(5s);
    tap("@" + std::to_string(BuildingData::TYPE_ACADEMY));
    wait("buildingDialog");
    advance(3s);
    const auto shares = sharesOf(60);
    EXPECT_LE(shares[shares.size() / 2], 0.02);
    EXPECT_LE(shares.back(), 0.1);
    EXPECT_EQ(staleAgainstWhole(), "");
}

TEST_F(Repaint, WalkersAndSmokeDamageOnlyTheirNeighbourhoods) {
    start();
    advance(60s); // for the walkers to come out
    const auto shares = sharesOf(30);
    EXPECT_GT(shares.back(), 0) << "nothing moved";
    EXPECT_LE(shares[shares.size() / 2], 0.4);
    EXPECT_EQ(staleAgainstWhole(), "");
}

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
