#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/random.hpp"
#include "support/harness/faults.hpp"
#include "support/runtime/runtime_test.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace qm {
namespace {

using testing::ElementsAre;
using TimerTest = test::RuntimeTest;

TEST_F(TimerTest, FiresOnTimeAndInOrderWhereverInAFrameItStarted) {
    advance(7ms);
    std::string order;
    after(scope(), 500ms, [&] { order += 'b'; });
    after(scope(), 500ms, [&] { order += 'c'; });
    after(scope(), 495ms, [&] { order += 'a'; });
    after(scope(), Milliseconds::max(), [&] { order += '!'; });
    advance(494ms);
    EXPECT_EQ(order, "");
    advance(6ms);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(uptimeMs(), 507);
    EXPECT_EQ(unixTimeMs(), Clock::VIRTUAL_START.count() + 507);
}

TEST_F(TimerTest, KeepsItsPaceButFiresAtMostOnceAFrame) {
    int slow = 0, odd = 0, fast = 0, frames = 0;
    every(scope(), 1s, [&] { ++slow; });
    every(scope(), 50ms, [&] { ++odd; });
    every(scope(), 5ms, [&] { ++fast; });
    everyFrame(scope(), [&] { ++frames; });
    advance(60s);
    EXPECT_THAT((std::array{slow, odd, fast, frames}), ElementsAre(60, 1200, 1800, 1800));

    mainLoop().clock().advanceTo(70s); // A long stall.
    runFrames(3);
    EXPECT_THAT((std::array{slow, fast}), ElementsAre(61, 1803));
    EXPECT_EQ(uptimeMs(), 70'066);
}

TEST_F(TimerTest, PeriodZeroRepeatsWithinAFrameAndStillLetsItEnd) {
    int work = 0;
    Timer timer{scope(), 0ms, Timer::REPEAT, [&] {
                    if (++work == 10) timer.stop();
                }};
    timer.start();
    EXPECT_TRUE(mainLoop().hasQueuedCalls());
    runFrames();
    EXPECT_EQ(work, 10);
    EXPECT_FALSE(mainLoop().hasQueuedCalls());

    timer.start();
    runFrames();
    EXPECT_TRUE(timer.running());
}

TEST_F(TimerTest, RestartsAndTakesANewDelayWhileRunning) {
    std::vector<std::int64_t> ticks;
    Timer timer{scope(), 100ms, Timer::REPEAT, [&] {
                    ticks.push_back(uptimeMs());
                    timer.setDelay(timer.delay() * 2);
                }};
    timer.start();
    advance(250ms);
    timer.start();
    advance(150ms);
    timer.restart();
    advance(400ms);
    EXPECT_THAT(ticks, ElementsAre(100, 300, 800));
}

TEST_F(TimerTest, EndsWithItsOwnerAndCanStartAgainAfterAClear) {
    struct Ticker : Object {
        int ticks = 0;
        Timer timer{scope(), 1s, Timer::ONCE, [this] { ++ticks; }};
    };
    const auto ticker = make<Ticker>();
    ticker->timer.start();
    ticker->scope().clear();
    advance(2s);
    ticker->timer.start();
    advance(2s);
    ticker->timer.start();
    ticker->dispose();
    ticker->timer.start();
    advance(2s);
    EXPECT_EQ(ticker->ticks, 1);
}

TEST_F(TimerTest, AnActionMayThrowDestroyItsTimerOrAddOthers) {
    test::ExpectedFaults faults;
    int later = 0;
    std::unique_ptr<Timer> timer;
    timer = std::make_unique<Timer>(scope(), 10ms, Timer::REPEAT, [&] {
        timer.reset();
        for (int i = 0; i < 100; ++i) after(scope(), 0ms, [&] { ++later; });
        throw std::runtime_error("broken");
    });
    timer->start();
    after(scope(), 10ms, [&] { later = 1000; });
    runFrames();
    EXPECT_EQ(later, 1000);
    runFrames();
    EXPECT_EQ(later, 1100);
    EXPECT_EQ(faults.take().size(), 1);
}

TEST_F(TimerTest, ANextFrameCallThatAsksAgainWaitsAFrame) {
    std::vector<std::int64_t> frames;
    const auto note = [&] { frames.push_back(mainLoop().frameCount()); };
    soon(scope(), note);
    nextFrame(scope(), [&] {
        note();
        nextFrame(scope(), note);
    });
    nextFrame(scope(), note).cancel();
    runFrames(3);
    EXPECT_THAT(frames, ElementsAre(0, 1, 2));
}

TEST_F(TimerTest, TheSeedFixesTheRandomSequence) {
    const double first = Random::fraction();
    EXPECT_NE(Random::fraction(), first);
    relaunch();
    EXPECT_EQ(Random::fraction(), first);
}

TEST(MainLoopTest, RunsOnTheSystemClockUntilItIsToldToQuit) {
    const test::TempDir folder;
    const Runtime runtime({folder / "data", folder / "application", {WindowKind::NONE}});
    Scope scope;
    int drawn = 0;
    bool exited = false;
    mainLoop().draw.connect(scope, [&] { ++drawn; });
    mainLoop().exiting.connect(scope, [&] { exited = true; });
    after(scope, 100ms, [] { window().closeRequested.emit(); });
    mainLoop().run();

    EXPECT_TRUE(exited);
    EXPECT_GE(uptimeMs(), 100);
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, uptimeMs() / 33 + 1);
}

TEST_F(TimerTest, BackgroundWorkRunsBesideTheLoopAndReportsBackOnlyToAnOwnerThatIsStillThere) {
    constexpr int COUNT = 12;
    std::vector<std::shared_ptr<std::thread::id>> workers;
    std::vector<int> reported;
    Scope gone;
    for (int i = 0; i < COUNT; ++i) {
        auto worker = workers.emplace_back(std::make_shared<std::thread::id>());
        mainLoop().inBackground([worker] { *worker = std::this_thread::get_id(); },
                                {i % 3 == 2 ? gone : scope(), [&, i] { reported.push_back(i); }});
    }
    EXPECT_TRUE(mainLoop().hasQueuedCalls());
    gone.clear();
    settle();

    EXPECT_FALSE(mainLoop().hasQueuedCalls());
    std::ranges::sort(reported);
    EXPECT_THAT(reported, ElementsAre(0, 1, 3, 4, 6, 7, 9, 10));
    for (const auto& worker : workers) EXPECT_NE(*worker, std::this_thread::get_id());
}

TEST_F(TimerTest, WorkThatReportsWhenIdleWaitsForATurnWithNothingElseToDo) {
    std::vector<std::string> order;
    mainLoop().inBackgroundWhenIdle([] {}, {scope(), [&] { order.emplace_back("idle"); }});
    soon(scope(), [&] {
        order.emplace_back("first");
        soon(scope(), [&] {
            order.emplace_back("second");
            soon(scope(), [&] { order.emplace_back("third"); });
        });
    });
    EXPECT_TRUE(mainLoop().hasQueuedCalls());
    settle();

    EXPECT_THAT(order, ElementsAre("first", "second", "third", "idle"));
    EXPECT_FALSE(mainLoop().hasQueuedCalls());
}

TEST_F(TimerTest, ACallWhenIdleWaitsForATurnWithNothingElseToDo) {
    std::vector<std::string> order;
    Scope gone;
    whenIdle(gone, [&] { order.emplace_back("gone"); });
    whenIdle(scope(), [&] { order.emplace_back("idle"); });
    soon(scope(), [&] {
        order.emplace_back("first");
        soon(scope(), [&] { order.emplace_back("second"); });
    });
    gone.clear();
    EXPECT_TRUE(mainLoop().hasQueuedCalls());
    EXPECT_TRUE(mainLoop().poll());
    EXPECT_TRUE(mainLoop().poll());
    EXPECT_THAT(order, ElementsAre("first", "second"));
    EXPECT_TRUE(mainLoop().poll());
    EXPECT_THAT(order, ElementsAre("first", "second", "idle"));
    EXPECT_FALSE(mainLoop().hasQueuedCalls());
    EXPECT_FALSE(mainLoop().poll());
}

// On the system's clock a frame that is due goes before them, all but one that may pass in the time of each frame.
TEST(IdleReports, WaitForAFrameThatIsDueButAreNotStarvedByLateFrames) {
    MainLoop loop(Clock::Kind::SYSTEM);
    Scope scope;
    int reports = 0;
    for (int i = 0; i < 3; ++i) loop.inBackgroundWhenIdle([] {}, {scope, [&] { ++reports; }});
    std::this_thread::sleep_for(Milliseconds(1000 / MainLoop::DEFAULT_FRAME_RATE + 20));
    while (loop.poll(50ms)) {
    }
    EXPECT_EQ(reports, 1);

    for (int frame = 0; frame < 10 && reports < 3; ++frame) {
        loop.runFrame();
        while (loop.poll()) {
        }
    }
    EXPECT_EQ(reports, 3);
}

// On the system's clock a one-shot timer that comes due between frames fires then, and not at the next frame; one of
// period 0 fires at once and then repeats within frames; other repeating timers keep to the frames.
TEST(SystemClockTimers, OneShotsFireBetweenFramesAndRepeatingOnesInFrames) {
    MainLoop loop(Clock::Kind::SYSTEM);
    loop.setFrameRate(4);
    Scope scope;
    std::optional<Clock::Duration> once;
    std::vector<std::int64_t> fastFrames, eagerFrames;
    int eagerRuns = 0;
    loop.addTimer({scope, [&] { once = loop.clock().elapsed(); }}, 20ms, false);
    loop.addTimer({scope, [&] { fastFrames.push_back(loop.frameCount()); }}, 5ms, true);
    loop.addTimer({scope,
                   [&] {
                       ++eagerRuns;
                       if (eagerFrames.empty() || eagerFrames.back() != loop.frameCount())
                           eagerFrames.push_back(loop.frameCount());
                   }},
                  0ms, true);
    // One that starts itself anew without a delay fires once between two frames, and then waits for the frame.
    int chained = 0;
    std::function<void()> chain = [&] {
        ++chained;
        loop.addTimer({scope, chain}, 0ms, false);
    };
    loop.addTimer({scope, chain}, 0ms, false);
    loop.addTimer({scope, [&] { loop.quit(); }}, 600ms, false);
    loop.run();

    ASSERT_TRUE(once);
    EXPECT_GE(*once, 20ms);
    EXPECT_LT(*once, 250ms) << "it waited for the first frame";
    EXPECT_EQ(loop.frameCount(), 2);
    EXPECT_THAT(fastFrames, ElementsAre(1, 2));
    EXPECT_THAT(eagerFrames, ElementsAre(0, 1, 2));
    EXPECT_GT(eagerRuns, 3) << "it repeated within frames";
    EXPECT_GE(chained, 3);
    EXPECT_LE(chained, 2 * 3) << "it kept the loop busy between frames";
}

// On the system's clock a wait ends at its time, to well within a millisecond rather than at the next whole one, by
// which every timer's step would come late; and news from the network or a worker ends it sooner.
TEST(SystemClockWaits, EndAtTheirTimeOrWithTheFirstNews) {
    using std::chrono::steady_clock;
    MainLoop loop(Clock::Kind::SYSTEM);
    std::vector<Clock::Duration> over;
    for (int round = 0; round < 10; ++round) {
        const auto begin = steady_clock::now();
        EXPECT_FALSE(loop.poll(1500us));
        over.push_back(steady_clock::now() - begin - 1500us);
    }
    EXPECT_GE(*std::ranges::min_element(over), 0us) << "it woke early";
    EXPECT_LT(*std::ranges::min_element(over), 300us) << "it slept to the next millisecond";

    Scope scope;
    bool reported = false;
    loop.inBackground([] { std::this_thread::sleep_for(5ms); }, {scope, [&] { reported = true; }});
    const auto begin = steady_clock::now();
    while (!reported && steady_clock::now() - begin < 5s) loop.poll(10s);
    EXPECT_TRUE(reported);
    EXPECT_LT(steady_clock::now() - begin, 2s) << "the report waited for the end of the wait";
    // The wait that a report ended leaves nothing behind that a later one would take for news.
    EXPECT_FALSE(loop.poll(1ms));
    EXPECT_FALSE(loop.poll(1ms));
}

// A quit that the network brings while the loop sleeps towards a far frame ends the loop then, not at that frame.
TEST(SystemClockWaits, AQuitFromTheNetworkEndsTheLoopWithoutWaitingForTheFrame) {
    using std::chrono::steady_clock;
    MainLoop loop(Clock::Kind::SYSTEM);
    loop.setFrameRate(1);
    int frames = 0;
    Scope scope;
    loop.enterFrame.connect(scope, [&](double) { ++frames; });
    const std::jthread peer([&loop] {
        std::this_thread::sleep_for(50ms);
        boost::asio::post(loop.io(), [&loop] { loop.quit(); });
    });
    const auto begin = steady_clock::now();
    loop.run();
    EXPECT_LT(steady_clock::now() - begin, 600ms) << "it slept to the frame";
    EXPECT_EQ(frames, 0);
}

// On the system's clock a hurried frame comes as soon as the turn that asked for it is over, and the cadence then
// counts from it; asked for again within a period, the frame keeps to the cadence.
TEST(SystemClockFrames, AHurriedFrameComesAtOnceAndTheCadenceCountsFromIt) {
    MainLoop loop(Clock::Kind::SYSTEM);
    loop.setFrameRate(4); // Unhurried, the frames come at 250, 500 and 750 ms.
    Scope scope;
    std::vector<Clock::Duration> frames, calls;
    loop.enterFrame.connect(scope, [&](double) { frames.push_back(loop.clock().elapsed()); });
    const auto askAt = [&](Milliseconds delay) {
        loop.addTimer({scope,
                       [&] {
                           loop.callNextFrame({scope, [&] { calls.push_back(loop.clock().elapsed()); }});
                           loop.hurryNextFrame();
                       }},
                      delay, false);
    };
    askAt(60ms);
    askAt(160ms);
    loop.addTimer({scope, [&] { loop.quit(); }}, 700ms, false);
    loop.run();

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_GE(calls[0], 60ms);
    EXPECT_LT(calls[0], 200ms) << "it kept to the cadence";
    EXPECT_GE(calls[1], 300ms) << "a second one within a period came early";
    ASSERT_EQ(frames.size(), 3u);
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_LT(frames[i] - calls[i], 20ms) << "call " << i;
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 240ms) << "frame " << i;
}

