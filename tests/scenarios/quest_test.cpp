/*
 * Plays the quest dialog, the lesson that leads to the mail's first report, and the training
 * quest's description, each at two screen sizes. A test prepares or changes the server's player,
 * acts through taps and keys, and then checks both the screen and the server's state. The lesson's
 * tests move by the tutorial pointer: they wait until it points at the expected area and tap
 * there, so each step depends on the one before. The fixtures that need a special player replace
 * his quests before the game starts. Shots carry the screen's width in their names.
 */
#include "game/language/common.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/quest_data.hpp"
#include "platform/base/containers.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/language_screens.hpp"
#include "support/scenario/scenario.hpp"
#include "support/scenario/tutorial_arrow.hpp"
#include "view/components/award_row.hpp"
#include "view/dialogs/mail/mail_tiles.hpp"
#include "view/dialogs/report/section/super_report_info_block.hpp"
#include "view/hud/pop_up_panel.hpp"
#include "view/widgets/image_url.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
namespace Screen = sandbox::Screen;
using sandbox::Mishap;

class Quests : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Quests() : Scenario({.size = GetParam()}) {}

    void SetUp() override { start(); }
    void openList() {
        tap("Quests");
        wait("questDialog");
    }
    // The width keeps the two runs of a test apart: "quests" becomes quests_768 and quests_1080.
    void look(std::string_view name) { saveShot(fmt::format("{}_{}", name, GetParam().width)); }
    // Asks the server's player and not the screen, so a quest that only vanished from the list
    // still counts as held.
    bool holds(int questId) { return std::ranges::count(server().player().quests, questId, &sandbox::Quest::id) > 0; }
};

INSTANTIATE_TEST_SUITE_P(Screens, Quests, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Quests, AnAwardBringsTheNextQuest) {
    // Relies on the training quest being the last of the player's quests. Its total is 20, so a
    // progress of 7 shows as 7/20 and 35%.
    change([](sandbox::Turn& turn) { turn.player.quests.back().progress = 7; });
    openList();
    look("quests");
    EXPECT_THAT(texts(), IsSupersetOf({"Construction", "Army", "Train: Swordsman (7/20)", "35%"}));

    tap("Castle: level 8");
    look("quest_complete");
    key("back");
    // Noted just before the award is collected, so that the rise comes from this tap.
    const int money = UserProxy::money();
    tap("Collect");
    EXPECT_GT(UserProxy::money(), money);
    // The quest has to be gone on both sides: its id from the server's player and its title from
    // the list.
    EXPECT_FALSE(holds(110));
    EXPECT_FALSE(sees("Castle: level 8"));
    look("quests_new");

    tap("Castle: level 10");
    look("quest_new");
    scrollTo("Continue");
    tap("Continue");
    EXPECT_THAT(sentNames(), Contains("act.qss"));
    EXPECT_FALSE(isOpen("questDialog"));
}

