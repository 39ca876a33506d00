#pragma once

#include "platform/base/scope.hpp"
#include "platform/runtime/clock.hpp"

// A timer fires at most once a frame, and ticks that came too late are not caught up. A one-shot timer that comes due
// between two frames fires at its time; a repeating one keeps to the frames. A repeating timer of period 0 means "again
// soon": it fires at once, and then many times a frame, for a few milliseconds.

namespace qm {

/// `after(scope(), 500ms, [this] { close(); });`
Token after(Scope& owner, Milliseconds delay, std::function<void()> action);
Token every(Scope& owner, Milliseconds period, std::function<void()> action);

/// Once the running handler has returned, without waiting for a frame.
Token soon(Scope& owner, std::function<void()> action);
Token nextFrame(Scope& owner, std::function<void()> action);
/// In a turn of the loop that has nothing else to do.
Token whenIdle(Scope& owner, std::function<void()> action);
Token everyFrame(Scope& owner, std::function<void()> action);

/// A timer to start and stop at will, as a member:
///
///     Timer _tick{scope(), 1s, Timer::REPEAT, [this] { onTick(); }};
///
/// It is made stopped. It stops when its owner's scope is cleared, and can then be started again.
class Timer {
public:
    enum Mode { ONCE, REPEAT };

    Timer(Scope& owner, Milliseconds delay, Mode mode, std::function<void()> action)
        : _owner(owner), _delay(delay), _mode(mode), _action(std::move(action)) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { stop(); }

    /// A one-shot timer has stopped by the time its action runs.
    bool running() const { return _token.active(); }

    /// Changes nothing while it runs.
    void start();
    /// Counts the whole delay from now.
    void restart();
    void restart(Milliseconds delay);
    void stop() { _token.cancel(); }

    Milliseconds delay() const { return _delay; }
    /// A running timer counts the new delay from now.
    void setDelay(Milliseconds delay);

private:
    Scope& _owner;
    Milliseconds _delay;
    Mode _mode;
    std::function<void()> _action;
    Token _token;
};

} // namespace qm