// Work that nobody waits for waits for a one-shot timer that is about to come due, so that the timer fires on time,
// but a chain of short timers does not hold it for more than a couple of frames.
TEST(IdleWork, WaitsForAOneShotTimerThatComesDueButIsNotStarvedByAChainOfThem) {
    MainLoop loop(Clock::Kind::SYSTEM);
    Scope scope;
    std::string order;
    loop.addTimer({scope, [&] { loop.callWhenIdle({scope, [&] { order += "idle "; }}); }}, 10ms, false);
    loop.addTimer({scope, [&] { order += "timer "; }}, 25ms, false);
    loop.addTimer({scope, [&] { loop.quit(); }}, 60ms, false);
    loop.run();
    EXPECT_EQ(order, "timer idle ");

    MainLoop chained(Clock::Kind::SYSTEM);
    std::function<void()> chain = [&] { chained.addTimer({scope, chain}, 5ms, false); };
    chain();
    std::optional<std::int64_t> ranIn;
    chained.callWhenIdle({scope, [&] {
                              ranIn = chained.frameCount();
                              chained.quit();
                          }});
    chained.addTimer({scope, [&] { chained.quit(); }}, 1s, false);
    chained.run();
    ASSERT_TRUE(ranIn) << "the chain starved it";
    EXPECT_LE(*ranIn, 3);
}

