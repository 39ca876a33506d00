#pragma once

#include <chrono>
#include <cstdint>

namespace qm {

using namespace std::chrono_literals;

using Milliseconds = std::chrono::milliseconds;

/// The time of the installed runtime: the system's, or a virtual one that only a test moves.
class Clock {
public:
    using Duration = std::chrono::nanoseconds;

    enum class Kind { SYSTEM, VIRTUAL };

    /// Where a virtual clock's calendar begins: 1 June 2025, 12:00 UTC.
    static constexpr Milliseconds VIRTUAL_START{1'748'779'200'000};

    explicit Clock(Kind kind) : _kind(kind) {}

    bool isVirtual() const { return _kind == Kind::VIRTUAL; }

    /// The time since launch. It never goes back.
    Duration elapsed() const;

    /// The device's calendar time since the Unix epoch. It jumps when the player sets the date.
    Milliseconds unixTime() const;

    /// Virtual clocks only. Runs nothing: `MainLoop::advance` is what moves timers and frames along.
    void advanceTo(Duration elapsed);

    /// Virtual clocks only: sets the calendar and leaves `elapsed` alone.
    void setUnixTime(Milliseconds time);

private:
    Kind _kind;
    std::chrono::steady_clock::time_point _launch = std::chrono::steady_clock::now();
    Duration _virtualElapsed{};
    Milliseconds _virtualStart = VIRTUAL_START;
};

/// Whole milliseconds since launch, on the monotonic clock.
std::int64_t uptimeMs();

/// Whole milliseconds since the Unix epoch, by the device's calendar.
std::int64_t unixTimeMs();

} // namespace qm
