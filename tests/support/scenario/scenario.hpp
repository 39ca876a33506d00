#pragma once

#include "sandbox/driver/driver.hpp"
#include "sandbox/driver/monkey.hpp"
#include "sandbox/server/turn.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace qm::test {

/// The fixture of tests/scenarios: a `Driver`, whose client the test starts.
///
///     TEST_F(FarmScenario, Upgrades) {
///         start();
///         tap("@5");
///         tap("Upgrade");
///         EXPECT_THAT(sentNames(), Contains("act.bdu"));
///         saveShot("farm_upgrading");
///     }
///
/// For another player, screen or realm, a fixture passes options: `Tutorial() : Scenario({.player = NEW}) {}`. A fault
/// that the test has not taken with `takeFaults` fails it.
class Scenario : public testing::Test, public sandbox::Driver {
protected:
    static constexpr auto NEW = sandbox::PlayerKind::NEW;
    static constexpr auto VETERAN = sandbox::PlayerKind::VETERAN;

    explicit Scenario(sandbox::DriverOptions options = {}) : Driver(std::move(options)) {}
    void TearDown() override;

    /// The command strings of `sent`.
    std::vector<std::string> sentNames();
    /// How often the client's log holds that text.
    static std::size_t timesLogged(std::string_view line);

    /// Writes build/PRESET/shots/NAME.png: look at it. A test that fails leaves a picture there under its own name.
    void saveShot(const std::string& name);

    /// Lets the monkey loose on `panel`: once the screen has settled, and only if the panel is open then, else it
    /// throws DriverError with what the screen shows. Its first input may well leave the panel, so that whether the
    /// walk began there can be told only here, and not from the panels that it reached.
    sandbox::MonkeyReport monkeyOn(std::string_view panel, int inputs, std::uint32_t seed);

    /// Brings back the HUD that a walk of the monkey may leave covered or away: closes the dialogs, as
    /// `PanelManager::closeAllDialog` does, and the small windows that that leaves open, such as a map cell's pop-up,
    /// and leaves the world map's full screen.
    void uncoverHud();

    /// Enters the player's city at that cell, as he would: the world map, the cell's pop-up and its View.
    void enterCityAt(sandbox::Site site);
    /// With the world map open, the pop-up of a far cell, found as a player finds it: by the coordinates that he types
    /// into the search dialog and its go button in his language, and a tap on the cell.
    void openFarCell(sandbox::Site site, std::string_view panel);

    /// Keeps the city's walkers at home. They come and go, nineteen objects each, so how many are out when objects
    /// are counted differs from run to run.
    void keepWalkersHome();

    /// Plays `visit` once and then nineteen times more: the display objects and listeners may grow by one a visit,
    /// the texture bytes by 2 % in all (pictures that first show on a later visit). Prints both counts. The walkers
    /// are kept at home first, or one more of them out after the twentieth visit would count as a leak.
    void expectTwentyVisitsLeaveWhatOneLeaves(const std::function<void()>& visit);
};

/// The types of the buildings that stand in the player's city, each once: those built to a level above 0.
std::set<int> builtTypes();

/// A screen and a language, of a suite that plays its screens in several languages on several sizes.
using ScreenInLanguage = std::tuple<PixelSize, const char*>;

/// The narrow phone and the tablet, each in every one of `languages`.
inline auto smallScreensIn(std::vector<const char*> languages) {
    return testing::Combine(testing::Values(PixelSize{640, 1136}, PixelSize{768, 1024}),
                            testing::ValuesIn(std::move(languages)));
}

/// The test's name of its language and its screen's width: "de_640".
std::string nameOfScreenInLanguage(const testing::TestParamInfo<ScreenInLanguage>& info);

/// A scenario on the screen and in the language of its parameter.
class ScenarioInLanguage : public Scenario, public testing::WithParamInterface<ScreenInLanguage> {
protected:
    ScenarioInLanguage() : Scenario({.size = screen(), .language = language()}) {}

    static PixelSize screen() { return std::get<0>(GetParam()); }
    static std::string language() { return std::get<1>(GetParam()); }
    /// The shot's name with the language and the screen's width after it.
    void saveShotOfScreen(std::string_view name) {
        saveShot(fmt::format("{}_{}_{}", name, language(), screen().width));
    }
};

} // namespace qm::test
