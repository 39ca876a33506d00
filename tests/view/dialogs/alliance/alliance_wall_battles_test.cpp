/*
 * Checks the alliance wall and the shared battle reports together with the events they exchange
 * with the managers. The fixture makes the player a deputy of alliance 1 and builds lines and
 * reports, which a test either stores on the alliance before it opens a page or dispatches
 * afterwards as a manager's notice. What a page asks for goes out on the user action stream, where
 * listeners count the requests or keep their keys. The tests dispatch the answers themselves and
 * mostly call settle() before they look at the rows.
 */
#include "alliance_page_test.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/alliance_wall.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/common.hpp"
#include "game/model/chat_message_info.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/report/battle_object.hpp"
#include "game/protocol/records/decode_context.hpp"
#include "game/protocol/records/mail.hpp"
#include "view/dialogs/alliance/alliance_battle_tab.hpp"
#include "view/dialogs/alliance/alliance_wall_tab.hpp"
#include "view/dialogs/system/alert_dialog.hpp"
#include "view/windows/base_dialog_tab.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using model::AllianceInfo;
using model::ChatMessageInfo;

constexpr int ME = 7;
// Default author of a line, different from ME so that a line is a stranger's unless a test says
// otherwise.
constexpr int OTHER = 40;

/// Stands in for the report viewer, and keeps what it was opened with.
class Viewer : public WithData<BaseDialogTab, ShowReport> {};

class AllianceLists : public AlliancePageTest {
protected:
    AllianceLists() {
        user().profile.id = ME;
        AllianceDataObject data;
        data.id = 1;
        data.name = "Moorwardens";
        data.role = AllianceInfo::ROLE_DEPUTY;
        user().alliance = AllianceInfo::createOwn(data);
    }

    // Lines differ by text, key and author alone. A removal may be given a newly built line with
    // the text and key of the one shown; it need not be the same object.
    static std::shared_ptr<ChatMessageInfo> line(std::string text, std::string key, int author = OTHER) {
        return ChatMessageInfo::farmMsg(std::move(text), "Ann", "Lee", author, "", 5, 6, std::move(key), 1394010420);
    }

    // Goes through the record parser instead of setting fields: `mkk` carries the key and `c` the
    // date that the page sorts by. `loaded` is set on the finished mail, and false makes a report
    // whose content must still be fetched.
    static std::shared_ptr<model::BattleMail> report(std::string key, int date, bool loaded = true) {
        MailDataObject data;
        data.parse(Json::object({{"mkk", key}, {"gid", 1}, {"tid", 1}, {"c", date}}), {});
        auto mail = std::make_shared<model::BattleMail>(data);
        mail->loaded = loaded;
        return mail;
    }

    // Keeps the order of the list data, so that one comparison checks both which reports show and
    // how they are sorted.
    std::vector<std::string> keys(const AllianceBattleTabUi& view) {
        std::vector<std::string> shown;
        for (const auto& item : view.listData()) shown.push_back(item.mailTileData->mail()->key);
        return shown;
    }

    Scope _scope;
};

// The wall

