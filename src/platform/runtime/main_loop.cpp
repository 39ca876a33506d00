#include "platform/runtime/main_loop.hpp"

#include "platform/base/object.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <SDL_thread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace qm {
namespace asio = boost::asio;

namespace {

/// Keeps any delay that a server may dictate within the clock's range.
constexpr Milliseconds LONGEST_DELAY = 24h * 365 * 50;

/// What timers of period 0 may take of a frame. The count is what ends them on a virtual clock.
constexpr auto EAGER_TIME = 4ms;
constexpr int EAGER_ROUNDS = 64;

/// A peer that never stops talking must not keep frames from running, nor may a row of slow handlers.
constexpr int NETWORK_HANDLERS_PER_TURN = 64;
constexpr auto NETWORK_TIME_PER_TURN = 8ms;

/// What a late frame waits for work that is ready, beyond the turn before it. While frames take longer than their
/// period, a turn comes only once a frame, and a chain of loads would move on by one link a frame.
constexpr auto CATCH_UP_TIME = 8ms;

/// Work that nobody waits for, such as a large picture's upload, is not begun this close before a one-shot timer comes
/// due: the timer's step, which others wait for, would wait for it. It is held for two frames at the most, lest a chain
/// of short timers starve it.
constexpr auto IDLE_CLEARANCE = 20ms;
constexpr std::int64_t IDLE_HELD_FRAMES = 2;

/// Enough to decode a screen's pictures side by side, and few enough to leave a phone's other cores alone.
constexpr unsigned MAX_WORKERS = 6;
/// Workers that work nobody waits for leaves free, so that what is awaited starts at once.
constexpr unsigned WORKERS_KEPT_FREE = 2;

/// How long a virtual clock's poll waits for background work before it reports nothing done.
constexpr auto BACKGROUND_PATIENCE = 30s;

} // namespace

struct MainLoop::Io {
    asio::io_context context{1};
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{context.get_executor()};
    /// Ends a wait for the network at the time that the loop has to wake at. A wait of the context's own for a time
    /// rounds it up to the next millisecond, by which each timer's step would come half a millisecond late on average.
    asio::steady_timer alarm{context};
    /// The alarm ended the last wait.
    bool rang = false;
};

/// Threads that run queued work and post each end to the loop. They start with the first work; work that has not
/// begun when the loop ends is dropped. Work that others wait for goes first, and work that nobody waits for never
/// takes the last workers: a scene's pictures that come after a batch of it start at once rather than behind it. There
/// are two workers at least, also on a single core, so that work that nobody waits for never holds the only one.
class MainLoop::Workers {
public:
    explicit Workers(asio::io_context& loop)
        : _loop(loop),
          _wanted(std::clamp(std::thread::hardware_concurrency(), 2u, MAX_WORKERS)),
          _idleAtMost(std::max(1u, _wanted - std::min(_wanted, WORKERS_KEPT_FREE))) {}
    Workers(const Workers&) = delete;
    ~Workers() {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
            _queue.clear();
            _idleQueue.clear();
        }
        _wake.notify_all();
    }

    void add(std::function<void()> work, std::function<void()> report, bool idle) {
        {
            const std::lock_guard lock(_mutex);
            (idle ? _idleQueue : _queue).push_back({std::move(work), std::move(report), idle});
            if (_threads.size() < std::min<std::size_t>(_wanted, _queue.size() + _idleQueue.size() + _busy))
                _threads.emplace_back([this] { serve(); });
        }
        _wake.notify_one();
    }

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> report; ///< posted to the loop
        bool idle = false;
    };

    bool mayTakeIdle() const { return !_idleQueue.empty() && _busyIdle < _idleAtMost; }

    void serve() {
        std::unique_lock lock(_mutex);
        while (true) {
            _wake.wait(lock, [this] { return _stopping || !_queue.empty() || mayTakeIdle(); });
            // What the picture codecs kept for this thread goes with it, as SDL's own threads do it.
            if (_stopping) return SDL_TLSCleanup();
            auto& from = _queue.empty() ? _idleQueue : _queue;
            Job job = std::move(from.front());
            from.pop_front();
            ++_busy;
            if (job.idle) ++_busyIdle;
            lock.unlock();
            try {
                job.work();
            } catch (...) { // the work was told not to throw; its owner hears back all the same
            }
            job.work = nullptr;
            asio::post(_loop, std::move(job.report));
            lock.lock();
            --_busy;
            if (job.idle && --_busyIdle + 1 == _idleAtMost && !_idleQueue.empty()) _wake.notify_one();
        }
    }

    asio::io_context& _loop;
    const unsigned _wanted, _idleAtMost;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _queue;
    std::deque<Job> _idleQueue; ///< waited for by nobody
    std::size_t _busy = 0;
    unsigned _busyIdle = 0;
    bool _stopping = false;
    std::vector<std::jthread> _threads; ///< last, to be joined before the rest goes
};