/// A toast that comes over a completed quest stands in the middle, as near to it as leaves the page's header, its
/// bands, its pictures and its button in sight; where the page leaves no such place, it lies over the bottom bar.
TEST_P(Quests, AToastLeavesTheHeaderTheButtonsAndTheAwardInSight) {
    openList();
    tap("Castle: level 8");
    // Sent when the quest's page is already open, since the toast's place depends on what the page
    // shows.
    change([](sandbox::Turn& turn) { turn.popup(2, {{"cid", 1}, {"bid", 1}, {"bl", 1}}); });
    waitUntil("the toast", [this] { return sees("Castle built"); });
    const auto caption = sandbox::Screen::findText("Castle built");
    ASSERT_TRUE(caption);
    // The caption covers just the words. Climbing to the tile that holds them gives the whole area
    // that the toast hides.
    const DisplayObject* toast = caption->object;
    while (toast && !dynamic_cast<const PopUpTile*>(toast)) toast = toast->parent();
    ASSERT_TRUE(toast);
    const Rect area = toast->boundsIn(nullptr);
    look("quest_toast");
    // Centred within two units: from 382 to 386 on a screen 768 wide.
    EXPECT_NEAR(area.center().x, GetParam().width / 2.0, 2);
    for (const char* text : {"Quests", "Quest complete!", "Reward", "Collect"}) {
        const auto shown = sandbox::Screen::findText(text);
        ASSERT_TRUE(shown) << text;
        EXPECT_FALSE(shown->area.intersects(area)) << "the toast covers " << text;
    }
    // Counted so that the loop cannot pass by finding nothing to compare. Pictures count only when
    // the quest dialog owns them, which leaves out those of the city's panels.
    int tiles = 0, pictures = 0;
    for (const auto& sight : sandbox::Screen::sights()) {
        if (dynamic_cast<const ImageURL*>(sight.object) && sandbox::Screen::ownerName(*sight.object) == "questDialog") {
            ++pictures;
            EXPECT_FALSE(sight.area.intersects(area)) << "the toast covers a picture of the page";
        }
        // Stands after the check of the pictures, because a picture is no award tile and would be
        // skipped here.
        if (!dynamic_cast<const AwardTile*>(sight.object)) continue;
        ++tiles;
        EXPECT_FALSE(sight.area.intersects(area)) << "the toast covers an award";
    }
    EXPECT_GT(tiles, 0);
    // The quest's illustration and the awards' icons.
    EXPECT_GT(pictures, tiles);
}

TEST_P(Quests, AnAwardTakenOnThePageReturnsToTheList) {
    openList();
    tap("Castle: level 8");
    tap("Collect");
    EXPECT_FALSE(holds(110));
    EXPECT_TRUE(sees("Army"));
    // A single back closes the dialog, which shows that collecting had already left the quest's
    // page; from the page, back leads to the list first.
    key("back");
    EXPECT_FALSE(isOpen("questDialog"));
}

// The quest closes as its award is asked for, so that a second tap cannot ask again; a refusal opens it again, on the
// list and on the quest's page alike, and the award is still there to be collected.
TEST_P(Quests, ARefusedAwardCanBeCollectedAgain) {
    openList();
    // Arms the refusal anew at each call, as it is spent on one request; the plain collecting at
    // the end therefore goes through. The assertion inside ends this lambda alone, not the test
    // around it.
    const auto refused = [this] {
        server().disturb("act.qsc", {Mishap::REFUSE});
        tap("Collect");
        ASSERT_TRUE(isOpen("alertDialog"));
        tap("Close");
        EXPECT_TRUE(holds(110));
        EXPECT_TRUE(sees("Collect"));
    };
    refused();
    look("quest_refused");
    tap("Castle: level 8");
    refused();

    // Noted after both refusals, so that the rise belongs to the accepted request.
    const int money = UserProxy::money();
    tap("Collect");
    EXPECT_GT(UserProxy::money(), money);
    EXPECT_FALSE(holds(110));
    EXPECT_FALSE(sees("Castle: level 8"));
}

TEST_P(Quests, LeaveNoOverlayBehindAfterTheTutorial) {
    openList();
    // Makes sure that the list was really shown; otherwise the missing overlay would prove
    // nothing.
    ASSERT_TRUE(sees("Collect"));
    key("back");
    EXPECT_THAT(panels(), Not(Contains("questWindowHelpDialog")));
}

TEST_P(Quests, ALevelAndTwoAchievementsEachTakeTheirOwnTap) {
    // Adds the xp figure of the current level's row to what the player has, so the sum reaches at
    // least that figure. The rows count from zero: level 5 reads row 4.
    change([](sandbox::Turn& turn) { turn.player.xp += turn.rules["levels"][turn.player.level - 1]["xp"].toInt(); });
    push(Json::parse(R"({"e":"acv.lvu","acv":[{"tid":1,"l":5,"prs":[{"pid":1,"xp":7}]},{"tid":3,"l":4}]})"));
    // One dialog for each achievement in the message, both under the same name. The first two taps
    // close them one by one, and the third is left for the level.
    ASSERT_THAT(panels(), Contains("newAchivmentsDialog").Times(2));
    tap("Collect");
    look("achievement");
    EXPECT_TRUE(sees("Achievement \"Builder\""));
    tap("Collect");

    EXPECT_FALSE(isOpen("newAchivmentsDialog"));
    // The crystals by their number under their name, not as pieces.
    EXPECT_THAT(texts(), IsSupersetOf({"19", "Crystals", "10"}));
    look("new_level");
    tap("Collect");
    EXPECT_FALSE(isOpen("newLevelDialog"));
}