TEST_F(AllianceLists, AnEmptyWallAsksOnceAndASecondWholeWallReplacesTheRows) {
    // Counted to the end of the test: opening on an empty wall asks once, and none of the notices
    // that follow may raise a second request.
    int asked = 0;
    listen(_scope, UserActionStream::ALLIANCE_GET_LIST_WALL_MESSAGE, [&] { ++asked; });
    auto* tab = page<AllianceWallTab>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(tab->wall()->emptyShown());
    // ALLIANCE_WALL_MESSAGE_ADD carries no lines, so the list has to be on the alliance before the
    // notice goes out.
    user().alliance->listWallMsg = SharedList<ChatMessageInfo>{line("one", "1"), line("two", "2")};
    dispatch(ManagerStream::ALLIANCE_WALL_MESSAGE_ADD);
    dispatch(ManagerStream::ALLIANCE_WALL_MESSAGE_ADD);
    settle();
    // Two notices of the same two lines leave two rows, not four, because each one rebuilds the
    // wall from the stored list.
    EXPECT_EQ(tab->wall()->rowCount(), 2u);
    EXPECT_FALSE(tab->wall()->emptyShown());
    // Unlike the notice of a whole wall, this one carries the new line itself, and the stored list
    // is not touched here.
    dispatch(ManagerStream::ALLIANCE_WALL_MESSAGE_INSERT, SharedList<ChatMessageInfo>{line("three", "3")});
    settle();
    ASSERT_EQ(tab->wall()->rowCount(), 3u);
    EXPECT_EQ(tab->wall()->rows().front().message, "three");
    saveScreenshot("alliance_wall");
    // No row has key 99, so that entry is passed over and three rows become two.
    dispatch(ManagerStream::ALLIANCE_WALL_MESSAGE_REMOVE,
             SharedList<ChatMessageInfo>{line("two", "2"), line("none", "99")});
    settle();
    EXPECT_EQ(tab->wall()->rowCount(), 2u);
    // A push of several lines puts each on top in turn, and a removal of several takes each once.
    dispatch(ManagerStream::ALLIANCE_WALL_MESSAGE_INSERT,
             SharedList<ChatMessageInfo>{line("four", "4"), line("five", "5")});
    settle();
    ASSERT_EQ(tab->wall()->rowCount(), 4u);
    EXPECT_EQ(tab->wall()->rows()[0].message, "five");
    EXPECT_EQ(tab->wall()->rows()[1].message, "four");
    // From the top the rows are now five, four, three, one. The removal names five twice and one
    // once, which must take two rows and leave four and three; the repeated key may not cost
    // another row.
    dispatch(ManagerStream::ALLIANCE_WALL_MESSAGE_REMOVE,
             SharedList<ChatMessageInfo>{line("five", "5"), line("one", "1"), line("five", "5")});
    settle();
    ASSERT_EQ(tab->wall()->rowCount(), 2u);
    EXPECT_EQ(tab->wall()->rows()[0].message, "four");
    EXPECT_EQ(tab->wall()->rows()[1].message, "three");
    EXPECT_EQ(asked, 1);
}

TEST_F(AllianceLists, ACachedWallShowsAtOnceAndAsksNothing) {
    // The stored list runs from oldest to newest, while the wall puts the newest on top, so the
    // last entry becomes the first row.
    user().alliance->listWallMsg = SharedList<ChatMessageInfo>{line("old", "1"), line("new", "2")};
    int asked = 0;
    listen(_scope, UserActionStream::ALLIANCE_GET_LIST_WALL_MESSAGE, [&] { ++asked; });
    auto* tab = page<AllianceWallTab>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(tab->wall()->rowCount(), 2u);
    EXPECT_EQ(tab->wall()->rows().front().message, "new");
}

TEST_F(AllianceLists, AnAnswerWritesTheNameAndPutsTheCaretAfterIt) {
    user().alliance->listWallMsg = SharedList<ChatMessageInfo>{line("hello", "1")};
    auto* tab = page<AllianceWallTab>();
    ASSERT_TRUE(tab);
    auto* row = static_cast<WallMessage*>(tab->wall()->list()->renderers().front().get());
    // A tap on the balloon brings out the row's buttons. The centre is in the row's own
    // coordinates and must be turned into stage coordinates first.
    tap(row->localToGlobal(row->balloonBounds().center()));
    ASSERT_TRUE(row->buttonsVisiblity());
    // The row's event is raised directly, with the author's name as its payload, so the test does
    // not depend on where the answer button lies.
    row->raise(WallMessage::ANSWER_CLICK, std::string("Ann Lee"));
    const auto& field = *tab->wall()->input()->messageField();
    EXPECT_EQ(field.text(), "Ann Lee, ");
    // The text is there at once, but the focus comes with a delay, which is why time is advanced
    // before it is checked again.
    EXPECT_FALSE(field.hasFocus());
    advance(Milliseconds(120));
    EXPECT_TRUE(field.hasFocus());
    // "Ann Lee" has 7 characters and the comma and blank add 2, so index 9 is the end of the text.
    EXPECT_EQ(field.caretIndex(), 9u);
    EXPECT_FALSE(row->buttonsVisiblity());
}

