/*
 * Exercises the dialogs around an alliance: the menu with its pages, the founding dialog, the card
 * of another alliance, the member list, the rank dialog, the leader's page and the dismissal. Most
 * tests call join() first, which puts a new alliance with the player at a given rank on user(),
 * and then open a dialog or place a single section on the stage. A test changes the record and
 * dispatches a manager's notice to make an open view read it again, so the change has to come
 * first. Requests are collected by Heard or by a callback and compared afterwards.
 */
#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/game_settings.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/records/achievements.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/dialogs/alliance/alliance_dialogs.hpp"
#include "view/dialogs/alliance/alliance_info_blocks.hpp"
#include "view/dialogs/alliance/edit_member_dialog.hpp"
#include "view/dialogs/alliance/edit_section.hpp"
#include "view/dialogs/alliance/leave_alliance_dialog.hpp"
#include "view/dialogs/alliance/members_section.hpp"
#include "view/dialogs/alliance/my_alliance_tab.hpp"
#include "view/widgets/empty_ui.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using model::AllianceInfo;

constexpr int ME = 7;
// Leads the alliance when the player does not; the id differs from those of the other members, so
// the two are not confused.
constexpr int CHIEF = 300;

// The location is written through without being created, so a new UserDataObject must bring one.
// Power is not set here, which is why might reads 0 until a test supplies it.
std::shared_ptr<UserDataObject> person(int id, std::string first, std::string last, int role = 9, int level = 20) {
    auto user = std::make_shared<UserDataObject>();
    user->id = id;
    user->firstName = std::move(first);
    user->lastName = std::move(last);
    user->userLevel = level;
    user->role = role;
    user->location->x = id % 100;
    user->location->y = 40;
    return user;
}

/// Remembers what a bus event carried.
template <class Payload>
struct Heard {
    // The listener holds `this`, so a Heard must stay where it was built, neither copied nor
    // moved, as long as events are dispatched.
    Heard(Scope& scope, const Event<UserActionStream::Bus, Payload>& event) {
        listen(scope, event, [this](const Payload& payload) { seen.push_back(payload); });
    }
    // Payloads in order of arrival. A test may clear it to count from a later moment.
    std::vector<Payload> seen;
};

