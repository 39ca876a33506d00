/*
 * Opens the battle report dialog on hand-made reports and checks which sections it stacks, in what
 * order, and how they react to folding, paging, the countdown, the language and closing. The
 * fixture builds a report from JSON: side(), units() and marshal() make the pieces, report() lays
 * them over default mail fields and parses the result, and wonAttack(), wonSpy() and help() give
 * the usual cases. Tests hand such a report to open() and reach its sections through body().
 * Language and questHelp are shared state, so tests that change them put them back at their end.
 */
#include "game/core/buses.hpp"
#include "game/core/events/mail.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/language.hpp"
#include "game/language/training_camp_mobile.hpp"
#include "game/model/report/battle_object.hpp"
#include "game/protocol/records/decode_context.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/kit/scroll_container.hpp"
#include "platform/runtime/clock.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/managers/manager_test.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "view/components/quest_help_dialogs.hpp"
#include "view/dialogs/report/section/base_detail_section_slider.hpp"
#include "view/dialogs/report/section/reinforce/reinforce_section.hpp"
#include "view/dialogs/report/section/super_report_recover_block.hpp"
#include "view/dialogs/report/section/super_report_ui.hpp"
#include "view/dialogs/report/section/total_spy/detail_spy_march.hpp"
#include "view/dialogs/report/section/total_spy/detail_spy_section.hpp"
#include "view/dialogs/report/section/trophy/trophy_section.hpp"
#include "view/dialogs/report/section/users_info_section.hpp"
#include "view/dialogs/report/super_report_dialog.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/fitted_label.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using model::BattleObject;
using model::ReportSection;

// The id given to the user's profile; a side built with it is the player's own army, and a report
// without it is a fight between others.
constexpr int ME = 7;

/// Reports of the sample rules: the player Ada Reed of Highmoor, and Brand Orr of Ashford.
class ReportDialog : public DialogTest {
protected:
    // The id and names must agree with the sides built from ME, "Ada" and "Reed", since the
    // profile and the report are filled separately.
    explicit ReportDialog(PixelSize size = {768, 1024}, Atlases atlases = LOADED) : DialogTest(atlases, size) {
        user().profile.id = ME;
        user().profile.firstName = "Ada";
        user().profile.lastName = "Reed";
    }

    // Builds one side of a battle. User 8 alone gets an alliance, so a report with Brand Orr
    // covers both a name with an alliance tag and one without. The marshal is left out when null,
    // which gives a side that nobody leads.
    static Json side(int userId, const std::string& first, const std::string& last, int placeType,
                     const std::string& place, Json units, Json marshal = Json(), double wall = -1) {
        Json user = Json::object(
            {{"uid", userId},
             {"fn", first},
             {"ln", last},
             {"ul", 14},
             {"lcn", Json::object({{"lid", placeType}, {"ln", place}, {"lx", 120 + userId}, {"ly", -40}, {"lv", 6}})}});
        if (userId == 8) user.set("aln", Json::object({{"aid", 3}, {"t", "OWL"}, {"n", "Owls"}}));
        Json result = Json::object({{"unt", std::move(units)}, {"usr", user}, {"xp", 120}});
        if (!marshal.isNull()) result.set("gnr", marshal);
        // A negative wall, the default, writes no field at all, while 0 is written as a real
        // value.
        if (wall >= 0) result.set("wl", wall);
        return result;
    }

    // Each entry is id, total, died and level; the survivors are derived. {1, 120, 9, 6} gives 120
    // - 9 = 111 survivors.
    static Json units(std::initializer_list<std::array<int, 4>> list) {
        Json result = Json::array();
        for (const auto& [id, total, died, level] : list)
            result.push(Json::object({{"uid", id}, {"t", total}, {"d", died}, {"s", total - died}, {"l", level}}));
        return result;
    }

    // The marshal wears no armour here; the test that needs armour builds its march directly
    // instead.
    static Json marshal(int id, int level, int xp) {
        return Json::object({{"gid", id}, {"gl", level}, {"gx", xp}, {"gxp", 10}, {"arm", Json::array()}});
    }