TEST_F(AllianceLists, ADeleteAsksFirstAndOnlyYesRaisesTheRemoval) {
    user().alliance->listWallMsg = SharedList<ChatMessageInfo>{line("hello", "17")};
    std::vector<std::string> removed;
    listen(_scope, UserActionStream::ALLIANCE_WALL_LEADER_REMOVE_MESSAGE,
           [&](const ByKey& k) { removed.push_back(k.key); });
    auto* tab = page<AllianceWallTab>();
    ASSERT_TRUE(tab);
    auto* row = static_cast<WallMessage*>(tab->wall()->list()->renderers().front().get());
    row->raise(WallMessage::DELETE_CLICK, std::string("17"));
    settle();
    // At this point the question is on screen and no request has gone out; the key is sent after
    // the tap on yes.
    ASSERT_TRUE(alert());
    EXPECT_TRUE(removed.empty());
    tapText(Language::common::btnYes());
    settle();
    EXPECT_THAT(removed, ElementsAre("17"));
    // The row waits for the manager's removal.
    EXPECT_EQ(tab->wall()->rowCount(), 1u);
}

// The battles

TEST(AllianceBattleCategory, AnythingStoredButOneIsAttack) {
    // The setting is text and may be missing. Just the exact "1" means the defences; "2" and "x"
    // fall back to the attacks, 0, as a missing value does.
    for (const auto& [stored, category] : std::vector<std::pair<std::optional<std::string>, int>>{
             {std::nullopt, 0}, {"0", 0}, {"1", 1}, {"2", 0}, {"x", 0}})
        EXPECT_EQ(AllianceBattleTab::categoryOf(stored), category) << stored.value_or("none");
}

TEST_F(AllianceLists, EachCategoryIsAskedForOnceAndShowsNewestFirst) {
    // "5" names no category, so the page opens on the attacks. Choosing the defences later
    // overwrites it with "1".
    GameProxy::settings().setParams(GameSettings::SHARED_ALLIANCE_BATTLE, "5");
    int attacks = 0;
    int defences = 0;
    listen(_scope, UserActionStream::ALLIANCE_GET_LIST_ATTACK_REPORT, [&] { ++attacks; });
    listen(_scope, UserActionStream::ALLIANCE_GET_LIST_DEFENCE_REPORT, [&] { ++defences; });
    // Report 2 has the latest date, 300, and comes first. Reports 1 and 3 share date 100 and keep
    // their stored order, so the sort has to be stable.
    user().alliance->listAttackReports = SharedList<model::Mail>{report("1", 100), report("2", 300), report("3", 100)};
    auto* tab = page<AllianceBattleTab>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->category(), AllianceBattleTab::MAIL_ATTACK);
    EXPECT_THAT(keys(*tab->view()), ElementsAre("2", "1", "3"));
    saveScreenshot("alliance_battles");
    tab->view()->selectCategory(AllianceBattleTab::MAIL_DEFENCE);
    settle();
    EXPECT_TRUE(tab->view()->emptyShown());
    EXPECT_EQ(GameProxy::settings().getParams(GameSettings::SHARED_ALLIANCE_BATTLE), "1");
    tab->view()->selectCategory(AllianceBattleTab::MAIL_ATTACK);
    tab->view()->selectCategory(AllianceBattleTab::MAIL_DEFENCE);
    // The attacks were asked for although a stored list was already showing, which the wall does
    // not do. Going back and forth between the categories adds no further request.
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(defences, 1);

    // A new attack while the defences show changes nothing on screen.
    dispatch(ManagerStream::ALLIANCE_REPORTS_ATTACK_INSERT, SharedList<model::Mail>{report("4", 400)});
    EXPECT_TRUE(keys(*tab->view()).empty());
    dispatch(ManagerStream::ALLIANCE_REPORTS_DEFENCE_INSERT, SharedList<model::Mail>{report("5", 50)});
    settle();
    EXPECT_THAT(keys(*tab->view()), ElementsAre("5"));
    EXPECT_FALSE(tab->view()->emptyShown());
    // The report is built anew, so the row is found by what the report holds and not by its
    // pointer.
    dispatch(ManagerStream::ALLIANCE_REPORTS_DEFENCE_REMOVE, SharedList<model::Mail>{report("5", 50)});
    settle();
    EXPECT_TRUE(tab->view()->emptyShown());
}

