/*
 * Drives the event dialog through the stages of a global event and checks its tabs, strip, shop,
 * leaders and item views. The fixture keeps the running event as a task in the game's task
 * manager, and the tests replace, change or remove it while the dialog is open. The dialog learns
 * of such a change only from a dispatched event, so a test changes the model first, then
 * dispatches or ticks, and then looks. Some rules, such as bar widths, builder rows and first
 * counts, are static functions and are checked from tables of cases.
 */
#include "view/dialogs/event/event_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/global_event.hpp"
#include "game/core/events/item.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/task.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/event_dialog.hpp"
#include "game/language/event_tab_description.hpp"
#include "game/language/event_tab_leaders.hpp"
#include "game/language/event_tab_shop.hpp"
#include "game/language/game_radar.hpp"
#include "game/language/global_event.hpp"
#include "game/language/phrases.hpp"
#include "game/language/production_tab.hpp"
#include "game/model/city_info.hpp"
#include "game/model/event_info.hpp"
#include "game/model/game.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/model/user_info.hpp"
#include "game/rules/city_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/unit_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/dialogs/event/event_tab_base_tile.hpp"
#include "view/dialogs/event/info/event_info_tab.hpp"
#include "view/dialogs/event/rating/event_rating_tab.hpp"
#include "view/dialogs/event/shop/event_shop_item_view.hpp"
#include "view/dialogs/event/shop/event_shop_tab.hpp"
#include "view/dialogs/event/shop/event_shop_unit_view.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace testing;
using model::BaseEventInfo;
using model::BaseGlobalEventInfo;

// Fixture that starts, replaces and ends the one global event, sends the time event by hand and
// opens the dialog.
class EventDialogTest : public test::DialogTest {
protected:
    explicit EventDialogTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {}

    /// Each stage of an event is a record of its own, as the server's removal and addition make it.
    std::shared_ptr<BaseGlobalEventInfo> runEvent(int type, int status, int money = 0, int bonusId = 0) {
        auto& tasks = *game().taskManager;
        // The old stage is removed first, because the new task is looked up under the same city,
        // type and key.
        endEvent();
        auto location = std::make_shared<LocationDataObject>();
        // The Go button test expects exactly this place, 40 and 44, to reach the map.
        location->x = 40;
        location->y = 44;
        auto event = std::make_shared<BaseGlobalEventInfo>(type, status, money, location, bonusId, std::vector<int>{});
        tasks.startTask(model::Task::GLOBAL_EVENT,
                        std::make_shared<model::QueueGlobalEvent>(model::Queue::single(3600), event));
        // This is the pointer that was handed to the queue, so a test can change the running event
        // through it later, as the leaders' and the unit view's tests do.
        return event;
    }

    // Looks before it removes, so it may be called when no event runs, as the first runEvent of a
    // test does.
    void endEvent() {
        auto& tasks = *game().taskManager;
        if (tasks.findTask(model::MAIN_CITY, model::Task::GLOBAL_EVENT, model::SINGLE_KEY))
            tasks.removeTask(model::MAIN_CITY, model::Task::GLOBAL_EVENT, model::SINGLE_KEY);
    }

    // Stands in for one passing second: it sends the time event itself and then gives the views
    // two frames to follow.
    void tick() {
        dispatch(ManagerStream::UPDATE_TIME);
        runFrames(2);
    }

    // Yields null when the dialog closes itself while opening, which the first test relies on.
    Ref<EventDialog> openDialog() { return open<EventDialog>(Panels::EVENTS_DIALOG); }
};

TEST_F(EventDialogTest, OpenedWithoutAnEventOrForAKindTheRulesLackItClosesAtOnce) {
    EXPECT_FALSE(openDialog());
    // Kind 9 has to stay absent from the rules for this check to mean anything; if the rules gain
    // it, pick another number.
    runEvent(9, BaseEventInfo::STATUS_ACTIVATE);
    EXPECT_FALSE(openDialog());
    EXPECT_FALSE(PanelManager::isOpen(Panels::EVENTS_DIALOG));
}