    // Runs the JSON through the mail parser rather than filling the object by hand, so the tests
    // also cover the way from the record to the report. The one alliance flag sets both of the
    // last two constructor arguments. The message text is the same for every report, whatever the
    // fields say.
    std::shared_ptr<BattleObject> report(Json fields, bool alliance = false) {
        Json body = Json::object({{"mkk", "41"},
                                  {"gid", 1},
                                  {"tid", 3},
                                  {"c", static_cast<int>(unixTimeMs() / 1000) - 600},
                                  {"rnf", Json::array()}});
        // The caller's fields go in after the defaults, so they win: help() replaces gid 1 with 2
        // and tid 3 with 4.
        for (const auto& [key, value] : fields.members()) body.set(key, value);
        MailDataObject data;
        data.parse(body, {});
        const auto mail = std::make_shared<model::BattleMail>(data);
        return std::make_shared<BattleObject>(mail, "You plundered Ashford, the city of Brand Orr (121; -40)", alliance,
                                              alliance);
    }

    // The defender loses everything, 60 + 20 units, while the player loses 10 of 150. Only the
    // player's side has a marshal and only the defender's has a wall, so both optional parts of
    // side() are covered.
    std::shared_ptr<BattleObject> wonAttack() {
        return report(Json::object(
            {{"p", 1},
             {"rid", 1},
             {"gp", 37},
             {"rss",
              Json::array().push(Json::object({{"rid", 1}, {"v", 1200}})).push(Json::object({{"rid", 4}, {"v", 300}}))},
             {"atc",
              side(ME, "Ada", "Reed", 3, "Highmoor", units({{1, 120, 9, 6}, {4, 30, 1, 5}}), marshal(1, 6, 150))},
             {"def", side(8, "Brand", "Orr", 3, "Ashford", units({{1, 60, 60, 3}, {6, 20, 20, 3}}), Json(), 12)}}));
    }

    // The defender and both helpers are led by marshal id 2 at different levels, so a block headed
    // by the marshal rather than by the owner would be noticed. The helpers travel in "rnf",
    // replacing the empty default.
    std::shared_ptr<BattleObject> wonSpy() {
        return report(Json::object(
            {{"p", 3},
             {"rid", 1},
             {"rss", Json::array().push(Json::object({{"rid", 2}, {"v", 9000}}))},
             {"atc", side(ME, "Ada", "Reed", 3, "Highmoor", units({{3, 20, 0, 4}}))},
             {"def", side(8, "Brand", "Orr", 3, "Ashford", units({{1, 300, 0, 3}, {3, 12, 0, 2}, {6, 40, 0, 2}}),
                          marshal(2, 3, 90), 12)},
             {"rnf", Json::array()
                         .push(side(9, "Cato", "Vey", 3, "Dunmere", units({{2, 40, 0, 3}}), marshal(2, 4, 20)))
                         .push(side(10, "Dora", "Wynn", 3, "Elmstead", units({{4, 10, 0, 1}}), marshal(2, 2, 5)))}}));
    }

    // Here the player is the defending side and has no units of their own; the march to be shown
    // is Brand Orr's on the attacking side.
    std::shared_ptr<BattleObject> help() {
        return report(Json::object(
            {{"gid", 2},
             {"tid", 4},
             {"p", 0},
             {"rid", 0},
             {"did", 1},
             {"atc", side(8, "Brand", "Orr", 3, "Ashford", units({{1, 60, 0, 4}, {6, 30, 0, 4}}), marshal(2, 3, 40))},
             {"def", side(ME, "Ada", "Reed", 3, "Highmoor", Json::array())}}));
    }

    SuperReportUI& body(SuperReportDialog& dialog) { return *dialog.body(); }
    /// Scrolls the report so that the section stands near the top.
    void bring(SuperReportDialog& dialog, const DisplayObject& section) {
        // Section positions are relative to the scrolled content, so y() can serve as the scroll
        // position; the 100 leaves a margin above the section.
        body(dialog).scroll()->setVerticalScrollPosition(section.y() - 100);
        runFrames(3);
    }
};

