/*
 * Drives the marshal page of the building dialog through its list, the card of one marshal and the
 * hire panel, and then tests the card widget on its own. MarshalTabTest stocks the city, adds a
 * staff building of level 4 and hires two marshals. Tests change that model and dispatch a
 * ManagerStream event to make an open page follow, while _ears catches what the page sends out.
 * MarshalPanelTest reuses the same data but shows MarshalPanel without the dialog.
 */
#include "view/dialogs/building/marshal/marshal_tab.hpp"

#include "game/core/events/armor.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/marshal.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/building_dialog.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/quest_info.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/rules/quest_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/managers/manager_test.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/widgets/image_frames.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using B = BuildingCodes;

// This is the one page given to the dialog, so there are two tabs: the dialog's own Info page at 0
// and this one at 1.
const BuildingPage PAGES[]{
    {B::TYPE_MARSHAL_STAFF, BuildingPage::of<MarshalTab>, Language::buildingDialog::myGeneralTab, 0, 250},
};

struct WithPages : BuildingDialog {
    WithPages() : BuildingDialog(PAGES) {}
};

/// Stands in for a dialog that a tap leads to.
struct Elsewhere : BaseDialog {};

// Marshal 1 wears both pieces. They give boosts 7 and 21, 3 points each, which the card test
// expects as its sums.
constexpr int DAGGER = 1;
constexpr int HOOD = 17;

class MarshalTabTest : public DialogTest {
protected:
    // The size is a parameter so that a derived fixture can run the same set-up on another screen.
    explicit MarshalTabTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {}

    void SetUp() override {
        // The city starts with enough of each resource for a hire, so a test makes a single one
        // short by setting it to 0.
        city().resources.value.set(1, 100000);
        city().resources.value.set(2, 100000);
        city().resources.value.set(3, 100000);
        city().resources.value.set(4, 100000);
        _staff = std::make_shared<model::BuildingInfo>("staff", B::MARSHAL_STAFF, 4);
        city().listBuildings.push_back(_staff);
        // Marshal 1 fills slots 1 and 3 and leaves 2 bare; marshal 2 wears nothing. Ids follow the
        // positions in the list, so listMarshals[id - 1] finds a marshal.
        hire(1, 6, 240, {{1, DAGGER}, {3, HOOD}});
        hire(2, 3, 90, {});
        registerPanel<Elsewhere>(Panels::SPEED_UP_DIALOG);
        registerPanel<Elsewhere>(Panels::FAST_ITEMS_DIALOG);
    }

    model::CityInfo& city() { return *user().city(1); }
    // Adds to the user's list without sending an event, so a page that is already open needs
    // MARSHAL_ADD afterwards. The returned pointer is the stored one, and changes made through it
    // reach the model.
    std::shared_ptr<model::MarshalInfo> hire(int id, int level, int xp, std::map<int, int> worn) {
        auto marshal = std::make_shared<model::MarshalInfo>();
        marshal->id = id;
        marshal->level = level;
        marshal->xp = xp;
        for (const auto& [slot, armorId] : worn) {
            // The piece's id is built from its kind, so two marshals wearing the same kind would
            // hold pieces with equal ids.
            marshal->armors[slot] =
                std::make_shared<model::ArmorInfo>(model::ArmorInfo{"a" + std::to_string(armorId), armorId});
        }
        user().listMarshals.push_back(marshal);
        return marshal;
    }
    // The stored 1 makes the dialog open on the marshal page, which tab() relies on.
    Ref<WithPages> openStaff() {
        game().settings->setParams("1*" + std::to_string(B::MARSHAL_STAFF), "1");
        return open<WithPages>(Panels::BUILDING_DIALOG, _staff);
    }
    // A cast to a reference throws std::bad_cast when the dialog stands on another page, so a
    // wrong tab ends the test at once.
    MarshalTab& tab(WithPages& dialog) { return dynamic_cast<MarshalTab&>(*dialog.currentPage()); }
    /// The staff, with the hire row at the end of its list tapped.
    Ref<WithPages> openHirePanel() {
        auto dialog = openStaff();
        auto& page = tab(*dialog);
        // The fatal ASSERT macros cannot be used in a function that returns a value, so the
        // failure is recorded and the dialog handed back untapped.
        if (!page.list()->hireTile()) {
            ADD_FAILURE() << "no hire row";
            return dialog;
        }
        // The hire row comes last and may lie below the visible part once more marshals are
        // listed, where a tap would miss it.
        page.list()->scroll()->scrollToEnd();
        runFrames(2);
        tap(page.list()->hireTile());
        return dialog;
    }
    // The slot is the model's number, 3 for the helmet, and the task's key is built from it, here
    // r3. The queue list and the task manager hold the same entry.
    void startRemoval(int marshalId, int slot, int seconds) {
        const model::Queue head(1, "r" + std::to_string(slot), seconds, seconds);
        const auto entry = std::make_shared<model::QueueMarshal>(head, marshalId, slot);
        user().listQueueRemoveRune.push_back(entry);
        game().taskManager->startTask(model::Task::REMOVE_ARMOR, entry);
    }
    // Gives the id of the marshal whose card is to be reopened, as text, or nullopt when none is
    // stored.
    std::optional<std::string> remembered() {
        return GameProxy::settings().getParamsDampMemory(GameSettings::SHARED_MARSHALTAB_MARSHAL);
    }
    const std::string& nameOf(int id) { return DictionaryInfo::marshal()[id]->name(); }