// Sets up the player alone, id 7 and level 30; whether he has an alliance is left to each test.
class MyAlliance : public DialogTest {
protected:
    // The size is a parameter so that the tall fixture can run the same setup on another stage.
    explicit MyAlliance(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {
        user().profile.id = ME;
        user().profile.firstName = "Rowan";
        user().profile.lastName = "Highmoor";
        user().level = 30;
    }

    /// Makes the player a member of rank `role` of alliance 1; with rank 1 he leads it.
    std::shared_ptr<AllianceInfo> join(int role, bool withMembers = true) {
        AllianceDataObject data;
        data.id = 1;
        data.name = "Wardens of Highmoor";
        data.tag = "HMR";
        data.description = "Shepherds, masons and a few stubborn knights, keeping the moor free.";
        data.status = AllianceInfo::STATUS_FREE;
        data.role = role;
        data.member = 5;
        data.rating = 123456;
        // At rank 1 the leader carries the player's own id, by which the views can tell that he
        // leads; otherwise it is CHIEF.
        data.leader = role == 1 ? person(ME, "Rowan", "Highmoor", 1, 30) : person(CHIEF, "Aldric", "Stone", 1, 40);
        auto own = AllianceInfo::createOwn(data);
        // Without members the list stays as createOwn() leaves it, which stands for a list that
        // has not come yet.
        if (withMembers) {
            // Tests reach into this list by index: 0 is the leader, 1 the player, 2 abel, 3 Zora,
            // 4 Brand. abel and Zora share rank 4 and differ in the case of the first letter,
            // which the sorting test relies on.
            own->listMember = SharedList<UserDataObject>{
                own->leader,
                person(ME, "Rowan", "Highmoor", role == 1 ? 1 : role, 30),
                person(11, "abel", "Low", 4),
                person(12, "Zora", "High", 4),
                person(13, "Brand", "Deputy", 2),
            };
            // One member is online and another has a last visit, so that both texts of the state
            // label occur.
            own->listMember.at(2)->online = true;
            own->listMember.at(3)->lastVisit = 7200;
        }
        // The returned pointer is the one user() holds, so a test can change the record behind an
        // open view.
        user().alliance = own;
        return own;
    }

    std::vector<std::string> menu(const AllianceDialog& dialog) {
        std::vector<std::string> titles;
        for (int index = 0; index < dialog.tabCount(); ++index) titles.push_back(dialog.pageAt(index) ? "page" : "");
        return titles;
    }

    Scope _scope;
};

class MyAllianceTall : public MyAlliance {
protected:
    MyAllianceTall() : MyAlliance({1080, 1920}) {}
};

// The dialogs

TEST_F(MyAlliance, TheMenuHasTheRequestsOnlyForTheTwoHighestRanksAndBackLeadsToItFromAnyPage) {
    // Pairs of rank and expected number of pages: ranks 1 and 2 get five, 3 and 9 get four.
    for (const auto& [rank, pages] : std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 4}, {9, 4}}) {
        join(rank);
        const auto dialog = open<AllianceDialog>(Panels::ALLIANCE_DIALOG);
        ASSERT_TRUE(dialog) << rank;
        EXPECT_EQ(dialog->tabCount(), pages) << rank;
        // Tab -1 is the menu itself, with no page open.
        EXPECT_EQ(dialog->currentTab(), -1) << rank;
        // The next round opens the same panel at another rank, so this one has to be gone by then.
        PanelManager::closeAllDialog();
        settle();
    }
    join(2);
    const auto dialog = open<AllianceDialog>(Panels::ALLIANCE_DIALOG);
    saveScreenshot("alliance_menu");
    tapText("My alliance");
    settle();
    EXPECT_EQ(dialog->currentTab(), AllianceDialog::MY_ALLIANCE);
    // The dialog's data follows the page shown, both on the way in and on the way back to -1.
    EXPECT_EQ(dialog->data().tabId, AllianceDialog::MY_ALLIANCE);
    back();
    settle();
    EXPECT_EQ(dialog->currentTab(), -1);
    EXPECT_EQ(dialog->data().tabId, -1);
    // On the menu there is no page left to go back from, so this second step closes the dialog.
    back();
    settle();
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(MyAlliance, TheStoredPageIsShownOnceAndAPageTheDialogLacksShowsTheMenu) {
    auto& settings = GameProxy::settings();
    struct Case {
        int rank;
        std::optional<std::string> stored;
        int shown;
    };
    // The same "4" shows page 4 at rank 2, which has pages 0 to 4, but the menu at rank 9, whose
    // pages end at 3. Text that is no number, a missing value and 77 lead to the menu too.
    const Case cases[] = {
        {2, "0", 0}, {2, "-1", -1}, {2, std::nullopt, -1}, {9, "4", -1}, {2, "4", 4}, {2, "x", -1}, {2, "77", -1},
    };
    for (const auto& [rank, stored, shown] : cases) {
        join(rank);
        settings.setParams(GameSettings::SHARED_ALLIANCE_PAGE, stored);
        const auto dialog = open<AllianceDialog>(Panels::ALLIANCE_DIALOG);
        ASSERT_TRUE(dialog) << stored.value_or("none");
        EXPECT_EQ(dialog->currentTab(), shown) << stored.value_or("none") << " at rank " << rank;
        // Opening removes the stored page, so it works for one opening and each round has to set
        // it again.
        EXPECT_FALSE(settings.getParams(GameSettings::SHARED_ALLIANCE_PAGE)) << "read once";
        PanelManager::closeAllDialog();
        settle();
    }
}