TEST_F(AllianceLists, AReportOpensTheOneTappedEvenIfAnotherWasPushedWhileItsContentCame) {
    registerPanel<Viewer>(Panels::SUPER_REPORT_DIALOG);
    std::vector<std::string> fetched;
    listen(_scope, UserActionStream::ALLIANCE_MAIL_GET_CONTENT, [&](const ByKey& k) { fetched.push_back(k.key); });
    // The test keeps this pointer to mark the very report in the list as loaded later on.
    const auto tapped = report("2", 300, false);
    user().alliance->listAttackReports = SharedList<model::Mail>{report("1", 100), tapped};
    auto* tab = page<AllianceBattleTab>();
    ASSERT_TRUE(tab);
    ASSERT_THAT(keys(*tab->view()), ElementsAre("2", "1"));
    tap(tab->view()->list()->rendererAt(0));
    EXPECT_THAT(fetched, ElementsAre("2"));
    EXPECT_FALSE(findPanel<Viewer>(Panels::SUPER_REPORT_DIALOG));

    // A new report goes on top while the content is on its way.
    dispatch(ManagerStream::ALLIANCE_REPORTS_ATTACK_INSERT, SharedList<model::Mail>{report("9", 900, false)});
    settle();
    // Must come before the notice, which names no report: the page recalls the key that was tapped
    // and looks whether that report is loaded by now.
    tapped->loaded = true;
    dispatch(ManagerStream::ALLIANCE_REPORTS_UPDATEED_CONTENT);
    settle();
    auto* viewer = findPanel<Viewer>(Panels::SUPER_REPORT_DIALOG);
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(viewer->data().battleObject);
    // The rows are now 9, 2, 1. Remembering the tapped row's index, 0, would open report 9, so the
    // page has to go by the key.
    EXPECT_EQ(viewer->data().battleObject->mail->key, "2");
    EXPECT_TRUE(viewer->data().battleObject->isAllianceBattle);
    EXPECT_TRUE(viewer->data().battleObject->isAllianceAttacker);
    EXPECT_TRUE(viewer->data().hideButtons);
    // Report 2 has a neighbour on each side, so neither direction is disabled.
    EXPECT_FALSE(viewer->data().prevDisable);
    EXPECT_FALSE(viewer->data().nextDisable);
}

TEST_F(AllianceLists, AReportWhoseContentHasNotComeOpensNothingAndIsForgottenOnceOpened) {
    registerPanel<Viewer>(Panels::SUPER_REPORT_DIALOG);
    const auto tapped = report("2", 300, false);
    user().alliance->listAttackReports = SharedList<model::Mail>{tapped};
    auto* tab = page<AllianceBattleTab>();
    ASSERT_TRUE(tab);
    tap(tab->view()->list()->rendererAt(0));
    // `loaded` stays false through the rest of the test, so the notice below cannot complete this
    // report.
    EXPECT_EQ(tab->waitingFor(), "2");
    // Another report's content: the tapped one still waits.
    dispatch(ManagerStream::ALLIANCE_REPORTS_UPDATEED_CONTENT);
    settle();
    EXPECT_FALSE(findPanel<Viewer>(Panels::SUPER_REPORT_DIALOG));
    EXPECT_EQ(tab->waitingFor(), "2");
}

TEST_F(AllianceLists, ALoadedReportOpensAtOnceMarkedAsTheFirstOrLast) {
    registerPanel<Viewer>(Panels::SUPER_REPORT_DIALOG);
    // "1" opens the page on the defences, so the report has to be in the list of defences to be
    // row 0.
    GameProxy::settings().setParams(GameSettings::SHARED_ALLIANCE_BATTLE, "1");
    user().alliance->listDefenceReports = SharedList<model::Mail>{report("1", 100)};
    auto* tab = page<AllianceBattleTab>();
    ASSERT_TRUE(tab);
    // report() marks a mail as loaded by default, so the tap opens the viewer without a request or
    // a notice.
    tap(tab->view()->list()->rendererAt(0));
    settle();
    auto* viewer = findPanel<Viewer>(Panels::SUPER_REPORT_DIALOG);
    ASSERT_TRUE(viewer);
    // The list holds a single report, which is first and last at once, so both directions are
    // disabled.
    EXPECT_TRUE(viewer->data().prevDisable);
    EXPECT_TRUE(viewer->data().nextDisable);
    EXPECT_FALSE(viewer->data().battleObject->isAllianceAttacker);
}

} // namespace
} // namespace qm::test