    std::shared_ptr<model::BuildingInfo> _staff;
    Scope _ears;
};

TEST_F(MarshalTabTest, ListsTheMarshalsAndAHireRowThenOpensACardAndGoesBack) {
    const auto dialog = openStaff();
    ASSERT_TRUE(dialog);
    auto& page = tab(*dialog);
    saveScreenshot("marshal_list");
    EXPECT_TRUE(shows(nameOf(1)));
    // Marshal 3 is not hired yet. His name stands on the hire row, as the next one on offer.
    EXPECT_TRUE(shows(nameOf(3)));
    EXPECT_TRUE(page.list()->hireTile());
    // Slot 2 is bare and slot 3 holds the hood, so the body place shows its empty mark and the
    // helmet place does not.
    EXPECT_TRUE(page.list()->tileOf(1)->layout()->info->emptyBody->visible());
    EXPECT_FALSE(page.list()->tileOf(1)->layout()->info->emptyHelmet->visible());

    tapText(nameOf(1));
    ASSERT_TRUE(page.marshalPanel());
    EXPECT_EQ(remembered(), "1");
    saveScreenshot("marshal_card");
    // The dagger's melee attack and the hood's march speed.
    EXPECT_THAT(page.marshalPanel()->component()->boostSums(), ElementsAre(Pair(7, 3), Pair(21, 3)));
    // The two captions stand for the two states of a place: a worn piece can be taken off, and a
    // bare place can be filled.
    EXPECT_TRUE(shows("Take off"));
    EXPECT_TRUE(shows("Equip"));

    // The first back leaves the card and forgets the marshal. The second finds no card open and
    // closes the dialog.
    back();
    EXPECT_FALSE(page.marshalPanel());
    EXPECT_TRUE(page.list()->visible());
    EXPECT_EQ(remembered(), std::nullopt);
    back();
    EXPECT_FALSE(findPanel<WithPages>(Panels::BUILDING_DIALOG));
}

TEST_F(MarshalTabTest, ReopensOnTheRememberedMarshalUnlessHeIsGone) {
    openStaff();
    tapText(nameOf(2));
    // Closing the whole dialog, unlike going back from the card, keeps the remembered id, so the
    // next opening leads straight to marshal 2.
    findPanel<WithPages>(Panels::BUILDING_DIALOG)->close();
    runFrames(2);
    const auto again = openStaff();
    EXPECT_TRUE(tab(*again).marshalPanel());
    again->close();
    runFrames(2);

    // Takes away marshal 2 while his id is still remembered. The page must fall back to the list
    // and clear the stale id.
    user().listMarshals.pop_back();
    const auto without = openStaff();
    EXPECT_FALSE(tab(*without).marshalPanel());
    EXPECT_TRUE(tab(*without).list()->visible());
    EXPECT_EQ(remembered(), std::nullopt);
}

TEST_F(MarshalTabTest, ADragOverTheListOpensNoCard) {
    const auto dialog = openStaff();
    auto* tile = tab(*dialog).list()->tileOf(1);
    // The press begins on the tile itself, so the 120 pixels of movement are all that tells this
    // drag from a tap.
    const Point middle = centerOf(tile);
    drag(middle, middle + Point{0, -120});
    runFrames(10);
    EXPECT_FALSE(tab(*dialog).marshalPanel());
}