TEST_F(ReportDialog, AWonAttackStacksItsSectionsAndUnfoldsTheMarches) {
    const auto dialog = open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = wonAttack()});
    ASSERT_TRUE(dialog);
    EXPECT_THAT(body(*dialog).added(),
                ElementsAre(ReportSection::INFO, ReportSection::USERS, ReportSection::TROPHY,
                            ReportSection::TOTAL_BATTLE, ReportSection::DETAIL_BATTLE, ReportSection::FOOTER));
    EXPECT_TRUE(shows("Brand Orr"));
    saveScreenshot("report_won_attack");

    auto* slider = static_cast<BaseDetailSectionSlider*>(body(*dialog).section(ReportSection::DETAIL_BATTLE));
    auto* footer = body(*dialog).section(ReportSection::FOOTER);
    // Taken while the section is folded; it is the reference both for the push downwards and for
    // the exact return.
    const double footerY = footer->y();
    drag({384, 800}, {384, 300}, 6, 3);
    tap(slider->toggle());
    runFrames(20);
    EXPECT_TRUE(slider->expanded());
    EXPECT_GT(footer->y(), footerY + 200);
    saveScreenshot("report_won_attack_details");
    body(*dialog).scroll()->scrollToEnd();
    runFrames(3);
    saveScreenshot("report_won_attack_marches");
    // The view was scrolled to the end, so it has to come back to the toggle before the toggle can
    // be tapped.
    body(*dialog).scroll()->setVerticalScrollPosition(footerY - 400);
    runFrames(3);
    tap(slider->toggle());
    runFrames(20);
    EXPECT_FALSE(slider->expanded());
    // Folding discards the unfolded content instead of hiding it, so code that holds a pointer to
    // it must fetch it again after each unfolding.
    EXPECT_EQ(slider->sectionContent(), nullptr);
    // The footer must land exactly where it started; a leftover gap from the unfolded marches
    // would show up here.
    EXPECT_DOUBLE_EQ(footer->y(), footerY);
}

// The own army's block is headed as the totals head the same losses, in every language.
TEST_F(ReportDialog, TheOwnArmysLossesReadAsTheTotalsInEveryLanguage) {
    // The 10 is the player's losses in wonAttack(), 9 of unit 1 and 1 of unit 4.
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Our losses: 10"},
        {"ru", "Наши потери: 10"},
        {"de", "Unsere Verluste: 10"},
        {"fr", "Nos pertes\u00A0: 10"},
    };
    for (const auto& [language, heading] : cases) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(
            Language::initialize(samplePack().read(std::string("settings/language/mobile-") + language + ".json")));
        // Opened after the language is switched, so that the dialog's texts are built in that
        // language.
        const auto dialog = open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = wonAttack()});
        ASSERT_TRUE(dialog);
        auto* slider = static_cast<BaseDetailSectionSlider*>(body(*dialog).section(ReportSection::DETAIL_BATTLE));
        bring(*dialog, *slider);
        tap(slider->toggle());
        runFrames(20);
        bring(*dialog, *slider);
        EXPECT_TRUE(shows(heading));
        saveScreenshot(std::string("report_own_losses_") + language);
        // The dialog goes before the next language is loaded, so each round starts with no panel
        // left from the one before.
        PanelManager::closeAllDialog();
        settle();
    }
    // The language outlives the dialog, so English is put back for whatever runs next.
    ASSERT_TRUE(Language::initialize(samplePack().read("settings/language/mobile-en.json")));
}

// The share of the stores carried off is a caption with its percentage, each sign as the language sets it.
TEST_F(ReportDialog, TheShareCarriedOffReadsAsEachLanguageWritesIt) {
    // The 37 is the "gp" field of wonAttack(). The text is compared whole, so an ordinary space in
    // place of a no-break one in the French line fails the test.
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Plundered: 37%"},
        {"ru", "Разграблено: 37%"},
        {"de", "Geplündert: 37%"},
        {"fr", "Pillé\u00A0: 37\u00A0%"},
    };
    for (const auto& [language, bar] : cases) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(
            Language::initialize(samplePack().read(std::string("settings/language/mobile-") + language + ".json")));
        const auto dialog = open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = wonAttack()});
        ASSERT_TRUE(dialog);
        const auto* trophy = static_cast<TrophySection*>(body(*dialog).section(ReportSection::TROPHY));
        ASSERT_TRUE(trophy && trophy->barLabel());
        EXPECT_EQ(trophy->barLabel()->text(), bar);
        PanelManager::closeAllDialog();
        settle();
    }
    ASSERT_TRUE(Language::initialize(samplePack().read("settings/language/mobile-en.json")));
}