MainLoop::MainLoop(Clock::Kind clock)
    : _clock(clock), _io(std::make_unique<Io>()), _workers(std::make_unique<Workers>(_io->context)) {}

MainLoop::~MainLoop() = default;

asio::io_context& MainLoop::io() {
    return _io->context;
}

void MainLoop::setFrameRate(int framesPerSecond) {
    _paceOrigin += Clock::Duration(1s) * std::exchange(_pacedFrames, 0) / _frameRate;
    _frameRate = std::clamp(framesPerSecond, 1, 1000);
}

Token MainLoop::addTimer(Callback<> action, Milliseconds delay, bool repeats) {
    delay = std::clamp(delay, 0ms, LONGEST_DELAY);
    _timers.push_back({std::move(action), delay, _clock.elapsed() + delay, repeats});
    // One that a timer between frames starts without a delay waits for the frame, or a timer that starts itself anew
    // so would keep the loop busy until then.
    if (_timersBetweenFrames && delay == 0ms) _timers.back().lastFrame = _frameCount;
    return _timers.back().action.token();
}

Token MainLoop::callSoon(Callback<> action) {
    return _soon.emplace_back(std::move(action)).token();
}

Token MainLoop::callNextFrame(Callback<> action) {
    return _nextFrame.emplace_back(std::move(action)).token();
}

Token MainLoop::callWhenIdle(Callback<> action) {
    return _whenIdle.emplace_back(std::move(action)).token();
}

Token MainLoop::inBackground(std::function<void()> work, Callback<> done) {
    return runInBackground(std::move(work), std::move(done), false);
}

Token MainLoop::inBackgroundWhenIdle(std::function<void()> work, Callback<> done) {
    return runInBackground(std::move(work), std::move(done), true);
}

Token MainLoop::inBackgroundAhead(std::function<void()> work, Callback<> done) {
    return runInBackground(std::move(work), std::move(done), false, true);
}

Token MainLoop::runInBackground(std::function<void()> work, Callback<> done, bool whenIdle, bool behind) {
    Token token = done.token();
    ++_backgroundPending;
    // The callback stays on this thread: only the loop may touch its registration.
    auto report = [this, done = std::move(done)] {
        endWait();
        --_backgroundPending;
        done.finish();
    };
    if (!whenIdle) {
        _workers->add(std::move(work), std::move(report), behind);
    } else {
        _workers->add(
            std::move(work),
            [this, report = std::move(report)]() mutable {
                endWait();
                _idleReports.push_back(std::move(report));
            },
            true);
    }
    return token;
}

bool MainLoop::hasQueuedCalls() const {
    return _backgroundPending > 0 || std::ranges::any_of(_soon, &Callback<>::active) ||
           std::ranges::any_of(_nextFrame, &Callback<>::active) ||
           std::ranges::any_of(_whenIdle, &Callback<>::active) ||
           std::ranges::any_of(_timers, [](const auto& timer) { return timer.isEager() && timer.action.active(); });
}

