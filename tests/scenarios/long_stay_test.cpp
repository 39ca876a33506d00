#include "game/rules/building_data.hpp"
#include "platform/base/containers.hpp"
#include "sandbox/server/features/chat.hpp"
#include "support/scenario/scenario.hpp"

#include <cstdlib>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;
using B = BuildingData;

constexpr auto ROUND = 5min;

class LongStay : public Scenario {
protected:
    /// A marshal's staff at level 4, and the means for its upgrade.
    void prepareUpgrade() {
        change([](Turn& turn) {
            for (auto& building : turn.city().buildings) {
                if (building.id == B::MARSHAL_STAFF) building.level = 4;
            }
            for (const int resource : {sandbox::FOOD, sandbox::WOOD, sandbox::METAL, sandbox::STONE}) {
                turn.city().resources[resource] = 1e6;
            }
        });
    }

    /// As a player would, who first takes what a pop-up such as a new level offers.
    void openStaff() {
        if (isOpen("newLevelDialog")) tap("Collect");
        for (int attempt = 0; attempt < 3 && !isOpen("buildingDialog"); ++attempt) {
            if (sees("Collect")) tap("Collect");
            if (attempt > 0) key("escape");
            try {
                tap("@" + std::to_string(B::TYPE_MARSHAL_STAFF));
            } catch (const sandbox::DriverError&) {
                continue;
            }
            wait("buildingDialog");
        }
        ASSERT_TRUE(isOpen("buildingDialog"));
    }

    void say(int line) {
        sandbox::Player speaker;
        speaker.id = 900 + line % 7;
        speaker.firstName = fmt::format("Wayfarer {}", line % 7);
        change(
            [&](Turn& turn) { sandbox::say(turn, speaker, line % 2, fmt::format("Line {} of the long stay", line)); });
    }
};

// Chat goes on and a building is upgraded again and again; what the client holds stops growing. QM_STAY_MINUTES sets
// how long on the virtual clock.
TEST_F(LongStay, LevelsOff) {
    const char* given = std::getenv("QM_STAY_MINUTES");
    const int rounds = std::max(2, (given ? std::atoi(given) : 10) / int(ROUND.count()));
    start();
    std::vector<sandbox::DriverStats> samples;
    int lines = 0;
    for (int round = 0; round < rounds; ++round) {
        prepareUpgrade();
        openStaff();
        tap("Upgrade");
        key("escape");
        for (auto passed = 0min; passed < ROUND; passed += 1min) {
            // Beyond four hours, more than the chat keeps.
            for (int line = 0; line < 3; ++line) say(++lines);
            advance(1min);
        }
        EXPECT_EQ(findIf(server().player().cities.at(1).buildings,
                         [](const auto& building) { return building.id == B::MARSHAL_STAFF; })
                      ->level,
                  5);
        samples.push_back(stats());
        const auto& now = samples.back();
        std::cout << fmt::format("{} min: {} display objects, {} listeners, {} texture bytes\n",
                                 (round + 1) * ROUND.count(), now.displayObjects, now.listeners, now.textureBytes);
    }

    // After the first half, nothing grows by more than a little.
    const auto& middle = samples[samples.size() / 2 - 1];
    const auto& last = samples.back();
    EXPECT_LE(last.displayObjects, middle.displayObjects + middle.displayObjects / 20 + 50);
    EXPECT_LE(last.listeners, middle.listeners + middle.listeners / 20 + 50);
    EXPECT_LE(last.textureBytes, middle.textureBytes + middle.textureBytes / 20);
}

} // namespace
} // namespace qm::test
