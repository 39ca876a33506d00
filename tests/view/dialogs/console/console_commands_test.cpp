/*
 * Pins how a typed console line is split into three numbers and how many commands each type of
 * server lists.
 */
#include "view/dialogs/console/console_commands.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ConsoleCommands, ReadsUpToThreeNumbers) {
    // Two spaces leave an empty first number, so "mt_add  4" gives {0, 4, 0}. Fractions are cut,
    // 2.9 to 2, and a fourth number is dropped. A first number of -5 becomes 0, while a second of
    // -2 is kept.
    const std::pair<std::string_view, std::array<int, 3>> cases[] = {
        {"rs_add 500", {500, 0, 0}}, {"rs_add -5", {0, 0, 0}}, {"mt_add 3 -2 1 9", {3, -2, 1}},
        {"mt_add 2.9 x", {2, 0, 0}}, {"mt_add  4", {0, 4, 0}}, {"", {0, 0, 0}},
    };
    for (const auto& [typed, numbers] : cases) {
        const auto line = ConsoleLine::parse(typed);
        EXPECT_EQ((std::array{line.n, line.m, line.k}), numbers) << typed;
    }
}

TEST(ConsoleCommands, EachTypeOfServerHasItsList) {
    EXPECT_EQ(ConsoleCommand::listedOn(1).size(), 37u);
    EXPECT_EQ(ConsoleCommand::listedOn(2).size(), 27u);
    EXPECT_TRUE(ConsoleCommand::listedOn(3).empty());
}

} // namespace
} // namespace qm
