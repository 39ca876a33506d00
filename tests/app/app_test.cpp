/*
 * Tests small pieces of the application around the game, from the parsing of start options to the
 * debug tools and full screen. The plain `TEST` cases call functions without a stage, while those
 * on `AppTest` drive taps, keys and time by hand and look at the texts shown. Several pieces keep
 * their state for the whole process, so a test that changes such state resets it or switches it
 * off at its end; otherwise it would reach the tests that follow.
 */
#include "app/building_pages.hpp"
#include "app/debug/debug_tabs.hpp"
#include "app/debug/log_console_view.hpp"
#include "app/debug/memory_tracker.hpp"
#include "app/panel_list.hpp"
#include "app/screen_size.hpp"
#include "app/start/config_document.hpp"
#include "game/content/file_list.hpp"
#include "game/core/build_number.hpp"
#include "game/core/events/popup.hpp"
#include "game/model/game_proxy.hpp"
#include "platform/runtime/device.hpp"
#include "support/view/view_test.hpp"
#include "view/widgets/easter_egg.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {
namespace {

using namespace testing;
using namespace std::chrono;
using AppTest = test::ViewTest;

TEST(ConfigDocument, TakesWhatIsGivenAndKeepsTheBuiltInAddresses) {
    AppSettings::initialize({.faqUrl = "http://faq", .armsCdnUrl = "http://arms/"});
    // Text that is no JSON, an object in place of the list, an empty list and a list whose item is
    // no object are all refused.
    for (const char* broken : {"", "<html>", "{}", "[]", "[7]"}) EXPECT_FALSE(applyConfigDocument(broken)) << broken;

    // The empty `faqUrl` counts as not given, and `armsCdnUrl` is absent, so both keep the values
    // set above. The server's id comes as the text "2" and is read as the number 2.
    EXPECT_TRUE(applyConfigDocument(
        R"([{"cdnUrl":"http://cdn/","faqUrl":"","contactUrl":"http://us","serverUrl":[{"id":"2","host":"h","port":9}]}])"));
    EXPECT_EQ(AppSettings::MOBILE_CDN_URL, "http://cdn/");
    EXPECT_EQ(AppSettings::MOBILE_FAQ_URL, "http://faq");
    EXPECT_EQ(AppSettings::MOBILE_CONTACT_URL, "http://us");
    EXPECT_EQ(FileList::contentArmsPath(), "http://arms/");
    EXPECT_THAT(readServerList(Json::parse(AppSettings::MOBILE_SERVER)), ElementsAre(ServerAddress{2, "h", 9}));
    FileList::setContentArmsPath({});
    AppSettings::initialize({});
}

TEST(ScreenSize, MustBeUprightAndSane) {
    EXPECT_EQ(parseScreenSize("1080x1920"), (PixelSize{1080, 1920}));
    EXPECT_EQ(parseScreenSize("384x512"), (PixelSize{384, 512}));
    // 384x512 is exactly 3 to 4 and passes. 400x532 is slightly wider than that, since 3 to 4
    // would need a height above 533, and is refused.
    for (const char* wrong : {"", "768", "1024x768", "480x480", "400x532", "0x0", "axb", "768x99999", "500x600x700"}) {
        EXPECT_THROW(parseScreenSize(wrong), std::invalid_argument) << wrong;
    }
}

// `isDialog` and `isNewGui` are independent: a classic dialog has only the first, and a new panel
// that is no dialog only the second.
TEST(PanelList, KnowsEachNamesFamily) {
    const PanelRegistry list = panelList();
    EXPECT_EQ(list.getDialogConstantByClass<BuildingDialog>(), "buildingDialog")
        << "through the subclass with the pages";
    const auto* help = list.find("questWindowHelpDialog");
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isDialog && !help->isNewGui) << "a classic panel, registered as a dialog";
    EXPECT_TRUE(list.find("errorDialog")->isDialog && !list.find("errorDialog")->isNewGui);
    EXPECT_TRUE(list.find("userPanel")->isNewGui && !list.find("userPanel")->isDialog);
    EXPECT_FALSE(list.find("settingsPanel")) << "a name with nothing behind it";
}

TEST(BuildNumber, CountsWorkingDays) {
    const sys_days friday = 2014y / June / 6;
    // Counted from a Friday: a date before it gives 0, Sunday still 0, Monday 1, and the Friday
    // two weeks on 10.
    for (const auto& [later, count] : {std::pair{-1, 0}, {0, 0}, {2, 0}, {3, 1}, {14, 10}}) {
        EXPECT_EQ(BuildNumber::businessDaysElapsed(friday, friday + days(later)), count) << later;
    }
}

TEST_F(AppTest, TenTapsWithinFiveSecondsHatchTheEgg) {
    const auto target = stage().addQuad({0, 0, 100, 100}, WHITE);
    int calls = 0;
    const auto egg = make<EasterEgg>(target, Callback<>(scope(), [&] { ++calls; }));
    const auto callsAfter = [&](int taps) {
        while (taps-- > 0) tap(target);
        return calls;
    };
    EXPECT_EQ(callsAfter(9), 0);
    // The first nine taps grow too old to count, so nine more still fall short and only the next
    // one makes ten.
    advance(5s);
    EXPECT_EQ(callsAfter(9), 0);
    EXPECT_EQ(callsAfter(1), 1);
    // The count starts anew after each hatching, so twenty taps add two calls to the one before.
    EXPECT_EQ(callsAfter(20), 3);
}

TEST_F(AppTest, TheTrackerReportsWhatRemains) {
    auto kept = make<Sprite>(), unlabeled = make<Sprite>(), dropped = make<Sprite>();
    // Tracking is still off, so this label must not turn up in the list below.
    MemoryTracker::track(*kept, "while off");
    MemoryTracker::enable = true;
    MemoryTracker::track(*kept, "Tile");
    MemoryTracker::track(*dropped, "Tile");
    MemoryTracker::track(*unlabeled);
    // Drops the only reference, which leaves one of the two objects labeled "Tile".
    dropped.reset();
    MemoryTracker::gcAndCheck();
    advance(200ms);

    const std::string dashes = std::string(42, '-') + '\n';
    EXPECT_EQ(MemoryTracker::labelsList(),
              "Remaining labels in the MemoryTracker:\n" + dashes + "Tile: 1\nnot labeled: 1\n" + dashes);
    EXPECT_THAT(MemoryTracker::objectsList(), HasSubstr("qm::Sprite\nqm::Sprite\n-"));
    MemoryTracker::reset();
}

TEST_F(AppTest, DebugTabsShowOnePanelAtATime) {
    // Before `initialize` there is nowhere to put a panel, and the result is null.
    EXPECT_FALSE(DebugTabs::createPanel("early", 0, 0));
    DebugTabs::initialize(overlay());
    const auto memory = DebugTabs::createPanel("Memory", 200, 0);
    const auto tasks = DebugTabs::createPanel("Tasks", 0, 0, true);
    memory->addHeading("Textures", 0xFFD36B);
    memory->addHeading1("24 MB");
    tasks->addText("none running");
    runFrames(2);
    EXPECT_FALSE(shows("24 MB"));

    tapText("Memory");
    // The second kind of heading is indented by two spaces below the first.
    EXPECT_TRUE(shows("Textures\n  24 MB"));
    EXPECT_FALSE(shows("none running"));
    EXPECT_EQ(memory->width(), 200);
    saveScreenshot("debug_tabs");
    // Removing the panel on show brings the remaining one back.
    DebugTabs::removePanel(memory);
    EXPECT_TRUE(shows("none running"));
    DebugTabs::finalize();
    EXPECT_FALSE(shows("Tasks"));
}

// Hidden, the console keeps its statistics; opened, it shows them.
TEST_F(AppTest, TheConsoleKeepsItsStatisticsWhileHiddenAndShowsThemOpened) {
    const auto console = make<LogConsoleView>();
    Logger::startFpsCount();
    advance(3s);
    EXPECT_FALSE(shows("RAM:"));
    // Taken while the console is hidden and in whole KB, as the console shows it, so that the two
    // can be compared.
    const auto highestSoFar = double(device().highestMemoryInUse() / 1024);
    key(KeyInput{.code = Key::BACKQUOTE, .ctrl = true});
    // "RAM: 123 456 KB; MAX 123 789 KB", in groups of three digits.
    const auto figureAfter = [](const std::string& text, std::string_view label) {
        const auto start = text.find(label);
        if (start == std::string::npos) return -1.0;
        std::string digits;
        // Collects digits up to the "K" and skips the spaces between groups, so "123 456 KB" gives
        // 123456. A missing label or number gives -1, which fails the check for a positive figure.
        for (auto at = start + label.size(); at < text.size() && text[at] != 'K'; ++at) {
            if (std::isdigit(static_cast<unsigned char>(text[at]))) digits += text[at];
        }
        return digits.empty() ? -1.0 : std::stod(digits);
    };
    const auto memoryFigures = [&] {
        for (const auto& shown : texts()) {
            if (shown.text.starts_with("RAM: ")) {
                return std::pair(figureAfter(shown.text, "RAM: "), figureAfter(shown.text, "MAX "));
            }
        }
        return std::pair(-1.0, -1.0);
    };
    const auto [memory, highest] = memoryFigures();
    EXPECT_GT(memory, 0) << "read as it opens";
    EXPECT_GE(highest, memory);
    EXPECT_GE(highest, highestSoFar) << "the most held while it was hidden, too";
    advance(2s);
    // A highest value can only stay or grow, whatever the memory in use does meanwhile.
    EXPECT_GE(memoryFigures().second, highest);
    key(KeyInput{.code = Key::BACKQUOTE, .ctrl = true});
    EXPECT_FALSE(shows("RAM:"));
    Logger::stopFpsCount();
}

TEST_F(AppTest, TypingIntoAClassicFieldLeavesThePlainFullScreenOnly) {
    int notices = 0;
    listen(scope(), ManagerStream::POPUP_MESSAGE, [&] { ++notices; });
    ViewManager::initialize();
    // A focused object together with text entry stands for typing into a classic field.
    display().setFocus(overlay().add<Sprite>());
    window().setTextEntry(true);
    for (const auto& [mode, stays] : {std::pair{"fullScreenInteractive", true}, {"fullScreen", false}}) {
        GameProxy::settings().setFullscreanMode(mode);
        ViewManager::applyFullscreen(true);
        runFrames(2);
        EXPECT_EQ(ViewManager::fullscrean(), stays) << mode;
    }
    // One notice over both passes: the interactive mode stays in full screen and has nothing to
    // tell.
    EXPECT_EQ(notices, 1);
    ViewManager::reset();
}

} // namespace
} // namespace qm