TEST_F(MarshalTabTest, ARemovalShowsItsCountdownWhoseButtonsAskTheManager) {
    startRemoval(1, 3, 300);
    const auto dialog = openStaff();
    tapText(nameOf(1));
    auto* card = tab(*dialog).marshalPanel();
    // The card counts places in its own order: the model's slot 3 is index 0 here. Index 2 is
    // another place, and a removal must not show there.
    const auto& helmet = card->component()->slot(0);
    ASSERT_TRUE(helmet.task());
    EXPECT_TRUE(card->sheet()->tiles[0]->inserting->visible());
    EXPECT_FALSE(card->sheet()->tiles[0]->btnPullOff->visible());
    EXPECT_FALSE(card->component()->slot(2).task());
    saveScreenshot("marshal_card_removal");

    std::vector<std::string> heard;
    listen(_ears, UserActionStream::ARMOR_GENERAL_UNDRESS_CANCEL,
           [&](const ByTask& intent) { heard.push_back(intent.task->key()); });
    // Cancelling sends an intent and leaves the countdown on screen, so the speed-up button beside
    // it can still be tapped next.
    tap(card->sheet()->tiles[0]->inserting->btnCancel);
    EXPECT_THAT(heard, ElementsAre("r3"));
    tap(card->sheet()->tiles[0]->inserting->btnSpeed);
    EXPECT_TRUE(findPanel<Elsewhere>(Panels::SPEED_UP_DIALOG));
}

TEST_F(MarshalTabTest, TheHirePanelLocksShortResourcesAndNamesTheStaffLevelWhenFull) {
    city().resources.value.set(2, 0);
    const auto dialog = openStaff();
    auto& page = tab(*dialog);
    tap(page.list()->hireTile());
    ASSERT_TRUE(page.hirePanel());
    saveScreenshot("marshal_hire");
    auto* view = page.hirePanel()->view();
    ASSERT_TRUE(view->cellOf(2));
    // Cells are judged one by one: resource 2 stands at 0 and is locked while resource 1 stays
    // open. One short resource is enough for shortage().
    EXPECT_TRUE(view->cellOf(2)->lock->visible());
    EXPECT_FALSE(view->cellOf(1)->lock->visible());
    EXPECT_TRUE(page.hirePanel()->shortage());

    // Enough wood unlocks its cell at the next second.
    city().resources.value.set(2, 100000);
    dispatch(ManagerStream::UPDATE_TIME);
    EXPECT_FALSE(view->cellOf(2)->lock->visible());
    EXPECT_FALSE(page.hirePanel()->shortage());
    // Made short again so that the last tap meets a locked cell, which leads to the items dialog.
    city().resources.value.set(2, 0);
    dispatch(ManagerStream::UPDATE_TIME);

    // Other requirements have no cell.
    view->setResources({{.type = RequirementSlot::POPULATION, .subType = 5, .amount = 9},
                        {.type = RequirementSlot::ITEM, .subType = 2, .amount = 1}});
    // Subtype 5 belongs to a population requirement, and cells are looked up for resources, so
    // nothing is found and the fifth price place stays hidden.
    EXPECT_FALSE(view->cellOf(5));
    EXPECT_FALSE(view->layout()->resources->prices[4]->visible());

    view->scroll()->scrollToEnd();
    runFrames(2);
    saveScreenshot("marshal_hire_price");
    tap(view->cellOf(2));
    EXPECT_TRUE(findPanel<Elsewhere>(Panels::FAST_ITEMS_DIALOG));
}

TEST_F(MarshalTabTest, HiringAsksForResourcesThatAreShortAndOtherwiseOrdersTheMarshal) {
    std::vector<bool> ordered;
    // The flag tells the two buttons apart: btnBuy orders with real set, even while a resource is
    // short, and btnAdd orders without it and needs the city's stock.
    listen(_ears, UserActionStream::MARSHAL_BUY, [&](const MarshalBuy& intent) { ordered.push_back(intent.real); });
    city().resources.value.set(2, 0);
    const auto dialog = openStaff();
    auto& page = tab(*dialog);
    tap(page.list()->hireTile());
    auto* view = page.hirePanel()->view();
    view->scroll()->scrollToEnd();
    runFrames(2);
    tap(view->layout()->resources->btnAdd);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->description, Language::alertDialogDescription::resoursesShortageDescription());
    EXPECT_THAT(ordered, IsEmpty());
    back();
    EXPECT_TRUE(page.hirePanel() && alert()) << "the back key leaves the panel under the question as it is";
    tapText("No");
    runFrames(2);
    ASSERT_TRUE(page.hirePanel());

    tap(view->layout()->resources->btnBuy->button());
    city().resources.value.set(2, 100000);
    // The stock is raised and announced before btnAdd is tapped again, so this time an order goes
    // out where the question came up before.
    dispatch(ManagerStream::CITY_UPDATE_RESOURCE);
    tap(view->layout()->resources->btnAdd);
    EXPECT_THAT(ordered, ElementsAre(true, false));
    // The marshal comes: the panel closes, and the list has a row for him.
    hire(3, 1, 0, {});
    dispatch(ManagerStream::MARSHAL_ADD);
    EXPECT_FALSE(page.hirePanel());
    EXPECT_TRUE(page.list()->visible());
    EXPECT_TRUE(page.list()->tileOf(3));
}

