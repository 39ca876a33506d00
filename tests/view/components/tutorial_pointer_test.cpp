/*
 * Checks when the tutorial arrow appears, where it stands and what takes it away, in its two
 * forms: the screen pointer inside the quest help dialog and the pointer set on a view or a
 * button. Whether a guided pointer shows depends on shared state, namely the user's quest list and
 * the game's current quest help. The tests therefore arrange that state first, then open the
 * dialog or dispatch the arrow event, and look for the pointer among the children.
 */
#include "game/core/events/building.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/mail.hpp"
#include "game/core/panels/quest.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/quest_info.hpp"
#include "game/rules/quest_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/components/quest_help_dialogs.hpp"
#include "view/widgets/buttons.hpp"

namespace qm::test {
namespace {

class TutorialPointerTest : public DialogTest {
protected:
    // The user starts with quest 1 because a screen pointer needs a guided quest; with an empty
    // list none is shown. Tests that need another case change this quest's id or clear the list.
    TutorialPointerTest() {
        registerPanel<QuestWindowHelpDialog>(Panels::QUEST_WINDOW_HELP_DIALOG);
        const auto quest = std::make_shared<model::QuestInfo>();
        quest->id = 1;
        user().listQuests.push_back(quest);
    }

    // Looks at the last child only, so a hit also proves that the pointer lies above its siblings.
    // Null means either an empty view or something else on top.
    static Ref<TutorialPointer> pointerIn(const Ref<Sprite>& view) {
        return view->numChildren() > 0 ? view->children().back().as<TutorialPointer>() : nullptr;
    }
};

TEST_F(TutorialPointerTest, TheScreenPointerStandsWhereItsStepSaysAndHidesForTheChat) {
    auto step = std::make_shared<QuestHelpDataStep>();
    step->type = QuestHelpDataStep::TYPE_ARROW;
    step->tag = {.x = -210, .y = -50, .align = QuestHelpDataStep::ALIGN_DOWN_CENTER, .rotation = 240};
    const auto dialog = open<QuestHelpDialog>(Panels::QUEST_HELP_DIALOG, step);
    ASSERT_TRUE(pointerIn(dialog));
    // The tag counts from the middle of the bottom edge, here (384, 1024): 384 - 210 = 174 and
    // 1024 - 50 = 974.
    EXPECT_EQ(centerOf(pointerIn(dialog)), Point(174, 974));

    open<BasePanel>(Panels::CHAT_DIALOG);
    // The chat only hides the dialog. The same object is visible again once the chat closes, so
    // its step is not lost.
    EXPECT_FALSE(dialog->visible());
    PanelManager::close(Panels::CHAT_DIALOG);
    EXPECT_TRUE(dialog->visible());

    user().listQuests.clear();
    EXPECT_FALSE(pointerIn(open<QuestHelpDialog>(Panels::QUEST_HELP_DIALOG, step)));
}

TEST_F(TutorialPointerTest, TheScreenPointerOfABuildingQuestEndsThePlacing) {
    user().listQuests.front()->id = 2; // the first farm
    int finishes = 0;
    listen(scope(), UserActionStream::CLICK_FINISH_ADD_BUILDING, [&] { ++finishes; });
    auto step = std::make_shared<QuestHelpDataStep>();
    step->type = QuestHelpDataStep::TYPE_ARROW;
    open<QuestHelpDialog>(Panels::QUEST_HELP_DIALOG, step);
    // The adding panel is not open yet, so there is no placing to end and the event must stay
    // away.
    EXPECT_EQ(finishes, 0);

    open<BasePanel>(Panels::ADD_BUILDING_PANEL);
    open<QuestHelpDialog>(Panels::QUEST_HELP_DIALOG, step);
    EXPECT_EQ(finishes, 1);
}

TEST_F(TutorialPointerTest, TheViewPointerLetsTapsThroughAndOutlivesARebuild) {
    const auto view = show<View>();
    const auto button = view->addAt(make<GreenRegularButton>("Build"), {250, 300});
    int taps = 0;
    button->on(scope(), Events::TRIGGERED, [&] { ++taps; });
    // Taken before the pointer is added, to prove that the arrow does not enlarge the view it is
    // put in.
    const Size size = view->size();

    // The target is the button, but the pointer becomes a child of the view around it, where
    // pointerIn finds it below.
    TutorialPointer::showOn(button, 45);
    saveScreenshot("tutorial_pointer");
    tapText("Build");
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(view->size(), size);

    // Read before the children are disposed, as the pointer is one of them.
    const Point corner = pointerIn(view)->position();
    view->disposeChildren();
    runFrames();
    // Stands for a rebuild: the view is emptied and gets new content some frames later. The
    // pointer has to return by itself, at its old place and above the new child.
    view->add<Sprite>();
    runFrames();
    ASSERT_TRUE(pointerIn(view));
    EXPECT_EQ(pointerIn(view)->position(), corner);

    const auto other = show<View>();
    TutorialPointer::showIn(other, {1, 2}, 0);
    // There is one pointer at a time, so showing it in another view takes it out of the first.
    EXPECT_TRUE(pointerIn(other) && !pointerIn(view));
    TutorialPointer::remove();
    EXPECT_FALSE(pointerIn(other));
    TutorialPointer::showIn(other, {1, 2}, 0);
    EXPECT_TRUE(pointerIn(other));
    // Closing the help panel removes the pointer too, although this test never opened that panel.
    PanelManager::close(Panels::QUEST_WINDOW_HELP_DIALOG);
    EXPECT_FALSE(pointerIn(other));
}

/// A lesson while the player follows it; that on hiding unless told.
class HidingLesson : public model::IQuestHelp {
public:
    // The remaining answers are fixed: nothing done out of 10, and no dialog hint. Only the type
    // varies, as the screen pointer test needs a building lesson.
    explicit HidingLesson(int type = 19) : _type(type) {}
    int type() const override { return _type; }
    // The dialog pointer test adds a quest with this same id, which ties the lesson to an entry in
    // the user's list.
    int id() const override { return 10; }
    int status() const override { return 2; }
    int mode() const override { return 3; }
    int subType1() const override { return 0; }
    int subType2() const override { return 0; }
    int value() const override { return 0; }
    int total() const override { return 10; }
    std::optional<model::QuestDialogHint> dialogData() const override { return std::nullopt; }
    void updateArrow(std::string_view) override {}

private:
    int _type;
};

TEST_F(TutorialPointerTest, TheDialogPointerStandsForALessonThatComesBehindAnUnguidedQuest) {
    user().listQuests.front()->id = 101; // an ordinary quest, without help
    const auto view = show<View>();
    const auto button = view->addAt(make<GreenRegularButton>("Hide"), {250, 300});
    // Runs twice, before and after the lesson is set. The panel is opened only if needed, so the
    // second run differs from the first in nothing but the lesson and its quest.
    const auto pointAt = [&] {
        if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG))
            PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
        dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW,
                 {.x = 34, .y = -38, .rotation = -60, .template_ = button.get()});
        runFrames();
    };
    pointAt();
    EXPECT_FALSE(pointerIn(button)) << "nothing is guided";

    const auto lesson = make<HidingLesson>();
    game().questHelp = lesson;
    user().listQuests.push_back(std::make_shared<model::QuestInfo>());
    user().listQuests.back()->id = 10;
    pointAt();
    // Here the pointer is a child of the button named in the event, not of the view around it.
    EXPECT_TRUE(pointerIn(button));
}

