/*
 * Drives the console under three server types, with the type's number as the fixture's template
 * argument. SetUp starts the client and presses the console shortcut, so each test body begins
 * after the attempt to open it.
 */
#include "game/model/city_proxy.hpp"
#include "support/scenario/scenario.hpp"

namespace qm::test {
namespace {

using namespace testing;

template <int SERVER_TYPE>
class ConsoleOn : public Scenario {
protected:
    ConsoleOn() : Scenario({.serverType = SERVER_TYPE}) {}

    void SetUp() override {
        start();
        key("ctrl+alt+c");
        sent();
    }
    void run(const std::string& line) {
        type(line);
        key("enter");
    }
};

using DevelopmentConsole = ConsoleOn<1>;
using QaConsole = ConsoleOn<2>;
using ReleaseConsole = ConsoleOn<3>;

TEST_F(DevelopmentConsole, AddsResources) {
    const double stone = CityProxy::stone();
    run("rs_add 500");
    EXPECT_TRUE(sees("succes"));
    // The tolerance accepts a gain from 480 to 520.
    EXPECT_NEAR(CityProxy::stone(), stone + 500, 20);

    run("rs_subtract");
    EXPECT_TRUE(sees("error cmd"));
    for (int time = 0; time < 2; ++time) run("print");
    saveShot("console");
    run("close");
    EXPECT_FALSE(isOpen("consolePanel"));
}

TEST_F(QaConsole, CompletesItsOwnListAndSkipsTheDevelopersCommands) {
    run("level_full");
    // The command is skipped silently: no such request and no error line.
    EXPECT_THAT(sentNames(), Not(Contains("adm.usf")));
    EXPECT_FALSE(sees("error cmd"));

    type("rs_");
    for (const auto* name : {"down", "up", "up", "down"}) key(name);
    // The arrow keys have completed rs_ to rs_real_add, so only the amount is typed.
    run("7");
    EXPECT_TRUE(sees("cmd - rs_real_add"));
    EXPECT_EQ(server().player().money, 5007);

    key("escape");
    EXPECT_FALSE(isOpen("consolePanel"));
    EXPECT_FALSE(isOpen("alertDialog"));
}

// SetUp has already pressed the shortcut.
TEST_F(ReleaseConsole, DoesNotOpen) {
    EXPECT_FALSE(isOpen("consolePanel"));
}

} // namespace
} // namespace qm::test