TEST_F(MarshalTabTest, WithTheStaffFullTheHirePanelNamesTheNextLevelAndLeadsToTheInfoPage) {
    // Two more make four marshals, which fills a staff of level 4, so the panel hides the price
    // and names level 5.
    hire(3, 1, 0, {});
    hire(4, 1, 0, {});
    const auto dialog = openHirePanel();
    auto& page = tab(*dialog);
    ASSERT_TRUE(page.hirePanel());
    saveScreenshot("marshal_hire_locked");
    EXPECT_FALSE(page.hirePanel()->view()->layout()->resources->visible());
    EXPECT_THAT(page.hirePanel()->view()->layout()->obtains->obtainLabel->text(), HasSubstr("<b>5</b>"));
    tapText("Go there");
    EXPECT_EQ(dialog->currentTab(), 0);
}

TEST_F(MarshalTabTest, AStaffAtTheTopOfTheRangeStillNamesALevelOnTheLockedHirePanel) {
    hire(3, 1, 0, {});
    // One level more would not fit into an int. The text has to stay at the largest value and must
    // not wrap round to a negative one.
    _staff->level = INT32_MAX;
    const auto dialog = openHirePanel();
    auto& page = tab(*dialog);
    ASSERT_TRUE(page.hirePanel());
    EXPECT_FALSE(page.hirePanel()->view()->layout()->resources->visible());
    EXPECT_THAT(page.hirePanel()->view()->layout()->obtains->obtainLabel->text(),
                HasSubstr("<b>" + std::to_string(INT32_MAX) + "</b>"));
}

TEST_F(MarshalTabTest, AHireThatTheTutorialAskedForClosesTheDialogAndStatesShowOnTheRows) {
    const auto dialog = openStaff();
    auto& page = tab(*dialog);
    user().listMarshals[1]->state = model::MarshalInfo::TYPE_STATE_RUNE_REMOVE;
    dispatch(ManagerStream::MARSHAL_UPDATE);
    // The pointer is taken once and used again after two more updates, so a change of state has to
    // refresh the row in place and not replace it.
    const auto* row = page.list()->tileOf(2);
    EXPECT_TRUE(row->layout()->info->iconRune->visible());
    EXPECT_TRUE(row->layout()->info->stateBg->visible());
    user().listMarshals[1]->state = model::MarshalInfo::TYPE_STATE_ATTACK;
    dispatch(ManagerStream::MARSHAL_UPDATE);
    EXPECT_FALSE(row->layout()->info->iconRune->visible());
    EXPECT_TRUE(row->layout()->info->iconAttack->visible());
    user().listMarshals[1]->state = model::MarshalInfo::TYPE_STATE_FREE;
    dispatch(ManagerStream::MARSHAL_UPDATE);
    EXPECT_FALSE(row->layout()->info->stateBg->visible());

    const auto guide = make<FakeQuestHelp>();
    // With the hiring quest as the guide, the marshal's arrival closes the whole dialog. Without
    // it the arrival closes just the hire panel, as the hiring test shows.
    guide->questType = QuestData::TYPE_TUTORIAL_SERVER_MARCHAL_BUY;
    game().questHelp = guide;
    hire(3, 1, 0, {});
    dispatch(ManagerStream::MARSHAL_ADD);
    runFrames(2);
    EXPECT_FALSE(findPanel<WithPages>(Panels::BUILDING_DIALOG));
}