/// Holds the work that comes to it until it is opened, and counts what has come.
class Gate {
public:
    void pass() {
        std::unique_lock lock(_mutex);
        ++_come;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _open; });
    }
    bool awaitFirst() {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, 5s, [this] { return _come > 0; });
    }
    /// How many had come.
    int open() {
        int come = 0;
        {
            const std::lock_guard lock(_mutex);
            come = _come;
            _open = true;
        }
        _changed.notify_all();
        return come;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
    int _come = 0;
};

// However much work that nobody waits for is queued, work that others wait for finds a worker free at once.
TEST(BackgroundWork, ThatOthersWaitForStartsWhileWorkThatNobodyWaitsForFillsTheQueue) {
    MainLoop loop(Clock::Kind::SYSTEM);
    Scope scope;
    Gate gate;
    int idleDone = 0;
    for (int i = 0; i < 12; ++i) loop.inBackgroundWhenIdle([&] { gate.pass(); }, {scope, [&] { ++idleDone; }});
    EXPECT_TRUE(gate.awaitFirst());
    std::atomic<bool> awaitedRan = false;
    bool reported = false;
    loop.inBackground([&] { awaitedRan = true; }, {scope, [&] { reported = true; }});
    for (const auto end = std::chrono::steady_clock::now() + 5s; !reported && std::chrono::steady_clock::now() < end;) {
        loop.poll(10ms);
    }
    EXPECT_TRUE(awaitedRan);
    EXPECT_TRUE(reported) << "the awaited work waited behind the rest";
    EXPECT_LT(gate.open(), 12);
    for (const auto end = std::chrono::steady_clock::now() + 10s;
         idleDone < 12 && std::chrono::steady_clock::now() < end;) {
        loop.runFrame();
        while (loop.poll(5ms)) {
        }
    }
    EXPECT_EQ(idleDone, 12) << "all of it is done in the end";
}

