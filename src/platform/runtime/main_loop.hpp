#pragma once

#include "platform/base/signal.hpp"
#include "platform/runtime/clock.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace boost::asio {
class io_context;
}

namespace qm {

/// The one thread's loop: socket data, HTTP completions, input, timers and frames, each in turn. Game code mostly
/// needs only timer.hpp. Beside it a few worker threads take work that touches nothing of the loop (`inBackground`).
///
/// A frame runs `readInput`, the timers that are due, the next-frame calls, `enterFrame` and `exitFrame`. On the
/// system's clock a one-shot timer that comes due between two frames fires in a turn of its own at its time, rather
/// than at the next frame, and so does one of period 0 the first time; other repeating timers keep to the frames, so
/// that the ticks of what animates at rest never wake the loop between them. Work that nobody waits for is not begun
/// just before a one-shot timer comes due, lest the timer wait for it. Objects that lost their last Ref are freed after
/// every turn, so nothing below `run` may be called from inside a handler.
class MainLoop {
public:
    static constexpr int DEFAULT_FRAME_RATE = 30;

    explicit MainLoop(Clock::Kind clock);
    ~MainLoop();

    Signal<> readInput;
    /// Carries the fixed step in seconds.
    Signal<double> enterFrame;
    /// Everything has moved: the place to lay out what was invalidated.
    Signal<> exitFrame;
    /// Raised by `run` after each frame. Whoever steps the loop by hand draws when it wants a picture.
    Signal<> draw;
    /// The last thing before `run` returns.
    Signal<> exiting;

    Clock& clock() { return _clock; }
    std::int64_t frameCount() const { return _frameCount; }
    int frameRate() const { return _frameRate; }
    void setFrameRate(int framesPerSecond);

    /// Sockets and HTTP run on this context, and so can a server in the same process.
    boost::asio::io_context& io();

    Token addTimer(Callback<> action, Milliseconds delay, bool repeats);
    Token callSoon(Callback<> action);
    Token callNextFrame(Callback<> action);
    /// In a turn that has nothing else to do, as a report of `inBackgroundWhenIdle` is: for work that nobody waits for,
    /// kept out of the turn that is busy with what it follows from. All that is queued by then runs in that turn.
    Token callWhenIdle(Callback<> action);

    /// Runs `work` on a worker thread, in parallel with the loop and other work, then `done` on the loop in a turn of
    /// its own. An owner that is gone by then never hears back. `work` may use only what it owns (it is destroyed on
    /// the worker), and must not throw; whatever it makes goes back through state that both share.
    /// On a virtual clock `poll` waits for the work, so that tests stay in step.
    Token inBackground(std::function<void()> work, Callback<> done);
    /// The same, for a result that is slow to take and that nobody waits for in particular: `done` runs in a turn
    /// that has nothing else to do, so that the results that others wait for go before it. A frame that is due is
    /// something to do, though one such report gets through in the time of each frame, lest late frames starve them.
    Token inBackgroundWhenIdle(std::function<void()> work, Callback<> done);
    /// Work done ahead of a need that is still to come: it lets the work that others wait for go first and leaves them
    /// the last workers, as work that nobody waits for does, but `done` runs as that of `inBackground` does, since
    /// the need may have come meanwhile.
    Token inBackgroundAhead(std::function<void()> work, Callback<> done);

    /// The real time that `poll` on a virtual clock has spent waiting for work in the background, until its report
    /// began. On the system's clock the loop runs frames meanwhile, so that a turn's own time is its real time less
    /// this.
    std::chrono::nanoseconds backgroundWaits() const { return _backgroundWaits; }

    /// Whether a call waits for this turn or the next frame. A timer of period 0 counts, and so does work in the
    /// background; other timers do not.
    bool hasQueuedCalls() const;

    /// On the system's clock the next frame comes as soon as the present turn is over, rather than at its turn of the
    /// cadence, which then counts from it: for a next-frame call that a player waits for, as the end of a load. Once a
    /// period at the most; asked for again sooner, or from inside a frame, it changes nothing.
    void hurryNextFrame();