// The player is on neither side of this battle, as the sides are users 8 and 9. The report is
// marked as an alliance one and the buttons are hidden as well.
TEST_F(ReportDialog, AnAllianceReportHasNoPagingDeletingOrFooter) {
    const auto dialog = open<SuperReportDialog>(
        Panels::SUPER_REPORT_DIALOG,
        {.battleObject = report(Json::object({{"p", 1},
                                              {"rid", 2},
                                              {"atc", side(8, "Brand", "Orr", 3, "Ashford", units({{1, 10, 10, 1}}))},
                                              {"def", side(9, "Cato", "Vey", 3, "Dunmere", units({{1, 5, 1, 1}}))}}),
                                true),
         .hideButtons = true});
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(body(*dialog).section(ReportSection::FOOTER));
    EXPECT_FALSE(body(*dialog).child("reportNext"));
    // Unlike the paging button, the delete button is still built and is merely disabled, so its
    // state is checked rather than its absence.
    EXPECT_FALSE(body(*dialog).child<BackButton>("reportDelete")->isEnabled());
}

// The dialog does not pick the next report itself: it sends a MAIL_LEAF event with the current
// report's key and a direction, and leaves the choice to the listener.
TEST_F(ReportDialog, PagingAsksTheListForTheNeighbour) {
    std::vector<MailLeaf> asked;
    Scope scope;
    listen(scope, ManagerStream::MAIL_LEAF, [&](const MailLeaf& leaf) { asked.push_back(leaf); });
    const auto dialog =
        open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = wonAttack(), .prevDisable = true});
    ASSERT_TRUE(dialog);
    tap(centerOf(body(*dialog).child("reportPrevious").get())); // disabled: nothing
    tap(body(*dialog).child("reportNext").get());
    // A single event proves two things: the disabled button sent nothing and the enabled one sent
    // its request once.
    ASSERT_EQ(asked.size(), 1u);
    // "41" is the "mkk" default set in report().
    EXPECT_EQ(asked[0].key, "41");
    EXPECT_EQ(asked[0].direction, 1);
}

TEST_F(ReportDialog, AWonSpyMissionShowsWhatWasSeenBeforeTheSpoils) {
    const auto dialog = open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = wonSpy()});
    ASSERT_TRUE(dialog);
    // The two spy sections come before the trophy, and the battle sections follow it; a won attack
    // has the same order without the spy pair.
    EXPECT_THAT(body(*dialog).added(),
                ElementsAre(ReportSection::INFO, ReportSection::USERS, ReportSection::TOTAL_SPY,
                            ReportSection::DETAIL_SPY, ReportSection::TROPHY, ReportSection::TOTAL_BATTLE,
                            ReportSection::DETAIL_BATTLE, ReportSection::FOOTER));
    EXPECT_TRUE(shows("9 000"));
    saveScreenshot("report_won_spy");
    auto* slider = static_cast<BaseDetailSectionSlider*>(body(*dialog).section(ReportSection::DETAIL_SPY));
    bring(*dialog, *slider);
    tap(slider->toggle());
    runFrames(20);
    // The helpers' marches are each headed with their own owner, though one marshal type leads both.
    auto* list = dynamic_cast<DetailSpySection*>(slider->sectionContent());
    // The content exists only while the section is unfolded, so this check also confirms that the
    // tap worked.
    ASSERT_TRUE(list);
    std::vector<std::string> titles;
    for (const auto& block : list->blocks()) titles.push_back(block->troopsLabel()->text());
    // The owner of the city comes first, then the helpers in the order of the "rnf" array.
    EXPECT_THAT(titles, ElementsAre(StartsWith("Brand Orr"), StartsWith("Cato Vey"), StartsWith("Dora Wynn")));
    saveScreenshot("report_won_spy_marches");
    bring(*dialog, *slider);
    tap(slider->toggle());
    runFrames(20);
    EXPECT_FALSE(slider->expanded());
    // Folding and unfolding must not run the building chain again, which would add the trophy a
    // second time.
    EXPECT_THAT(body(*dialog).added(), Contains(ReportSection::TROPHY).Times(1));
}

