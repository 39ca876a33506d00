/*
 * Tests the quest dialog as a grouped list, as the page of one quest, and with the tutorial's
 * pointer on it. The fixture gives and removes quests by changing the player's data first and then
 * dispatching the matching event, and the dialog is judged by the texts on the screen read from
 * top to bottom. Opened without a quest the dialog shows the list, with one it shows that quest's
 * page, and back leads from the page to the list. The tutorial counts as complete unless a test
 * turns it off.
 */
#include "view/dialogs/quest/quest_dialog.hpp"

#include "game/core/events/quest.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/language.hpp"
#include "game/language/quest_dialog.hpp"
#include "game/model/user_proxy.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "view/components/quest_help_dialogs.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/dialogs/quest/quest_blocks.hpp"
#include "view/dialogs/quest/quest_kinds.hpp"
#include "view/dialogs/quest/quest_section.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace testing;
using model::QuestInfo;

// Ids of quests in the game's rules. The first two are listed under "Army" and the third under
// "Construction"; the lesson is the one whose rules carry a help entry, which the pointer needs.
constexpr int TRAIN_TWENTY = 303, HIRE_MARSHAL = 305, UPGRADE_FARM = 102, BUILD_FARM_LESSON = 2;

class QuestDialogTest : public test::DialogTest {
protected:
    QuestDialogTest() { game().tutorialComplete = true; }

    // The quest enters both the player's list and the list of new quests before the event is sent,
    // so an open dialog finds it in both when it rebuilds. The returned pointer is the stored
    // quest itself, so a test can change its status in place.
    std::shared_ptr<QuestInfo> give(int id, int value = 0) {
        const auto quest = std::make_shared<QuestInfo>(QuestInfo{"key", id, value, QuestInfo::STATUS_ACTIVE, {}});
        user().listQuests.push_back(quest);
        UserProxy::newQuests().push_back(quest);
        dispatch(ManagerStream::QUEST_ADD, quest);
        return quest;
    }
    // The quest is found by its pointer, so this needs the one that give() returned; an equal copy
    // would stay in the list.
    void remove(const std::shared_ptr<QuestInfo>& quest) {
        std::erase(user().listQuests, quest);
        dispatch(ManagerStream::QUEST_REMOVE, quest);
    }
    /// From the top of the screen down, below the header.
    std::vector<std::string> lines() {
        auto shown = texts();
        // The sort is stable, so texts at the same height keep the order in which they were
        // collected.
        std::ranges::stable_sort(shown, {}, [](const auto& text) { return text.area.y; });
        std::vector<std::string> found;
        for (const auto& text : shown) {
            if (text.area.y > 100) found.push_back(text.text);
        }
        return found;
    }
};

TEST(QuestKinds, UnknownTypesShareAGroupOrAreReported) {
    QuestData quest;
    quest.mode = QuestData::MODE_SERVER;
    // A type the server mode does not know still gets a kind, in the shared group 0.
    quest.type = 6;
    EXPECT_EQ(kindOf(quest).globalType, 0);

    NewError::debugMode = true;
    // For the tutorial's mode an unknown type is reported instead, and so is a mode that does not
    // exist; in debug mode the report is a thrown error.
    quest.mode = QuestData::MODE_TUTORIAL_SERVER;
    quest.type = 20;
    EXPECT_THROW(kindOf(quest), AssertionError);
    quest.mode = 5;
    EXPECT_THROW(kindOf(quest), AssertionError);
}

TEST_F(QuestDialogTest, GroupsFollowTheirFirstQuestAndGoWithTheirLast) {
    open<QuestDialog>(Panels::QUEST_DIALOG);
    saveScreenshot("quests_empty");
    EXPECT_THAT(lines(), IsEmpty());

    // The progress of 27 lies above the goal of twenty, and the row caps it: "(20/20)" and "100%".
    const auto train = give(TRAIN_TWENTY, 27);
    saveScreenshot("quests_marked");
    // Showing the quest in the open dialog also takes it off the list of new ones.
    EXPECT_THAT(UserProxy::newQuests(), IsEmpty());
    give(UPGRADE_FARM);
    const auto hire = give(HIRE_MARSHAL);
    // Groups stand in the order of their first quests. The marshal's quest came last but joins
    // "Army", which the training quest opened, and so stands above the farm.
    EXPECT_THAT(lines(), ElementsAre("Army", EndsWith("(20/20)"), "100%", HasSubstr("marshal"), "Construction",
                                     HasSubstr("Farm")));

    // The group loses its first quest but keeps its title and place while the marshal's quest is
    // left. Once that goes too, the title goes with it.
    remove(train);
    EXPECT_THAT(lines(), ElementsAre("Army", _, "Construction", _));
    remove(hire);
    EXPECT_THAT(lines(), ElementsAre("Construction", _));
}

// A finished quest is announced with the exclamation mark of its language, which French parts from its word.
TEST_F(QuestDialogTest, AFinishedQuestIsAnnouncedAsItsLanguageExclaims) {
    const std::string nbsp = "\u00a0";
    for (const auto& [language, announced] :
         std::vector<std::pair<std::string, std::string>>{{"en", "Quest complete!"},
                                                          {"ru", "Задание выполнено!"},
                                                          {"de", "Auftrag erfüllt!"},
                                                          {"fr", "Quête accomplie" + nbsp + "!"}}) {
        SCOPED_TRACE(language);
        // The language is loaded before the quest is given and the dialog opened, so all their
        // texts are made in it.
        ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-" + language + ".json")));
        const auto quest = give(UPGRADE_FARM);
        quest->status = QuestInfo::STATUS_COMPLETE;
        open<QuestDialog>(Panels::QUEST_DIALOG, quest);
        EXPECT_TRUE(shows(announced));
        if (language == "fr") saveScreenshot("quest_complete_fr");
        // The dialog is closed and the quest removed so that the next language starts with an
        // empty list and no open page.
        PanelManager::closeAllDialog();
        runFrames(2);
        remove(quest);
    }
    // The other tests compare with English texts, so English is put back.
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-en.json")));
}

