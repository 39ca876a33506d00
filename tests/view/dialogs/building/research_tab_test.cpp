/*
 * Checks the academy's research page, from the figures on a card to the requests its buttons send.
 * The page has a list of researches and, over it, a card for the one chosen; the card shows a
 * progress, price, requirement or top-level block according to the player's level and the running
 * queue. Tests put levels and queues straight into the model, then open the page, select a
 * research again or dispatch an update so that the card reads them. Rules, language, quest guide
 * and resource stores are shared state, so a test that needs special ones sets them before the
 * part of the page that reads them is shown.
 */
#include "view/dialogs/building/research/research_tab.hpp"

#include "game/core/events/city.hpp"
#include "game/core/events/dialog.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/research.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/language.hpp"
#include "game/model/city_info.hpp"
#include "game/model/holdings.hpp"
#include "game/model/quest_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/research_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/managers/manager_test.hpp"
#include "support/rules/load_rules.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "view/components/quest_help_dialogs.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/dialogs/building/research/research_figures.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using B = BuildingData;

// Ids of researches in the sample rules. The fixture builds its keys from them, so LEADERSHIP, 6,
// has the research key r6 and the queue key q6.
constexpr int HUSBANDRY = 1;
constexpr int FORESTRY = 2;
constexpr int LEADERSHIP = 6;
constexpr int PLUNDER = 9;

const BuildingPage PAGES[]{
    {B::TYPE_ACADEMY, BuildingPage::of<ResearchTab>, Language::buildingDialog::exploringTab, 0, 250}};

struct WithResearch : BuildingDialog {
    WithResearch() : BuildingDialog(PAGES) {}
};

/// Sends the player to the academy for one research.
struct ResearchGuide : FakeQuestHelp {
    std::optional<model::QuestDialogHint> dialogData() const override {
        return model::QuestDialogHint{.buildingType = 2};
    }
};

// The result is dereferenced straight away, so the id must be one that the loaded rules contain.
const ResearchData& research(int id) {
    return *DictionaryInfo::research()[id];
}

/// The sample pack's rules and texts, without a window.
using ResearchFiguresTest = ViewTest;

// The card's figures, from nothing through the middle to the top.
TEST_F(ResearchFiguresTest, FollowTheLevelFromNothingToTheTop) {
    const ResearchData& husbandry = research(HUSBANDRY);
    // The third argument is the experience that the next level brings: 3 here gives the text with
    // +3, and 0 at the top gives no text at all.
    const auto none = qm::ResearchFigures::of(husbandry, 0, 3);
    EXPECT_EQ(none.current, 0);
    // The levels are indexed by the level itself, so from level 0 the next one is levels[1].
    EXPECT_EQ(none.next, husbandry.levels[1]->value);
    EXPECT_EQ(none.mightBase, husbandry.levels[1]->power);
    // Before the first level the might shown is that of level 1, with nothing to add to it; -1
    // marks the missing second figure, and its text stays empty.
    EXPECT_EQ(none.mightNext, -1);
    EXPECT_EQ(none.mightExtra, "");
    EXPECT_EQ(none.description, "Raises food production by 0%. The next level adds 5%.");
    EXPECT_EQ(none.experience, "Experience: +3");
    EXPECT_EQ(none.bonus.text(), "Food production: 0% + 5%");

    const auto middle = qm::ResearchFigures::of(husbandry, 5, 19);
    EXPECT_EQ(middle.current, 25);
    EXPECT_EQ(middle.mightMain, "Might: 43");
    EXPECT_EQ(middle.mightExtra, "+ 12");
    EXPECT_FALSE(middle.atTop);

    const int top = husbandry.maxLevelUpgrade;
    const auto highest = qm::ResearchFigures::of(husbandry, top, 0);
    EXPECT_TRUE(highest.atTop);
    EXPECT_EQ(highest.next, 0);
    EXPECT_EQ(highest.mightExtra, "");
    EXPECT_EQ(highest.experience, "");
    EXPECT_THAT(highest.description, HasSubstr("nothing more to learn"));
    // At the top the bonus is a single signed total, where lower levels read as the present value
    // plus the gain.
    EXPECT_EQ(highest.bonus.text(), "Food production: +75%");

    EXPECT_EQ(ResearchTexts::caption(husbandry, 0), "Husbandry");
    EXPECT_EQ(ResearchTexts::caption(husbandry, 2), "Husbandry (level 2)");
    EXPECT_EQ(ResearchTexts::bonusIcon(8), "");
    EXPECT_EQ(ResearchTexts::nextExperience(husbandry, top), 0);

    // A level that a server sends beyond the rules is the top, and nothing counts past it.
    const int beyond = std::numeric_limits<int>::max();
    EXPECT_TRUE(qm::ResearchFigures::of(husbandry, beyond, 0).atTop);
    EXPECT_EQ(ResearchTexts::nextExperience(husbandry, beyond), 0);
    EXPECT_FALSE(ResearchTexts::nextLevel(husbandry, beyond));
}

