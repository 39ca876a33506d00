#include "game/core/panel_manager.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/location.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/mail_dialog_mobile.hpp"
#include "game/language/mail_short.hpp"
#include "game/language/reports_dialogs_mobile.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/display/display_object.hpp"
#include "platform/display/text/text_block.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "platform/runtime/device.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/fit.hpp"
#include "support/scenario/scenario.hpp"
#include "view/dialogs/report/section/super_report_ui.hpp"
#include "view/dialogs/report/section/users_info_section.hpp"
#include "view/dialogs/report/super_report_dialog.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/fitted_label.hpp"

#include <fmt/format.h>

#include <set>

namespace qm::test {
namespace {

using namespace testing;
namespace Short = Language::mailShort;
namespace Texts = Language::battleReportDialog;

/// The veteran reads the reports of his mailbox.
class Reports : public Scenario, public WithParamInterface<PixelSize> {
protected:
    explicit Reports(std::function<void(sandbox::Turn&)> prepare = {})
        : Scenario({.prepare = std::move(prepare), .size = GetParam()}) {}

    void SetUp() override {
        start();
        tap("#mailButton");
        wait("mailDialog");
        tap("Reports");
    }
    void look(std::string_view name) { saveShot(fmt::format("report_{}_{}", name, GetParam().width)); }
    const sandbox::Player& player() { return server().player(); }