/// The veteran with the lesson that follows the first battle and nothing else to do, since the client guides the player
/// through his first quest.
class MailLesson : public Scenario, public WithParamInterface<PixelSize> {
protected:
    static constexpr int LESSON = 11;

    explicit MailLesson(std::string language = "en")
        : Scenario({.prepare =
                        [](sandbox::Turn& turn) {
                            // Marks the other quests as done, so that none of them is offered
                            // beside the lesson.
                            for (const Json& record : turn.rules["quests"].items())
                                if (const int id = record["id"].toInt(); id != LESSON)
                                    turn.player.questsDone.insert(id);
                            // Replaces the whole list, since marking a quest as done does not take
                            // it out of the active ones.
                            turn.player.quests = {
                                {.key = turn.newKey(), .id = LESSON, .status = sandbox::Quest::ACTIVE}};
                        },
                    .size = GetParam(),
                    .language = std::move(language)}) {}

    void look(std::string_view name) { saveShot(fmt::format("mail_lesson_{}_{}", name, GetParam().width)); }
    // Looks the quest up afresh at each call, as the server may change the list between two steps.
    // Null when the player does not hold it.
    const sandbox::Quest* lesson() {
        return findIf(server().player().quests, [](const sandbox::Quest& quest) { return quest.id == LESSON; });
    }
    AssertionResult pointsAt(const Rect& area) { return pointerPointsAt(area, GetParam()); }
    /// The row that holds the object: its first holder as wide as most of the screen.
    Rect rowAround(const DisplayObject& object) {
        // Climbs from the object itself to the first holder at least 0.6 of the screen wide: 460.8
        // units of 768, or 648 of 1080. When no holder is that wide, the object's own area is
        // returned.
        for (const DisplayObject* holder = &object; holder; holder = holder->parent()) {
            const Rect area = Screen::visibleArea(*holder);
            if (area.width >= 0.6 * GetParam().width) return area;
        }
        return Screen::visibleArea(object);
    }
    /// The report at the top of the list.
    static std::optional<Rect> firstReport() {
        // The smallest y wins, whatever the order of the sights. Empty while no report is visible,
        // which lets a caller wait for the first one.
        std::optional<Rect> top;
        for (const auto& sight : Screen::sights()) {
            if (!dynamic_cast<const BattleMailTile*>(sight.object) || !sight.object->visible()) continue;
            if (!top || sight.area.y < top->y) top = sight.area;
        }
        return top;
    }
    /// The most of the report's date's letters, in pixels, that the pointer paints over in any frame of a second of
    /// its swing.
    int dateLettersUnderThePointer() {
        const SuperReportInfoBlock* band = nullptr;
        TutorialPointer* pointer = nullptr;
        for (const auto& sight : Screen::sights()) {
            // Both the band and the pointer are found as holders of what is drawn, hence the climb
            // from each sight.
            for (DisplayObject* object = sight.object; object; object = object->parent()) {
                if (const auto* found = dynamic_cast<const SuperReportInfoBlock*>(object)) band = found;
                if (auto* found = dynamic_cast<TutorialPointer*>(object)) pointer = found;
            }
        }
        if (!band || !pointer) {
            ADD_FAILURE() << "no report band or no pointer";
            // No count can be negative, so a caller that expects zero fails here as well.
            return -1;
        }
        // Areas are measured in the stage's units and screenshots in pixels. At two pixels to a
        // unit, a date at x 10.3 begins at pixel 20.
        const double pixelsPerUnit = display().screenshot().width() / display().stage().localBounds().width;
        const Rect date = Screen::visibleArea(*band->dateLabel());
        const Rect area(std::floor(date.x * pixelsPerUnit), std::floor(date.y * pixelsPerUnit),
                        std::ceil(date.width * pixelsPerUnit), std::ceil(date.height * pixelsPerUnit));
        // The clock does not advance between hiding the pointer and showing it again, so the bare
        // picture differs from the first frame by the pointer alone.
        pointer->setVisible(false);
        const Bitmap bare = display().screenshot().cropped(area);
        pointer->setVisible(true);
        // The letters are pale on the band.
        const auto isLetter = [](Rgba pixel) { return std::min({pixel.r, pixel.g, pixel.b}) > 150; };
        const auto differs = [](Rgba a, Rgba b) {
            // A change of up to 24 in a channel still counts as the same colour.
            return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 24;
        };
        // With no letters in the picture, nothing could be covered and the result would be a
        // meaningless zero.
        EXPECT_GT(std::ranges::count_if(bare.pixels(), isLetter), 100) << "the date shows no letters to look at";
        long worst = 0;
        for (int frame = 0; frame < 30; ++frame) {
            const Bitmap shown = display().screenshot().cropped(area);
            long covered = 0;
            for (std::size_t at = 0; at < bare.pixels().size(); ++at)
                covered += isLetter(bare.pixels()[at]) && differs(bare.pixels()[at], shown.pixels()[at]);
            // Keeps the worst frame and not the sum: frames that cover 5, 12 and 0 letter pixels
            // give 12. Thirty steps of 33 ms make 990 ms.
            worst = std::max(worst, covered);
            advance(std::chrono::milliseconds(33));
        }
        return int(worst);
    }
    /// The player taps where the pointer points.
    void follow() {
        // A missing pointer ends this method only; the test goes on to its next wait.
        const auto spot = tutorialPointer();
        ASSERT_TRUE(spot) << "no pointer to follow";
        tap(*spot);
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, MailLesson, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

// The arrow leads over the mail button to the Reports entry and on to the newest report; reading it counts the
// lesson's step on the server, and the mail closes behind it.
TEST_P(MailLesson, LeadsToTheFirstReportAndReadingItCompletesTheStepOnTheServer) {
    start();
    const auto* button = Screen::findNamed("mailButton");
    ASSERT_TRUE(button);
    waitUntil("the pointer at the mail", [&] { return tutorialPointer().has_value(); });
    EXPECT_TRUE(pointsAt(Screen::visibleArea(*button)));
    look("city");
    follow();
    wait("mailDialog");

    const auto reports = Screen::findText("Reports");
    ASSERT_TRUE(reports);
    // The pointer aims at the whole row and not at the word. The area is measured again at each
    // try, so a row that still moves is followed.
    waitUntil("the pointer at Reports", [&] { return pointsAt(rowAround(*reports->object)); });
    look("entries");
    follow();
    // Has to come before the next wait, which takes the report's area without asking whether there
    // is one.
    waitUntil("the first report", [&] { return firstReport().has_value(); });
    waitUntil("the pointer at the first report", [&] { return pointsAt(*firstReport()); });
    look("reports");
    // Still zero with the report listed but unread, so the later 1 comes from reading it.
    EXPECT_EQ(lesson()->progress, 0);
    sent();
    follow();
    wait("superReportDialog");
    look("report");
    EXPECT_TRUE(pointsAt(Screen::visibleArea(*Screen::findNamed("backButton"))));
    EXPECT_EQ(dateLettersUnderThePointer(), 0) << "the pointer at the back button covers the report's date";

    key("back");
    waitUntil("the lesson done", [&] { return lesson() && lesson()->status == sandbox::Quest::COMPLETE; });
    EXPECT_THAT(sentNames(), Contains("act.qsa"));
    EXPECT_EQ(lesson()->progress, 1);
    EXPECT_FALSE(isOpen("mailDialog"));
    look("done");
}

/// A Russian-speaking newcomer follows the same pointer and reads the report in Russian.
struct MailLessonInRussian : MailLesson {
    MailLessonInRussian() : MailLesson("ru") {}
};

// A derived fixture does not inherit its base's instantiation. Nor does it run the base's tests,
// only those written for it.
INSTANTIATE_TEST_SUITE_P(Screens, MailLessonInRussian, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(MailLessonInRussian, ReadsTheReportInRussian) {
    start();
    waitUntil("the pointer at the mail", [&] { return tutorialPointer().has_value(); });
    follow();
    wait("mailDialog");
    const auto reports = Screen::findText(Language::mailDialog::battleTab());
    ASSERT_TRUE(reports);
    // The tab was found by the client's own word for it. This pins that word to Russian, as a
    // client left in English would find its tab too.
    EXPECT_EQ(Language::mailDialog::battleTab(), "Отчёты");
    waitUntil("the pointer at the reports", [&] { return pointsAt(rowAround(*reports->object)); });
    follow();
    waitUntil("the first report", [&] { return firstReport().has_value(); });
    waitUntil("the pointer at the first report", [&] { return pointsAt(*firstReport()); });
    saveShot(fmt::format("mail_lesson_ru_reports_{}", GetParam().width));
    follow();
    wait("superReportDialog");
    EXPECT_TRUE(sees("Отчёт о битве"));
    EXPECT_TRUE(sees("Наши потери"));
    EXPECT_TRUE(sees("Разграблено: "));
    EXPECT_EQ(dateLettersUnderThePointer(), 0) << "the pointer at the back button covers the report's date";
    saveShot(fmt::format("mail_lesson_ru_report_{}", GetParam().width));
}

/// The veteran with the training quest as his only one, in a language of his settings: its description counts the
/// soldiers with the count word of their number.
class TrainingQuest : public LanguageScreens, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    static constexpr int TRAIN_SWORDSMEN = 303;

    TrainingQuest()
        : LanguageScreens({.prepare =
                               [code = std::get<0>(GetParam())](sandbox::Turn& turn) {
                                   // Doubled braces print as single ones: "ru" gives {"ln": "ru"}.
                                   // The same code goes to the driver's language below, so that
                                   // the saved setting and the device agree.
                                   turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code);
                                   for (const Json& quest : turn.rules["quests"].items())
                                       if (const int id = quest["id"].toInt(); id != TRAIN_SWORDSMEN)
                                           turn.player.questsDone.insert(id);
                                   turn.player.quests = {
                                       {.key = turn.newKey(), .id = TRAIN_SWORDSMEN, .status = sandbox::Quest::ACTIVE}};
                               },
                           .size = std::get<1>(GetParam()),
                           .language = std::get<0>(GetParam())}) {}
};

// Four languages by two sizes make eight runs, named like ru_640.
INSTANTIATE_TEST_SUITE_P(Screens, TrainingQuest,
                         Combine(Values("en", "ru", "de", "fr"), Values(PixelSize{640, 1136}, PixelSize{768, 1024})),
                         [](const auto& info) {
                             return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param).width);
                         });

TEST_P(TrainingQuest, CountsItsSoldiersWithTheWordOfTheirNumber) {
    start();
    // Counted before the dialog opens, so that the dialog is not among these panels.
    _hud = Screen::panels().size();
    const auto& quest = *DictionaryInfo::questData()[TRAIN_SWORDSMEN];
    tap(said("Quests"));
    wait("questDialog");
    settle();
    tap(quest.name());
    settle();
    const std::string description = quest.description();
    // Ties the model's text to the screen first; the check of the count word below then holds for
    // what the player reads.
    EXPECT_TRUE(sees(description)) << description;
    const auto& forms = Language::common::unitCase;
    // The form is fixed at 2 and not chosen from the total, so a new total in the rules that takes
    // another form needs another number here.
    EXPECT_THAT(description, HasSubstr(std::to_string(quest.total) + " " + forms(2))) << description;
    check("training_quest");
}

} // namespace
} // namespace qm::test