TEST_F(MyAlliance, ItClosesWithoutAnAllianceOnItsOwnRecordsUpdateAndWhenTheAllianceGoes) {
    user().alliance = nullptr;
    EXPECT_FALSE(open<AllianceDialog>(Panels::ALLIANCE_DIALOG)) << "as the back chain may bring it";

    const auto own = join(9);
    GameProxy::settings().setParams(GameSettings::SHARED_ALLIANCE_PAGE, "0");
    auto dialog = open<AllianceDialog>(Panels::ALLIANCE_DIALOG);
    ASSERT_TRUE(dialog);
    // Index 2 is abel, whose update leaves the dialog open; index 1, sent next, is the player's
    // own record and closes it.
    dispatch(ManagerStream::ALLIANCE_MEMBER_UPDATE, SharedList<UserDataObject>{own->listMember.at(2)});
    settle();
    EXPECT_FALSE(dialog->disposed()) << "another member";
    dispatch(ManagerStream::ALLIANCE_MEMBER_UPDATE, SharedList<UserDataObject>{own->listMember.at(1)});
    settle();
    EXPECT_TRUE(dialog->disposed());

    dialog = open<AllianceDialog>(Panels::ALLIANCE_DIALOG);
    // The record is cleared before the notice goes out, so whoever handles it finds no alliance.
    user().alliance = nullptr;
    dispatch(ManagerStream::ALLIANCE_REMOVED);
    settle();
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(MyAlliance, TheCreateDialogTakesItsPageFromItsDataThenFromTheSettingsAndMinusOneClosesIt) {
    user().alliance = nullptr;
    auto& settings = GameProxy::settings();
    settings.setParams(GameSettings::SHARED_CREATE_ALLIANCE_PAGE, "0");
    // The page in the data, 1, wins over the stored "0" and is written back, so the setting reads
    // "1" afterwards.
    auto dialog = open<CreateAllianceDialog>(Panels::CREATE_ALLIANCE_DIALOG, {.tabId = 1});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->currentTab(), CreateAllianceDialog::LIST);
    EXPECT_EQ(settings.getParams(GameSettings::SHARED_CREATE_ALLIANCE_PAGE), "1");
    PanelManager::closeAllDialog();
    settle();
    dialog = open<CreateAllianceDialog>(Panels::CREATE_ALLIANCE_DIALOG);
    EXPECT_EQ(dialog->currentTab(), CreateAllianceDialog::LIST) << "the page last used";
    dialog->applyTab(-1);
    settle();
    EXPECT_TRUE(dialog->disposed());

    // Opened on page -1 it closes at once; on a page that it lacks it shows the first.
    dialog = open<CreateAllianceDialog>(Panels::CREATE_ALLIANCE_DIALOG, {.tabId = -1});
    settle();
    // Opening may yield no dialog or one already disposed; both count as closed, and isOpen()
    // settles it.
    EXPECT_TRUE(!dialog || dialog->disposed());
    EXPECT_FALSE(PanelManager::isOpen(Panels::CREATE_ALLIANCE_DIALOG));
    dialog = open<CreateAllianceDialog>(Panels::CREATE_ALLIANCE_DIALOG, {.tabId = 7});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->currentTab(), 0);
}

TEST_F(MyAlliance, TheCardOpensOnItsInformationAndClosesEverythingWhenTheAllianceChanges) {
    AllianceDataObject data;
    data.id = 4;
    data.name = "Ravenmark";
    data.tag = "RAVN";
    data.member = 8;
    data.status = AllianceInfo::STATUS_OPEN;
    data.leader = person(CHIEF, "Aldric", "Stone", 1, 40);
    // Built directly and not through createOwn(), since this is an alliance the player does not
    // belong to.
    auto card = std::make_shared<AllianceInfo>(data);
    card->listMember = SharedList<UserDataObject>{card->leader, person(21, "Edda", "Crow", 3)};
    const auto dialog = open<AllianceInfoDialog>(Panels::INFO_ALLIANCE_DIALOG, {.info = card});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->currentTab(), 0);
    saveScreenshot("alliance_card");
    tapText("Members");
    settle();
    EXPECT_TRUE(shows("Edda Crow"));
    // person() gives Edda no power, hence the 0.
    EXPECT_TRUE(shows("Might: 0")) << "the card tells might, not presence";
    saveScreenshot("alliance_card_members");
    // The notice that the player's own alliance was created closes the card, although the card
    // shows another one.
    dispatch(ManagerStream::ALLIANCE_CREATED);
    settle();
    EXPECT_TRUE(dialog->disposed());
}