TEST_F(MarshalTabTest, AHireDuringTheHiringLessonClosesTheDialogEvenWhenItsQuestIsReportedDone) {
    // The server may report the quest complete before the marshal arrives.
    const auto guide = make<FakeQuestHelp>();
    guide->questType = QuestData::TYPE_TUTORIAL_SERVER_MARCHAL_BUY;
    // A complete status must not count as no lesson: the quest's type alone is enough to close the
    // dialog.
    guide->questStatus = model::QuestInfo::STATUS_COMPLETE;
    game().questHelp = guide;
    openStaff();
    hire(3, 1, 0, {});
    dispatch(ManagerStream::MARSHAL_ADD);
    runFrames(2);
    EXPECT_FALSE(findPanel<WithPages>(Panels::BUILDING_DIALOG));
}

TEST_F(MarshalTabTest, NoHireRowWithoutTheNextRecord) {
    // Hires from id 3 upwards until the dictionary has no record for the next id, so nobody is
    // left to offer.
    for (int id = 3; DictionaryInfo::marshal()[id]; ++id) hire(id, 1, 0, {});
    _staff->level = 20;
    const auto dialog = openStaff();
    EXPECT_FALSE(tab(*dialog).list()->hireTile());
}

TEST_F(MarshalTabTest, AtTheTopLevelOrPastTheTableTheBarIsFull) {
    // 20 is the top level and 999 lies past the table, so neither marshal has a next threshold to
    // fill towards. The bar reads full and its text ends with the xp.
    user().listMarshals[0]->level = 20;
    user().listMarshals[1]->level = 999;
    const auto dialog = openStaff();
    auto& page = tab(*dialog);
    for (const int id : {1, 2}) {
        const auto& bar = *page.list()->tileOf(id)->layout()->info->progress;
        EXPECT_DOUBLE_EQ(bar.filled(), 1) << id;
        EXPECT_THAT(bar.text(), EndsWith(std::to_string(user().listMarshals[id - 1]->xp))) << id;
    }
    tapText(nameOf(2));
    const auto& cardBar = *page.marshalPanel()->sheet()->progress;
    EXPECT_DOUBLE_EQ(cardBar.filled(), 1);
    // The xp of 90 stands alone, with no goal beside it.
    EXPECT_EQ(cardBar.text(), "<b>90</b>");
}

// Runs the same set-up at 1080 by 1920, a taller shape than the default 768 by 1024.
class MarshalTabTallTest : public MarshalTabTest {
protected:
    MarshalTabTallTest() : MarshalTabTest({1080, 1920}) {}
};

TEST_F(MarshalTabTest, TheHireRowAndPanelOfferTheTutorialArrowOnlyBeforeTheFirstHire) {
    std::vector<double> offered;
    listen(_ears, ManagerStream::QUEST_DIALOG_TRY_ARROW,
           [&](const QuestArrow& arrow) { offered.push_back(arrow.rotation); });
    const auto dialog = openStaff();
    tap(tab(*dialog).list()->hireTile());
    // Two marshals are already hired, so neither the row nor the opened panel offers an arrow.
    EXPECT_THAT(offered, IsEmpty());
    // One back closes the hire panel and the next the dialog, so the emptied list is met by a
    // freshly opened page.
    back();
    back();
    runFrames(2);

    user().listMarshals.clear();
    const auto first = openStaff();
    // The arrows are told apart by their rotation: 90 comes from the row and -151 from the panel.
    // Contains accepts other offers beside the one looked for.
    EXPECT_THAT(offered, Contains(90));
    tap(tab(*first).list()->hireTile());
    EXPECT_THAT(offered, Contains(-151));
}

TEST_F(MarshalTabTallTest, LooksRightOnATallScreen) {
    startRemoval(1, 3, 300);
    const auto dialog = openStaff();
    saveScreenshot("marshal_list_tall");
    tapText(nameOf(1));
    saveScreenshot("marshal_card_tall");
    back();
    tap(tab(*dialog).list()->hireTile());
    saveScreenshot("marshal_hire_tall");
    dialog->close();
    runFrames(2);

    show<ImageBackground>(768, 1400);
    // The third argument turns on the read-only info mode, in which the card has no buttons.
    const auto panel = show<MarshalPanel>(768, 1300, true);
    panel->open();
    // A copy is not the user's own object, so the card treats it as another player's marshal.
    panel->update(std::make_shared<model::MarshalInfo>(*user().listMarshals[0]));
    runFrames(2);
    saveScreenshot("marshal_card_info_tall");
    panel->close();
}

