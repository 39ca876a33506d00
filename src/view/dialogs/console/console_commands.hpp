#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// A typed line: the command and up to three numbers, of which the first is never negative.
struct ConsoleLine {
    std::string command;
    int n = 0, m = 0, k = 0;

    static ConsoleLine parse(std::string_view text);
};

struct ConsoleCommand {
    /// What a QA server makes of it. A development server lists and runs them all.
    enum Access { LISTED, UNLISTED, DEVELOPMENT_ONLY };

    static constexpr std::string_view CLOSE = "close";
    static constexpr std::string_view PRINT = "print";

    std::string_view name;
    Access access;
    std::string_view help;
    /// Raises its event; null for the two that the console carries out itself.
    void (*run)(const ConsoleLine& line);

    /// Null for a name that is no command.
    static const ConsoleCommand* find(std::string_view name);
    /// Those that are printed and completed on that type of server.
    static std::vector<ConsoleCommand> listedOn(int serverType);
};

} // namespace qm