TEST_F(ReportDialog, AHelpReportShowsTheMarchThatCame) {
    const auto dialog = open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = help()});
    ASSERT_TRUE(dialog);
    // A help report stops after the reinforcement: it has no totals, trophy or footer.
    EXPECT_THAT(body(*dialog).added(),
                ElementsAre(ReportSection::INFO, ReportSection::USERS, ReportSection::REINFORCE));
    EXPECT_TRUE(shows("Brand Orr"));
    saveScreenshot("report_help");
}

// A spy block reports its height once, with or without boost lines; a help march's block only after boost lines.
TEST_F(ReportDialog, AHelpMarchsBlockReportsItsHeightOnlyAfterBoostLines) {
    const auto report = help();
    const auto shown = ReinforceSection::marchOf(*report);
    ASSERT_TRUE(shown);
    const auto& came = *shown;
    // marchOf() gives back one of the report's own sides, so comparing pointers tells which user
    // info belongs to the march.
    const auto& side = shown == report->mainRight ? report->infoRight() : report->infoLeft();
    ASSERT_GT(came.marshalId(), 0);
    std::optional<std::pair<int, int>> boosted; // a slot and an armour whose class draws boost lines
    // Keeps the last armour that fits; which one it is does not matter, as long as its class has
    // boosts.
    for (const auto& [id, armor] : DictionaryInfo::armors()) {
        if (armor && !armor->classData.boosts.empty()) boosted = {armor->protectionId, id};
    }
    ASSERT_TRUE(boosted);
    // Copies the march that came and changes nothing but the armour, so a difference in the
    // reported heights can come only from the boost lines.
    const auto march = [&](bool armoured) {
        std::map<int, int> armors;
        if (armoured) armors.insert(*boosted);
        return std::make_shared<model::MarchBattleObject>(came.units(), came.hideSurvive(), -1, came.marshalId(),
                                                          came.marshalLevel(), armors, came.marshalXP());
    };
    struct Case {
        bool help, armoured;
        // How many VALIDATED events the block should send: none for a help march without armour,
        // one in the other three cases.
        int reports;
    };
    for (const auto& [isHelp, armoured, reports] :
         {Case{false, false, 1}, Case{false, true, 1}, Case{true, false, 0}, Case{true, true, 1}}) {
        Ref<DetailSpyMarch> block = isHelp ? Ref<DetailSpyMarch>(make<DetailReinforceMarch>(march(armoured), -1, side))
                                           : make<DetailSpyMarch>(march(armoured), report->mail, -1, side);
        Scope scope;
        int heard = 0;
        // The listener is attached before the block joins the stage, so an event sent while the
        // block is being built is not missed.
        block->on(scope, ReportEvent::VALIDATED, [&] { ++heard; });
        stage().addChild(block);
        runFrames(2);
        // Without this check, a count of 0 could also mean that the block was never built.
        ASSERT_TRUE(block->troopsLabel()) << "built";
        EXPECT_EQ(heard, reports) << (isHelp ? "help" : "spy") << (armoured ? ", armoured" : "");
        block->removeFromParent();
    }
}

