#include "game/core/events/server/world.hpp"
#include "game/protocol/decoders/world_decoders.hpp"
#include "game/protocol/frame/frame.hpp"
#include "game/protocol/server.hpp"

#include "bench/table.hpp"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>
#include <vector>

// What a world update costs from its frame to typed records, logging included, against parsing its text alone.

namespace {

using namespace qm;

constexpr int CELLS = 810; // ten sectors
constexpr double MAX_COST = 2.5;
constexpr double MAX_GROWTH = 14;

/// Mostly wild cells, and every fifth a city with its owner and alliance.
std::string worldUpdate(int count) {
    Json cells = Json::array();
    for (int i = 0; i < count; ++i) {
        Json cell = Json::object({{"lid", 1 + i % 9},
                                  {"lkk", fmt::format("{:08x}", i * 2654435761u)},
                                  {"lv", 1 + i * 7 % 25},
                                  {"lx", i % 90 - 45},
                                  {"ly", i / 90},
                                  {"sb", i % 3}});
        if (i % 5 == 0) {
            const Json alliance = Json::object({{"aid", i % 17}, {"n", "Wardens of the Fen"}, {"t", "FEN"}});
            cell.add("ln", fmt::format("Highkeep {}", i));
            cell.add("usr", Json::object({{"uid", 100'000 + i * 37},
                                          {"fn", "Aldous"},
                                          {"ln", "Thornwood"},
                                          {"ul", i % 60},
                                          {"aln", alliance}}));
        }
        cells.push(std::move(cell));
    }
    return Json::array({Json::object({{"e", "wld.upd"}, {"cs", std::move(cells)}})}).dump();
}

void receive(Server& server, ByteView frame, std::size_t pieceSize) {
    FrameReader reader;
    for (std::size_t at = 0; at < frame.size(); at += pieceSize) {
        reader.append(frame.subspan(at, std::min(pieceSize, frame.size() - at)));
        while (const auto next = reader.next()) server.receive(asText(next->message));
    }
}

/// Processor times of each job, in microseconds: the best of each round, and the best of all rounds.
struct Times {
    std::vector<std::vector<double>> rounds; ///< [round][job]
    std::vector<double> best;                ///< [job]

    /// The median over the rounds of job `over`'s time to job `under`'s in the same round. Each round runs every job
    /// within a few milliseconds, so a stretch in which the machine runs slow falls on both sides of the ratio, where
    /// it would fall on one side alone of a ratio of the two best times.
    double ratio(std::size_t over, std::size_t under) const {
        std::vector<double> ratios;
        ratios.reserve(rounds.size());
        for (const auto& round : rounds) ratios.push_back(round[over] / round[under]);
        const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
        std::ranges::nth_element(ratios, middle);
        return *middle;
    }
};

/// The jobs take turns, each run a few times in a row and its best kept, so that a busy machine slows them alike.
Times roundTimes(const std::vector<std::function<void()>>& jobs) {
    constexpr int ROUNDS = 61;
    constexpr int RUNS_IN_A_ROW = 3;
    Times times{.rounds = {}, .best = std::vector<double>(jobs.size(), std::numeric_limits<double>::infinity())};
    times.rounds.reserve(ROUNDS);
    for (int round = 0; round < ROUNDS; ++round) {
        auto& best = times.rounds.emplace_back(jobs.size(), std::numeric_limits<double>::infinity());
        for (std::size_t job = 0; job < jobs.size(); ++job) {
            for (int run = 0; run < RUNS_IN_A_ROW; ++run) {
                const auto start = std::clock();
                jobs[job]();
                best[job] = std::min(best[job], 1e6 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
            }
            times.best[job] = std::min(times.best[job], best[job]);
        }
    }
    return times;
}

} // namespace

int main() {
    const auto server = make<Server>();
    server->initialize();
    std::size_t decoded = 0;
    listen(server->scope(), ServerStream::WORLD_PLUGIN_SECTOR_UPDATE,
           [&](const WorldDataPlugin& data) { decoded = data.listLocations.size(); });

    const std::string text = worldUpdate(CELLS);
    const std::string largeText = worldUpdate(10 * CELLS);
    const Bytes small = encodeFrame(Server::PLUGIN_GAME, text);
    const Bytes large = encodeFrame(Server::PLUGIN_GAME, largeText);
    fmt::print("wld.upd of {} cells: {} bytes, {} in its frame\n", CELLS, text.size(), small.size());

    bool passed = true;
    for (const std::size_t pieceSize : {large.size(), std::size_t{1400}, std::size_t{1}}) {
        const auto times = roundTimes({
            [&] { benchmark::DoNotOptimize(boost::json::parse(text)); },
            [&] { receive(*server, small, pieceSize); },
            [&] { receive(*server, large, pieceSize); },
            [&] { benchmark::DoNotOptimize(boost::json::parse(largeText)); },
        });
        const bool whole = pieceSize == large.size();
        const double cost = times.ratio(1, 0);
        const double growth = times.ratio(2, 1);
        // The times are the best of all rounds, the ratios the medians of each round's own. Boost.JSON's own growth
        // tells what the machine's caches add for the larger text.
        const std::string reads = whole ? "in one read" : fmt::format("in reads of {}", pieceSize);
        fmt::print("{:>17}: Boost.JSON {:.0f} us, to records {:.0f} us ({:.2f} x), ten times the cells {:.0f} us "
                   "({:.1f} x; Boost.JSON {:.1f} x)\n",
                   reads, times.best[0], times.best[1], cost, times.best[2], growth, times.ratio(3, 0));
        if (whole)
            passed =
                bench::atMost("protocol", "wld.upd of 810 cells, frame to records, to Boost.JSON", cost, MAX_COST) &&
                passed;
        passed = bench::atMost("protocol", "8,100 cells to 810, " + reads, growth, MAX_GROWTH) && passed;
        passed = passed && decoded == 10 * CELLS;
    }
    return passed ? 0 : 1;
}