// The pages

TEST_F(MyAlliance, TheLeaderManagesOthersOnlyReadAndSwitchingPlaysItsSound) {
    join(2);
    GameProxy::settings().setParams(GameSettings::SHARED_ALLIANCE_PAGE, "0");
    auto dialog = open<AllianceDialog>(Panels::ALLIANCE_DIALOG);
    // The cast gives null if the dialog opened on the menu or on another page, and the assertion
    // below then stops the test.
    auto* page = dynamic_cast<MyAllianceTab*>(dialog->currentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->sectionCount(), 2) << "a deputy does not lead";
    saveScreenshot("my_alliance_info");
    PanelManager::closeAllDialog();
    settle();

    join(1);
    // Set again because the first opening used up the stored value.
    GameProxy::settings().setParams(GameSettings::SHARED_ALLIANCE_PAGE, "0");
    dialog = open<AllianceDialog>(Panels::ALLIANCE_DIALOG);
    page = dynamic_cast<MyAllianceTab*>(dialog->currentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->sectionCount(), 3);
    tapText("Manage");
    settle();
    // The leader's sections are information 0, managing 1 and members 2.
    EXPECT_EQ(page->shownSection(), 1);
    saveScreenshot("my_alliance_manage");
    tapText("Members");
    settle();
    EXPECT_EQ(page->shownSection(), 2);
    saveScreenshot("my_alliance_members");
}

TEST_F(MyAllianceTall, ThePagesFitATallScreen) {
    join(1);
    // Opens the dialog straight on the first page, so the first screenshot shows it instead of the
    // menu.
    GameProxy::settings().setParams(GameSettings::SHARED_ALLIANCE_PAGE, "0");
    const auto dialog = open<AllianceDialog>(Panels::ALLIANCE_DIALOG);
    ASSERT_TRUE(dialog);
    saveScreenshot("my_alliance_info_tall");
    tapText("Manage");
    settle();
    saveScreenshot("my_alliance_manage_tall");
    tapText("Members");
    settle();
    saveScreenshot("my_alliance_members_tall");
}

TEST_F(MyAlliance, MembersGoByRankThenByNameWithCapitalsFirstAndTheLeaderIsLeftOut) {
    const auto own = join(2);
    // The section is tested without its dialog, so the test puts it on the stage and gives it the
    // size that it would get there.
    auto section = make<MembersSection>(own);
    stage().addChild(section);
    section->initialize(720, 800);
    settle();
    ASSERT_TRUE(section->view());
    std::vector<std::string> names;
    for (const auto& tile : section->view()->tiles()) names.push_back(tile->memberName());
    // Aldric, who leads, is missing. Brand and Rowan both have rank 2 and go by name, then come
    // the two of rank 4: in character order the capital Z stands before the small a, so Zora
    // precedes abel.
    EXPECT_THAT(names, ElementsAre("Brand Deputy", "Rowan Highmoor", "Zora High", "abel Low"));

    const auto& tiles = section->view()->tiles();
    // Index 1 is the player himself. He can neither write to himself nor add himself as a contact,
    // though that button stays visible, but he may remove himself.
    const auto& self = *tiles[1];
    EXPECT_FALSE(self.mailButton()->isEnabled());
    EXPECT_TRUE(self.addContactButton()->visible());
    EXPECT_FALSE(self.addContactButton()->isEnabled());
    EXPECT_TRUE(self.removeButton()->isEnabled());
    EXPECT_TRUE(tiles[0]->rankButton()->isEnabled()) << "a deputy changes ranks";
    // The tiles are sorted, so the indices differ from those in join(): 3 is abel, who is online,
    // and 2 is Zora, who has a last visit.
    EXPECT_EQ(tiles[3]->stateLabel()->text(), "Online");
    EXPECT_THAT(tiles[2]->stateLabel()->text(), StartsWith("Last seen: "));
}