TEST_F(EventDialogTest, AnAnnouncedEventGainsTheShopAndTheLeadersAtTheTickThatSeesItStart) {
    runEvent(1, BaseEventInfo::STATUS_INACTIVATE);
    const auto dialog = openDialog();
    ASSERT_TRUE(dialog);
    saveScreenshot("event_announced");
    // Only the description page exists before the start; the shop and the leaders come as tabs 1
    // and 2.
    EXPECT_EQ(dialog->tabCount(), 1);
    EXPECT_TRUE(shows(Language::eventDialog::captionSoon()));

    tapText(Language::eventTabDescription::btnCaption());
    runFrames(2);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->description, Language::alertDialogDescription::eventMissionNotBegin());
    EXPECT_TRUE(PanelManager::isOpen(Panels::EVENTS_DIALOG)) << "the alert leaves the dialog open";
    PanelManager::close("alertDialog");
    runFrames(2);

    int asked = 0;
    Scope listening;
    // Listening starts before the event is activated, so a request sent during the very tick that
    // adds the leaders' page is counted.
    listen(listening, UserActionStream::GET_LIST_RATING_EVENT, [&] { ++asked; });
    // The record is swapped under the open dialog, which is not told of it until the tick.
    runEvent(1, BaseEventInfo::STATUS_ACTIVATE, 70);
    tick();
    EXPECT_EQ(dialog->tabCount(), 3);
    EXPECT_EQ(dialog->activeTab(), 0) << "the description stays shown";
    EXPECT_EQ(asked, 1) << "the hidden leaders' page asks for its list at once";
    // A second tick with the same active event guards against adding the pages again, which would
    // make five tabs out of three.
    tick();
    EXPECT_EQ(dialog->tabCount(), 3) << "later ticks add nothing";
    EXPECT_EQ(dialog->strip()->amountText(), "70");
}

TEST_F(EventDialogTest, TheStripAndTheBonusReadTheRecordOfTheStageThatRunsNow) {
    runEvent(1, BaseEventInfo::STATUS_ACTIVATE, 100, 0);
    const auto dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->strip()->amountText(), "100");

    // The shop's stage comes as a new record; a strip that kept the first would freeze at 100.
    runEvent(1, BaseEventInfo::STATUS_COMPLETE, 250, 3);
    tick();
    EXPECT_EQ(dialog->strip()->amountText(), "250");
    // Bonus id 3 of the new record is shown as 30; the first record had id 0.
    EXPECT_TRUE(shows("30"));

    // While none runs, the strip keeps what it shows, and the description page closes the dialog.
    endEvent();
    // The removal is announced with an empty task pointer, so whoever listens must cope with
    // having no task to read.
    dispatch(ManagerStream::TASK_REMOVE, std::shared_ptr<model::Task>());
    EXPECT_EQ(dialog->strip()->amountText(), "250");
    tick();
    EXPECT_FALSE(PanelManager::isOpen(Panels::EVENTS_DIALOG));
}

// Both the kind and the status of the new event decide whether the dialog may stay: a later stage
// of kind 1 keeps it, while kind 1 announced afresh closes it just as kind 2 does.
TEST_F(EventDialogTest, TheDialogOfAnEventThatIsOverClosesWhenTheNextOneIsAnnouncedInTheSameBatch) {
    struct Case {
        std::string name;
        int type;
        int status;
        bool stays;
    };
    const std::vector<Case> cases{
        {"the next stage of the same event", 1, BaseEventInfo::STATUS_COMPLETE, true},
        {"the next kind, announced", 2, BaseEventInfo::STATUS_INACTIVATE, false},
        {"the same kind, announced again", 1, BaseEventInfo::STATUS_INACTIVATE, false},
    };
    for (const Case& each : cases) {
        runEvent(1, BaseEventInfo::STATUS_ACTIVATE);
        ASSERT_TRUE(openDialog()) << each.name;
        // No tick runs between the end of the old event and the start of this one, so the dialog
        // never sees a moment without an event and has to recognise the change from the new
        // record.
        runEvent(each.type, each.status);
        tick();
        EXPECT_EQ(PanelManager::isOpen(Panels::EVENTS_DIALOG), each.stays) << each.name;
        // Closes the dialog of the case that stays, so that the next case opens its own.
        PanelManager::close(Panels::EVENTS_DIALOG);
        runFrames(2);
    }
}

// The full bar is 764 for a width of 768, four less. A level adds a fifth of that, 152.8, and the
// fraction is dropped at the end: level 1 gives 152 and level 3 gives 458 from 458.4. Level 7 is
// held at the fifth level's 764.
TEST_F(EventDialogTest, TheBonusBarFillsAFifthALevelUpToTheFifth) {
    const double width = 768;
    for (const auto& [level, expected] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 152}, {3, 458}, {5, 764}, {7, 764}}) {
        EXPECT_EQ(EventInfoBonusSection::barWidth(level, width), expected) << level;
    }
}