// Work done ahead of a need leaves the workers to the work that others wait for, even when it was queued first, and
// reports back as that work does.
TEST(BackgroundWork, WorkAheadLetsWhatOthersWaitForGoFirst) {
    MainLoop loop(Clock::Kind::SYSTEM);
    Scope scope;
    Gate gate;
    std::vector<std::string> reports;
    for (int i = 0; i < 12; ++i)
        loop.inBackgroundAhead([&] { gate.pass(); }, {scope, [&] { reports.emplace_back("ahead"); }});
    EXPECT_TRUE(gate.awaitFirst());
    loop.inBackground([] {}, {scope, [&] { reports.emplace_back("awaited"); }});
    for (const auto end = std::chrono::steady_clock::now() + 5s;
         reports.empty() && std::chrono::steady_clock::now() < end;) {
        loop.poll(10ms);
    }
    EXPECT_EQ(reports, std::vector<std::string>{"awaited"}) << "the awaited work waited behind the rest";
    EXPECT_LT(gate.open(), 12);
    for (const auto end = std::chrono::steady_clock::now() + 10s;
         reports.size() < 13 && std::chrono::steady_clock::now() < end;) {
        loop.poll(5ms);
    }
    EXPECT_EQ(reports.size(), 13u) << "all of it reports back";
}

