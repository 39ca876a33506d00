/*
 * Tells the time since launch and the Unix time, from the system's clocks or, when virtual, from
 * values that are set by hand.
 */
#include "platform/runtime/clock.hpp"

#include "platform/runtime/main_loop.hpp"

#include <algorithm>

namespace qm {

using std::chrono::duration_cast;

Clock::Duration Clock::elapsed() const {
    return isVirtual() ? _virtualElapsed : std::chrono::steady_clock::now() - _launch;
}

Milliseconds Clock::unixTime() const {
    if (isVirtual()) return _virtualStart + duration_cast<Milliseconds>(_virtualElapsed);
    return duration_cast<Milliseconds>(std::chrono::system_clock::now().time_since_epoch());
}

void Clock::advanceTo(Duration elapsed) {
    // Virtual time never runs back: at 500 ms, advancing to 300 changes nothing.
    _virtualElapsed = std::max(_virtualElapsed, elapsed);
}

void Clock::setUnixTime(Milliseconds time) {
    // Less the time already elapsed, which unixTime adds again.
    _virtualStart = time - duration_cast<Milliseconds>(_virtualElapsed);
}

std::int64_t uptimeMs() {
    return duration_cast<Milliseconds>(mainLoop().clock().elapsed()).count();
}

std::int64_t unixTimeMs() {
    return mainLoop().clock().unixTime().count();
}

} // namespace qm
