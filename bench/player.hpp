#pragma once

// The client at rest as a player runs it: the release program against a sandbox, each in a process of its own, under a
// virtual X server and on SDL's offscreen driver. What the client's process costs of a core, all its threads together,
// in turns with a bare window that shows a textured full-screen picture anew 30 times a second, which the same load
// slows alike; the load average stands beside every figure.

#include "bench/process.hpp"
#include "bench/table.hpp"
#include "platform/runtime/window.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

namespace qm::bench {

using Environment = std::vector<std::pair<std::string, std::string>>;

/// Of a core, each screen at rest and each turn of the bare window.
inline constexpr auto REST_SPAN = std::chrono::seconds(10);
/// After the city is reached, or a screen is opened, before its rest is measured.
inline constexpr auto SETTLING = std::chrono::seconds(5);
/// The player's process at rest, to the bare window.
inline constexpr double PLAYER_TO_BARE = 0.5;

inline double loadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

/// The share of a core that the process takes over the span.
inline double coreShare(const Process& process, std::chrono::seconds span = REST_SPAN) {
    const double from = process.cpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(span);
    const double real = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return (process.cpuMilliseconds() - from) / real;
}

/// An X server of its own, on a display number that it chooses itself, of the screen's size.
class VirtualDisplay {
public:
    explicit VirtualDisplay(PixelSize size)
        : _server({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", fmt::format("{}x{}x24", size.width, size.height),
                   "-nolisten", "tcp"}) {
        // Xvfb writes the number on the pipe that also carries its complaints, such as those of the numbers it tried
        // and found taken by another server, which a busy machine has many of.
        const auto isNumber = [](const std::string& line) {
            return !line.empty() && std::ranges::all_of(line, [](char c) { return c >= '0' && c <= '9'; });
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::string line;
        while (!isNumber(line)) {
            const auto left = std::chrono::ceil<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) throw std::runtime_error("Xvfb named no display in time: " + _server.said());
            line = _server.waitForLine("", left);
        }
        _name = ":" + line;
    }

    const std::string& name() const { return _name; }

    /// Input as a player's: xdotool's words (`mousemove 10 20 click 1`, `key Escape`).
    void act(std::vector<std::string> words) const {
        words.insert(words.begin(), "/usr/bin/xdotool");
        Process xdotool(words, {{"DISPLAY", _name}});
        if (xdotool.wait() != 0)
            throw std::runtime_error(fmt::format("{} failed: {}", fmt::join(words, " "), xdotool.said()));
    }

    /// The share of the screen's bytes that differ between two pictures of it, 1 when their sizes do.
    static double difference(const std::string& one, const std::string& other) {
        if (one.size() != other.size() || one.empty()) return 1;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < one.size(); ++i) differing += one[i] != other[i];
        return double(differing) / double(one.size());
    }

    /// What the screen shows, as xwd writes it.
    std::string picture() const {
        const auto file = std::filesystem::temp_directory_path() / fmt::format("bench-screen-{}.xwd", getpid());
        Process xwd({"/usr/bin/xwd", "-root", "-silent", "-out", file.string()}, {{"DISPLAY", _name}});
        if (xwd.wait() != 0) throw std::runtime_error("xwd failed: " + xwd.said());
        std::ifstream input(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
        std::filesystem::remove(file);
        return bytes;
    }

private:
    Process _server;
    std::string _name;
};

/// What a turn of a screen at rest came to.
struct Turn {
    double client = 0, bare = 0; ///< of a core
    double load = 0, bareLoad = 0;
};

/// The client as a player runs it, and its yardstick, under one way of showing them.
class PlayerRun {
public:
    PlayerRun(std::string kind, Environment environment, PixelSize size)
        : _kind(std::move(kind)), _environment(std::move(environment)), _size(size) {}

    const std::string& kind() const { return _kind; }
    const Environment& environment() const { return _environment; }

    /// The bare window's share of a core, started anew, with the load meanwhile.
    std::pair<double, double> bare() const {
        Process window({"bare_window", "--redraw", fmt::format("{}x{}", _size.width, _size.height)}, _environment);
        window.waitForLine("redrawing", std::chrono::seconds(60));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double share = coreShare(window);
        return {share, loadAverage()};
    }

    /// The client's share at rest, between two turns of the bare window; the first is the last turn's second.
    Turn measure(const Process& client) {
        if (!_lastBare) _lastBare = bare();
        Turn turn;
        turn.client = coreShare(client);
        turn.load = loadAverage();
        const auto before = *_lastBare;
        _lastBare = bare();
        turn.bare = (before.first + _lastBare->first) / 2;
        turn.bareLoad = (before.second + _lastBare->second) / 2;
        return turn;
    }

    /// The median of several turns by their ratio, the others printed beside it. The city's walkers and birds come
    /// and go over a turn, so what one turn costs moves with how many of them were in view.
    Turn measureTurns(const Process& client, int turns) {
        std::vector<Turn> all;
        for (int each = 0; each < turns; ++each) all.push_back(measure(client));
        const auto ratio = [](const Turn& turn) { return turn.client / turn.bare; };
        std::ranges::sort(all, {}, ratio);
        std::vector<double> ratios;
        std::ranges::transform(all, std::back_inserter(ratios), ratio);
        fmt::print("as a player runs it, {}: {} turns, ratios {:.2f}\n", _kind, turns, fmt::join(ratios, ", "));
        return all[all.size() / 2];
    }

private:
    std::string _kind;
    Environment _environment;
    PixelSize _size;
    std::optional<std::pair<double, double>> _lastBare;
};

/// Prints the turn and gives the verdict of the client's share to the bare window's.
inline bool judgeRest(std::string_view bench, std::string_view kind, std::string_view what, const Turn& turn) {
    fmt::print("as a player runs it, {}, {}: {:.1f}% of a core (load {:.1f}); the bare textured window {:.1f}% "
               "(load {:.1f}): ratio {:.2f} (at most {})\n",
               kind, what, turn.client * 100, turn.load, turn.bare * 100, turn.bareLoad, turn.client / turn.bare,
               PLAYER_TO_BARE);
    return atMost(bench, fmt::format("{} at rest as played, {}, to a bare textured window", what, kind),
                  turn.client / turn.bare, PLAYER_TO_BARE);
}

} // namespace qm::bench