TEST_F(TutorialPointerTest, TheScreenPointerStandsForABuildingLessonThatComesBehindAnUnguidedQuest) {
    user().listQuests.front()->id = 101; // an ordinary quest, without help
    int finishes = 0;
    listen(scope(), UserActionStream::CLICK_FINISH_ADD_BUILDING, [&] { ++finishes; });
    auto step = std::make_shared<QuestHelpDataStep>();
    step->type = QuestHelpDataStep::TYPE_ARROW;
    step->tag = {.x = 700, .y = 954, .align = QuestHelpDataStep::ALIGN_TOP_RIGHT, .rotation = 240};
    // Open during both attempts. The final count of one therefore also shows that the unguided
    // attempt did not end the placing.
    open<BasePanel>(Panels::ADD_BUILDING_PANEL);
    EXPECT_FALSE(pointerIn(open<QuestHelpDialog>(Panels::QUEST_HELP_DIALOG, step))) << "nothing is guided";

    const auto lesson = make<HidingLesson>(QuestData::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_TRAINING_CAMP);
    game().questHelp = lesson;
    const auto dialog = open<QuestHelpDialog>(Panels::QUEST_HELP_DIALOG, step);
    ASSERT_TRUE(pointerIn(dialog));
    // With this alignment x counts leftwards from the right edge, 768 - 700 = 68, while y counts
    // from the top and stays 954.
    EXPECT_EQ(centerOf(pointerIn(dialog)), Point(68, 954));
    EXPECT_EQ(finishes, 1);
}

} // namespace
} // namespace qm::test