    /// Makes `run` return once the present turn is over.
    void quit() { _quitting = true; }
    bool isQuitting() const { return _quitting; }

    /// Runs frames by the clock until `quit`, asleep between them but for the network.
    void run();

    /// One turn without a frame: the calls that are queued and the network's news, waiting up to `patience` of real
    /// time for some. True when anything was handled.
    bool poll(Clock::Duration patience = {});

    /// One frame. A virtual clock first moves to the frame's time.
    void runFrame();

    /// Moves a virtual clock on by exactly `time`, through every frame and timer on the way. `beforeStep` is the
    /// place to let the network come to rest.
    void advance(Clock::Duration time, const std::function<void()>& beforeStep = {});

private:
    struct Io;
    class Workers;
    struct TimerEntry {
        Callback<> action;
        Clock::Duration period;
        Clock::Duration due;
        bool repeats;
        std::int64_t lastFrame = -1;

        bool isEager() const { return repeats && period == period.zero(); }
        bool firesBetweenFrames() const { return !repeats || isEager(); }
    };

    Clock::Duration nextFrameTime() const;
    /// The next frame's time, or that of a timer that may fire between frames, when it comes due before it.
    Clock::Duration nextWakeTime() const;
    /// Those that are due, in a frame or, between frames, those that may fire there. True when any fired.
    bool runTimers(bool inFrame = true);
    void repeatEagerTimers();
    bool runCalls(std::vector<Callback<>>& queue);
    Token runInBackground(std::function<void()> work, Callback<> done, bool whenIdle, bool behind = false);
    bool pollNetwork();
    /// Sleeps until the network or background work has news, or `patience` of real time has passed, to the
    /// microsecond rather than the millisecond. True when anything was handled.
    bool waitForNetwork(Clock::Duration patience);
    /// A report of background work begins: a wait of `poll` for it ends.
    void endWait();
    bool isIdleTurn();
    /// A one-shot timer that may fire between frames comes due within `time`.
    bool oneShotDueWithin(Clock::Duration time) const;
    /// When a hurried frame may come, if one was asked for.
    std::optional<Clock::Duration> hurriedFrameTime() const;

    Clock _clock;
    std::unique_ptr<Io> _io;
    /// After `_io`, so that its threads have ended before the context that they post to.
    std::unique_ptr<Workers> _workers;
    std::size_t _backgroundPending = 0;
    std::chrono::nanoseconds _backgroundWaits{};
    /// While `poll` waits for a report of background work.
    std::optional<std::chrono::steady_clock::time_point> _waitingSince;
    /// Ends of background work that wait for an idle turn.
    std::deque<std::function<void()>> _idleReports;
    /// Since the last frame.
    bool _reportedWhenIdle = false;
    /// While timers fire between frames.
    bool _timersBetweenFrames = false;
    /// Since the last frame.
    bool _hurried = false;
    /// When a frame last came before its turn.
    std::optional<Clock::Duration> _lastHurriedFrame;
    /// The frame since which work that nobody waits for is held for a timer that comes due.
    std::optional<std::int64_t> _idleHeldSince;
    std::vector<TimerEntry> _timers;
    std::vector<std::size_t> _dueTimers;
    std::vector<Callback<>> _soon;
    std::vector<Callback<>> _nextFrame;
    std::vector<Callback<>> _whenIdle;
    int _frameRate = DEFAULT_FRAME_RATE;
    std::int64_t _frameCount = 0;
    /// Frame times are counted from here and not from one another, so that thirty frames are exactly a second.
    Clock::Duration _paceOrigin{};
    std::int64_t _pacedFrames = 0;
    bool _quitting = false;
};

/// The installed runtime's loop. Like the other accessors of the runtime, it throws when there is none.
MainLoop& mainLoop();
/// Whether a runtime is installed, and so a loop that runs.
bool hasMainLoop();

} // namespace qm