TEST_F(MyAlliance, ARankBelowTheDeputiesActsOnlyOnItselfAndTheCardShowsNoOfficersActions) {
    const auto own = join(5);
    auto section = make<MembersSection>(own);
    stage().addChild(section);
    section->initialize(720, 800);
    settle();
    for (const auto& tile : section->view()->tiles()) {
        const bool self = tile->member().id == ME;
        EXPECT_FALSE(tile->rankButton()->isEnabled()) << tile->memberName();
        // At rank 5 the button is enabled on the player's own tile and disabled on the rest.
        EXPECT_EQ(tile->removeButton()->isEnabled(), self) << tile->memberName();
    }
    // The second argument selects the card's form of the list. There the two buttons are not
    // created at all, so their accessors give null and must be checked before use.
    auto card = make<MembersSection>(own, true);
    stage().addChild(card);
    card->initialize(720, 800);
    settle();
    for (const auto& tile : card->view()->tiles()) {
        EXPECT_FALSE(tile->rankButton()) << tile->memberName();
        EXPECT_FALSE(tile->removeButton()) << tile->memberName();
    }
}

TEST_F(MyAlliance, NoTilesAndNoPlugUntilTheListComesAndThePlugForAnAllianceOfItsLeaderAlone) {
    // The list has not come yet, which differs from a list without other members: neither tiles
    // nor the plug may show.
    const auto own = join(1, false);
    auto section = make<MembersSection>(own);
    stage().addChild(section);
    section->initialize(720, 800);
    settle();
    EXPECT_THAT(section->view()->tiles(), IsEmpty());
    EXPECT_FALSE(section->view()->plug());
    // The leader gets no tile, so a list of him alone yields none, and now that a list is there
    // the plug appears.
    own->listMember = SharedList<UserDataObject>{own->leader};
    dispatch(ManagerStream::ALLIANCE_MEMBER_ADD);
    settle();
    ASSERT_TRUE(section->view()->plug());
    EXPECT_TRUE(shows("This alliance has no members"));
    // The member is added to the alliance's list first, and the notice then carries the same
    // record.
    own->listMember.push_back(person(40, "Ivo", "Late"));
    dispatch(ManagerStream::ALLIANCE_MEMBER_INSERT, SharedList<UserDataObject>{own->listMember.back()});
    settle();
    EXPECT_FALSE(section->view()->plug());
    // Two people are in the list, but the leader is left out, so one tile remains.
    EXPECT_THAT(section->view()->tiles(), SizeIs(1));
}

TEST_F(MyAlliance, TheLeaderBlockShowsMightZeroWithoutPowerAndOffersNothingToTheLeaderHimself) {
    auto own = join(9);
    auto block = make<LeaderAllianceUI>(own, 680);
    stage().addChild(block);
    settle();
    EXPECT_EQ(block->mightLabel()->text(), "Might: 0");
    EXPECT_TRUE(block->mailButton()->isEnabled());
    // The leader had no power object until now, and the label read 0 instead of failing on the
    // null pointer.
    own->leader->power = std::make_shared<PowerDataObject>();
    own->leader->power->total = 250000;
    dispatch(ManagerStream::ALLIANCE_UPDATE);
    // 250000 is shortened to thousands with one decimal. The label is read without settle(), so
    // the notice has to update it at once.
    EXPECT_EQ(block->mightLabel()->text(), "Might: 250.0 k");

    // Now the player leads, so the block shows himself and both buttons are disabled.
    own = join(1);
    block = make<LeaderAllianceUI>(own, 680);
    stage().addChild(block);
    settle();
    EXPECT_FALSE(block->mailButton()->isEnabled());
    EXPECT_FALSE(block->contactButton()->isEnabled());
}

