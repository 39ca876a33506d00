/*
 * Hands each deferred or repeated action to the main loop, bound to the scope that owns it, and
 * gives back the token for it. `Timer` makes the same call with its own stored action and keeps
 * the token, which is its only record of whether it runs.
 */
#include "platform/runtime/timer.hpp"

#include "platform/runtime/main_loop.hpp"

namespace qm {

Token after(Scope& owner, Milliseconds delay, std::function<void()> action) {
    return mainLoop().addTimer({owner, std::move(action)}, delay, false);
}

Token every(Scope& owner, Milliseconds period, std::function<void()> action) {
    return mainLoop().addTimer({owner, std::move(action)}, period, true);
}

Token soon(Scope& owner, std::function<void()> action) {
    return mainLoop().callSoon({owner, std::move(action)});
}

Token whenIdle(Scope& owner, std::function<void()> action) {
    return mainLoop().callWhenIdle({owner, std::move(action)});
}

Token nextFrame(Scope& owner, std::function<void()> action) {
    return mainLoop().callNextFrame({owner, std::move(action)});
}

Token everyFrame(Scope& owner, std::function<void()> action) {
    return mainLoop().enterFrame.connect(owner, std::move(action));
}

void Timer::start() {
    // The action is copied, not moved, so that the timer can be started again.
    if (!running()) _token = mainLoop().addTimer({_owner, _action}, _delay, _mode == REPEAT);
}

void Timer::restart() {
    stop();
    start();
}

void Timer::restart(Milliseconds delay) {
    _delay = delay;
    restart();
}

void Timer::setDelay(Milliseconds delay) {
    _delay = delay;
    // A stopped timer only stores the delay, for its next start.
    if (running()) restart();
}

} // namespace qm