/// Another player's marshal, in the marshal's dialog.
class MarshalPanelTest : public MarshalTabTest {};

TEST_F(MarshalPanelTest, InInfoModeShowsPiecesWithoutButtonsAndNoStrangersCountdown) {
    startRemoval(1, 3, 300);
    // The copy keeps id 1, the id of the user's own marshal whose removal is running. Matching by
    // id alone would put that countdown on the stranger's card.
    auto stranger = std::make_shared<model::MarshalInfo>(*user().listMarshals[0]);
    show<ImageBackground>(768, 1024);
    const auto panel = show<MarshalPanel>(768, 800, true);
    panel->open();
    panel->update(stranger);
    runFrames(2);
    saveScreenshot("marshal_card_info");
    EXPECT_FALSE(panel->component()->slot(0).task());
    EXPECT_FALSE(panel->sheet()->tiles[0]->icon->progress->visible());
    for (const auto& slot : panel->sheet()->tiles) {
        EXPECT_FALSE(slot->btnPullOff->visible());
        EXPECT_FALSE(slot->btnPutOn->visible());
        EXPECT_FALSE(slot->inserting->visible());
    }
    // Info mode has a layout of its own, and the caption's position shows that it was applied.
    EXPECT_DOUBLE_EQ(panel->sheet()->backCharactCaption->y(), MarshalInfoTemplateIF::INFO_PLACES.caption);

    // His own, read-only, still counts down.
    panel->update(user().listMarshals[0]);
    // The same panel is updated, so the countdown has to come back on a card that has just hidden
    // it.
    EXPECT_TRUE(panel->component()->slot(0).task());
    panel->close();
}

// The card shows the marshal's name and, beside it, his level alone in brackets, each language with its own word.
TEST_F(MarshalPanelTest, TheLevelBesideTheNameIsBracketedAsEachLanguageWritesIt) {
    // All four cases show level 6 of marshal 1. English has a plain space before the number and
    // the others a no-break space, which looks the same in a failure message.
    const std::pair<const char*, const char*> cases[] = {
        {"en", " (lvl 6)"},
        {"ru", " (ур.\u00a06)"},
        {"de", " (Stufe\u00a06)"},
        {"fr", " (niv.\u00a06)"},
    };
    for (const auto& [language, level] : cases) {
        SCOPED_TRACE(language);
        // The language is loaded before the panel is made, so that its labels are built from the
        // texts under test.
        ASSERT_TRUE(
            Language::initialize(samplePack().read(std::string("settings/language/mobile-") + language + ".json")));
        show<ImageBackground>(768, 1024);
        const auto panel = show<MarshalPanel>(768, 800, true);
        panel->open();
        panel->update(user().listMarshals[0]);
        runFrames(2);
        saveScreenshot(std::string("marshal_card_level_") + language);
        const auto& sheet = *panel->sheet();
        EXPECT_EQ(sheet.levelLabel->text(), level);
        // The width of the name's text differs between languages, so the level is checked against
        // where that text ends. Its own right edge, turned into global coordinates, must stay
        // within the 768 wide screen.
        EXPECT_GT(sheet.levelLabel->x(), sheet.nameLabel->x() + sheet.nameLabel->textBounds().right());
        EXPECT_LE(sheet.levelLabel->localToGlobal({sheet.levelLabel->textBounds().right(), 0}).x, 768);
        panel->close();
    }
    // The language is shared by the whole process, and other tests look for English captions such
    // as "Take off".
    ASSERT_TRUE(Language::initialize(samplePack().read("settings/language/mobile-en.json")));
}

TEST_F(MarshalPanelTest, SumsBoostsByIdAndSizesTheListByItsLines) {
    const auto marshal = hire(3, 12, 0, {{1, 3}, {2, 13}, {3, 22}});
    const auto panel = show<MarshalPanel>(768, 800);
    panel->open();
    panel->update(marshal);
    runFrames(2);
    // Mace 7=6 12=2, chain mail 2=10 18=4, horned helm 6=6 13=5: six rows in three lines.
    EXPECT_THAT(panel->component()->boostSums(), SizeIs(6));
    // Two boosts share a line of 80, and 20 is added once, so six boosts give 260. A seventh would
    // open a fourth line and give 340.
    EXPECT_DOUBLE_EQ(panel->component()->boostList()->height(), 20 + 80 * 3);
    panel->close();
}

} // namespace
} // namespace qm::test
