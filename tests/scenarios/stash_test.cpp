#include "game/core/string_utils.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/language.hpp"
#include "game/language/units.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/text.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/quests.hpp"
#include "support/scenario/scenario.hpp"
#include "support/scenario/tutorial_arrow.hpp"
#include "view/scenes/city/building.hpp"

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;
namespace Screen = sandbox::Screen;

constexpr int TUTORIAL_ATTACK = 9;
constexpr int TUTORIAL_HIDING = 10;
/// The ordinary quest that asks for ten swordsmen in the stash.
constexpr int STASH_QUEST = 306;
constexpr int SWORDSMAN = 1;

/// The stash's page and the tutorial's arrows on the pages of war, by taps, on both sizes of screen.
class Stash : public Scenario, public WithParamInterface<PixelSize> {
protected:
    explicit Stash(sandbox::DriverOptions options = {.size = GetParam()}) : Scenario(std::move(options)) {}

    std::string shotName(const std::string& name) { return fmt::format("{}_{}", name, GetParam().width); }
    ::testing::AssertionResult pointsAt(const Rect& area) { return pointerPointsAt(area, GetParam()); }
    void openStash() {
        tap("@5");
        wait("buildingDialog");
        tap("Troops");
    }
};

TEST_P(Stash, ListsTheHiddenUnitsInIdOrderAndShowsThePlugWhenThereAreNone) {
    start();
    change([](Turn& turn) { turn.city().stashed = {{12, 40}, {3, 7}, {7, 1500}}; });
    openStash();
    const Rect spy = areaOf("Spy");
    const Rect warlock = areaOf("Warlock");
    const Rect golem = areaOf("Golem");
    EXPECT_LT(spy.x, warlock.x);
    EXPECT_LT(warlock.x, golem.x);
    EXPECT_TRUE(sees("1 500"));
    EXPECT_TRUE(sees("Bring back"));
    saveShot(shotName("stash_units"));

    change([](Turn& turn) { turn.city().stashed.clear(); });
    EXPECT_TRUE(sees("The Stash is empty"));
    EXPECT_FALSE(sees("Bring back"));
    EXPECT_TRUE(sees("Hide"));
    saveShot(shotName("stash_empty"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Stash, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

/// The veteran with one lesson left and nothing else to do, since the client guides the player through his first
/// quest. A camp of level 1 is worth the march of a small castle only.
sandbox::DriverOptions withLesson(PixelSize size, int quest, int castle = 0) {
    return {.prepare =
                [quest, castle](Turn& turn) {
                    for (const Json& record : turn.rules["quests"].items())
                        if (const int id = record["id"].toInt(); id != quest) turn.player.questsDone.insert(id);
                    turn.player.quests = {{.key = turn.newKey(), .id = quest, .status = sandbox::Quest::ACTIVE}};
                    for (auto& building : turn.city().buildings)
                        if (castle > 0 && building.id == 1) building.level = castle;
                },
            .size = size};
}

struct HidingLesson : Stash {
    HidingLesson() : Stash(withLesson(GetParam(), TUTORIAL_HIDING)) {}
};

struct AttackLesson : Stash {
    AttackLesson() : Stash(withLesson(GetParam(), TUTORIAL_ATTACK, 2)) {}
};

TEST_P(HidingLesson, PointsAtTheHideButtonsAndEndsOnTheCityWithFiveHidden) {
    start();
    openStash();
    EXPECT_TRUE(isOpen("questWindowHelpDialog"));
    EXPECT_TRUE(pointsAt(areaOf("Hide")));
    saveShot(shotName("stash_lesson"));

    const int home = server().player().cities.at(1).units.at(1);
    const int hidden = valueAt(server().player().cities.at(1).stashed, 1);
    tap("Hide");
    wait("sendRefugeDialog");
    EXPECT_FALSE(isOpen("buildingDialog")) << "the dialog takes the building's place in the back chain";
    EXPECT_TRUE(sees("Choose the troops to hide"));
    // The lesson chose five of the first row, and so points at the dialog's own button.
    EXPECT_TRUE(pointsAt(areaOf("Hide")));
    saveShot(shotName("send_refuge_lesson"));
    tap("Hide");
    waitUntil("five hidden", [&] { return valueAt(server().player().cities.at(1).stashed, 1) == hidden + 5; });
    EXPECT_EQ(server().player().cities.at(1).units.at(1), home - 5);
    waitUntil("the city", [&] { return !isOpen("sendRefugeDialog") && !isOpen("buildingDialog"); });
}

/// The veteran's stash, by taps: units brought back, an empty send, and the card of a row's unit.
TEST_P(Stash, BringsThreeBackAlertsOnNothingAndReturnsFromTheCardInTheSameMode) {
    start();
    openStash();
    const int home = server().player().cities.at(1).units.at(1);
    const int hidden = server().player().cities.at(1).stashed.at(1);
    tap("Bring back");
    wait("sendRefugeDialog");
    EXPECT_TRUE(sees("Choose the troops to bring back"));
    saveShot(shotName("send_refuge_return"));
    tap("Bring back");
    wait("alertDialog");
    EXPECT_TRUE(isOpen("sendRefugeDialog"));
    tap("Close");
    EXPECT_FALSE(isOpen("alertDialog"));
    EXPECT_TRUE(isOpen("sendRefugeDialog"));

    tap("#count");
    type("3");
    key("enter");
    tap("Bring back");
    waitUntil("three back", [&] { return server().player().cities.at(1).stashed.at(1) == hidden - 3; });
    EXPECT_EQ(server().player().cities.at(1).units.at(1), home + 3);
    wait("buildingDialog");

    tap("Bring back");
    wait("sendRefugeDialog");
    tap("#unitPicture");
    wait("unitParamsDialog");
    EXPECT_FALSE(isOpen("sendRefugeDialog"));
    saveShot(shotName("send_refuge_card"));
    key("back");
    wait("sendRefugeDialog");
    EXPECT_TRUE(sees("Choose the troops to bring back")) << "the same mode";
    EXPECT_FALSE(isOpen("unitParamsDialog"));
}

TEST_P(AttackLesson, PointsAtNextAndThenAtTheAttackButton) {
    start();
    tap("@6");
    wait("buildingDialog");
    tap("Search");
    // The lesson's camp is of level 1, the first range.
    const auto& camp = server().player().campSite;
    const std::string place = std::to_string(camp.x) + "," + std::to_string(camp.y);
    scrollTo("#attack" + place);
    tap("#attack" + place);
    wait("attackDialog");
    EXPECT_TRUE(isOpen("questWindowHelpDialog"));
    EXPECT_TRUE(pointsAt(areaOf("Next")));
    saveShot(shotName("attack_lesson_marshals"));
    tap("Next");
    // Everything at home is chosen, and the arrow moves on.
    EXPECT_FALSE(sees("Army: 0/"));
    EXPECT_TRUE(pointsAt(Screen::visibleArea(*Screen::findNamed("sendMarch"))));
    saveShot(shotName("attack_lesson_units"));
}

/// The veteran as he plays, with his ordinary quests under way and the quests before the lesson on hiding behind him,
/// but for the lesson itself; it comes behind the others in his list once the server offers it.
sandbox::DriverOptions beforeHiding(PixelSize size) {
    return {.prepare =
                [](Turn& turn) {
                    sandbox::jumpToQuest(turn, TUTORIAL_HIDING);
                    turn.player.questsDone.insert(TUTORIAL_HIDING);
                    for (auto& building : turn.city().buildings)
                        if (building.id == 1) building.level = 2;
                },
            .size = size};
}

/// Lessons that the server offers while the city is on screen or their page is open, followed by taps.
struct PushedLesson : Stash {
    PushedLesson() : Stash(beforeHiding(GetParam())) {}

    /// The server offers the lesson, and the player takes it up in its story.
    void offer(int quest) {
        change([quest](Turn& turn) { sandbox::jumpToQuest(turn, quest); });
        ASSERT_GT(server().player().quests.size(), 1U);
        EXPECT_EQ(server().player().quests.back().id, quest) << "the lesson comes last";
        wait("tutorialQuestDialog");
        advance(3500ms);
        tap(Language::commonMobile::btnNext());
        waitUntil("the lesson taken up",
                  [&] { return !isOpen("tutorialQuestDialog") && lessonIs(quest, sandbox::Quest::ACTIVE); });
        settle();
    }
    /// The server hands the lesson out already under way, as after a start elsewhere.
    void pushActive(int quest) {
        change([quest](Turn& turn) {
            turn.player.questsDone.erase(quest);
            turn.player.quests.push_back({.key = turn.newKey(), .id = quest, .status = sandbox::Quest::ACTIVE});
        });
        settle();
    }
    bool lessonIs(int quest, int status) {
        const auto& quests = server().player().quests;
        const auto lesson = std::ranges::find(quests, quest, &sandbox::Quest::id);
        return lesson != quests.end() && lesson->status == status;
    }
    const Building* buildingWithArrow() const {
        for (const auto& sight : Screen::sights())
            for (const DisplayObject* object = sight.object; object; object = object->parent())
                if (const auto* found = dynamic_cast<const Building*>(object); found && found->showsArrow())
                    return found;
        return nullptr;
    }
    /// The stash's page is open on its units, under the arrow, and the arrow follows into the dialog that hides.
    void followsToTheHiding(const std::string& shot) {
        EXPECT_TRUE(pointsAt(areaOf("Hide")));
        saveShot(shotName(shot));
        tap("Hide");
        wait("sendRefugeDialog");
        EXPECT_TRUE(pointsAt(areaOf("Hide")));
    }
};

TEST_P(PushedLesson, HidingOfferedInTheCityLeadsToTheStashAndItsHideButton) {
    start();
    offer(TUTORIAL_HIDING);
    const Building* stash = buildingWithArrow();
    ASSERT_TRUE(stash) << "no building shows the arrow";
    saveShot(shotName("pushed_hiding_city"));
    tap(stash->name());
    wait("buildingDialog");
    if (!sees("Hide")) {
        EXPECT_TRUE(pointsAt(areaOf("Troops")));
        tap("Troops");
    }
    followsToTheHiding("pushed_hiding_stash");
}

TEST_P(PushedLesson, HidingOfferedWhileTheStashIsOpenPointsAtHide) {
    start();
    openStash();
    offer(TUTORIAL_HIDING);
    ASSERT_TRUE(isOpen("buildingDialog"));
    followsToTheHiding("pushed_hiding_open");
}

TEST_P(PushedLesson, HidingPushedUnderWayWhileTheStashIsOpenPointsAtHide) {
    start();
    openStash();
    pushActive(TUTORIAL_HIDING);
    ASSERT_TRUE(lessonIs(TUTORIAL_HIDING, sandbox::Quest::ACTIVE));
    ASSERT_TRUE(isOpen("buildingDialog"));
    followsToTheHiding("pushed_hiding_active");
}

TEST_P(PushedLesson, AttackOfferedInTheCityLeadsToTheCampAndTheAttack) {
    start();
    offer(TUTORIAL_ATTACK);
    wait("worldPanel");
    const auto& camp = server().player().campSite;
    tap(fmt::format("@{},{}", camp.x, camp.y));
    wait("enemyLocationViewDialog");
    advance(1s);
    settle();
    EXPECT_TRUE(pointsAt(areaOf("Attack")));
    saveShot(shotName("pushed_attack_camp"));
    tap("Attack");
    wait("attackDialog");
    EXPECT_TRUE(pointsAt(areaOf("Next")));
    saveShot(shotName("pushed_attack_marshals"));
    tap("Next");
    EXPECT_TRUE(pointsAt(Screen::visibleArea(*Screen::findNamed("sendMarch"))));
    saveShot(shotName("pushed_attack_units"));
}

/// The stash's quest and the toast of trained troops as a German and a French player read them on the narrow screen.
class StashQuestSpoken : public Scenario, public WithParamInterface<std::string> {
protected:
    StashQuestSpoken() : Scenario(options()) {}

    static sandbox::DriverOptions options() {
        sandbox::DriverOptions options = withLesson(PixelSize{640, 1136}, STASH_QUEST);
        options.language = GetParam();
        return options;
    }
    std::string shotName(std::string_view name) { return fmt::format("{}_{}_640", name, GetParam()); }
    /// The first text on the screen that holds `part`, whose no-break spaces the screen shows as blanks.
    std::optional<std::string> textWith(const std::string& part) {
        const std::string wanted = text::replaceAll(part, "\u00A0", " ");
        for (const std::string& text : texts()) {
            if (text::replaceAll(text, "\u00A0", " ").find(wanted) != std::string::npos) return text;
        }
        return std::nullopt;
    }
};

TEST_P(StashQuestSpoken, NamesTheUnitInItsQuotesAndTheToastHasNoBlankAtItsEnds) {
    start();
    tap("#questPanel");
    wait("questDialog");
    // "10 Soldaten „Landsknecht“", not "10 Soldaten Landsknecht".
    const std::string unit =
        StringUtils::format(Language::byName("quest_sever", "unitName"), Language::units::name(SWORDSMAN));
    const auto title = textWith(unit);
    ASSERT_TRUE(title) << unit;
    saveShot(shotName("stash_quest_list"));
    tap(*title);
    waitUntil("the quest's page", [&] { return textWith(unit + " ") && texts().size() > 3; });
    saveShot(shotName("stash_quest"));
    for (int step = 0; step < 3 && isOpen("questDialog"); ++step) key("back");

    change([](Turn& turn) { turn.popup(4, {{"uni", SWORDSMAN}, {"c", 50}, {"cid", 1}}); });
    const std::string name = Language::units::name(SWORDSMAN);
    waitUntil("the toast", [&] { return textWith(name + "\u201C ausgebildet") || textWith(name + "\u00A0: 50"); });
    const std::string toast = *(textWith(name + "\u201C ausgebildet") ? textWith(name + "\u201C ausgebildet")
                                                                      : textWith(name + "\u00A0: 50"));
    EXPECT_FALSE(toast.starts_with(' ') || toast.ends_with(' ')) << "\"" << toast << "\"";
    EXPECT_EQ(toast.find("  "), std::string::npos) << toast;
    saveShot(shotName("training_toast"));
}

INSTANTIATE_TEST_SUITE_P(Languages, StashQuestSpoken, Values("de", "fr"),
                         [](const auto& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Sizes, HidingLesson, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });
INSTANTIATE_TEST_SUITE_P(Sizes, PushedLesson, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });
INSTANTIATE_TEST_SUITE_P(Sizes, AttackLesson, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

} // namespace
} // namespace qm::test
