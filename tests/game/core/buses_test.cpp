/*
 * Checks the event buses in two ways: at compile time, that an event accepts its own payload type
 * and no other, and at run time, who hears a dispatch. The concepts turn a call that would not
 * compile into a false value that static_assert can test. The Buses fixture connects listeners
 * that append a mark to a shared list, so the order of the marks shows who was called.
 */
#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/research.hpp"
#include "game/core/events/world.hpp"
#include "game/core/game_constants.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::ElementsAre;

// The call is checked but not run, so a wrong payload gives false instead of stopping the build.
template <class E, class... Payload>
concept CanRaise = requires(const E& event, Payload... payload) { dispatch(event, payload...); };

template <class E, class Payload>
concept CanHear =
    requires(Scope& owner, const E& event, void (*listener)(const Payload&)) { listen(owner, event, listener); };

// A wrong, missing or surplus payload does not compile, at either end.
using Upgrade = decltype(UserActionStream::BUILDING_UPGRADE);
static_assert(CanRaise<Upgrade, BuildingUpgrade> && CanHear<Upgrade, BuildingUpgrade>);
static_assert(!CanRaise<Upgrade, ResearchUpgrade> && !CanHear<Upgrade, ResearchUpgrade>);
static_assert(!CanRaise<Upgrade> && !CanRaise<Upgrade, std::string>);
static_assert(CanRaise<decltype(ManagerStream::UPDATE_TIME)> && !CanRaise<decltype(ManagerStream::UPDATE_TIME), int>);
static_assert(!CanRaise<decltype(ManagerStream::BUILDING_ADD), BuildingAdd>);
static_assert(!CanRaise<decltype(ManagerStream::BUILDING_ADD), std::shared_ptr<model::Task>>);

// Nor can the constants' march kinds be mistaken for the wire's numbers.
static_assert(!std::equality_comparable_with<decltype(GameConstants::TYPE_MARCH_SPY), int>);

class Buses : public testing::Test {
protected:
    // The listener takes no argument, which is allowed for events that carry a payload too, such
    // as CITY_OPEN.
    template <class E>
    void hear(const E& event, std::string mark) {
        listen(scope, event, [this, mark] { heard.push_back(mark); });
    }

    Scope scope;
    std::vector<std::string> heard;
};

TEST_F(Buses, KeepOneNameApart) {
    hear(ManagerStream::WORLD_OPEN, "manager");
    hear(UserActionStream::WORLD_OPEN, "user");
    dispatch(UserActionStream::WORLD_OPEN, {});
    EXPECT_THAT(heard, ElementsAre("user"));
}

TEST_F(Buses, ResearchSharesTheBuildingConfirmationsButNotTheDemolition) {
    hear(ManagerStream::BUILDING_SUCCESS_UPGRADE, "upgrade");
    hear(ManagerStream::BUILDING_SUCCESS_DELETE, "demolition");
    // The research confirmation reaches the listener of the building upgrade; the research
    // deletion on the next line reaches nobody here.
    dispatch(ManagerStream::RESEARCH_SUCCESS_UPGRADE);
    dispatch(ManagerStream::RESEARCH_SUCCESS_DELETE);
    EXPECT_THAT(heard, ElementsAre("upgrade"));
}

TEST_F(Buses, ARestartInsideItsOwnDispatchRestartsOnce) {
    listen(scope, ManagerStream::GAME_RESTART, [this] {
        heard.push_back("restart");
        // Runs in the middle of the dispatch. "old run" is removed before its turn comes, and "new
        // run", added now, must wait for the next dispatch. Otherwise one restart would set off
        // another.
        ManagerStream::removeAllEventListeners();
        hear(ManagerStream::GAME_RESTART, "new run");
    });
    hear(ManagerStream::GAME_RESTART, "old run");
    hear(UserActionStream::CITY_OPEN, "other bus");

    dispatch(ManagerStream::GAME_RESTART);
    EXPECT_THAT(heard, ElementsAre("restart"));

    dispatch(ManagerStream::GAME_RESTART);
    // Clearing one bus leaves the listeners of the other in place.
    dispatch(UserActionStream::CITY_OPEN, 1);
    EXPECT_THAT(heard, ElementsAre("restart", "new run", "other bus"));
}

TEST_F(Buses, TellWhetherAMemberFunctionListens) {
    struct Ticker : Object {
        void start() { listen(ManagerStream::UPDATE_TIME, &Ticker::onTick); }
        void onTick() {}
    };
    const auto ticker = make<Ticker>();
    const auto listens = [&] {
        // The listener is identified by event, owner scope and member function together, so the
        // same three must be given as when it was connected.
        return ManagerStream::hasEventListener(ManagerStream::UPDATE_TIME, ticker->scope(), &Ticker::onTick);
    };

    EXPECT_FALSE(listens());
    ticker->start();
    EXPECT_TRUE(listens());
    ManagerStream::removeAllEventListeners();
    EXPECT_FALSE(listens());
}

} // namespace
} // namespace qm
