#pragma once

// A screen at rest: what its frames cost when only what changed is drawn again, against the same frames drawn in full
// and against a bare window that shows a textured full-screen picture anew 30 times a second. Needs
// bench/frame_clock.hpp.

#include "bench/frame_clock.hpp"
#include "bench/process.hpp"
#include "bench/table.hpp"
#include "platform/runtime/main_loop.hpp"

#include <optional>

namespace qm::bench {

/// At rest: the client's CPU to its own when it draws in full, and to a bare window's that redraws a picture.
inline constexpr double REST_TO_FULL = 0.2, REST_TO_BARE = 0.5;
inline constexpr int REST_FRAMES = 90;

/// The CPU of a bare window of that size that shows one full-screen picture anew 30 times a second, in ms a frame.
inline double bareRedrawMilliseconds(PixelSize size) {
    Process bare({"bare_window", "--redraw", fmt::format("{}x{}", size.width, size.height)});
    bare.waitForLine("redrawing");
    const auto cpu = [&] { return bare.cpuMilliseconds(); };
    usleep(500'000);
    const double from = cpu();
    const auto start = RealClock::now();
    usleep(3'000'000);
    return (cpu() - from) / (millisecondsSince(start) / 1000 * 30);
}

struct Rest {
    double cpu = 0, own = 0, share = 0; ///< medians: ms of CPU a frame, ms of it the client's own, pixels drawn again
};

/// Frames 30 a second on the loop's clock, untouched; the CPU that each takes, with the driver's calls and without.
inline Rest atRest() {
    std::vector<double> cpu, own, share;
    for (int frame = 0; frame < REST_FRAMES; ++frame) {
        glMilliseconds = 0;
        const double from = processMilliseconds();
        mainLoop().advance(std::chrono::milliseconds(33));
        display().drawIfChanged();
        glFinish();
        cpu.push_back(processMilliseconds() - from);
        own.push_back(cpu.back() - glMilliseconds);
        const RenderStats stats = display().stats();
        share.push_back(double(stats.damagedPixels) / double(stats.windowPixels));
    }
    return {median(cpu), median(own), median(share)};
}

/// The same frames drawn as they are, and drawn in full; the verdicts of `bench` on them, and of the share of pixels
/// drawn again where it has a limit.
inline bool measureRest(std::string_view bench, std::string_view what, double bare,
                        std::optional<double> shareLimit = std::nullopt) {
    const Rest repaired = atRest();
    display().setFullRedraw(true);
    const Rest whole = atRest();
    display().setFullRedraw(false);
    fmt::print("at rest, {}: {:.2f} ms of CPU a frame, {:.3f} ms of it the frame loop's own, {:.3f} of the pixels "
               "drawn again; in full {:.2f} ms, {:.3f} ms own; a bare redrawing window {:.3f} ms\n",
               what, repaired.cpu, repaired.own, repaired.share, whole.cpu, whole.own, bare);
    const auto name = [&](std::string_view measure) { return fmt::format("{}, {}", measure, what); };
    const bool full = atMost(bench, name("CPU at rest to its own in full"), repaired.cpu / whole.cpu, REST_TO_FULL);
    const bool share =
        !shareLimit || atMost(bench, name("share of pixels drawn again at rest"), repaired.share, *shareLimit);
    return atMost(bench, name("CPU at rest to a bare redrawing window's"), repaired.cpu / bare, REST_TO_BARE) && full &&
           share;
}

} // namespace qm::bench
