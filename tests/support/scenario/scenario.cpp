/*
 * Ends each scenario with its checks and gives tests the longer moves that they share: entering a
 * city, finding a far cell, clearing the HUD, measuring what repeated visits leave behind. The
 * moves go through taps and typed text where a player could make them, and wait for the named
 * panel before the next tap. A few steps call the game's static managers directly, such as closing
 * dialogs and switching the walkers off.
 */
#include "support/scenario/scenario.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/logger.hpp"
#include "game/core/panel_manager.hpp"
#include "game/language/navigation_dialog_mobile.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "platform/base/text.hpp"
#include "support/harness/files.hpp"
#include "view/windows/base_popup.hpp"

#include <fmt/format.h>

#include <iostream>

namespace qm::test {

void Scenario::TearDown() {
    // Checked before the failure test below, so that a fault left over also gets its picture.
    EXPECT_THAT(takeFaults(), testing::IsEmpty());
    if (HasFailure() && hasDisplay()) {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        saveShot(fmt::format("failed/{}.{}", test->test_suite_name(), test->name()));
    }
    // The picture has to be taken before this. Faults are asked for again afterwards, which tells
    // those of the shutdown from those of the test.
    quit();
    EXPECT_THAT(takeFaults(), testing::IsEmpty()) << "on the way out";
}

std::vector<std::string> Scenario::sentNames() {
    std::vector<std::string> names;
    for (const Json& command : sent()) names.push_back(command["e"].text());
    return names;
}

std::size_t Scenario::timesLogged(std::string_view line) {
    const std::string log = Logger::text();
    std::size_t count = 0;
    // The search resumes one character on, so overlapping matches count too: "aa" is found twice
    // in "aaa".
    for (auto at = log.find(line); at != log.npos; at = log.find(line, at + 1)) ++count;
    return count;
}

void Scenario::saveShot(const std::string& name) {
    shot(buildDir() / "shots" / (name + ".png"));
}

sandbox::MonkeyReport Scenario::monkeyOn(std::string_view panel, int inputs, std::uint32_t seed) {
    settle();
    if (!isOpen(panel)) {
        throw sandbox::DriverError(
            fmt::format("the monkey was to begin on {}, but the panels are {}", panel, text::join(panels(), ", ")));
    }
    return sandbox::monkey(*this, inputs, seed);
}

void Scenario::uncoverHud() {
    PanelManager::closeAllDialog();
    // Pop-ups are gathered first and closed afterwards, so that nothing closes while the panels
    // are being looped over.
    std::vector<const IPanel*> popUps;
    const auto names = panels();
    // The set visits each name once, though several open panels may share it; otherwise a pop-up
    // would be gathered twice.
    for (const auto& name : std::set<std::string>(names.begin(), names.end())) {
        for (const IPanel* panel : PanelManager::getPanel(name)) {
            if (dynamic_cast<const BasePopup*>(panel)) popUps.push_back(panel);
        }
    }
    for (const IPanel* popUp : popUps) PanelManager::closeNewGuiByInstance(*popUp, false);
    settle();
    if (GameProxy::openWorld() && GameProxy::worldFullScreen()) tap("#leaveFullscreenButton");
}

void Scenario::enterCityAt(sandbox::Site site) {
    tap("#worldButton");
    wait("worldPanel");
    settle();
    tap(fmt::format("@{},{}", site.x, site.y));
    wait("myLocationViewDialog");
    tap("View");
    waitForCity();
}

void Scenario::openFarCell(sandbox::Site site, std::string_view panel) {
    tap("#searchButton");
    wait("selectLocationDialog");
    // Each field is tapped before its number is typed, since typed text goes in without naming a
    // field.
    tap("#X");
    type(std::to_string(site.x));
    tap("#Y");
    type(std::to_string(site.y));
    tap(Language::navigationDialogMobile::labelGoto());
    settle();
    tap(fmt::format("@{},{}", site.x, site.y));
    wait(panel);
    settle();
}

void Scenario::keepWalkersHome() {
    GameProxy::settings().setWalker(false);
    dispatch(ManagerStream::USER_SETTINGS_UPDATE);
    settle();
}

void Scenario::expectTwentyVisitsLeaveWhatOneLeaves(const std::function<void()>& visit) {
    keepWalkersHome();
    visit();
    const auto once = stats();
    // Starts at 1 because the first visit is already played, which leaves nineteen.
    for (int round = 1; round < 20; ++round) visit();
    const auto twenty = stats();
    // From 500 objects after one visit, 520 after twenty still pass and 521 fail. The bounds are
    // one-sided, so ending with fewer is fine.
    EXPECT_LE(twenty.displayObjects, once.displayObjects + 20);
    EXPECT_LE(twenty.listeners, once.listeners + 20);
    EXPECT_LE(double(twenty.textureBytes), double(once.textureBytes) * 1.02);
    std::cout << fmt::format("after one visit and after twenty: {} and {} objects, {} and {} listeners, {} and {} "
                             "texture bytes\n",
                             once.displayObjects, twenty.displayObjects, once.listeners, twenty.listeners,
                             once.textureBytes, twenty.textureBytes);
}

std::set<int> builtTypes() {
    std::set<int> types;
    for (const auto& building : CityProxy::listBuildings()) {
        if (building->level > 0) types.insert(building->type());
    }
    return types;
}

std::string nameOfScreenInLanguage(const testing::TestParamInfo<ScreenInLanguage>& info) {
    return fmt::format("{}_{}", std::get<1>(info.param), std::get<0>(info.param).width);
}

} // namespace qm::test
