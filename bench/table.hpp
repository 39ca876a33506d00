#pragma once

#include <fmt/format.h>

#include <cstdio>
#include <string_view>

// A benchmark's verdicts, one line each: scripts/bench gathers the lines of every benchmark into one table.
namespace qm::bench {

/// The mark that begins such a line; the fields after it are parted by tabs.
inline constexpr std::string_view ROW_MARK = "@row";

/// Prints the row and tells whether the figure holds.
inline bool verdict(std::string_view bench, std::string_view what, std::string_view figure, std::string_view limit,
                    bool holds) {
    fmt::print("{}\t{}\t{}\t{}\t{}\t{}\n", ROW_MARK, bench, what, figure, limit, holds ? "yes" : "NO");
    std::fflush(stdout);
    return holds;
}

inline bool atMost(std::string_view bench, std::string_view what, double figure, double limit) {
    return verdict(bench, what, fmt::format("{:.3g}", figure), fmt::format("<= {:g}", limit), figure <= limit);
}

inline bool under(std::string_view bench, std::string_view what, double figure, double limit) {
    return verdict(bench, what, fmt::format("{:.3g}", figure), fmt::format("< {:g}", limit), figure < limit);
}

} // namespace qm::bench