TEST_F(ResearchFiguresTest, CellsShareTheRowInTheOrderOfTheirResources) {
    EXPECT_THAT(resourceCellPlaces(2, 720), ElementsAre(ResourceCellPlace{0, 360}, ResourceCellPlace{360, 360}));
    EXPECT_THAT(resourceCellPlaces(3, 720),
                ElementsAre(ResourceCellPlace{0, 240}, ResourceCellPlace{240, 240}, ResourceCellPlace{480, 240}));
    // Seven cells do not divide 720 evenly. The width keeps its fraction, 102.86, but the offsets
    // go in whole steps of 102, so the fourth cell starts at 3 x 102 = 306 and not at 308.57.
    EXPECT_THAT(resourceCellPlaces(7, 720)[3], Eq(ResourceCellPlace{306, 720.0 / 7}));
    EXPECT_TRUE(resourceCellPlaces(0, 720).empty());
}

class ResearchTabTest : public DialogTest {
protected:
    // The academy and the two known researches are in the model before any page opens. Other
    // researches are unknown to the player until a test adds them with hold().
    ResearchTabTest() {
        registerPanel<QuestWindowHelpDialog>(Panels::QUEST_WINDOW_HELP_DIALOG);
        user().city(1)->listBuildings.push_back(_academy);
        for (const auto& [id, level] : {std::pair{HUSBANDRY, 5}, {FORESTRY, 4}}) hold(id, level);
    }

    // Raises or lowers a known research in place, and adds a new record only for an unknown one,
    // so a research never appears twice. No event is sent: an open card shows the change after
    // RESEARCH_UPDATE or a new selection.
    void hold(int id, int level) {
        const auto key = "r" + std::to_string(id);
        if (const auto known = UserProxy::getResearchForType(id)) return void(known->level = level);
        user().listResearches.push_back(std::make_shared<model::ResearchInfo>(model::ResearchInfo{id, key, level}));
    }
    // The academy was added by the constructor, so a test can open the page more than once without
    // doubling the building.
    Ref<WithResearch> openPage() {
        game().settings->setParams("1*" + std::to_string(B::ACADEMY), "1");
        const auto dialog = open<WithResearch>(Panels::BUILDING_DIALOG, _academy);
        runFrames(2);
        return dialog;
    }
    // The cast is unchecked, so this may be called only while the research tab is the dialog's
    // current page.
    ResearchTab& page(WithResearch& dialog) { return static_cast<ResearchTab&>(*dialog.currentPage()); }
    // Holding the research at its present level changes nothing for a known one and creates a
    // record at level 0 for an unknown one, so the queue's r key has a research to refer to. The
    // queue entry is then handed to the task manager, which runs the countdown.
    void run(int id, int seconds) {
        hold(id, valueAt(id));
        const model::Queue head(1, "q" + std::to_string(id), seconds, seconds + 100);
        user().queueResearches.push_back(std::make_shared<model::QueueResearch>(head, "r" + std::to_string(id), 1));
        game().taskManager->startTask(model::Task::RESEARCH, user().queueResearches.back());
    }
    int valueAt(int id) {
        const auto known = UserProxy::getResearchForType(id);
        return known ? known->level : 0;
    }

    // Initialised before the constructor's body runs, which puts it into the city's list.
    std::shared_ptr<model::BuildingInfo> _academy = std::make_shared<model::BuildingInfo>("a", B::ACADEMY, 7);
};