TEST_F(EventDialogTest, TheGoButtonActsByTheStatusAndTheCoordinatesGoToTheMap) {
    // Gathers places from the start of the test, so the single entry expected at the end also
    // shows that the completed event's button sent none to the map.
    std::vector<Point> opened;
    Scope listening;
    listen(listening, ManagerStream::WORLD_OPEN, [&](const WorldTarget& target) {
        // A target may come without a position; such a one is not recorded.
        if (target.position) opened.push_back(*target.position);
    });
    runEvent(1, BaseEventInfo::STATUS_COMPLETE);
    ASSERT_TRUE(openDialog());
    tapText(Language::eventTabDescription::btnCaption());
    runFrames(2);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->description, Language::alertDialogDescription::eventMissionIsOver());
    PanelManager::close("alertDialog");
    runFrames(2);
    // The alert left the event dialog open; it is closed here so that the active event gets a
    // dialog of its own.
    PanelManager::close(Panels::EVENTS_DIALOG);
    runFrames(2);

    runEvent(1, BaseEventInfo::STATUS_ACTIVATE);
    ASSERT_TRUE(openDialog());
    // The map hears of the place before the dialog closes.
    std::vector<bool> openAtTheMapsEvent;
    // A second listener on the same event: the first notes where the map is sent, this one whether
    // the dialog was still open at that moment.
    listen(listening, ManagerStream::WORLD_OPEN,
           [&] { openAtTheMapsEvent.push_back(PanelManager::isOpen(Panels::EVENTS_DIALOG)); });
    tapText(Language::eventTabDescription::btnCaption());
    runFrames(2);
    EXPECT_FALSE(PanelManager::isOpen(Panels::EVENTS_DIALOG));
    EXPECT_THAT(opened, ElementsAre(Point(40, 44)));
    EXPECT_THAT(openAtTheMapsEvent, ElementsAre(true));
}