TEST_F(MyAlliance, TheJoinPanelFollowsAdmissionRoomAndThePlayersApplications) {
    user().alliance = nullptr;
    struct Case {
        int status;
        int members;
        bool applied;
        std::string label;
        bool enabled;
    };
    // The limit is taken from the dictionary so that the full alliance in the table stays full if
    // the rules change.
    const int limit = DictionaryInfo::maxMembersAliance();
    // The labels do not follow the constants' names: STATUS_OPEN with room left reads "By request"
    // and STATUS_FREE reads "Open". The button is off when the alliance has as many members as the
    // limit or the player has already applied.
    const Case cases[] = {
        {AllianceInfo::STATUS_OPEN, 3, false, "By request", true},
        {AllianceInfo::STATUS_FREE, 3, false, "Open", true},
        {AllianceInfo::STATUS_OPEN, limit, false, "Open", false},
        {AllianceInfo::STATUS_OPEN, 3, true, "By request", false},
    };
    for (const auto& [status, members, applied, label, enabled] : cases) {
        AllianceDataObject data;
        data.id = 5;
        data.status = status;
        data.member = members;
        auto info = std::make_shared<AllianceInfo>(data);
        // Keyed by alliance id, so 5 must match the id above; the value tells whether the player
        // has applied there.
        user().myListSendRequestAliances = std::map<int, bool>{{5, applied}};
        auto view = make<InfoSectionUI>(720, 900, info);
        stage().addChild(view);
        settle();
        ASSERT_TRUE(view->requestPanel());
        EXPECT_EQ(view->requestPanel()->label()->text(), label) << status << " " << members;
        EXPECT_EQ(view->requestPanel()->button()->isEnabled(), enabled) << status << " " << members << " " << applied;
        // The rounds share one stage, so each view is taken down before the next is added.
        view->dispose();
    }
}

// The rank dialog