// Ties the footer to real time: the label is rewritten about once a second, and when the time is
// up both the label and the hospital button disappear.
TEST_F(ReportDialog, TheFooterCountsDownOnceASecondAndDropsTheHospitalAtTheEnd) {
    const auto object = wonAttack();
    // The report holds its mail as const; the cast lets the test move the date before the dialog
    // reads it.
    auto mail = std::const_pointer_cast<model::BattleMail>(object->mail);
    // Places the battle so that the recovery time runs out 30 seconds from now: date +
    // recoveryTime = now + 30.
    mail->date = static_cast<int>(unixTimeMs() / 1000) - DictionaryInfo::recoveryTime() + 30;
    const auto dialog = open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = object});
    ASSERT_TRUE(dialog);
    auto* footer = static_cast<SuperReportRecoverBlock*>(body(*dialog).section(ReportSection::FOOTER));
    ASSERT_TRUE(footer);
    ASSERT_TRUE(footer->timeLabel());
    EXPECT_THAT(footer->timeLabel()->text(), HasSubstr("30"));
    advance(10s);
    // Ten seconds should give about ten rewrites, with one either way for where the second falls;
    // rewriting on every frame would go far over.
    EXPECT_LE(footer->rewrites(), 11);
    EXPECT_GE(footer->rewrites(), 9);
    // 10 + 25 = 35 seconds have now passed, which is beyond the 30 that were left.
    advance(25s);
    EXPECT_FALSE(footer->hospitalButton());
    EXPECT_FALSE(footer->timeLabel());
}

// Fills the layout with wide text and large numbers: forty capital Ws for each first name, last
// name and place, and twelve unit types on both sides.
TEST_F(ReportDialog, LongNamesAndTwelveUnitTypesStayInTheirPlaces) {
    const std::string forty(40, 'W');
    Json many = Json::array();
    // 1 + unit % 5 spreads the levels over 1 to 5: unit 4 gets 5 and unit 5 gets 1.
    for (int unit = 1; unit <= 12; ++unit)
        many.push(Json::object({{"uid", unit}, {"t", 123456}, {"d", 65432}, {"l", 1 + unit % 5}}));
    const auto object = report(Json::object({{"p", 1},
                                             {"rid", 1},
                                             {"atc", side(ME, forty, forty, 3, forty, many, marshal(1, 20, 99999))},
                                             {"def", side(8, forty, forty, 3, forty, many, Json(), 40)}}));
    const auto dialog = open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = object});
    ASSERT_TRUE(dialog);
    saveScreenshot("report_long");
    auto* users = static_cast<UsersInfoSection*>(body(*dialog).section(ReportSection::USERS));
    // Both names are measured in the section's own coordinates against the middle of the 768 wide
    // screen, 384; neither may cross it, so they cannot overlap.
    EXPECT_LE(users->left().name->boundsIn(users).right(), 768 / 2.0);
    EXPECT_GE(users->right().name->boundsIn(users).x, 768 / 2.0);
    auto* slider = static_cast<BaseDetailSectionSlider*>(body(*dialog).section(ReportSection::DETAIL_BATTLE));
    body(*dialog).scroll()->setVerticalScrollPosition(slider->y() - 100);
    runFrames(3);
    tap(slider->toggle());
    runFrames(20);
    saveScreenshot("report_long_marches");
}

// Counts live display objects and event registrations around repeated visits; a listener or child
// that survives closing would raise one of the totals.
TEST_F(ReportDialog, OpeningsAndClosingsLeaveNothingBehind) {
    const auto visit = [&] {
        open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = wonAttack()}, {.isFromQueue = true});
        runFrames(3);
        PanelManager::close(Panels::SUPER_REPORT_DIALOG.name);
        runFrames(3);
    };
    // The first visit comes before the counting, so whatever is created once and kept belongs to
    // the baseline.
    visit();
    const std::size_t objects = DisplayObject::liveCount();
    const std::size_t registrations = Registration::liveCount();
    // Ten rounds multiply a small leak: one object left per visit would raise the count by 10.
    for (int round = 0; round < 10; ++round) visit();
    EXPECT_EQ(DisplayObject::liveCount(), objects);
    EXPECT_EQ(Registration::liveCount(), registrations);
}

