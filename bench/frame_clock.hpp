#pragma once

// What the drawing benchmarks of the whole client time a frame by: the real frame and the client's own share of it
// without the graphics driver's calls, and the same as CPU time, which a loaded machine's waits for a core leave out.
// Include it from one file of a benchmark only: it stands in for those calls.

#include "platform/display/display.hpp"
#include "platform/runtime/runtime.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <ctime>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <vector>

namespace qm::bench {

using RealClock = std::chrono::steady_clock;

inline double millisecondsSince(RealClock::time_point start) {
    return std::chrono::duration<double, std::milli>(RealClock::now() - start).count();
}

inline double cpuMilliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/// The CPU that this thread has used: unlike real time, it does not run on while the thread waits for a core.
inline double threadMilliseconds() {
    return cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
}

/// The CPU that all threads of the process have used, the software renderer's workers among them.
inline double processMilliseconds() {
    return cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

/// The CPU that one reading of a CPU clock costs the reading thread, in ms. It is a call into the kernel, dear enough
/// (a microsecond here) that the readings around a frame's driver calls would count as the client's work.
inline double cpuClockCost() {
    static const double cost = [] {
        constexpr int READINGS = 1000, ROUNDS = 5;
        double least = std::numeric_limits<double>::infinity();
        for (int round = 0; round < ROUNDS; ++round) {
            const double start = threadMilliseconds();
            for (int reading = 0; reading < READINGS; ++reading) threadMilliseconds();
            least = std::min(least, (threadMilliseconds() - start) / (READINGS + 1));
        }
        return least;
    }();
    return cost;
}

/// Spent in the driver's calls since the frame began: real time, and the calling thread's CPU; and how many there were.
inline double glMilliseconds = 0;
inline double glThreadMilliseconds = 0;
inline int glCalls = 0;

template <auto Function, class... Args>
void timeRealCall(const char* name, Args... args) {
    static const auto real = reinterpret_cast<decltype(Function)>(dlsym(RTLD_NEXT, name));
    const auto start = RealClock::now();
    const double cpu = threadMilliseconds();
    real(args...);
    glThreadMilliseconds += threadMilliseconds() - cpu;
    glMilliseconds += millisecondsSince(start);
    ++glCalls;
}

inline double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The CPU of the process and the real time that a piece of work takes, in ms, from the watch's start to `read`.
struct Span {
    double cpu = 0;
    double whole = 0;
};

class Stopwatch {
public:
    Span read() const { return {processMilliseconds() - _cpu, millisecondsSince(_start)}; }

private:
    RealClock::time_point _start = RealClock::now();
    double _cpu = processMilliseconds();
};

/// What one frame took, or the medians of several; in ms. Real time runs on while other programs hold the cores, so
/// on a loaded machine it takes in waits that are no work of the client's: the CPU times leave those out.
struct Frames {
    double whole = 0;   ///< real time
    double own = 0;     ///< real time, the driver's calls aside
    double cpu = 0;     ///< the CPU of the process's threads: the client's and the software renderer's workers
    double ownCpu = 0;  ///< the main thread's CPU, the driver's calls aside: the client's own work
    double mainCpu = 0; ///< the main thread's CPU, the driver's calls included
};

/// The frame that the loop runs now, `before` ahead of it.
inline Frames runFrame(const std::function<void()>& before = {}) {
    const double reading = cpuClockCost();
    if (before) before();
    glMilliseconds = glThreadMilliseconds = 0;
    glCalls = 0;
    // The process's clock outside the others: reading it sums the times of every thread, dearer than reading the
    // thread's own clock, and that is no work of the client's.
    const double process = processMilliseconds();
    const auto start = RealClock::now();
    const double thread = threadMilliseconds();
    mainLoop().poll();
    mainLoop().runFrame();
    window().exposed.emit();
    display().drawIfChanged();
    glFinish();
    const double threadNow = threadMilliseconds();
    Frames frame;
    frame.whole = millisecondsSince(start);
    const double processNow = processMilliseconds();
    frame.own = frame.whole - glMilliseconds;
    // Less the clocks' own readings: two for each driver's call, one of them inside what the call is given, and about
    // two around the frame.
    const double readings = (2 * glCalls + 2) * reading;
    frame.mainCpu = std::max(0.0, threadNow - thread - readings);
    frame.cpu = std::max(0.0, processNow - process - readings);
    frame.ownCpu = std::max(0.0, threadNow - thread - glThreadMilliseconds - (glCalls + 2) * reading);
    return frame;
}

/// Each frame's times. `before` runs ahead of each frame with its index.
inline std::vector<Frames> runEachFrame(int count, const std::function<void(int)>& before = {}) {
    std::vector<Frames> frames;
    frames.reserve(count);
    for (int index = 0; index < count; ++index) {
        frames.push_back(runFrame(before ? std::function<void()>([&] { before(index); }) : nullptr));
    }
    return frames;
}

/// The medians of each time over frames, each on its own.
inline Frames medians(const std::vector<Frames>& frames) {
    const auto of = [&](double Frames::*time) {
        std::vector<double> values;
        values.reserve(frames.size());
        for (const Frames& frame : frames) values.push_back(frame.*time);
        return median(std::move(values));
    };
    return {of(&Frames::whole), of(&Frames::own), of(&Frames::cpu), of(&Frames::ownCpu), of(&Frames::mainCpu)};
}

/// The medians of each time, each on its own. `before` runs ahead of each frame.
inline Frames runFrames(int count, const std::function<void(int)>& before = {}) {
    return medians(runEachFrame(count, before));
}

/// One kind of the frames that `framesInTurns` measures: `show` brings it on screen ahead of each of its turns, and
/// `before` runs ahead of each of its frames with the frame's index in the turn.
struct TurnSide {
    std::function<void()> show;
    std::function<void(int)> before;
};

/// How many turns of each kind, of how many frames each, and how many frames at a turn's start are not counted.
struct TurnPlan {
    int turns = 15;
    int frames = 10;
    int settling = 2;
};

/// The medians of each kind's counted frames, and the median over the turns of the first kind's median of a time to
/// the second's in the turn beside it, with the least and the most of those ratios.
struct FramesInTurns {
    Frames first, second;
    double ratio = 0;
    double least = 0;
    double most = 0;
};

/// Frames of two kinds in turns of a few frames each, so that the load of each moment weighs on both alike: a machine
/// whose pace moves by whole steps while others build slows the turns beside each other alike, where blocks measured
/// at other times meet other paces. The first frames of a turn, which bring its kind on screen and take in what the
/// renderer's workers had left of the other, are not counted: the rest are steady frames of their kind. `time` is the
/// time of `Frames` that the ratios compare.
inline FramesInTurns framesInTurns(const TurnPlan& plan, double Frames::*time, const TurnSide& first,
                                   const TurnSide& second) {
    std::vector<Frames> firsts, seconds;
    std::vector<double> ratios;
    const auto turn = [&](const TurnSide& side, std::vector<Frames>& all) {
        if (side.show) side.show();
        std::vector<Frames> counted;
        for (int frame = 0; frame < plan.frames; ++frame) {
            const auto measured = runFrame(side.before ? std::function<void()>([&] { side.before(frame); }) : nullptr);
            if (frame >= plan.settling) counted.push_back(measured);
        }
        all.insert(all.end(), counted.begin(), counted.end());
        return medians(counted).*time;
    };
    for (int round = 0; round < plan.turns; ++round) {
        const double ofFirst = turn(first, firsts);
        ratios.push_back(ofFirst / turn(second, seconds));
    }
    const auto [least, most] = std::ranges::minmax(ratios);
    return {medians(firsts), medians(seconds), median(ratios), least, most};
}

/// The frame of several runs of the same frames, each frame read once in each run, that costs the client's own CPU
/// most, each frame judged by the medians of its readings: a single reading takes in whatever else the machine did
/// at that moment, while the client's own costs recur in every run. All runs must be of the same length.
struct SlowestFrame {
    Frames frame;      ///< the medians of its readings
    std::size_t index; ///< in each run
};

inline SlowestFrame slowestByMedians(const std::vector<std::vector<Frames>>& runs) {
    SlowestFrame slowest{{}, 0};
    std::vector<Frames> readings;
    for (std::size_t index = 0; index < runs.front().size(); ++index) {
        readings.clear();
        for (const auto& run : runs) readings.push_back(run[index]);
        const Frames frame = medians(readings);
        if (index == 0 || frame.ownCpu > slowest.frame.ownCpu) slowest = {frame, index};
    }
    return slowest;
}

/// The largest of each time over frames, each on its own.
inline Frames worstOf(const Frames& first, const Frames& second) {
    return {std::max(first.whole, second.whole), std::max(first.own, second.own), std::max(first.cpu, second.cpu),
            std::max(first.ownCpu, second.ownCpu), std::max(first.mainCpu, second.mainCpu)};
}

} // namespace qm::bench

// These stand before the libraries' own, to time them. The cheap calls that are not here count as the client's work.
extern "C" {
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    qm::bench::timeRealCall<glDrawElements>(__func__, mode, count, type, indices);
}
void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    qm::bench::timeRealCall<glBufferData>(__func__, target, size, data, usage);
}
void glClear(GLbitfield mask) {
    qm::bench::timeRealCall<glClear>(__func__, mask);
}
void glFinish() {
    qm::bench::timeRealCall<glFinish>(__func__);
}
void SDL_GL_SwapWindow(SDL_Window* window) {
    qm::bench::timeRealCall<SDL_GL_SwapWindow>(__func__, window);
}
}