    void open(std::string_view row) {
        scrollTo(row);
        tap(row);
        wait("superReportDialog");
    }
    static SuperReportDialog& dialog() {
        for (auto* panel : PanelManager::getPanel("superReportDialog"))
            if (auto* report = dynamic_cast<SuperReportDialog*>(panel)) return *report;
        throw std::logic_error("no report is open");
    }
    static bool enabled(const std::string& name) {
        const auto* button = dynamic_cast<BackButton*>(sandbox::Screen::findNamed(name));
        return button && button->isEnabled();
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Reports, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Reports, AWonAttackOnACityShowsItsSidesSpoilsAndMarches) {
    tap(Point{400, 180});
    wait("superReportDialog");
    look("won_attack");
    EXPECT_TRUE(sees("You plundered"));
    EXPECT_TRUE(sees(Texts::battleRezult()));
    EXPECT_TRUE(sees(Language::reportsDialogsMobile::captionEnemyArmy()));
    EXPECT_TRUE(sees("37%"));
    EXPECT_TRUE(sees("2 400"));

    // The defender's contact goes to the server, and the button turns.
    const std::size_t contacts = player().contacts.size();
    tap("#rightAddContact");
    EXPECT_EQ(player().contacts.size(), contacts + 1);
    const auto* users = static_cast<UsersInfoSection*>(dialog().body()->section(model::ReportSection::USERS));
    EXPECT_TRUE(users->right().removeContact->visible());
    EXPECT_FALSE(users->right().addContact->visible());

    // A bookmark saved in the form over the report turns the bookmark button, and stays on the server.
    const std::size_t bookmarks = player().bookmarks.size();
    tap("#rightAddBookmark");
    wait("addBookmarkDialog");
    look("won_attack_bookmark");
    tap("Add");
    advance(2s);
    EXPECT_EQ(player().bookmarks.size(), bookmarks + 1);
    EXPECT_TRUE(isOpen("superReportDialog"));
    EXPECT_TRUE(users->right().removeBookmark->visible());
    EXPECT_FALSE(users->right().addBookmark->visible());

    scrollTo("#detailsToggle");
    tap("#detailsToggle");
    advance(1s);
    EXPECT_TRUE(sees(Texts::hideMore()));
    scrollTo("#marshalPortrait");
    look("won_attack_marches");
    EXPECT_TRUE(sees("Aldous") || sees("Aldric"));
    scrollTo("#detailsToggle");
    tap("#detailsToggle");
    advance(1s);
    EXPECT_TRUE(sees(Texts::showMore()));
    scrollTo("#recoveryTime");
    EXPECT_TRUE(sees(Texts::recoveryTroops()));
    EXPECT_FALSE(sees(Texts::revenge()));
}

TEST_P(Reports, ALostAttackOnACampHidesTheOutlawsSurvivors) {
    open(Short::loseYourAttack());
    look("lost_camp");
    EXPECT_TRUE(sees("You were beaten back"));
    EXPECT_TRUE(sees(" ?"));
    scrollTo("#detailsToggle");
    EXPECT_FALSE(sees(Texts::revenge()));
}

TEST_P(Reports, AWonSpyMissionListsTheStoresAndTroopsAndARowOpensTheUnitCard) {
    open(Short::youSuccessfullySpy());
    look("won_spy");
    EXPECT_TRUE(sees(Texts::spyResultLabel()));
    EXPECT_TRUE(sees(Texts::enemyTroops()));
    EXPECT_TRUE(sees("12 000"));

    // A spied row opens the unit's card over the report, which is there as it was when the card closes.
    scrollTo(Language::battleReportDialog::enemyTroops());
    const auto& rows = texts();
    const auto plate = std::ranges::find_if(
        rows, [](const std::string& text) { return text.starts_with(Language::battleReportDialog::enemyTroops()); });
    const auto row = std::find_if(plate, rows.end(), [](const std::string& text) { return text.ends_with(":"); });
    ASSERT_NE(row, rows.end());
    tap(*row);
    wait("unitParamsDialog");
    look("won_spy_card");
    key("back");
    EXPECT_FALSE(isOpen("unitParamsDialog"));
    EXPECT_TRUE(isOpen("superReportDialog"));
    EXPECT_TRUE(sees(Texts::spyResultLabel()));
    EXPECT_TRUE(isOpen("mailDialog"));

    // The paging still answers: Next leafs on to another report.
    const std::vector<std::string> spied = texts();
    tap("#reportNext");
    advance(1s);
    ASSERT_TRUE(isOpen("superReportDialog"));
    EXPECT_NE(texts(), spied);
    EXPECT_FALSE(isOpen("unitParamsDialog"));
}

TEST_P(Reports, TheDefenceOfHighmoorLeadsToItsHospital) {
    open(Short::youSuccessfullyDefence());
    look("defence");
    scrollTo("#reportHeal");
    EXPECT_TRUE(sees(Texts::revenge()));
    tap("#reportHeal");
    wait("buildingDialog");
    look("defence_hospital");
    EXPECT_FALSE(isOpen("superReportDialog"));
    EXPECT_FALSE(isOpen("mailDialog"));
    // The training camp's dialog opened on its hospital page, which lists the wounded of Highmoor.
    EXPECT_TRUE(sees("35") || sees("12"));
}

TEST_P(Reports, FromASecondCityHealLeadsBackToHighmoorsHospital) {
    for (int step = 0; step < 4 && isOpen("mailDialog"); ++step) {
        key("back");
        advance(1s);
    }
    ASSERT_FALSE(isOpen("mailDialog"));
    const auto& home = player().cities.at(1);
    const sandbox::Site site = sandbox::freeSiteNear(server().realm(), {home.x, home.y});
    change([&](sandbox::Turn& turn) { sandbox::foundCity(turn, 2, "Lowmoor", site); });
    settle();
    enterCityAt(site);
    ASSERT_EQ(CityProxy::cityId(), 2);

    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    open(Short::youSuccessfullyDefence());
    scrollTo("#reportHeal");
    tap("#reportHeal");
    wait("buildingDialog");
    settle();
    look("defence_hospital_from_lowmoor");
    // Highmoor, where the wounded lie, is on screen with its camp's hospital page.
    EXPECT_EQ(CityProxy::cityId(), 1);
    EXPECT_FALSE(isOpen("superReportDialog"));
    EXPECT_FALSE(isOpen("mailDialog"));
    EXPECT_TRUE(sees("35") || sees("12"));
}

TEST_P(Reports, RevengeShowsTheAttackersCityAndClosesEveryDialog) {
    open(Short::youSuccessfullyDefence());
    AnaliticsManager::attackOpenSource.clear();
    scrollTo("#reportRevenge");
    tap("#reportRevenge");
    advance(2s);
    EXPECT_FALSE(isOpen("superReportDialog"));
    EXPECT_FALSE(isOpen("mailDialog"));
    EXPECT_TRUE(GameProxy::openWorld());
    EXPECT_EQ(AnaliticsManager::attackOpenSource, "mail");
}

TEST_P(Reports, APositionLinkLeavesForTheMapAndTheRemoveButtonTakesTheContactBack) {
    tap(Point{400, 180});
    wait("superReportDialog");
    tap("#rightAddContact");
    const std::size_t contacts = player().contacts.size();
    tap("#rightRemoveContact");
    EXPECT_EQ(player().contacts.size(), contacts - 1);
    const auto* users = static_cast<UsersInfoSection*>(dialog().body()->section(model::ReportSection::USERS));
    EXPECT_TRUE(users->right().addContact->visible());

    AnaliticsManager::attackOpenSource.clear();
    tap("#rightLink");
    advance(2s);
    EXPECT_FALSE(isOpen("superReportDialog"));
    EXPECT_FALSE(isOpen("mailDialog"));
    EXPECT_TRUE(GameProxy::openWorld());
    EXPECT_EQ(AnaliticsManager::attackOpenSource, "mail");
}

// A march that turned back fought no battle: its row opens the single mail with the notice, and no report.
TEST_P(Reports, AFailedAttackOpensOnlyItsNotice) {
    scrollTo(Short::failAttack());
    tap(Short::failAttack());
    wait("mailIncomingDialog");
    EXPECT_FALSE(isOpen("superReportDialog"));
    look("failed_attack");
    key("back");
    EXPECT_FALSE(isOpen("mailIncomingDialog"));
    EXPECT_TRUE(isOpen("mailDialog"));
}

/// The newest battle report and the newest help report are not read yet.
class UnreadReports : public Reports {
protected:
    UnreadReports() : Reports(markNewest) {}

