/*
 * Checks how failures reach the player and how the developer console is opened and used. Error
 * codes come in as a pushed message or straight from the connection stream, and end in a restart
 * dialog, an alert that must be answered, or a plain warning; a recorder checks which notices go
 * with them. The console tests drive key presses and intents, and compare the resulting requests
 * with direct calls.
 */
#include "game/core/app_settings.hpp"
#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/console.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/server/connection.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/errors.hpp"
#include "game/language/errors_mobile.hpp"
#include "game/managers/console/console_manager.hpp"
#include "game/managers/error/error_manager.hpp"
#include "platform/runtime/input.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ErrorTest : public ManagerTest {
protected:
    ErrorTest() { start<ErrorManager>(); }

    void fail(int code) { push(fmt::format(R"({{"e":"act.err","eid":{}}})", code)); }
    // Builds the expected text for codes without wording of their own, from the same language
    // entry the tests load, so a change of wording does not break them.
    static std::string byNumber(int code) { return StringUtils::format(Language::errors::example(), code); }

    // Initialized before the constructor body, so it is already recording when ErrorManager
    // starts.
    BusRecorder notices{ManagerStream::ERROR, ManagerStream::WARNING, ManagerStream::RESET_ALLIANCE_MAP,
                        ManagerStream::GAME_RESTART};
};

TEST_F(ErrorTest, AnErrorOpensOneDialogWhoseButtonRestarts) {
    // Codes 147 and 402 have their own texts; the others, including the negative one, fall back to
    // the numbered text.
    const std::pair<int, std::string> cases[]{
        {147, Language::errors::userBan()},
        {402, Language::errorsMobile::internalError(2)},
        {400, byNumber(400)},
        {404, byNumber(404)},
        {500, byNumber(500)},
        {1000, byNumber(1000)},
        {1100, byNumber(1100)},
        {-1, byNumber(-1)},
    };
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        fail(code);
        ASSERT_THAT(windows.openNames(), ElementsAre("errorResponseDialog"));
        const auto& dialog = windows.dataOf(Panels::ERROR_RESPONSE_DIALOG);
        EXPECT_EQ(dialog.description, text);
        dialog.yes.press();
        EXPECT_THAT(notices.take(), ElementsAre("error", "gameRestart"));
        // Without this the dialog could stay open into the next round, where exactly one open
        // window is expected.
        PanelManager::closeAll();
    }
}

TEST_F(ErrorTest, AWarningOnlyCloses) {
    fail(1095);
    EXPECT_EQ(windows.alert().description, byNumber(1095));
    windows.press(&AlertDialogData::no);
    fail(1069);
    // The text index is the code less 1000: 1069 gives entry 69. Neither warning leads to a
    // restart notice.
    EXPECT_TRUE(refused(Language::errors::warningList(69)));
    EXPECT_THAT(notices.take(), ElementsAre("warning", "warning", "allianceMapReload"));
}

TEST_F(ErrorTest, AConnectionLostInTheBackgroundIsAnAlertThatMustBeAnswered) {
    // The same code 402 opens the error dialog in the table above; with the window inactive it
    // becomes an alert.
    window().setActive(false);
    dispatch(ServerStream::ERROR, 402);
    EXPECT_THAT(windows.openNames(), ElementsAre("alertDialog"));
    EXPECT_TRUE(windows.alert().mustAnswer);
    windows.press(&AlertDialogData::yes);
    EXPECT_THAT(notices.take(), ElementsAre("error", "gameRestart"));
}

TEST_F(ErrorTest, NeedsNoTextTable) {
    // With the texts dropped, the dialog must fall back to built-in English for both message and
    // button.
    Language::reset();
    dispatch(ServerStream::ERROR, 501);
    EXPECT_EQ(windows.dataOf(Panels::ERROR_RESPONSE_DIALOG).description, "Game error 501");
    EXPECT_EQ(windows.dataOf(Panels::ERROR_RESPONSE_DIALOG).yes.label(), "Refresh");
}

TEST_F(ErrorTest, AStoppedGameShowsNothing) {
    game->stop = true;
    fail(402);
    EXPECT_THAT(windows.openNames(), IsEmpty());
    EXPECT_THAT(notices.take(), IsEmpty());
}

using ConsoleTest = ManagerTest;

TEST_F(ConsoleTest, TheKeysToggleItExceptOnAReleaseServer) {
    start<ConsoleManager>();
    // Reports whether the console is open after the press, not whether the press did anything.
    // Repeating the same keys therefore gives true and then false.
    const auto opensWith = [](KeyInput key) {
        input().pressKey(key);
        return PanelManager::isOpen(Panels::CONSOLE_DIALOG);
    };
    EXPECT_FALSE(opensWith({'C', true, true, true}));
    EXPECT_FALSE(opensWith({'C', true}));
    EXPECT_TRUE(opensWith({'C', true, true}));
    EXPECT_FALSE(opensWith({'C', true, true}));
    AppSettings::typeServer = AppSettings::SERVER_TYPE_RELEASE;
    // The previous press left the console closed, so false here means that the keys no longer open
    // it.
    EXPECT_FALSE(opensWith({'C', true, true}));
}

TEST_F(ConsoleTest, ForwardsCommandsWithTheRightCityUntilFinalized) {
    const auto console = start<ConsoleManager>();
    game->activeCity = -1;
    dispatch(UserActionStream::CONSOLE_RESOURCE_ADD, {.value = 500, .id = 3});
    dispatch(UserActionStream::CONSOLE_REMOVE_ALL_UNITS);
    const auto requests = server->takeSent();
    // The expected requests come from calling the console directly, so this compares arguments and
    // order. The resource call passes on city -1 unchanged, while removing units falls back to
    // city 1.
    server->console().userResourceAdd(-1, 3, 500);
    server->console().userRemoveUnitsAll(1);
    EXPECT_EQ(requests, server->takeSent());

    console->finalize();
    dispatch(UserActionStream::CONSOLE_VIP_STATUS_REMOVE);
    EXPECT_TRUE(sent("[]"));
}

} // namespace
} // namespace qm::test