void MainLoop::run() {
    while (!_quitting) {
        poll(_clock.isVirtual() ? 0ns : nextWakeTime() - _clock.elapsed());
        if (_quitting) continue;
        if (const auto hurried = hurriedFrameTime(); hurried && _clock.elapsed() >= *hurried) {
            // The cadence counts from this frame. It is no late frame: nothing that is ready is waited for before it.
            const auto now = _clock.elapsed();
            _lastHurriedFrame = now;
            _paceOrigin = now - Clock::Duration(1s) / _frameRate;
            _pacedFrames = 0;
        } else if (!_clock.isVirtual()) {
            if (_clock.elapsed() < nextFrameTime()) continue;
            for (const auto end = _clock.elapsed() + CATCH_UP_TIME; !_quitting && _clock.elapsed() < end && poll();) {
            }
            if (_quitting) continue;
        }
        runFrame();
        draw.emit();
        sweep();
    }
    exiting.emit();
    sweep();
}

bool MainLoop::poll(Clock::Duration patience) {
    bool handled = runCalls(_soon);
    guarded([&] {
        handled = pollNetwork() || handled;
        // A chain of short delays, as loading steps are, must not move on by one link a frame.
        if (!_clock.isVirtual()) handled = runTimers(false) || handled;
        if (!handled && !_whenIdle.empty() && isIdleTurn()) {
            _reportedWhenIdle = true;
            handled = runCalls(_whenIdle);
        }
        if (!handled && !_idleReports.empty() && isIdleTurn()) {
            const auto report = std::move(_idleReports.front());
            _idleReports.pop_front();
            _reportedWhenIdle = true;
            report();
            handled = true;
        }
        if (!handled && _clock.isVirtual() && _backgroundPending > 0) {
            _waitingSince = std::chrono::steady_clock::now();
            handled = _io->context.run_one_for(BACKGROUND_PATIENCE) > 0;
            // Unless a report ended the wait, what ran was the network's, and the wait counts as the turn's own.
            _waitingSince.reset();
        }
        if (!handled && patience > 0ns) handled = waitForNetwork(patience);
    });
    sweep();
    return handled;
}

void MainLoop::endWait() {
    if (const auto since = std::exchange(_waitingSince, std::nullopt)) {
        _backgroundWaits += std::chrono::steady_clock::now() - *since;
    }
}

bool MainLoop::waitForNetwork(Clock::Duration patience) {
    Io& io = *_io;
    io.rang = false;
    io.alarm.expires_after(patience);
    io.alarm.async_wait([&io](const boost::system::error_code& error) { io.rang = !error; });
    io.context.run_one();
    if (io.rang) return false;
    // Its end, as cancelled, goes with the rest of the network's news.
    io.alarm.cancel();
    pollNetwork();
    return true;
}

bool MainLoop::pollNetwork() {
    bool handled = false;
    const auto end = _clock.elapsed() + NETWORK_TIME_PER_TURN;
    for (int i = 0;
         i < NETWORK_HANDLERS_PER_TURN && (_clock.isVirtual() || _clock.elapsed() < end) && _io->context.poll_one() > 0;
         ++i) {
        handled = true;
    }
    return handled;
}

void MainLoop::hurryNextFrame() {
    _hurried = true;
}

bool MainLoop::isIdleTurn() {
    if (_clock.isVirtual()) return true;
    if (!oneShotDueWithin(IDLE_CLEARANCE)) {
        _idleHeldSince.reset();
    } else if (_frameCount - _idleHeldSince.value_or(_frameCount) < IDLE_HELD_FRAMES) {
        if (!_idleHeldSince) _idleHeldSince = _frameCount;
        return false;
    }
    return _clock.elapsed() < nextFrameTime() || !_reportedWhenIdle;
}

bool MainLoop::oneShotDueWithin(Clock::Duration time) const {
    const auto until = _clock.elapsed() + time;
    return std::ranges::any_of(_timers, [&](const TimerEntry& timer) {
        return !timer.repeats && timer.due <= until && timer.lastFrame != _frameCount && timer.action.active();
    });
}