    static void markNewest(sandbox::Turn& turn) {
        for (const int group : {BATTLES, HELP}) {
            sandbox::Report* newest = nullptr;
            for (auto& report : turn.player.reports) {
                if (report.group == group && report.type < FAILED && (!newest || report.sent > newest->sent))
                    newest = &report;
            }
            if (newest) newest->unread = true;
        }
    }
    std::size_t unreadOnServer(int group) {
        return static_cast<std::size_t>(std::ranges::count_if(
            player().reports, [&](const sandbox::Report& report) { return report.group == group && report.unread; }));
    }
    static std::size_t unreadOnClient() {
        return static_cast<std::size_t>(std::ranges::count_if(UserProxy::listMails(), [](const auto& mail) {
            return !mail->read && (mail->groupId == BATTLES || mail->groupId == HELP);
        }));
    }

    static constexpr int BATTLES = 1, HELP = 2, FAILED = 6;
};

INSTANTIATE_TEST_SUITE_P(Screens, UnreadReports, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(UnreadReports, AReportIsFetchedOnceLeafedAndReadOnTheServerWhenItCloses) {
    ASSERT_EQ(unreadOnServer(BATTLES), 1u);
    ASSERT_EQ(unreadOnClient(), 2u);
    sent();
    tap(Point{400, 180});
    wait("superReportDialog");
    const auto opened = sentNames();
    EXPECT_EQ(std::ranges::count(opened, "act.obm"), 1);
    // The next is the help that arrived an hour later, unread too; the one after it was read before.
    tap("#reportNext");
    EXPECT_TRUE(sees("Reinforcements arrived"));
    tap("#reportNext");
    EXPECT_TRUE(sees("You were beaten back"));
    key("back");
    EXPECT_FALSE(isOpen("superReportDialog"));
    EXPECT_EQ(unreadOnServer(BATTLES), 0u);
    EXPECT_EQ(unreadOnServer(HELP), 0u);
    EXPECT_EQ(unreadOnClient(), 0u);
    look("read_one");
}

// Reports of two groups selected at once: the unread ones are marked read, each under its own group only, since a key
// is unique only within its group.
TEST_P(UnreadReports, ReadingTheSelectedSendsEachUnderItsOwnGroup) {
    std::map<int, std::set<std::string>> unread;
    for (const auto& report : player().reports) {
        if (report.unread) unread[report.group].insert(report.key);
    }
    ASSERT_THAT(unread, SizeIs(2));
    tap("Edit");
    tap(Language::mailDialogMobile::selectAll());
    sent();
    tap(Language::mailDialogMobile::readMail());
    std::map<int, std::set<std::string>> keysOf;
    for (const Json& request : sent()) {
        if (request["e"].text() != "act.mlr") continue;
        for (const Json& key : request["k"].items()) keysOf[request["gid"].toInt()].insert(key.text());
    }
    EXPECT_EQ(keysOf, unread);
    EXPECT_EQ(unreadOnServer(BATTLES) + unreadOnServer(HELP), 0u);
    EXPECT_EQ(unreadOnClient(), 0u);
    look("read_selected");
}

TEST_P(Reports, PagingLeafsAndDeletingRemovesTheReportOnTheServer) {
    tap(Point{400, 180});
    wait("superReportDialog");
    // The newest report has nothing before it.
    EXPECT_FALSE(enabled("reportPrevious"));
    EXPECT_TRUE(enabled("reportNext"));
    const std::size_t reports = player().reports.size();
    // Past the help that arrived three hours ago, the attack beaten back two hours before it.
    tap("#reportNext");
    EXPECT_TRUE(sees("Reinforcements arrived"));
    tap("#reportNext");
    EXPECT_TRUE(sees("You were beaten back"));
    tap("#reportNext");
    tap("#reportPrevious");
    EXPECT_TRUE(sees("You were beaten back"));
    tap("#reportDelete");
    wait("alertDialog");
    tap("Yes");
    EXPECT_FALSE(isOpen("superReportDialog"));
    EXPECT_EQ(player().reports.size(), reports - 1);
    EXPECT_FALSE(sees(Short::loseYourAttack()));
}

TEST_P(Reports, LeafingThroughTheMailboxMeetsNoFault) {
    const std::size_t reports = player().reports.size();
    tap(Point{400, 180});
    wait("superReportDialog");
    for (std::size_t opened = 1; opened < reports; ++opened) {
        if (!isOpen("superReportDialog")) break; // a failed march shows its notice instead
        tap("#reportNext");
    }
    EXPECT_THAT(takeFaults(), IsEmpty());
}

TEST_P(Reports, ACoAttackersJointReportPutsTheLeaderLeftAndCountsHisOwnExperience) {
    open(Short::coopAttackSuccess());
    look("joint_partner");
    const auto* users = static_cast<UsersInfoSection*>(dialog().body()->section(model::ReportSection::USERS));
    ASSERT_TRUE(users && users->left().name);
    EXPECT_THAT(users->left().name->text(), Not(HasSubstr(player().firstName)));
    EXPECT_TRUE(sees("+35"));
    EXPECT_FALSE(sees(Texts::revenge()));
}

TEST_P(Reports, HelpReportsShowTheMarchThatCame) {
    open(Short::reinforceComeToYourCity());
    look("help");
    EXPECT_TRUE(sees(Texts::icnomingTroopsCaption()));
    EXPECT_FALSE(sees(Texts::battleRezult()));
}

/// The help report on the narrow phone and the tablet in German and French.
class HelpReportInLanguages : public ScenarioInLanguage {};

INSTANTIATE_TEST_SUITE_P(Screens, HelpReportInLanguages, smallScreensIn({"de", "fr"}), nameOfScreenInLanguage);

// The march that came stands whole, its leader and its troops, down to the marshal's armour.
TEST_P(HelpReportInLanguages, TheMarchThatCameStandsWhole) {
    start();
    tap("#mailButton");
    wait("mailDialog");
    tap(Language::mailDialog::battleTab());
    scrollTo(Short::reinforceComeToYourCity());
    tap(Short::reinforceComeToYourCity());
    wait("superReportDialog");
    settle();
    EXPECT_TRUE(sees(Texts::icnomingTroopsCaption()));
    saveShotOfScreen("report_help_top");
    for (const auto& fault : misfitTexts()) ADD_FAILURE() << fault;
    scrollTo(Language::craftDialog::radioType(0));
    saveShotOfScreen("report_help_armour");
    for (const auto& fault : misfitTexts()) ADD_FAILURE() << fault;
}

/// The reports' list on the narrow phone and the tablet in French, whose sentences are the longest.
class ReportListInLanguages : public ScenarioInLanguage {};

INSTANTIATE_TEST_SUITE_P(Screens, ReportListInLanguages, smallScreensIn({"fr"}), nameOfScreenInLanguage);

// Page by page down to the oldest report, the line of every row that tells what happened shows whole in its slot, and
// so would each of those lines that the veteran's mailbox does not hold, in the slot of the caught spy's row.
TEST_P(ReportListInLanguages, EveryRowsLineStandsWhole) {
    start();
    const std::set<std::string> lines = {Short::coopAttackFailed(),
                                         Short::coopAttackSuccess(),
                                         Short::failAttack(),
                                         Short::failReinforce(),
                                         Short::failSpy(),
                                         Short::loseYourAttack(),
                                         Short::loseYourSpy(),
                                         Short::reinforceComeToYourCity(),
                                         Short::reinforceGoneBack(),
                                         Short::youDetectSpy(),
                                         Short::youFailsDefence(),
                                         Short::youNotDetectSpy(),
                                         Short::yourReinforceDetectSpy(),
                                         Short::yourReinforceHelpDefence(),
                                         Short::yourReinforceNotDetectSpy(),
                                         Short::yourReinforceNotHelpDefence(),
                                         Short::youSuccessfullyAttack(),
                                         Short::youSuccessfullyDefence(),
                                         Short::youSuccessfullySpy()};
    tap("#mailButton");
    wait("mailDialog");
    tap(Language::mailDialog::battleTab());
    settle();
    const double middle = screen().width / 2.0, height = screen().height;
    std::set<std::string> seen;
    std::vector<std::string> before;
    for (int page = 0; page < 12; ++page) {
        const auto shown = texts();
        if (shown == before) break;
        before = shown;
        saveShotOfScreen(fmt::format("report_list_{}", page));
        for (const auto& sight : sandbox::Screen::texts()) {
            auto& block = dynamic_cast<TextBlock&>(*sight.object);
            const std::string whole = block.text();
            if (!lines.contains(whole)) continue;
            seen.insert(whole);
            EXPECT_EQ(block.shownText(), whole) << "cut short on page " << page;
            if (whole != Short::youDetectSpy()) continue;
            for (const auto& line : lines) {
                block.setText(line);
                EXPECT_EQ(block.shownText(), line) << "cut short in the caught spy's slot";
            }
            block.setText(whole);
        }
        drag(Point(middle, height * 0.7), Point(middle, height * 0.3));
        settle();
    }
    EXPECT_TRUE(seen.contains(Short::youDetectSpy()));
    EXPECT_TRUE(seen.contains(Short::failReinforce()));
}

/// The report of a won attack on the stronghold of the siege, on the narrow phone and the tablet in every language.
class StrongholdReportInLanguages : public ScenarioInLanguage {};

INSTANTIATE_TEST_SUITE_P(Screens, StrongholdReportInLanguages, smallScreensIn({"en", "ru", "de", "fr"}),
                         nameOfScreenInLanguage);

// The stronghold's name stands whole in its row of the list and in the report, the longest of the event's places.
TEST_P(StrongholdReportInLanguages, TheStrongholdKeepsItsWholeNameInTheListAndTheReport) {
    start();
    const std::string name = Language::location::eventName(1);
    tap("#mailButton");
    wait("mailDialog");
    tap(Language::mailDialog::battleTab());
    settle();
    saveShotOfScreen("report_stronghold_row");
    EXPECT_TRUE(sees(name)) << name;
    for (const auto& fault : misfitTexts()) ADD_FAILURE() << fault;
    tap(name);
    wait("superReportDialog");
    settle();
    saveShotOfScreen("report_stronghold");
    EXPECT_TRUE(sees(name)) << name;
    for (const auto& fault : misfitTexts()) ADD_FAILURE() << fault;
}

/// A won attack's report on the narrow phone and the tablet in every language.
class BattleDetailsInLanguages : public ScenarioInLanguage {};

INSTANTIATE_TEST_SUITE_P(Screens, BattleDetailsInLanguages, smallScreensIn({"en", "ru", "de", "fr"}),
                         nameOfScreenInLanguage);

// The details head the player's own army as the totals above them head his losses, in the same words.
TEST_P(BattleDetailsInLanguages, TheDetailsHeadTheOwnLossesAsTheTotalsDo) {
    start();
    tap("#mailButton");
    wait("mailDialog");
    tap(Language::mailDialog::battleTab());
    settle();
    scrollTo(Short::youSuccessfullyAttack());
    tap(Short::youSuccessfullyAttack());
    wait("superReportDialog");
    settle();
    const std::string& ours = Language::reportsDialogsMobile::captionAll();
    EXPECT_THAT(texts(), Contains(StartsWith(ours))) << "the totals";
    scrollTo("#detailsToggle");
    tap("#detailsToggle");
    advance(1s);
    scrollTo("#marchHeader");
    settle();
    saveShotOfScreen("report_details");
    std::vector<std::string> headers;
    for (const auto& sight : sandbox::Screen::texts()) {
        for (const DisplayObject* object = sight.object; object; object = object->parent()) {
            if (object->name() == "marchHeader") headers.push_back(sight.text);
        }
    }
    ASSERT_FALSE(headers.empty());
    EXPECT_THAT(headers.front(), StartsWith(ours)) << "the own army's block, on the left";
    EXPECT_THAT(headers, Contains(StartsWith(Language::reportsDialogsMobile::captionEnemyArmy())));
}

/// The veteran in a page of a network whose tracker hears the client's clicks.
class ReportsInAPage : public Scenario {
protected:
    ReportsInAPage() : Scenario({.web = "vk"}) {}

    static const std::vector<TrackerEvent>& tracked() {
        return static_cast<DesktopDevice&>(device()).webTracker().events;
    }
};

TEST_F(ReportsInAPage, RevengeIsTrackedAsAClickOfTheReport) {
    start();
    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    scrollTo(Short::youSuccessfullyDefence());
    tap(Short::youSuccessfullyDefence());
    wait("superReportDialog");
    scrollTo("#reportRevenge");
    tap("#reportRevenge");
    advance(2s);
    EXPECT_TRUE(GameProxy::openWorld());
    // The tracker takes one event in so many frames, and the start has queued its own before this one.
    const auto revenge = [] {
        return std::ranges::any_of(tracked(), [](const TrackerEvent& event) {
            return event.category == "ui_click" && event.action == "battle_report_revenge";
        });
    };
    waitUntil("the revenge's click at the tracker", revenge, 600s);
}

} // namespace
} // namespace qm::test
