#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "platform/kit/scroll_container.hpp"
#include "platform/runtime/timer.hpp"
#include "sandbox/driver/commands.hpp"
#include "sandbox/driver/monkey.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/scenario.hpp"

namespace qm::test {
namespace {

using namespace testing;
using sandbox::DriverError;
using Driving = Scenario;

TEST_F(Driving, ReachesOnlyWhatAPlayerCould) {
    start();
    Scope scope;
    const auto list = display().stage().add<ScrollContainer>();
    list->setSize(768, 400);
    std::vector<int> tapped;
    for (int row = 0; row < 30; ++row) {
        const auto tile = list->add<Sprite>();
        tile->setY(row * 80);
        tile->setName(fmt::format("row{}", row));
        tile->addQuad({0, 0, 768, 80}, BLACK);
        tile->addText(fmt::format("Row {}", row), TextStyle::white(30), {20, 20});
        tile->onTap(scope, [&tapped, row] { tapped.push_back(row); });
    }
    settle();

    EXPECT_THROW(tap("Row 21"), DriverError);
    scrollTo("Row 21");
    tap("Row 21");
    scrollTo("#row2");
    tap("#row2");
    EXPECT_THAT(tapped, ElementsAre(21, 2));

    display().overlay().add<Sprite>()->addQuad({0, 0, 768, 400}, BLACK);
    EXPECT_FALSE(sees("Row 2"));
    EXPECT_THROW(tap("#row2"), DriverError);
}

TEST_F(Driving, ScrollsToWhatTheEndOfAListShowsAtItsEdge) {
    start();
    Scope scope;
    const auto list = display().stage().add<ScrollContainer>();
    list->setSize(768, 400);
    for (int row = 0; row < 10; ++row) list->add<Sprite>()->addQuad({0, row * 80.0, 768, 80}, BLACK);
    const auto last = list->add<Sprite>();
    last->addText("The end", TextStyle::white(14), {20, 786}); // less than the margin above the edge
    bool tapped = false;
    last->onTap(scope, [&tapped] { tapped = true; });
    settle();

    scrollTo("The end");
    tap("The end");
    EXPECT_TRUE(tapped);
}

TEST_F(Driving, TapsASumThatTwoNumbersReadAsAndElseThePoint) {
    start();
    Scope scope;
    int taps = 0;
    const auto plate = display().overlay().add<Sprite>();
    plate->addQuad({0, 300, 768, 100}, BLACK);
    plate->addText("5 000", TextStyle::white(30), {600, 330});
    plate->onTap(scope, [&taps] { ++taps; });
    settle();

    runCommand(*this, "tap 5 000"); // the point (5, 0) lies above the plate
    EXPECT_EQ(taps, 1);
    runCommand(*this, "tap 100 350");
    EXPECT_EQ(taps, 2);
}

// The second tap lands while what the first one started still moves, and only then does the driver settle.
TEST_F(Driving, DoubleTapsTwiceInQuickSuccessionAndSettlesOnce) {
    start();
    Scope scope;
    using Phase = PointerInput::Phase;
    std::vector<std::pair<Phase, Clock::Duration>> events;
    input().pointer.connect(scope, [&](const PointerInput& event) {
        if (event.phase != Phase::HOVER) events.emplace_back(event.phase, mainLoop().clock().elapsed());
    });
    const auto plate = display().overlay().add<Sprite>();
    plate->addQuad({0, 300, 768, 100}, BLACK);
    plate->addText("Twice", TextStyle::white(30), {300, 330});
    std::vector<bool> stillMoving;
    plate->onTap(scope, [&] {
        stillMoving.push_back(Tween::isTweening(plate));
        Tween::start(scope, plate, 0.3, {.alpha = stillMoving.size() % 2 ? 0.5 : 1.0});
    });
    settle();

    struct Case {
        std::string command;
        Milliseconds gap;
    };
    for (const auto& [command, gap] : std::vector<Case>{{"by point", 100ms}, {"by text", 100ms}, {"quicker", 80ms}}) {
        events.clear();
        stillMoving.clear();
        if (command == "by point") {
            runCommand(*this, "doubletap 100 350");
        } else if (command == "by text") {
            runCommand(*this, "doubletap Twice");
        } else {
            doubleTap("Twice", gap);
        }
        ASSERT_EQ(events.size(), 4u) << command;
        EXPECT_THAT(events, ElementsAre(Pair(Phase::BEGAN, _), Pair(Phase::ENDED, _), Pair(Phase::BEGAN, _),
                                        Pair(Phase::ENDED, _)))
            << command;
        EXPECT_EQ(events[2].second - events[1].second, gap)
            << command << ": from the first release to the second press";
        EXPECT_LT(events[1].second - events[0].second, 50ms) << command << ": a tap, not a long press";
        EXPECT_LT(events[3].second - events[2].second, 50ms) << command;
        EXPECT_THAT(stillMoving, ElementsAre(false, true)) << command << ": the second tap came before any settling";
        EXPECT_FALSE(Tween::isTweening(plate)) << command << ": settled after the second";
    }
    EXPECT_THROW(doubleTap("Thrice"), DriverError);
    EXPECT_THROW(doubleTap(Point(100, 350), -1ms), DriverError);
}

TEST_F(Driving, AnswersCommandsAndNoticesFaults) {
    start();
    EXPECT_THAT(runCommand(*this, "key back")["panels"].items(), Contains("alertDialog"));
    EXPECT_THAT(runCommand(*this, "texts").dump(), HasSubstr("[\"Cancel\","));
    for (const char* wrong : {"dance", "drag 1 2 3", "key ctrl+", "push {", "type a"}) {
        EXPECT_ANY_THROW(runCommand(*this, wrong)) << wrong;
    }

    Scope scope;
    nextFrame(scope, [] { NewError::add("out of place"); });
    settle();
    EXPECT_THAT(takeFaults(), ElementsAre(HasSubstr("out of place")));
}

// Once the log is full, each new message lets the oldest go, and the text's length in bytes stays put or even shrinks
// while lines of two bytes a unit leave. A fault is still told once, in the turn that logs it.
TEST_F(Driving, AFullLogTellsEachFaultOnceInItsOwnTurn) {
    start();
    takeFaults();
    // The release server's length, as a player's log has it.
    Logger::setMsgMaxLength(Logger::DEFAULT_MAX_LENGTH);
    std::string narrow;
    for (int each = 0; each < 50; ++each) narrow += "ж";
    const std::string wide(100, 'x');
    const auto log = [](int lines, const std::string& line) {
        for (int each = 0; each < lines; ++each) Logger::addMsg(line);
    };

    log(4'000, narrow);
    Logger::addMsg("dropped a test line A");
    EXPECT_THAT(takeFaults(), ElementsAre("dropped a test line A"));
    // Wide lines take the narrow ones' places: the text is shorter, and A still in it.
    log(100, wide);
    EXPECT_THAT(takeFaults(), IsEmpty());
    for (const char* fault : {"dropped a test line B", "dropped a test line C"}) {
        log(4'000, wide);
        Logger::addMsg(fault);
        log(10, wide);
        EXPECT_THAT(takeFaults(), ElementsAre(fault));
    }
}

TEST_F(Driving, DragsTheWorldMapToACellAndHovers) {
    start();
    EXPECT_THROW(tap("@60,40"), DriverError) << "the world map is not open";
    tap("#worldButton");
    wait("worldPanel");
    sent();
    // Open moor far to the south-west, which takes no taps, so that nothing opens.
    const sandbox::Site target = sandbox::freeSiteNear(server().realm(), {20, 5});
    ASSERT_EQ(sandbox::landAt(server().realm(), target).type, sandbox::NEWCOMERS_LAND);
    tap(fmt::format("@{},{}", target.x, target.y));
    const auto* place = sandbox::Screen::findNamed(fmt::format("location {}#{}", target.x, target.y));
    ASSERT_TRUE(place);
    const Rect screen = display().stage().localBounds();
    EXPECT_TRUE(screen.inflated(-screen.width / 4, -screen.height / 4).contains(place->boundsIn(nullptr).center()));
    EXPECT_THAT(sentNames(), Contains("act.wls"));
    EXPECT_THAT(runCommand(*this, "hover 300 400")["panels"].items(), Contains("worldPanel"));
    EXPECT_THROW(runCommand(*this, "hover 300"), DriverError);
    // The wonders lie a few hundred cells out, many drags away.
    EXPECT_NO_THROW(tap("@-150,260"));
    EXPECT_TRUE(sandbox::Screen::findNamed("location -150#260"));
}

TEST_F(Driving, AMonkeyMeetsNoFault) {
    start();
    EXPECT_THAT(monkey(*this, 100).faults, IsEmpty());
}

// A client that stopped on its way to the city shows no panel and sends nothing, whatever is tapped: the walk ends
// with a fault that says so, rather than playing on at a screen that no input can leave.
TEST_F(Driving, AMonkeyTellsOfAClientThatHasLeftTheGame) {
    server().disturbFile("config_android.json", {sandbox::Mishap::REFUSE, sandbox::Mishap::ALWAYS});
    launch();
    const auto report = monkey(*this, 1000);
    ASSERT_THAT(report.faults, ElementsAre(HasSubstr("the client has left the game: no panel and no request for")));
    EXPECT_THAT(report.faults[0], HasSubstr("Something went wrong while loading config file"));
}

} // namespace
} // namespace qm::test