TEST_F(EventDialogTest, ARowOpensItsViewAndBackStepsToTheListThenCloses) {
    runEvent(1, BaseEventInfo::STATUS_ACTIVATE, 40);
    const auto dialog = openDialog();
    ASSERT_TRUE(dialog);
    dialog->applyTab(1);
    runFrames(2);
    // The dialog hands out its pages as a base type, so the cast also proves that tab 1 is the
    // shop.
    auto* shop = dynamic_cast<EventShopTab*>(dialog->page(1));
    ASSERT_TRUE(shop);
    const auto& rows = shop->list()->rows();
    ASSERT_FALSE(rows.empty());
    // Opening a row's view hides the tabs and moves the shop up; the position is kept to check
    // that back restores it exactly.
    const double topBefore = shop->y();
    tap(rows.front());
    runFrames(2);
    EXPECT_FALSE(dialog->tabs()->visible());
    EXPECT_LT(shop->y(), topBefore);
    ASSERT_TRUE(shop->itemView());
    EXPECT_THAT(shop->itemView()->ownedText(), HasSubstr("0"));
    saveScreenshot("event_item_view");

    back();
    runFrames(2);
    EXPECT_TRUE(dialog->tabs()->visible());
    EXPECT_EQ(shop->y(), topBefore);
    EXPECT_FALSE(shop->itemView());
    EXPECT_EQ(dialog->header().titleText(), Language::globalEvent::name(1)) << "the full name after back";

    // A drag that scrolls the list selects nothing, wherever it ends.
    const Point start = centerOf(rows[1]);
    drag(start, {start.x, start.y - 200});
    runFrames(10);
    EXPECT_FALSE(shop->itemView());
    EXPECT_FALSE(shop->unitView());
    EXPECT_TRUE(dialog->tabs()->visible());
    // With no view open there is no level left to step back to, so this second back closes the
    // whole dialog.
    back();
    runFrames(2);
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(EventDialogTest, TheShopListsItsItemsByNumberThenIdOnceEach) {
    const auto event = DictionaryInfo::baseGlobalEventTrelliq()[1];
    ASSERT_TRUE(event);
    // A copy, so that changing the list below leaves the shared rules untouched for other tests.
    auto listed = *event;
    // One listed item that every event sells anyway, and one that the rules lack.
    const auto items = EventShopTabTilesContainer::itemsOf(event.get());
    ASSERT_FALSE(items.empty());
    listed.listItems = {items.front()->id, 99999};
    const auto withListed = EventShopTabTilesContainer::itemsOf(&listed);
    // An equal size covers both additions at once: the item already sold is not listed twice, and
    // the unknown id 99999 is skipped. Keeping either one would make the list longer.
    EXPECT_EQ(withListed.size(), items.size());
    for (std::size_t index = 1; index < items.size(); ++index) {
        const auto& one = *items[index - 1];
        const auto& next = *items[index];
        // The comparison of ids is strict, so a repeated item would fail here as well: two equal
        // entries satisfy neither half.
        EXPECT_TRUE(one.sortId < next.sortId || (one.sortId == next.sortId && one.id < next.id))
            << one.id << " before " << next.id;
        EXPECT_TRUE(next.isUseEventShop);
    }
}

// Rows are numbered from 1, and the first builder never gets one. The event flag of any builder
// from 2 on opens the list, and the sale flag then picks the rows. In the first case builder 3 has
// the event flag but is not on sale, so rows 2 and 4 appear. In the second case 2 and 3 are on
// sale, yet without an event flag among them nothing is offered.
TEST_F(EventDialogTest, BuilderRowsFollowOnlyWhereOneFromTheSecondOnIsForTheEvent) {
    const auto builder = [](bool sale, bool eventEnabled) {
        BuildersData entry;
        entry.sale = sale;
        entry.eventEnabled = eventEnabled;
        return entry;
    };
    struct Case {
        std::string name;
        std::vector<BuildersData> table;
        std::vector<int> rows;
    };
    const std::vector<Case> cases{
        {"event on 3, sale on 2 and 4",
         {builder(true, true), builder(true, false), builder(false, true), builder(true, false)},
         {2, 4}},
        {"none for the event from 2 on", {builder(true, true), builder(true, false), builder(true, false)}, {}},
        {"the first alone is never offered", {builder(true, true)}, {}},
        {"every sold one from 2 on", {builder(false, false), builder(true, true), builder(true, true)}, {2, 3}},
        {"empty", {}, {}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(EventShopTabTilesContainer::builderRowsOf(each.table), each.rows) << each.name;
    }
}

// For an unlocked unit the first count is the smallest of the three limits but at least 1: 300,
// 400 and 12 give 12, while 30, 40 and 0 still give 1. For a locked unit the resources and the
// queue don't matter: an event maximum of 12 gives 1, and one of 0 gives 0.
TEST_F(EventDialogTest, AnUnlockedUnitsFirstCountNeverPassesWhatTheEventsMoneyPays) {
    struct Case {
        bool unlocked;
        int resources, queue, eventMaximum;
        int reading;
    };
    const std::vector<Case> cases{
        {false, 50, 50, 0, 0},    {false, 50, 50, 12, 1}, {true, 30, 100, 500, 30}, {true, 300, 40, 500, 40},
        {true, 300, 400, 12, 12}, {true, 0, 40, 12, 1},   {true, 30, 40, 0, 1},     {true, 20, 0, 0, 1},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(
            EventShopUnitViewInfoPanel::firstReading(each.unlocked, each.resources, each.queue, each.eventMaximum),
            each.reading)
            << each.unlocked << " " << each.resources << " " << each.queue << " " << each.eventMaximum;
    }
}

TEST_F(EventDialogTest, TheLeadersShowTheCrownUntilAListComesAndThenTheOwnRowAboveTheRows) {
    const auto event = runEvent(1, BaseEventInfo::STATUS_ACTIVATE, 10);
    const auto dialog = openDialog();
    ASSERT_TRUE(dialog);
    dialog->applyTab(2);
    runFrames(2);
    auto* leaders = dynamic_cast<EventRatingTab*>(dialog->page(2));
    ASSERT_TRUE(leaders);
    EXPECT_TRUE(leaders->view()->showsEmpty());
    EXPECT_TRUE(shows(Language::eventTabLeaders::noLeaders()));
    EXPECT_FALSE(leaders->view()->ownRow());

    SharedList<UserDataObject> list;
    for (int index = 0; index < 3; ++index) {
        auto entry = std::make_shared<UserDataObject>();
        entry->id = 10 + index;
        // The middle entry gets a name too long for its label, to test the narrowing of the text.
        entry->firstName = index == 1 ? "Aethelwulf Thirtycharacters Of" : "Rider";
        entry->lastName = "Vane";
        entry->money = 300 - index;
        list.push_back(entry);
    }
    // Place 2 and 299 match the second entry of the list, whose money is 300 less 1.
    event->updateRating(list, 2, 299);
    // The view rebuilds on this event, so the list must already be in the record.
    dispatch(ManagerStream::EVENT_UPDATE_LIST_RAITING);
    runFrames(2);
    saveScreenshot("event_leaders");
    const auto& rows = leaders->view()->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->hasSeparator());
    EXPECT_TRUE(rows[1]->hasSeparator());
    // Separators stand between rows, so the last of the three has none.
    EXPECT_FALSE(rows[2]->hasSeparator());
    EXPECT_LE(rows[1]->nameWidth(), EventRatingTabTile::TAG_LABEL_WMAX_WIDTH);
    EXPECT_TRUE(shows("Aethelwulf Thirtycharacters Of Vane")) << "narrowed, not cut";
    ASSERT_TRUE(leaders->view()->ownRow());
    EXPECT_EQ(leaders->view()->ownRow()->placeNumber(), 2);
    EXPECT_FALSE(leaders->view()->showsEmpty());
}

TEST_F(EventDialogTest, TheUnitViewCapsItsSliderAndFollowsTheUnlock) {
    constexpr int SHADE = 27;
    constexpr int SHADE_CONTRACT = 123;
    // The unit must start out locked, or the panel would show the unlocked title from the outset.
    user().accesUnits.clear();
    const auto event = runEvent(1, BaseEventInfo::STATUS_ACTIVATE, 1'000'000);
    const auto dialog = openDialog();
    ASSERT_TRUE(dialog);
    dialog->applyTab(1);
    runFrames(2);
    auto* shop = dynamic_cast<EventShopTab*>(dialog->page(1));
    ASSERT_TRUE(shop);
    std::vector<std::pair<const Object*, std::string>> made;
    // The hook is static and its lambda refers to a local vector. It is set just before the view
    // is made and cleared right after, since it must not outlive this test.
    EventShopUnitView::onMade = [&](Object& object, std::string label) { made.emplace_back(&object, label); };
    // Asks the shop for the unit's view directly, so the test doesn't depend on where that row
    // stands in the list.
    shop->updateInfo(DictionaryInfo::units()[SHADE], DictionaryInfo::items()[SHADE_CONTRACT], -1);
    runFrames(2);
    EventShopUnitView::onMade = nullptr;
    auto* view = shop->unitView();
    ASSERT_TRUE(view);
    EXPECT_THAT(made, ElementsAre(Pair(view, "unitview"))) << "the debug aid is told of the view, once";
    EXPECT_FALSE(view->showsBadge());
    // Its three cells are headed with the language's colon alike.
    for (const std::string& caption : {Language::captionOnly(Language::gameRadar::type()),
                                       Language::captionOnly(Language::productionTab::troopUseHint()),
                                       Language::captionOnly(Language::common::owned())}) {
        EXPECT_TRUE(shows(caption)) << caption;
    }
    EXPECT_EQ(view->callPanel()->titleText(), Language::eventTabShop::unitUnlock());
    auto& panel = *view->infoPanel();
    // A million of the event's money would buy more than the slider allows, so the fixed cap
    // decides and not the purse.
    EXPECT_EQ(panel.countMaximum(), EventShopUnitViewInfoPanel::REAL_MAX_COUNT) << "the purse pays for more";
    EXPECT_EQ(panel.count(), 1);
    // With a count of 1 the price shown equals the price of a single unit.
    EXPECT_EQ(panel.priceText(), std::to_string(eventPriceOfUnit(*DictionaryInfo::units()[SHADE])));

    // The money is spent: at the next second the range is applied anew and the reading starts again.
    event->update(event->location, 0, 0);
    tick();
    EXPECT_EQ(panel.countMaximum(), 0);
    // The range falls to 0 at the first tick; the count is read after one more.
    tick();
    EXPECT_EQ(panel.count(), 1) << "a reading of 0 counts one";

    user().accesUnits.push_back(SHADE);
    // Adding the unit to the user's list changes nothing on screen by itself; the open view
    // follows this event.
    dispatch(ManagerStream::UNITS_ACCESS_UPDATE);
    runFrames(2);
    EXPECT_EQ(view->callPanel()->titleText(), Language::eventTabShop::unitUnlockSuccess());
    EXPECT_TRUE(view->showsBadge());
    saveScreenshot("event_unit_unlocked");

    back();
    runFrames(2);
    // The unit's view is hidden, not destroyed, so the pointer can still be read here.
    EXPECT_FALSE(view->visible()) << "back hides the unit's view";
    EXPECT_FALSE(dialog->disposed());
}

TEST_F(EventDialogTest, ABuildersAndACitySkinsViewFollowWhatTheCityHas) {
    runEvent(1, BaseEventInfo::STATUS_ACTIVATE, 5000);
    // Taken by reference, because the views must see the changed number of builders.
    auto& city = *user().cities[model::MAIN_CITY];
    struct Case {
        int builders;
        std::string owned;
        bool panel, button, enabled;
    };
    // Builder 3 of the first city's table.
    const std::vector<Case> cases{
        {1, "Not hired", false, false, false},
        {2, "Not hired", true, true, true},
        {3, "Hired", true, true, false},
        {4, "Hired", true, true, false},
    };
    // Builders are hired in order. With 1 hired, number 3 is not yet on offer and its button is
    // hidden; with 2 it is the next and can be bought; from 3 on it counts as hired and the button
    // stays visible but disabled.
    for (const Case& each : cases) {
        city.builders = each.builders;
        // A null item with a number asks for a builder's view; the skin below is asked for the
        // other way round, with an item and -1.
        const auto view = show<EventShopItemView>(nullptr, 3, 768, 800);
        EXPECT_EQ(view->ownedText(), each.owned) << each.builders;
        EXPECT_EQ(view->ownedShown(), each.panel) << each.builders;
        EXPECT_EQ(view->buyButton()->visible(), each.button) << each.builders;
        EXPECT_EQ(view->buyButton()->isEnabled(), each.enabled) << each.builders;
        EXPECT_EQ(view->priceText(), "2 000") << "the price shows always";
        view->dispose();
    }
    // Now the same step from 2 to 3 builders with the view already open, which has to update
    // itself on the event.
    city.builders = 2;
    const auto hiring = show<EventShopItemView>(nullptr, 3, 768, 800);
    city.builders = 3;
    dispatch(ManagerStream::CITY_BUILDERS_ADD);
    runFrames(1);
    EXPECT_EQ(hiring->ownedText(), "Hired");
    EXPECT_FALSE(hiring->buyButton()->isEnabled());
    hiring->dispose();

    constexpr int EVIL_TOWER = 121;
    const auto skin = show<EventShopItemView>(DictionaryInfo::items()[EVIL_TOWER], -1, 768, 800);
    EXPECT_EQ(skin->ownedText(), "Not owned");
    EXPECT_TRUE(skin->buyButton()->isEnabled());
    // The item is credited before the event goes out, because the view looks up what is owned when
    // it hears of it.
    user().items[EVIL_TOWER] = 1;
    dispatch(ManagerStream::ITEM_UPDATE);
    runFrames(1);
    EXPECT_EQ(skin->ownedText(), "Owned");
    EXPECT_FALSE(skin->buyButton()->isEnabled());
}

/// A row that counts its selections.
class CountingTile : public EventTabBaseTile {
public:
    CountingTile() : EventTabBaseTile(28, true, false) {}
    int selected = 0;

protected:
    void tileSelected() override { ++selected; }
};

// What counts is that the finger that pressed the tile also ends over it. The path between doesn't
// matter, but another finger or a view lying on top at the end does.
TEST_F(EventDialogTest, ATileIsSelectedByATouchThatEndsOverItWhereverItWentBetween) {
    const auto tile = show<CountingTile>();
    tile->setPosition({24, 300});
    runFrames(1);
    const Point inside(200, 380);
    // Same x as the inside point but 320 lower, below the tile.
    const Point outside(200, 700);

    press(inside);
    release(outside);
    EXPECT_EQ(tile->selected, 0) << "ended outside";

    press(inside);
    moveTo(outside);
    moveTo(inside);
    release(inside);
    EXPECT_EQ(tile->selected, 1) << "left and came back";

    press(inside, 1);
    press({300, 380}, 2);
    // Finger 2 goes down and up within the tile while finger 1 still holds it, so a tile that
    // didn't tell fingers apart would count here.
    release({300, 380}, 2);
    EXPECT_EQ(tile->selected, 1) << "a second finger is ignored";
    release(inside, 1);
    EXPECT_EQ(tile->selected, 2);

    press(inside);
    // The cover spans 100 to 300 across and 300 to 500 down, so it hides the point at 200, 380. It
    // is added after the press, so the tile did receive the start of the touch.
    const auto cover = stage().addChild(make<Quad>(200, 200));
    cover->setPosition({100, 300});
    release(inside);
    EXPECT_EQ(tile->selected, 2) << "ended over a view that covers the tile";
}

} // namespace
} // namespace qm