// Follows the mail quest from end to end: opening the report raises an arrow and the help window,
// showing another report raises a second arrow, and going back sends one MAIL_CHECK.
TEST_F(ReportDialog, TheMailLessonPointsAtEachReportAndClosingItEndsTheMailDialog) {
    const auto guide = make<FakeQuestHelp>();
    guide->questType = 2;
    game().questHelp = guide;
    // The report dialog opens this window during the lesson, so its panel must be registered
    // beforehand.
    registerPanel<QuestWindowHelpDialog>(Panels::QUEST_WINDOW_HELP_DIALOG);
    Scope scope;
    // Raw pointers, used for comparing identity only; they do not keep the dialog alive.
    std::vector<DisplayObject*> arrows;
    int checks = 0;
    listen(scope, ManagerStream::QUEST_DIALOG_ADD_ARROW,
           [&](const QuestArrow& arrow) { arrows.push_back(arrow.template_.get()); });
    listen(scope, ManagerStream::MAIL_CHECK, [&] { ++checks; });
    const auto dialog =
        open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = wonAttack()}, {.isFromQueue = true});
    ASSERT_TRUE(dialog);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows.back(), dialog.get());
    EXPECT_TRUE(PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG.name));
    // Paging builds a new body and points again.
    dispatch(UserActionStream::SUPER_REPORT_DIALOG_SHOW_REPORT, {.battleObject = wonSpy()});
    runFrames(2);
    EXPECT_EQ(arrows.size(), 2u);
    back();
    runFrames(2);
    EXPECT_EQ(checks, 1);
    // Takes the fake guide out of the shared game object, so that it does not stay active after
    // this test.
    game().questHelp = nullptr;
}

// The same reports and screen size, but the atlases are not loaded at the start, which makes the
// wait for them visible.
class ColdReportDialog : public ReportDialog {
protected:
    ColdReportDialog() : ReportDialog({768, 1024}, COLD) {}
};

TEST_F(ColdReportDialog, TheChainWaitsForTheAtlasesAndAddsEachSectionOnce) {
    registerPanel<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG);
    // Opened straight through the panel manager, with no frames run before the first checks, so
    // the body can be seen while it is still empty; settle() then lets the loading and building
    // finish.
    PanelManager::open(Panels::SUPER_REPORT_DIALOG, {.battleObject = wonSpy()});
    const Ref<SuperReportDialog> dialog(findPanel<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG));
    ASSERT_TRUE(dialog && dialog->body());
    // Its body is there, but nothing of it is built before the atlases are in.
    EXPECT_THAT(body(*dialog).added(), IsEmpty());
    EXPECT_FALSE(body(*dialog).standsWhole());
    settle();
    // The full order is checked, so a section added twice, once before and once after the atlases
    // arrive, would fail here.
    EXPECT_THAT(body(*dialog).added(),
                ElementsAre(ReportSection::INFO, ReportSection::USERS, ReportSection::TOTAL_SPY,
                            ReportSection::DETAIL_SPY, ReportSection::TROPHY, ReportSection::TOTAL_BATTLE,
                            ReportSection::DETAIL_BATTLE, ReportSection::FOOTER));
    EXPECT_TRUE(body(*dialog).standsWhole());
}

// Repeats the fixture on a 1080 by 1920 screen, where the content has far more height than in the
// default 768 by 1024.
class TallReportDialog : public ReportDialog {
protected:
    TallReportDialog() : ReportDialog({1080, 1920}) {}
};

TEST_F(TallReportDialog, AWonAttackLooksRightOnATallScreen) {
    const auto dialog = open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = wonAttack()});
    ASSERT_TRUE(dialog);
    auto* slider = static_cast<BaseDetailSectionSlider*>(body(*dialog).section(ReportSection::DETAIL_BATTLE));
    // No scrolling comes first, as the section's toggle is expected to be within reach on a screen
    // this tall.
    tap(slider->toggle());
    runFrames(20);
    saveScreenshot("report_won_attack_tall");
}

TEST_F(TallReportDialog, EveryKindLooksRightOnATallScreen) {
    for (const auto& [name, object] : {std::pair{"spy", wonSpy()}, {"help", help()}}) {
        const auto dialog = open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = object});
        ASSERT_TRUE(dialog);
        saveScreenshot(std::string("report_tall_") + name);
        // Closed before the next report is opened, so each screenshot shows a dialog opened for
        // its own report.
        PanelManager::close(Panels::SUPER_REPORT_DIALOG.name);
        runFrames(2);
    }
}

} // namespace
} // namespace qm::test