std::optional<Clock::Duration> MainLoop::hurriedFrameTime() const {
    if (_clock.isVirtual() || !_hurried) return {};
    const auto soonest = _lastHurriedFrame ? *_lastHurriedFrame + Clock::Duration(1s) / _frameRate : Clock::Duration{};
    if (soonest >= nextFrameTime()) return {};
    return soonest;
}

void MainLoop::runFrame() {
    _clock.advanceTo(nextFrameTime());
    ++_frameCount;
    _reportedWhenIdle = false;
    ++_pacedFrames;
    if (const auto now = _clock.elapsed(); now >= nextFrameTime()) { // Frames that were missed are not caught up.
        _paceOrigin = now;
        _pacedFrames = 0;
    }

    runCalls(_soon);
    readInput.emit();
    runTimers();
    repeatEagerTimers();
    runCalls(_nextFrame);
    enterFrame.emit(1.0 / _frameRate);
    runCalls(_soon);
    exitFrame.emit();
    _hurried = false;
    sweep();
}

void MainLoop::advance(Clock::Duration time, const std::function<void()>& beforeStep) {
    if (!_clock.isVirtual()) throw std::logic_error("only a virtual clock can be advanced");
    const auto end = _clock.elapsed() + time;
    while (_clock.elapsed() < end) {
        if (beforeStep) beforeStep();
        if (nextFrameTime() <= end) {
            runFrame();
        } else {
            _clock.advanceTo(end);
            runTimers();
            sweep();
        }
    }
}

Clock::Duration MainLoop::nextFrameTime() const {
    return _paceOrigin + Clock::Duration(1s) * (_pacedFrames + 1) / _frameRate;
}

Clock::Duration MainLoop::nextWakeTime() const {
    auto wake = nextFrameTime();
    if (_clock.isVirtual()) return wake;
    if (const auto hurried = hurriedFrameTime()) wake = std::min(wake, *hurried);
    for (const TimerEntry& timer : _timers) {
        if (timer.due < wake && timer.firesBetweenFrames() && timer.lastFrame != _frameCount && timer.action.active())
            wake = timer.due;
    }
    return wake;
}

bool MainLoop::runTimers(bool inFrame) {
    const auto now = _clock.elapsed();
    // Also when an action throws.
    struct Restore {
        bool& flag;
        bool outer;
        ~Restore() { flag = outer; }
    } restore{_timersBetweenFrames, std::exchange(_timersBetweenFrames, !inFrame)};
    std::erase_if(_timers, [](const TimerEntry& timer) { return !timer.action.active(); });
    _dueTimers.clear();
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        const TimerEntry& timer = _timers[i];
        if (timer.due <= now && timer.lastFrame != _frameCount && (inFrame || timer.firesBetweenFrames()))
            _dueTimers.push_back(i);
    }
    std::ranges::sort(_dueTimers, {}, [this](std::size_t i) { return std::pair(_timers[i].due, i); });

    // By index, since an action may add timers.
    for (const std::size_t i : _dueTimers) {
        TimerEntry& timer = _timers[i];
        timer.lastFrame = _frameCount;
        // Counting from when it was due keeps a one-second tick true to the second.
        timer.due += timer.period;
        if (timer.due <= now) timer.due = now + timer.period;
        timer.repeats ? timer.action() : timer.action.finish();
    }
    return !_dueTimers.empty();
}

void MainLoop::repeatEagerTimers() {
    const auto deadline = _clock.elapsed() + EAGER_TIME;
    bool again = true;
    for (int round = 1; again && round < EAGER_ROUNDS && _clock.elapsed() < deadline; ++round) {
        again = false;
        for (std::size_t i = 0, count = _timers.size(); i < count; ++i) {
            if (!_timers[i].isEager() || !_timers[i].action.active()) continue;
            _timers[i].action();
            again = true;
        }
    }
}

bool MainLoop::runCalls(std::vector<Callback<>>& queue) {
    const std::size_t count = queue.size();
    for (std::size_t i = 0; i < count; ++i) queue[i].finish();
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
    return count > 0;
}

} // namespace qm