// What a turn waits for work in the background is told apart from what its report then does, so that a turn's own
// time can be known on a virtual clock, whose poll waits for the work.
TEST(BackgroundWaits, CountTheWaitForTheWorkButNotItsReport) {
    using RealClock = std::chrono::steady_clock;
    MainLoop loop(Clock::Kind::VIRTUAL);
    Scope scope;
    const auto busy = [](Milliseconds time) {
        for (const auto end = RealClock::now() + time; RealClock::now() < end;) {
        }
    };
    for (const bool whenIdle : {false, true}) {
        SCOPED_TRACE(whenIdle ? "reported when idle" : "reported at once");
        const auto before = loop.backgroundWaits();
        bool reported = false;
        const auto work = [] { std::this_thread::sleep_for(60ms); };
        const Callback<> report{scope, [&] {
                                    busy(40ms);
                                    reported = true;
                                }};
        whenIdle ? loop.inBackgroundWhenIdle(work, report) : loop.inBackground(work, report);
        const auto began = RealClock::now();
        while (!reported) loop.poll();
        const auto turns = RealClock::now() - began;
        const auto waited = loop.backgroundWaits() - before;

        EXPECT_GE(waited, 50ms);
        EXPECT_LE(waited, turns - 35ms);
    }
    // Polls that had nothing to wait for add nothing.
    const auto idle = loop.backgroundWaits();
    loop.poll();
    loop.callSoon({scope, [] {}});
    loop.poll();
    EXPECT_EQ(loop.backgroundWaits(), idle);
}

} // namespace
} // namespace qm