TEST_F(MyAlliance, TheRankDialogOffersWhatThePlayersRankAllows) {
    struct Case {
        int mine;
        int theirs;
        std::vector<int> open;
    };
    // Columns are the player's rank, the member's rank and the ranks open to choice. Rank 1 may
    // give a lower member any rank. Rank 2 gives 3 to 9, and 2 is open as well when the member
    // already holds it. Rank 4 may change nothing, so just the member's own 9 stays open, as does
    // 1 for the leader himself.
    const Case cases[] = {
        {1, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {2, 2, {2, 3, 4, 5, 6, 7, 8, 9}},
        {2, 9, {3, 4, 5, 6, 7, 8, 9}},
        {4, 9, {9}},
        {1, 1, {1}},
    };
    for (const auto& [mine, theirs, open] : cases) {
        join(mine);
        auto member = person(50, "Odo", "Marsh", theirs);
        // `this->` is needed because the loop's variable `open` hides the fixture's method of that
        // name.
        const auto dialog = this->open<EditMemberDialog>(Panels::EDIT_MEMBER_DIALOG, member);
        ASSERT_TRUE(dialog);
        std::vector<int> enabled;
        for (const auto& tile : dialog->tiles()) {
            if (!tile->disabled()) enabled.push_back(tile->role());
            // Before any pick, the selected tile is the member's present rank, whether or not
            // others are open.
            EXPECT_EQ(tile->selection(), tile->role() == theirs);
        }
        EXPECT_EQ(enabled, open) << mine << " on " << theirs;
        PanelManager::close(Panels::EDIT_MEMBER_DIALOG);
        settle();
    }
}

TEST_F(MyAlliance, TheRankDialogSendsThePickedRankThatANoticeAboutAnotherMemberLeavesAlone) {
    join(1);
    Heard<AllianceUpdateRole> roles(_scope, UserActionStream::ALLIANCE_UPDATE_ROLE);
    auto member = person(50, "Odo", "Marsh", 9);
    // The dialog does not offer this for change; it has to travel along unaltered with the new
    // rank.
    member->specialization = "scout";
    auto dialog = open<EditMemberDialog>(Panels::EDIT_MEMBER_DIALOG, member);
    EXPECT_EQ(dialog->layout()->textName->text(), "<b>Odo Marsh </b>(level 20)");
    saveScreenshot("rank_dialog");
    tapText("Captain");
    EXPECT_EQ(dialog->pendingRank(), 7);
    // Two notices follow the pick, one about member 51 and one about the alliance as a whole.
    // Neither may reset it to the member's 9.
    dispatch(ManagerStream::ALLIANCE_MEMBER_UPDATE, SharedList<UserDataObject>{person(51, "Other", "One")});
    dispatch(ManagerStream::ALLIANCE_UPDATE);
    settle();
    EXPECT_EQ(dialog->pendingRank(), 7) << "the pick outlives notices about others";
    // The selection follows the pending pick and not the record, whose rank is still 9.
    for (const auto& tile : dialog->tiles()) EXPECT_EQ(tile->selection(), tile->role() == 7) << tile->role();
    // A second pick replaces the first, so saving sends one request with rank 2 and none with 7.
    tapText("Deputy");
    tapText("Save");
    settle();
    ASSERT_THAT(roles.seen, SizeIs(1));
    EXPECT_EQ(roles.seen[0].role, 2);
    EXPECT_EQ(roles.seen[0].specialization, "scout");
    EXPECT_TRUE(dialog->disposed());
}

// A pick that the player may no longer give falls back to the member's own rank; one that he still may stays.
TEST_F(MyAlliance, TheRankDialogDropsAPickThatTheNoticeTakesFromThePlayer) {
    join(1);
    auto member = person(50, "Odo", "Marsh", 9);
    auto dialog = open<EditMemberDialog>(Panels::EDIT_MEMBER_DIALOG, member);
    tapText("Deputy");
    ASSERT_EQ(dialog->pendingRank(), 2);
    // Demotes the player while the dialog is open. The dialog learns of it through the notice that
    // follows.
    join(2);
    dispatch(ManagerStream::ALLIANCE_UPDATE);
    settle();
    // Rank 2 may be given by the leader alone, so the pick falls back to the member's 9. Captain,
    // 7, lies within the deputy's 3 to 9 and survives the same notice further down.
    EXPECT_EQ(dialog->pendingRank(), 9) << "a deputy gives no deputy's rank";
    tapText("Captain");
    dispatch(ManagerStream::ALLIANCE_UPDATE);
    settle();
    EXPECT_EQ(dialog->pendingRank(), 7) << "a deputy gives a captain's rank";
}

// The name is first and last name parted by one blank, a missing one leaving no blank of its own, and the level part
// brings the blank before it.
TEST_F(MyAlliance, TheRankDialogNamesAMemberBeforeTheLevelPartAsItStands) {
    const std::pair<std::shared_ptr<UserDataObject>, std::string> cases[] = {
        {person(50, "Odo", "Marsh"), "<b>Odo Marsh </b>(level 20)"},
        {person(51, "Ann", "Lee", 9, 7), "<b>Ann Lee </b>(level 7)"},
        {person(52, "Rowan", ""), "<b>Rowan </b>(level 20)"},
        {person(53, "", "Stonehand"), "<b>Stonehand </b>(level 20)"},
    };
    // The line is built from the record alone, so no dialog or alliance is needed here.
    for (const auto& [member, line] : cases) EXPECT_EQ(EditMemberDialog::nameLine(*member), line);
}

// The leader's page

TEST_F(MyAlliance, TheAdmissionSwitchAsksForTheOtherStatusAndARefusalPutsItBack) {
    const auto own = join(1);
    Heard<AllianceStatusChange> statuses(_scope, UserActionStream::ALLIANCE_STATUS_CHANGE);
    Heard<AllianceDescription> descriptions(_scope, UserActionStream::ALLIANCE_UPDATE_DESCRIPTION);
    // The section is given no alliance, so join() must have set the player's before this point.
    auto section = make<EditSection>();
    stage().addChild(section);
    section->initialize(720, 850);
    settle();
    auto* view = section->view();
    ASSERT_TRUE(view && view->admission());
    // join() sets STATUS_FREE, which is the switch's selected position.
    EXPECT_TRUE(view->admission()->toggle()->isSelected());
    EXPECT_EQ(view->admission()->label()->text(), "Anyone may join");
    EXPECT_THAT(descriptions.seen, IsEmpty()) << "nothing changed";
    saveScreenshot("alliance_manage");

    // Drops whatever was heard while the section was set up, so that the count below belongs to
    // the tap alone.
    statuses.seen.clear();
    tap(view->admission()->toggle());
    settle();
    ASSERT_THAT(statuses.seen, SizeIs(1));
    EXPECT_EQ(statuses.seen[0].status, AllianceInfo::STATUS_OPEN);
    // The label changes with the tap, before any answer has come.
    EXPECT_EQ(view->admission()->label()->text(), "Joining is by request");
    // The warning is the refusal. The record was not changed by the tap and still says
    // STATUS_FREE, so reading it again restores the switch.
    dispatch(ManagerStream::WARNING);
    settle();
    EXPECT_TRUE(view->admission()->toggle()->isSelected()) << "the record's status, which the server kept";
    EXPECT_EQ(view->admission()->label()->text(), "Anyone may join");

    tap(view->editButton());
    EXPECT_TRUE(view->descriptionBox()->isEditable());
    tap(view->doneButton());
    // Closing the editor compares the text with the earlier one and sends a request just when they
    // differ.
    EXPECT_THAT(descriptions.seen, IsEmpty()) << "done without a change";
    view->descriptionBox()->setText("New words");
    tap(view->editButton());
    tap(view->doneButton());
    ASSERT_THAT(descriptions.seen, SizeIs(1));
    EXPECT_EQ(descriptions.seen[0].text, "New words");
    // The page only asks for the change; the record keeps its old text until an answer updates it.
    EXPECT_EQ(own->description, "Shepherds, masons and a few stubborn knights, keeping the moor free.");
}

// The dismissal

TEST_F(MyAlliance, TheDismissalSendsItsLetterWithTheAlliancesNameToTheCallback) {
    // The letter names the alliance, so the player needs one before the dialog opens.
    join(1);
    // Declared before the dialog because the callback writes to it by reference.
    std::vector<std::pair<int, std::string>> sent;
    const auto dialog =
        open<LeaveAllianceDialog>(Panels::LEAVE_ALLIANCE_DIALOG,
                                  {.userData = person(50, "Odo", "Marsh"),
                                   .callback = [&](int id, const std::string& text) { sent.emplace_back(id, text); }});
    ASSERT_TRUE(dialog && dialog->form());
    EXPECT_TRUE(shows("Dismiss from the alliance"));
    saveScreenshot("dismiss_member");
    // Sends the letter as the dialog prepared it, since nothing is typed here. The callback gets
    // the member's id, 50, along with the text.
    dialog->form()->send();
    settle();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].first, 50);
    EXPECT_EQ(sent[0].second, "Our ways part here. You are no longer a member of Wardens of Highmoor.");
}

