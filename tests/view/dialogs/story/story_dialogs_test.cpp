/*
 * Plays the welcome dialog and a quest dialog by taps, the back key and time, and checks what is
 * shown, what closes and which intents go out. A quest opened while the welcome stands is held
 * back until that closes, and the recorder tells a quest left by its button from one left by the
 * back key.
 */
#include "view/dialogs/story/story_dialogs.hpp"

#include "game/core/events/quest.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/start_dialog.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/harness/bus_recorder.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace testing;

class StoryDialogsTest : public test::DialogTest {
protected:
    Ref<TutorialDialog> openFarmQuest() {
        const model::QuestInfo quest{"key", 2, 0, model::QuestInfo::STATUS_INACTIVE, {}};
        return open<TutorialDialog>(Panels::TUTORIAL_QUEST_DIALOG, std::make_shared<model::QuestInfo>(quest));
    }

    test::BusRecorder _intents{UserActionStream::GAME_QUEST_CLOSE_DIALOG,
                               UserActionStream::GAME_QUEST_CLOSE_DIALOG_ESC};
};

TEST_F(StoryDialogsTest, TheFirstTapCompletesTheTextAndTheSecondCloses) {
    const auto dialog = open<StartDialog>(Panels::START_DIALOG);
    // A tap away from the button leaves the text unfinished; it takes the first Next to complete
    // it.
    tap({20, 20});
    EXPECT_FALSE(shows(Language::startDialog::description()));
    tapText("Next");
    EXPECT_TRUE(shows(Language::startDialog::description()));
    tapText("Next");
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(StoryDialogsTest, AQuestWaitsForTheWelcomeWhichDoesNotComeBack) {
    open<StartDialog>(Panels::START_DIALOG);
    const auto quest = openFarmQuest();
    EXPECT_FALSE(shows("Daily Bread"));

    back();
    // Time for the quest to follow the welcome and for its text to appear.
    advance(Milliseconds(3000));
    EXPECT_TRUE(shows("Daily Bread"));
    tapText("Next");
    EXPECT_TRUE(quest->disposed());
    EXPECT_FALSE(PanelManager::isOpen(Panels::START_DIALOG));
    // Both intents go out, in this order, on the button; the back key in the next test sends
    // neither.
    EXPECT_THAT(_intents.take(), ElementsAre("gameQuestCloseDialog", "gameQuestCloseDialogEsc"));
}

TEST_F(StoryDialogsTest, TheBackKeyLeavesTheQuestUnbegun) {
    const auto quest = openFarmQuest();
    back();
    EXPECT_TRUE(quest->disposed());
    EXPECT_THAT(_intents.take(), IsEmpty());
}

} // namespace
} // namespace qm