TEST_F(QuestDialogTest, ARebuildNeitherReopensTheFirstPageNorDoublesTheList) {
    const auto quest = give(UPGRADE_FARM);
    const auto dialog = open<QuestDialog>(Panels::QUEST_DIALOG, quest);
    EXPECT_FALSE(shows("Quest complete!"));
    // The update must redraw the page that is open. The absent group title shows that the dialog
    // did not fall back to the list.
    quest->status = QuestInfo::STATUS_COMPLETE;
    dispatch(ManagerStream::QUEST_UPDATE, quest);
    EXPECT_TRUE(shows("Quest complete!"));
    EXPECT_FALSE(shows("Construction"));

    back();
    // Now the list is rebuilt, by an update that names no quest. The matcher allows no extra
    // elements, so a row drawn twice would fail here.
    dispatch(ManagerStream::QUEST_UPDATE, nullptr);
    EXPECT_THAT(lines(), UnorderedElementsAre("Construction", HasSubstr("Farm"), "Collect"));
    back();
    EXPECT_TRUE(dialog->disposed());
}

// Searches depth first, starting with the object itself, and gives the first match or null. Only
// sprites are searched for children.
template <class T>
const T* findIn(const DisplayObject& object) {
    if (const auto* found = dynamic_cast<const T*>(&object)) return found;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
        for (const auto& child : sprite->children()) {
            if (const auto* found = findIn<T>(*child)) return found;
        }
    }
    return nullptr;
}

// While the tutorial runs, the page of a finished lesson puts the pointer's circle on its award button and the arrow
// below it, where the page grows to hold the arrow and scrolls to show it.
TEST_F(QuestDialogTest, TheTutorialPointsAtTheAwardButtonOfAFinishedLessonFromBelowIt) {
    game().tutorialComplete = false;
    registerPanel<QuestWindowHelpDialog>(Panels::QUEST_WINDOW_HELP_DIALOG);
    const auto quest = give(BUILD_FARM_LESSON);
    quest->status = QuestInfo::STATUS_COMPLETE;
    ASSERT_TRUE(quest->questData() && quest->questData()->help);
    open<QuestDialog>(Panels::QUEST_DIALOG, quest);
    // The pointer is looked for only after this time and these frames have passed, as it need not
    // be there right after opening.
    advance(100ms);
    runFrames(3);
    const auto* pointer = findIn<TutorialPointer>(stage());
    const auto* page = findIn<QuestSection>(stage());
    ASSERT_TRUE(pointer && page);
    // The pointer is a child of the button, so the position checked below is measured from the
    // button's own corner.
    const auto* button = dynamic_cast<const Button*>(pointer->parent());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->label(), Language::questDialog::getAwardBtn());
    EXPECT_EQ(pointer->position(), Point(34, -38));
    const Rect shown = page->boundsIn(nullptr);
    // The circle's centre lies one radius right and down from the pointer's corner. It is turned
    // into global coordinates to be compared with the bounds of the button, which lie elsewhere in
    // the tree.
    const Point circle = pointer->localToGlobal({TutorialPointer::RADIUS, TutorialPointer::RADIUS});
    EXPECT_TRUE(button->boundsIn(nullptr).contains(circle));
    // The arrow runs down from the circle's centre. One is taken off its length so that the point
    // is the last one within the arrow and not the first beyond it.
    const Point tip =
        pointer->localToGlobal({TutorialPointer::RADIUS, TutorialPointer::RADIUS + TutorialPointer::ARROW_LENGTH - 1});
    EXPECT_TRUE(shown.contains(tip)) << "the arrow's end at " << tip.y << " is off the page, which ends at "
                                     << shown.bottom();
    saveScreenshot("quest_page_tutorial_arrow");
}

// In the list, the pointer stands in the finished lesson's row with its circle on the award button and the arrow
// below it.
TEST_F(QuestDialogTest, TheTutorialPointsAtTheAwardButtonOfAFinishedLessonsRow) {
    game().tutorialComplete = false;
    registerPanel<QuestWindowHelpDialog>(Panels::QUEST_WINDOW_HELP_DIALOG);
    const auto quest = give(BUILD_FARM_LESSON);
    quest->status = QuestInfo::STATUS_COMPLETE;
    // No quest is passed, so the list opens instead of the lesson's page.
    open<QuestDialog>(Panels::QUEST_DIALOG);
    advance(100ms);
    runFrames(3);
    const auto* pointer = findIn<TutorialPointer>(stage());
    ASSERT_TRUE(pointer);
    // Here the pointer is a child of the row and not of the button, so its position is measured
    // from the row.
    const auto* row = dynamic_cast<const QuestBlock*>(pointer->parent());
    ASSERT_TRUE(row) << "the pointer stands in the row";
    EXPECT_EQ(pointer->position(), Point(510, -30));
    // This finds the first button in the row, and the label check below makes sure that it is the
    // award button before its bounds are used.
    const auto* award = findIn<Button>(*row);
    ASSERT_TRUE(award);
    EXPECT_EQ(award->label(), Language::questDialog::getAwardBtn());
    EXPECT_TRUE(
        award->boundsIn(nullptr).contains(pointer->localToGlobal({TutorialPointer::RADIUS, TutorialPointer::RADIUS})));
    saveScreenshot("quest_list_tutorial_arrow");
}

} // namespace
} // namespace qm