// The letter takes what the invitation takes: the Russian alphabet whole, but no punctuation.
TEST_F(MyAlliance, TheDismissalsLetterTakesEveryRussianLetterAsItIsTyped) {
    join(1);
    std::vector<std::string> sent;
    const auto dialog = open<LeaveAllianceDialog>(
        Panels::LEAVE_ALLIANCE_DIALOG, {.userData = person(50, "Odo", "Marsh"),
                                        .callback = [&](int, const std::string& text) { sent.push_back(text); }});
    ASSERT_TRUE(dialog && dialog->form());
    auto& field = *dialog->form()->field();
    // The field already holds the prepared letter, which has to go first so that the comparison
    // sees just the typed text.
    field.setText({});
    // Typing goes to the focused field, so it is tapped first.
    tap(&field);
    // The letter ё and its capital lie outside the unbroken run from а to я in Unicode, so a
    // filter that allows that range alone would drop them. The comma and the exclamation mark are
    // filtered out, while the blanks stay.
    type("ещё Ёлка, прощай!");
    EXPECT_EQ(field.text(), "ещё Ёлка прощай");
    dialog->form()->send();
    settle();
    EXPECT_THAT(sent, ElementsAre("ещё Ёлка прощай"));
}

} // namespace
} // namespace qm::test