TEST_F(ResearchTabTest, ListsTheEnabledResearchesAndOpensACardByATapThatStaysPut) {
    const auto dialog = openPage();
    saveScreenshot("research_list");
    ResearchTabUI& ui = *page(*dialog).ui();
    EXPECT_EQ(ui.list().tiles().size(), 8u);
    EXPECT_TRUE(shows("Husbandry (level 5)"));

    // A drag of ten pixels is a scroll and opens nothing; one of nine is a tap.
    const Point at = centerOf(ui.list().tiles()[1]);
    press(at);
    moveTo(at + Point(0, 10));
    release(at + Point(0, 10));
    runFrames(2);
    EXPECT_FALSE(ui.card());
    press(at);
    moveTo(at + Point(9, 0));
    release(at + Point(9, 0));
    runFrames(2);
    ASSERT_TRUE(ui.card());
    EXPECT_EQ(ui.card()->researchData()->id, FORESTRY);
    saveScreenshot("research_card_price");

    // Back leads from the card to the list and leaves the dialog open.
    dialog->currentPage()->clickBackHandler();
    EXPECT_FALSE(ui.card());
    EXPECT_TRUE(ui.list().visible());
}

TEST_F(ResearchTabTest, TheCardFollowsTheResearchThroughItsStates) {
    // The research is started before the page opens, and the page then goes straight to its card
    // without a tap.
    run(LEADERSHIP, 300);
    const auto dialog = openPage();
    ResearchTabUI& ui = *page(*dialog).ui();
    ASSERT_TRUE(ui.card());
    EXPECT_EQ(ui.card()->researchData()->id, LEADERSHIP);
    EXPECT_TRUE(ui.card()->progressBlock().visible());
    EXPECT_FALSE(ui.card()->progressBlock().showsFree());
    saveScreenshot("research_card_running");
    // A countdown shows a second more than the server gave it.
    game().taskManager->updateTask(1, model::Task::RESEARCH, "q6", 299);
    EXPECT_TRUE(ui.card()->progressBlock().showsFree());

    // Another research shows its price meanwhile; the page leaves the one-at-a-time rule to the manager.
    Scope scope;
    std::vector<int> started;
    listen(scope, UserActionStream::RESEARCH_ADD, [&](const ResearchAdd& add) { started.push_back(add.id); });
    std::vector<std::string> upgraded;
    listen(scope, UserActionStream::RESEARCH_UPGRADE, [&](const ResearchUpgrade& add) { upgraded.push_back(add.key); });
    ui.list().selectItem(DictionaryInfo::research()[FORESTRY], 0);
    EXPECT_TRUE(ui.card()->resourceBlock().visible());
    tap(ui.card()->resourceBlock().researchButton());
    // Forestry is already known, so its button sends an upgrade with the research's key and not an
    // add with its id.
    EXPECT_THAT(upgraded, ElementsAre("r2"));

    // The level is set before the selection, because the card reads it when it is filled.
    hold(HUSBANDRY, research(HUSBANDRY).maxLevelUpgrade);
    ui.list().selectItem(DictionaryInfo::research()[HUSBANDRY], 0);
    EXPECT_TRUE(ui.card()->maxLevelBlock().visible());
    EXPECT_FALSE(ui.card()->resourceBlock().visible());
    EXPECT_FALSE(ui.card()->obtainsBlock().visible());
    // With the requirement block hidden, the information block moves up into the first of the
    // places meant for that case.
    EXPECT_EQ(ui.card()->informationBlock().y(), ResearchItemView::PLACES_WITHOUT[0]);
    saveScreenshot("research_card_top");
}

TEST_F(ResearchTabTest, AMissingResearchNamesItselfAndItsButtonOpensItsCard) {
    const auto dialog = openPage();
    ResearchTabUI& ui = *page(*dialog).ui();
    // Plunder's first level needs Logistics, which the player lacks.
    ui.list().selectItem(DictionaryInfo::research()[PLUNDER], 0);
    // The first selection is made through the list directly, and the card is still shown although
    // the research cannot be started.
    ASSERT_TRUE(ui.card()->obtainsBlock().visible());
    EXPECT_THAT(ui.card()->obtainsBlock().label().text(), HasSubstr("Logistics"));
    saveScreenshot("research_card_locked");
    tap(ui.card()->obtainsBlock().button());
    // The card changes in place to the missing research, Logistics, whose id is 5.
    EXPECT_EQ(ui.card()->researchData()->id, 5);
}

