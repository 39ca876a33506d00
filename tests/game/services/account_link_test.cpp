/*
 * Plays the server and the player for the manager that links a Facebook account to the device's
 * identity. The tests push server messages, answer the dialogs that follow, and check the
 * identity, the commands sent and the number of restarts. Most begin with signIn, which leaves a
 * confirmed link and no wait dialog. launchAgain separates an identity that was stored from one
 * merely held in memory.
 */
#include "game/core/events/lifecycle.hpp"
#include "game/services/social/facebook_mobile_manager.hpp"
#include "game/services/social/mobile_data.hpp"
#include "services_fixture.hpp"

namespace qm {
namespace {

class AccountLinkTest : public test::ServicesTest {
protected:
    // Members are initialized before the constructor's body runs, so the counter is already 0 when
    // it is handed over.
    AccountLinkTest() { count(ManagerStream::GAME_RESTART, restarts); }

    static FacebookMobileManager& link() { return FacebookMobileManager::instance(); }

    // The user is set before login so that the session has someone to report. The wait dialog must
    // stay open from the request until the server's "fbc.add", and takeSent leaves the list empty
    // for the test's own commands.
    void signIn() {
        desktop().facebook().user = FacebookUser{"77", "Ada Reed", "Ada", "Reed"};
        link().initializeServer(server);
        link().login();
        settle();
        EXPECT_EQ(server->takeSent(), test::commands(R"({"e":"fbc.add","fid":"77","fn":"Ada","ln":"Reed"})"));
        EXPECT_TRUE(waiting());
        server->push(R"({"e":"fbc.add"})");
        EXPECT_FALSE(waiting());
    }

    // The identity before any link, read while the fixture is constructed; tests compare against
    // it after a logout.
    const std::string first = MobileData::UUID();
    const Ref<test::OfflineServer> server = make<test::OfflineServer>();
    int restarts = 0;
};

TEST_F(AccountLinkTest, APlainLinkAndItsLogoutLeaveTheIdentity) {
    signIn();
    // The message names another login id, but nobody has agreed to a switch, so the identity must
    // stay.
    server->push(R"({"e":"fbc.sca","lid":"other"})");
    EXPECT_EQ(link().userName(), "Ada Reed");
    link().logout();
    EXPECT_EQ(link().facebookId(), "");
    launchAgain();
    EXPECT_EQ(MobileData::UUID(), first);
    EXPECT_EQ(restarts, 0);
}

TEST_F(AccountLinkTest, RestoringSwitchesTheIdentityAndLogoutSwitchesItBack) {
    signIn();
    // The offer alone changes nothing: "yes" sends the restore request, and only the "fbc.rtd"
    // answer brings the new identity and a restart.
    server->push(R"({"e":"fbc.apa","lid":"linked-id","ul":12})");
    windows.press(&AlertDialogData::yes);
    EXPECT_EQ(server->takeSent(), test::commands(R"({"e":"fbc.res","fid":"77"})"));
    server->push(R"({"e":"fbc.rtd","lid":"linked-id"})");
    EXPECT_EQ(restarts, 1);

    launchAgain();
    EXPECT_EQ(MobileData::UUID(), "linked-id");
    link().logout();
    // The second restart comes from the logout, which had a switched identity to undo.
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(MobileData::UUID(), first);
    // Neither identity may appear in the log.
    EXPECT_THAT(Logger::text(),
                testing::Not(testing::AnyOf(testing::HasSubstr("linked-id"), testing::HasSubstr(first))));
}

TEST_F(AccountLinkTest, ARestoreWithoutALoginIdKeepsTheAccount) {
    signIn();
    server->push(R"({"e":"fbc.apa"})");
    windows.press(&AlertDialogData::yes);
    // Without "lid" there is nothing to switch to, so no restart follows, yet the wait must still
    // end.
    server->push(R"({"e":"fbc.rtd"})");
    EXPECT_TRUE(MobileData::isOriginalUUID());
    EXPECT_EQ(restarts, 0);
    EXPECT_FALSE(waiting());
}

TEST_F(AccountLinkTest, ARefusedRequestEndsOnlyItsOwnWait) {
    signIn();
    server->push(R"({"e":"fbc.apa"})");
    windows.press(&AlertDialogData::yes);
    EXPECT_TRUE(waiting());
    dispatch(ManagerStream::WARNING);
    EXPECT_FALSE(waiting());

    // This dialog is opened by the test and not by the link, so an error must leave it open.
    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
    dispatch(ManagerStream::ERROR);
    EXPECT_TRUE(waiting());
}

TEST_F(AccountLinkTest, ANewAccountGetsANewIdentityAndNoLogsOut) {
    signIn();
    server->push(R"({"e":"fbc.cnl"})");
    windows.press(&AlertDialogData::yes);
    EXPECT_THAT(MobileData::UUID(), testing::MatchesRegex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}"));

    // Declining closes the session and returns to the first identity, which brings the count of
    // restarts to two.
    server->push(R"({"e":"fbc.cnl"})");
    windows.press(&AlertDialogData::no);
    EXPECT_FALSE(link().isSessionOpen());
    EXPECT_EQ(MobileData::UUID(), first);
    EXPECT_EQ(restarts, 2);
}

// Stands apart from AccountLinkTest because that fixture reads the identity during construction,
// before a test could replace the data directory.
class AccountLinkWithoutAKeptStoreTest : public test::ServicesTest {};

TEST_F(AccountLinkWithoutAKeptStoreTest, TheIdentityIsComparedInMemorySoALogoutRestartsOnlyAfterASwitch) {
    // Where the store's key cannot be written the store lives in memory only, for the rest of the process.
    std::filesystem::remove_all(dataDirectory());
    // An empty file now has the directory's name, so nothing can be created beneath it.
    test::writeFile(dataDirectory(), {});
    int restarts = 0;
    count(ManagerStream::GAME_RESTART, restarts);
    const auto server = make<test::OfflineServer>();
    auto& link = FacebookMobileManager::instance();
    desktop().facebook().user = FacebookUser{"77", "Ada Reed", "Ada", "Reed"};
    link.initializeServer(server);
    const std::string first = MobileData::UUID();
    ASSERT_FALSE(first.empty());

    link.login();
    settle();
    server->push(R"({"e":"fbc.add"})");
    EXPECT_TRUE(MobileData::isOriginalUUID());
    link.logout();
    EXPECT_EQ(restarts, 0) << "nothing to go back to";
    EXPECT_FALSE(waiting());

    // The linked account's identity holds across the client's restarts, and the logout leaves it.
    link.login();
    settle();
    server->push(R"({"e":"fbc.add"})");
    MobileData::setUUID("linked-id");
    EXPECT_FALSE(MobileData::isOriginalUUID());
    link.logout();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(MobileData::UUID(), first);
}

TEST_F(AccountLinkTest, OnlyASessionThatThePlayerAskedForIsLinked) {
    int completions = 0;
    int cancels = 0;
    link().initializeServer(server);
    link().complete.connect(scope(), [&] { ++completions; });
    link().cancel.connect(scope(), [&] { ++cancels; });
    link().login();
    settle();
    // No user was set for login, and this session opens after login has settled. The counts cover
    // both steps, and no link command may go out although the event carries a user.
    desktop().facebook().sessionOpened.emit(FacebookUser{"77", "Ada Reed"});
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(server->takeSent().empty());
}

} // namespace
} // namespace qm