/// The sample rules with Forestry's sixth level paid in stone alone, without crystals, and its seventh free.
void repriceForestry(Json& config) {
    // Makes the two ways of obtaining a level: the first takes the given prices, the second has
    // neither time nor price. In the format string doubled braces come out as single ones, and the
    // lone pair is filled with the prices; an empty text gives an empty price list.
    const auto obtains = [](const char* prices) {
        return Json::parse(fmt::format(R"([{{"id": 1, "time": 60, "prices": [{}], "requirements": []}},
                                           {{"id": 2, "time": 0, "prices": [], "requirements": []}}])",
                                       prices));
    };
    // The arrays are built anew and set back from the inside out: levels into the research,
    // researches into the config. Entries other than Forestry's sixth and seventh level pass
    // through as they were, in the same order.
    Json researches = Json::array();
    for (Json research : config["researches"].items()) {
        if (research["id"].toInt() == FORESTRY) {
            Json levels = Json::array();
            for (Json level : research["levels"].items()) {
                if (level["id"].toInt() == 6) level.set("obtains", obtains(R"({"type": 3, "id": 4, "value": 500})"));
                if (level["id"].toInt() == 7) level.set("obtains", obtains(""));
                levels.push(std::move(level));
            }
            research.set("levels", std::move(levels));
        }
        researches.push(std::move(research));
    }
    config.set("researches", std::move(researches));
}

TEST_F(ResearchTabTest, TheCellsFollowThePriceOfTheLevelShownAndAnAbsentPriceShowsNone) {
    // The changed rules must be loaded before the page opens and before any rule is looked up for
    // it.
    loadSampleRules(repriceForestry);
    const auto dialog = openPage();
    ResearchTabUI& ui = *page(*dialog).ui();
    // At level 4 the card shows the price of level 5, which the changed rules leave alone. It is
    // the ordinary case that the next two are held against.
    ui.list().selectItem(DictionaryInfo::research()[FORESTRY], 4);
    const ResourceBlock& price = ui.card()->resourceBlock();
    EXPECT_EQ(price.cells().size(), 2u);
    EXPECT_TRUE(price.buyButton()->visible());

    // The stone cell alone, across the strip, and no buy button without a price in crystals.
    hold(FORESTRY, 5);
    // The card stays open and the same price block is filled again, so the reference taken above
    // still serves after the update.
    dispatch(ManagerStream::RESEARCH_UPDATE);
    ASSERT_THAT(price.cells(), ElementsAre(testing::Key(3)));
    EXPECT_EQ(price.cells().at(3)->x(), 6);
    EXPECT_FALSE(price.buyButton()->visible());
    saveScreenshot("research_card_stone_only");

    // Nothing to pay: the price block without cells, and no requirement block.
    hold(FORESTRY, 6);
    dispatch(ManagerStream::RESEARCH_UPDATE);
    EXPECT_TRUE(price.visible());
    EXPECT_TRUE(price.cells().empty());
    EXPECT_FALSE(ui.card()->obtainsBlock().visible());
    EXPECT_TRUE(price.researchButton()->visible());
}

// The line that offers to save time and resources stands whole between the research and the buy buttons, in every
// language, under the first's frame and above the second's.
TEST_F(ResearchTabTest, TheOfferToSaveTimeStandsWholeBetweenTheTwoButtonsInEveryLanguage) {
    for (const char* language : {"en", "ru", "de", "fr"}) {
        SCOPED_TRACE(language);
        // The language goes in before the page is opened, so that the page is built and measured
        // with its texts.
        ASSERT_TRUE(
            Language::initialize(samplePack().read(std::string("settings/language/mobile-") + language + ".json")));
        const auto dialog = openPage();
        ResearchTabUI& ui = *page(*dialog).ui();
        ui.list().selectItem(DictionaryInfo::research()[FORESTRY], 4);
        runFrames(2);
        const ResourceBlock& price = ui.card()->resourceBlock();
        // Both buttons are measured in the same outer coordinates as the texts on the screen, so
        // that their edges can be compared directly.
        const Rect research = price.researchButton()->boundsIn(nullptr);
        const Rect buy = price.buyButton()->boundsIn(nullptr);
        const auto all = texts();
        // The search is for the complete caption, so one that was shortened or split would not be
        // found.
        const auto shown = std::ranges::find(all, Language::common::saveResoursesTimeCaption(), &ShownText::text);
        ASSERT_NE(shown, all.end());
        EXPECT_GE(shown->area.y, research.bottom());
        EXPECT_LE(shown->area.bottom(), buy.y);
        EXPECT_LE(shown->area.right(), price.boundsIn(nullptr).right());
        EXPECT_GE(shown->area.height, 20); // at its size, not shrunk to fit two lines' room
        saveScreenshot(std::string("research_save_offer_") + language);
        // The page is closed before the next language, so that its texts cannot be found in place
        // of the new page's.
        PanelManager::closeAllDialog();
        settle();
    }
    ASSERT_TRUE(Language::initialize(samplePack().read("settings/language/mobile-en.json")));
}

// A server's stores may be any real: the price cells read them through the real-to-integer rule, and neither a NaN
// nor an amount beyond any integer is a fault.
TEST_F(ResearchTabTest, ThePriceCellsReadWhateverStoresTheServerSends) {
    const auto dialog = openPage();
    ResearchTabUI& ui = *page(*dialog).ui();
    auto& stores = user().city(1)->resources.value;
    // In C++ turning a NaN or a double outside the integer range into an int is undefined, so each
    // of these values would be a fault if a cell converted it directly.
    for (const double store :
         {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300, std::numeric_limits<double>::infinity()}) {
        // Slots are filled from 1 on, as resource ids are used here; slot 0 is left as it was.
        for (int id = 1; id < model::ResourceSlots::COUNT; ++id) stores.set(id, store);
        ui.list().selectItem(DictionaryInfo::research()[FORESTRY], 0);
        dispatch(ManagerStream::CITY_UPDATE_RESOURCE);
        EXPECT_FALSE(ui.card()->resourceBlock().cells().empty()) << store;
    }
}

TEST_F(ResearchTabTest, AnotherPagesRequestOpensNoCard) {
    const auto dialog = openPage();
    ResearchTabUI& ui = *page(*dialog).ui();
    // On the other tab the request is ignored and no card waits for the player's return. On tab 1
    // the same request opens Forestry, and with a card open a request for Husbandry does not
    // replace it.
    dialog->applyTab(0);
    dispatch(ManagerStream::PAGE_UPDATE, {.id = FORESTRY});
    EXPECT_FALSE(ui.card());
    dialog->applyTab(1);
    dispatch(ManagerStream::PAGE_UPDATE, {.id = FORESTRY});
    ASSERT_TRUE(ui.card());
    dispatch(ManagerStream::PAGE_UPDATE, {.id = HUSBANDRY});
    EXPECT_EQ(ui.card()->researchData()->id, FORESTRY);
}

TEST_F(ResearchTabTest, TheTutorialPointsAtTheFirstTileThenAtTheResearchAndAStartCloses) {
    // The guide has to be in place, with the tutorial unfinished, before the page opens, since the
    // first arrow is sent during the opening.
    const auto guide = make<ResearchGuide>();
    guide->questType = 12;
    guide->subject = FORESTRY;
    game().questHelp = guide;
    game().tutorialComplete = false;
    Scope scope;
    // Held weakly, so the test does not keep the arrow's target alive, and a target that is gone
    // reads as null.
    Weak<DisplayObject> pointedAt;
    int removed = 0;
    listen(scope, ManagerStream::QUEST_DIALOG_ADD_ARROW, [&](const QuestArrow& arrow) { pointedAt = arrow.template_; });
    listen(scope, ManagerStream::QUEST_DIALOG_REMOVE_ARROW, [&] { ++removed; });

    const auto dialog = openPage();
    ResearchTabUI& ui = *page(*dialog).ui();
    // The arrow starts at the first tile, Husbandry, though the guide's subject is Forestry in the
    // second. Once Forestry's card is open it points at the whole price block, not at the button
    // inside.
    EXPECT_EQ(pointedAt.get(), ui.list().tiles().front().get());
    tap(ui.list().tiles()[1]);
    ASSERT_TRUE(ui.card());
    EXPECT_EQ(pointedAt.get(), &ui.card()->resourceBlock());
    tap(ui.card()->resourceBlock().researchButton());
    // How often the arrow is removed does not matter, only that it is, and that starting the
    // research closes the dialog.
    EXPECT_GT(removed, 0);
    EXPECT_TRUE(dialog->disposed());
}

} // namespace
} // namespace qm::test
