/*
 * Tests the training camp's pages for training, the queue and healing, together with the unit card
 * and the slider they use. The fixture gives the city its buildings and resources, openCamp adds
 * the camp and opens it on a chosen page, and page() hands that page over by its type. From there
 * a test changes the model or the tutorial's guide, dispatches a stream event and runs frames, so
 * that the lists have built their rows before these are read. Several tests feed extreme figures
 * to check that prices and bars stay within range.
 */
#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/language/training_tab.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/managers/manager_test.hpp"
#include "support/rules/load_rules.hpp"
#include "view/components/quest_help_dialogs.hpp"
#include "view/components/unit_params.hpp"
#include "view/components/unit_stats.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/dialogs/building/hospital/units_recovery_tab.hpp"
#include "view/dialogs/building/training/train_tab.hpp"
#include "view/dialogs/building/training/training_queue_tab.hpp"
#include "view/widgets/image_frames.hpp"
#include "view/widgets/tile_renderers.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using B = BuildingData;

// The page table takes a function for each title. The string is static because the function
// returns a reference, which must stay valid after the call.
const std::string& pageTitle() {
    static const std::string title = "Page";
    return title;
}

// The order sets the page numbers used by openCamp and page(): 1 is TrainTab, 2 is
// TrainingQueueTab and 3 is UnitsRecoveryTab.
const BuildingPage PAGES[]{
    {B::TYPE_TRAINING_CAMP, BuildingPage::of<TrainTab>, pageTitle, 12, 175},
    {B::TYPE_TRAINING_CAMP, BuildingPage::of<TrainingQueueTab>, pageTitle, 0, 155},
    {B::TYPE_TRAINING_CAMP, BuildingPage::of<UnitsRecoveryTab>, pageTitle, 0, 155},
};

struct Camp : BuildingDialog {
    Camp() : BuildingDialog(PAGES) {}
};

constexpr int SWORDSMAN = 1;

/// The tree with no crystal price in any list of prices.
Json withoutCrystalPrices(const Json& json) {
    // The tree is rebuilt, not edited: arrays and objects are copied child by child in their old
    // order, and a plain value comes back as it is.
    if (json.isArray()) {
        Json::Items items;
        for (const Json& item : json.items()) items.push_back(withoutCrystalPrices(item));
        return Json(std::move(items));
    }
    if (!json.isObject()) return json;
    Json::Members members;
    for (const auto& [key, value] : json.members()) {
        // A list of prices is filtered below; everything else, even a "prices" that is not an
        // array, is searched further down.
        if (key != "prices" || !value.isArray()) {
            members.push_back({key, withoutCrystalPrices(value)});
            continue;
        }
        Json::Items prices;
        for (const Json& price : value.items()) {
            // Only the entries of type MONEY are dropped, so a unit that also costs resources
            // keeps those prices.
            if (price["type"].toInt() != Condition::MONEY) prices.push_back(price);
        }
        members.push_back({key, Json(std::move(prices))});
    }
    return Json(std::move(members));
}

class TrainingTest : public DialogTest {
protected:
    explicit TrainingTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {
        // The home's level becomes the swordsman's own level, which the unit card test relies on
        // when it expects "(lvl 7)".
        build(B::SWORDSMAN_HOME, 7);
        build(B::BARRACKS_1, 3);
        user().money = 5000;
        for (int resource = 1; resource <= 4; ++resource) city().resources.value.set(resource, 50'000);
    }

    model::CityInfo& city() { return *user().city(1); }
    std::shared_ptr<model::BuildingInfo> build(int id, int level) {
        // The key comes from the list's length, so the first building is "b0" and the next "b1".
        // Keys stay distinct as long as a test removes no building.
        const auto key = "b" + std::to_string(city().listBuildings.size());
        // The pointer returned is the one in the city's list, so a change made through it is a
        // change to the city.
        return city().listBuildings.emplace_back(std::make_shared<model::BuildingInfo>(key, id, level));
    }
    Ref<Camp> openCamp(int page) {
        const auto camp = build(B::TRAINING_CAMP_1, 5);
        // Must come before the dialog opens, as the stored number decides which page it starts on.
        game().settings->setParams("1*" + std::to_string(camp->id), std::to_string(page));
        return open<Camp>(Panels::BUILDING_DIALOG, camp);
    }
    template <class Page>
    Page& page(Camp& camp, int index) {
        // The cast to a reference throws if the page at this index is of another type, so a wrong
        // number ends the test here.
        return dynamic_cast<Page&>(*camp.pageAt(index));
    }
    void queue(const std::string& key, int unit, int count, int seconds) {
        // The same figure is given for both times, so a queued training starts with its whole time
        // left.
        const model::Queue head(1, key, seconds, seconds);
        city().queueUnits.push_back(std::make_shared<model::QueueUnit>(head, unit, count));
        // The size is read after the push, so 1 means that this training is the first. Only that
        // one gets a task; those behind it wait with their time untouched.
        if (city().queueUnits.size() == 1)
            game().taskManager->startTask(model::Task::TRAINING, city().queueUnits.back());
    }

    Scope _scope;
};

TEST_F(TrainingTest, TheSliderRaisesEveryChangeOfTheTypedNumberAndCapsItAtThePremiumLimit) {
    auto slider = show<TrainTabSlider>();
    slider->setRange(1, 100);
    // The thumb ends at 100 but typing may go up to 2000. After "1500" the count is therefore 1500
    // while the thumb's value stays at 100.
    slider->setMaxForBarracks(2000);
    int changes = 0;
    slider->on(_scope, MobileSlider::VALUE_CHANGE, [&] { ++changes; });
    const auto typeIn = [&](const std::string& text) {
        tap(slider->find("count"));
        key(Key::END);
        // The figures typed here have at most four digits, so six backspaces from the end empty
        // the field even if the thousands are set apart.
        for (int index = 0; index < 6; ++index) key(Key::BACKSPACE);
        type(text);
    };
    typeIn("1500");
    EXPECT_EQ(slider->current(), 1500);
    EXPECT_EQ(slider->value(), 100);
    // The number of changes is not fixed, since single keystrokes may raise their own, so later
    // checks only compare with this count.
    const int afterTyping = changes;
    EXPECT_GT(afterTyping, 0);

    // Down to the thumb's own value: still a change, and the count follows.
    typeIn("100");
    EXPECT_EQ(slider->current(), 100);
    EXPECT_GT(changes, afterTyping);

    // A number above the cap is brought down to it, 3000 to 2000, and leading zeros are dropped,
    // "0045" giving 45.
    typeIn("3000");
    EXPECT_EQ(slider->current(), 2000);
    typeIn("0045");
    EXPECT_EQ(slider->current(), 45);

    auto resources = show<TrainTabSlider>();
    resources->setRange(1, 20);
    resources->setMaxForResources(30);
    EXPECT_EQ(resources->typingCap(), 30);
    // The barracks' limit replaces the lower one from the resources: the cap goes from 30 to 200
    // and does not stay at the smaller of the two.
    resources->setMaxForBarracks(200);
    EXPECT_EQ(resources->typingCap(), 200);
}

UnitLevel figures(double health, double attack = 0, double speed = 0, double load = 0) {
    UnitLevel record;
    record.health = health;
    record.attack = attack;
    record.speed = speed;
    record.load = load;
    return record;
}

/// A unit without a home, so at its first level, with these levels from the first on.
UnitData unitOf(std::vector<UnitLevel> records) {
    UnitData unit;
    unit.id = 99;
    int level = 0;
    for (UnitLevel& record : records) {
        // Raised before use, so levels count from 1 and each record's id equals the key under
        // which it is stored.
        record.id = ++level;
        unit.levels.put(level, record);
    }
    return unit;
}

TEST_F(TrainingTest, TheFiguresStopAtTheHighestLevelThatTheRecordsHold) {
    const UnitData unit = unitOf({figures(100), figures(200.7), figures(301.4)});
    const auto levels = CharacteristicsBlock::levelsOf(unit);
    EXPECT_EQ(levels.current->id, 1);
    EXPECT_EQ(levels.next->id, 2);
    EXPECT_EQ(levels.top->id, 3);
    // The gain is the next figure less the current one, 1274 - 1234 = 40. A gain of 0.7 is cut to
    // nothing and drops the plus sign, and at the top level no gain is shown even if a higher
    // figure is passed.
    EXPECT_EQ(CharacteristicsBlock::figureText("Health", 1234, 1274, false), "Health: 1 234 + 40");
    EXPECT_EQ(CharacteristicsBlock::figureText("Health", 100, 100.7, false), "Health: 100");
    EXPECT_EQ(CharacteristicsBlock::figureText("Health", 100, 140, true), "Health: 100");
}

// The gain is what the next level adds to the records, cut; the figures shown are cut or rounded on their own, so
// their difference may be a whole point more.
TEST_F(TrainingTest, AGainIsTheRecordsDifferenceNotTheShownFiguresDifference) {
    // Health gains 0.7, which is cut to nothing although 99 and 100 differ by one. Attack gains
    // 1.9 and shows 1, although 10 and 12 differ by two. Speed is rounded, 12.6 to 13, and its
    // gain of 0.8 vanishes. Load gains 1.2 and shows 1.
    const UnitData unit = unitOf({figures(99.9, 10.2, 12.6, 20.4), figures(100.6, 12.1, 13.4, 21.6)});
    const auto block = show<CharacteristicsBlock>();
    block->update(unit, 1);
    std::vector<std::string> shown;
    for (const auto& each : texts()) shown.push_back(each.text);
    const auto row = [](const std::string& caption, const std::string& figure) {
        return caption + Language::common::doubleDot() + " " + figure;
    };
    using namespace Language::trainingTab;
    EXPECT_THAT(shown, IsSupersetOf({row(lifeCaption(), "99"), row(attackCaption(), "10 + 1"),
                                     row(speedCaption(), "13 " + Language::common::ligPerHour()),
                                     row(loadCaption(), "20 + 1")}));

    struct Case {
        double current, next;
        bool atTop, rounded;
        std::string expected;
    };
    // Rounding touches only the base figure: 20.6 is shown as 21, while the gain of 0.8 up to 21.4
    // is still cut to nothing. A fall, 14.5 to 13, shows the current figure alone and no negative
    // gain.
    const Case cases[] = {
        {99.9, 100.6, false, false, "Health: 99"},   {10.2, 12.1, false, false, "Health: 10 + 1"},
        {20.4, 21.6, false, true, "Health: 20 + 1"}, {20.6, 21.4, false, true, "Health: 21"},
        {1234, 1274, true, false, "Health: 1 234"},  {14.5, 13, false, false, "Health: 14"},
    };
    for (const auto& [current, next, atTop, rounded, expected] : cases)
        EXPECT_EQ(CharacteristicsBlock::figureText("Health", current, next, atTop, rounded), expected) << current;
}

TEST_F(TrainingTest, TheQueueNeverCountsFewerThanNoFreePlaces) {
    // Slots less trainings: 2 - 1 leaves 1, while 1 - 3 would be -2 and is held at 0.
    EXPECT_EQ(TrainingQueueTab::freePlaces(2, 1), 1);
    EXPECT_EQ(TrainingQueueTab::freePlaces(1, 3), 0);

    // Queued before the camp opens, so that the tab finds all three when it builds its rows.
    queue("q1", SWORDSMAN, 5, 100);
    queue("q2", SWORDSMAN, 7, 60);
    queue("q3", SWORDSMAN, 9, 60);
    auto camp = openCamp(2);
    auto& tab = page<TrainingQueueTab>(*camp, 2);
    saveScreenshot("training_queue");
    EXPECT_EQ(tab.title()->text(), "Free in the queue: 0 slots");
    ASSERT_EQ(tab.list()->length(), 3);
    // The last row has nothing below it to be set apart from, so it carries no separator.
    EXPECT_FALSE(tab.list()->itemAt(2)->showSeparator);
    // The second training still has its full 60 seconds, because only the first one is running.
    EXPECT_EQ(tab.list()->itemAt(1)->timeLeft, 60);

    Scope scope;
    std::vector<std::string> cancelled;
    listen(scope, UserActionStream::UNITS_DELETE_QUEUE, [&](const ByKey& entry) { cancelled.push_back(entry.key); });
    // The buttons are numbered from zero, so "cancel1" belongs to the second row, and the event
    // must carry that training's key.
    tap(tab.find("cancel1"));
    EXPECT_THAT(cancelled, ElementsAre("q2"));
}

// Each second only the running training's time and bar change: the rows waiting below it, and the separator under
// it, are not drawn again, nor laid out.
TEST_F(TrainingTest, ASecondOfTheQueueRedrawsOnlyTheRunningTrainingsBar) {
    queue("q1", SWORDSMAN, 5, 100);
    queue("q2", SWORDSMAN, 7, 60);
    queue("q3", SWORDSMAN, 9, 60);
    auto camp = openCamp(2);
    auto& tab = page<TrainingQueueTab>(*camp, 2);
    ASSERT_EQ(tab.list()->length(), 3);
    auto& first = dynamic_cast<TileRenderer<TrainingQueueTile>&>(*tab.list()->rendererAt(0));
    EXPECT_TRUE(first.tile()->item().showSeparator);
    // Moves time on by one step, draws what has changed and returns how many pixels had to be
    // drawn again.
    const auto frame = [this] {
        advance(34ms);
        display().drawIfChanged();
        return display().stats().damagedPixels;
    };
    // Forty steps of 34 ms, 1360 ms in all, let the movement from opening the dialog come to rest.
    // Otherwise its drawing would be counted against the bar.
    for (int still = 0; still < 40; ++still) frame();

    const Rect bar = first.tile()->progress()->boundsIn(nullptr);
    // The bar's area with 8 pixels added to its width and height, as slack for its edges. The
    // product is taken in 64 bits to match the pixel counts.
    const auto room = std::int64_t(bar.width + 8) * std::int64_t(bar.height + 8);
    std::int64_t damaged = 0;
    dispatch(ManagerStream::UPDATE_TIME);
    // Both flags are read before the next frame, which could carry out a waiting layout and hide
    // that one had been asked for.
    EXPECT_FALSE(tab.list()->refreshPending()) << "a second lays out the rows again";
    EXPECT_FALSE(first.tile()->item().quick) << "the running row waits for the list";
    for (int step = 0; step < 40; ++step) {
        const auto pixels = frame();
        EXPECT_LE(pixels, room) << "frame " << step << " redraws more than the bar";
        damaged += pixels;
    }
    // Without this the test would pass even if the bar never moved, since zero pixels are within
    // the limit in every frame.
    EXPECT_GT(damaged, 0);
    EXPECT_EQ(repairedAgainstWhole(), 0);
    EXPECT_TRUE(first.tile()->item().showSeparator);
}

TEST_F(TrainingTest, AReusedQueueRowTakesTheMaximumOfItsNewTraining) {
    show<ImageBackground>(768, 1024);
    const auto row = stage().add<TrainingQueueTile>();
    row->setData({.unitId = SWORDSMAN, .count = 5, .allTime = 100, .timeLeft = 40, .index = 0, .quick = true});
    runFrames(2);
    ASSERT_TRUE(row->progress());
    // The maximum is the whole time less one, 100 - 1 = 99, and the value is the time already
    // passed, 100 - 40 = 60.
    EXPECT_DOUBLE_EQ(row->progress()->maximum(), 99);
    EXPECT_DOUBLE_EQ(row->progress()->value(), 60);
    // A training of one second, done.
    row->setData({.unitId = SWORDSMAN, .count = 1, .allTime = 1, .timeLeft = 0, .index = 0, .quick = true});
    runFrames(2);
    // The whole time less one would be 0 here, so the maximum is held at 1; the second that has
    // passed, 1 - 0, then fills the bar. A 99 left over from the row's first training would show
    // it almost empty.
    EXPECT_DOUBLE_EQ(row->progress()->maximum(), 1);
    EXPECT_DOUBLE_EQ(row->progress()->value(), 1);
}

TEST_F(TrainingTest, AQueueRowOfTimesAtTheEndsOfTheRangeStillShowsABar) {
    show<ImageBackground>(768, 1024);
    const auto row = stage().add<TrainingQueueTile>();
    // The time passed does not fit an int in these cases. INT32_MIN less INT32_MAX lies far below
    // zero and must give the value 0 with the least maximum, 1. INT32_MAX less -5 lies above the
    // range and must stop at the maximum, INT32_MAX - 1.
    struct Case {
        int allTime, timeLeft;
        double maximum, value;
    };
    // An empty bar, or a full one.
    const Case cases[] = {
        {INT32_MIN, INT32_MAX, 1, 0}, {INT32_MAX, -5, INT32_MAX - 1, INT32_MAX - 1}, {-2147483647, 1748788361, 1, 0}};
    for (const auto& [allTime, timeLeft, maximum, value] : cases) {
        row->setData({.unitId = SWORDSMAN, .count = 5, .allTime = allTime, .timeLeft = timeLeft, .quick = true});
        runFrames(2);
        ASSERT_TRUE(row->progress());
        EXPECT_DOUBLE_EQ(row->progress()->maximum(), maximum) << allTime;
        EXPECT_DOUBLE_EQ(row->progress()->value(), value) << allTime;
    }
}

TEST_F(TrainingTest, AQuestNoticeKeepsTheCountsChosenInTheHospital) {
    user().listRecovery = {{SWORDSMAN, 35}, {6, 12}};
    auto camp = openCamp(3);
    auto& hospital = page<UnitsRecoveryTab>(*camp, 3);
    ASSERT_EQ(hospital.list()->length(), 2);
    auto& row = dynamic_cast<TileRenderer<UnitsRecoveryTile>&>(*hospital.list()->rendererAt(0));
    row.tile()->slider()->setCurrent(10);
    runFrames(2);
    const auto summed = hospital.sumLabel()->text();
    // Makes sure that the choice has reached the sum; otherwise the comparison after the notice
    // would only match one empty sum with another.
    EXPECT_NE(summed, Language::sumOf(0));
    EXPECT_EQ(hospital.selection().at(SWORDSMAN), 10);

    dispatch(ManagerStream::QUEST_UPDATE, nullptr);
    runFrames(2);
    EXPECT_EQ(hospital.selection().at(SWORDSMAN), 10);
    EXPECT_EQ(hospital.sumLabel()->text(), summed);
    saveScreenshot("hospital_chosen");

    // Unlike the quest notice, news of the wounded themselves does clear the choice, and the sum
    // falls back to zero.
    dispatch(ManagerStream::UNITS_RECOVERY_UPDATE);
    runFrames(2);
    EXPECT_EQ(hospital.sumLabel()->text(), Language::sumOf(0));
}

// After a healing the rows move up: a row that takes the place of a larger one starts from nothing all the same.
TEST_F(TrainingTest, ARowThatMovesUpAfterAHealingStartsFromNothing) {
    constexpr int SUCCUBUS = 6;
    user().listRecovery = {{SWORDSMAN, 35}, {SUCCUBUS, 12}};
    auto camp = openCamp(3);
    auto& hospital = page<UnitsRecoveryTab>(*camp, 3);
    ASSERT_EQ(hospital.list()->length(), 2);
    auto& first = dynamic_cast<TileRenderer<UnitsRecoveryTile>&>(*hospital.list()->rendererAt(0));
    // Thirty is more than the 12 wounded of the second row, so a count left behind would show up
    // even if it were cut to the new row's maximum.
    first.tile()->slider()->setCurrent(30);
    runFrames(2);
    EXPECT_EQ(hospital.selection().at(SWORDSMAN), 30);

    // The second unit now comes first and takes over the place where 30 had been chosen.
    user().listRecovery = {{SUCCUBUS, 12}};
    dispatch(ManagerStream::UNITS_RECOVERY_REMOVE);
    runFrames(2);
    ASSERT_EQ(hospital.list()->length(), 1);
    // The row is fetched again, because the list may have put another renderer in the first place.
    auto& moved = dynamic_cast<TileRenderer<UnitsRecoveryTile>&>(*hospital.list()->rendererAt(0));
    EXPECT_EQ(moved.tile()->slider()->current(), 0);
    // The selection keeps an entry for the unit with a count of zero, so at() finds it and does
    // not throw.
    EXPECT_EQ(hospital.selection().at(SUCCUBUS), 0);
    EXPECT_EQ(hospital.fullPriceLabel()->text(), "0");
    EXPECT_EQ(hospital.sumLabel()->text(), Language::sumOf(0));
    saveScreenshot("hospital_healed");
}

// A server's counts may be anything: the full price of all the wounded chosen stops at the greatest figure.
TEST_F(TrainingTest, TheHospitalsFullPriceOfVastWoundsHoldsAtTheGreatestFigure) {
    constexpr int SUCCUBUS = 6;
    std::vector<std::pair<int, int>> wounded;
    // Kept in 64 bits, since the sum is meant to go beyond what an int holds.
    std::int64_t full = 0;
    for (const int id : {SWORDSMAN, SUCCUBUS}) {
        // As many as cost six tenths of the greatest figure each.
        const double each = HelperUserInfo::getPriceRecoveryUnits(*DictionaryInfo::units()[id], 1000, true) / 1000.0;
        ASSERT_GT(each, 0);
        // Six tenths of the greatest int keep each unit's own price in range, while the two
        // together come to about 1.2 times that figure, some 2.58 thousand million.
        const int count = toInt(0.6 * INT32_MAX / each);
        wounded.emplace_back(id, count);
        full += HelperUserInfo::getPriceRecoveryUnits(*DictionaryInfo::units()[id], count, true);
    }
    // Confirms that the sample prices really exceed the range; if they did not, the check at the
    // end would say nothing about the limit.
    ASSERT_GT(full, INT32_MAX);
    user().listRecovery = {wounded.begin(), wounded.end()};
    auto camp = openCamp(3);
    auto& hospital = page<UnitsRecoveryTab>(*camp, 3);
    ASSERT_EQ(hospital.list()->length(), 2);
    for (int at = 0; at < 2; ++at) {
        auto& row = dynamic_cast<TileRenderer<UnitsRecoveryTile>&>(*hospital.list()->rendererAt(at));
        // At its maximum the slider chooses all the wounded of its row.
        row.tile()->slider()->setCurrent(row.tile()->slider()->maximum());
    }
    runFrames(2);
    EXPECT_EQ(hospital.fullPriceLabel()->text(), MathEX::numberToString(INT32_MAX, false));
}

TEST_F(TrainingTest, AListedUnitIsPreselectedByTheSetting) {
    game().settings->setParams("9unitId", std::to_string(SWORDSMAN));
    auto camp = openCamp(1);
    auto& train = page<TrainTab>(*camp, 1);
    auto& view = *train.unitView();
    EXPECT_EQ(train.currentState(), TrainTab::STATE_UNIT_VIEW);
    // The setting is used up: once the unit is shown it goes back to "0", so a later opening does
    // not jump to that unit again.
    EXPECT_EQ(game().settings->getParams("9unitId"), "0");
    EXPECT_EQ(view.tileData()->id, SWORDSMAN);
    EXPECT_TRUE(view.purchaseBar()->visible());
    saveScreenshot("unit_view");
}

TEST_F(TrainingTest, AUnitWithoutACrystalPriceShowsNoPurchaseBar) {
    loadSampleRules([](Json& config) {
        Json::Items units;
        // Only the swordsman loses the crystal price. Unit 2 keeps its own, and the test needs
        // that for the comparison.
        for (const Json& unit : config["units"].items())
            units.push_back(unit["id"].toInt() == SWORDSMAN ? withoutCrystalPrices(unit) : unit);
        config.set("units", Json(std::move(units)));
    });
    ASSERT_EQ(HelperUserInfo::getUnitLevel(SWORDSMAN)->obtains->premiumPrice(), 0);
    // Unit 2 needs its home; a locked unit shows no purchase bar, whatever its price.
    build(B::FAUN_HOME, 3);
    auto camp = openCamp(1);
    auto& train = page<TrainTab>(*camp, 1);
    train.unitList()->showUnitById(2);
    runFrames(2);
    ASSERT_GT(HelperUserInfo::getUnitLevel(2)->obtains->premiumPrice(), 0);
    EXPECT_TRUE(train.unitView()->purchaseBar()->visible());

    // Going back and choosing the swordsman uses the same view again, so a bar or price kept from
    // unit 2 would be seen here.
    train.clickBackHandler();
    train.unitList()->showUnitById(SWORDSMAN);
    runFrames(2);
    EXPECT_FALSE(train.unitView()->purchaseBar()->visible()) << "and no price of the unit before";
    // The passing of a second must not bring the bar back either.
    dispatch(ManagerStream::UPDATE_TIME);
    EXPECT_FALSE(train.unitView()->purchaseBar()->visible());
}

TEST_F(TrainingTest, TheTutorialPointsAtTheQuestsUnitThenAtItsPurchase) {
    registerPanel<QuestWindowHelpDialog>(Panels::QUEST_WINDOW_HELP_DIALOG);
    const auto guide = make<FakeQuestHelp>();
    guide->questType = 16;
    guide->subject = SWORDSMAN;
    game().questHelp = guide;
    Scope scope;
    std::vector<QuestArrow> arrows;
    int removed = 0;
    // Both listeners are set before the camp opens, as the first arrow is sent while it opens.
    listen(scope, ManagerStream::QUEST_DIALOG_ADD_ARROW, [&](const QuestArrow& arrow) { arrows.push_back(arrow); });
    listen(scope, ManagerStream::QUEST_DIALOG_REMOVE_ARROW, [&] { ++removed; });

    auto camp = openCamp(1);
    auto& train = page<TrainTab>(*camp, 1);
    ASSERT_FALSE(arrows.empty());
    // In the list the arrow's target is the tile of the quest's unit. The cast gives null for any
    // other kind of object, and the assertion then stops the test.
    const auto* tile = dynamic_cast<const UnitTile*>(arrows.back().template_.get());
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->id(), SWORDSMAN);
    EXPECT_EQ(arrows.back().rotation, 135);
    EXPECT_TRUE(PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG));

    train.unitList()->showUnitById(SWORDSMAN);
    runFrames(2);
    // Once the unit's own page is shown, the arrow moves from the tile to the purchase bar.
    EXPECT_EQ(arrows.back().template_.get(), train.unitView()->purchaseBar());
    EXPECT_EQ(arrows.back().x, 220);
    EXPECT_EQ(arrows.back().rotation, 90);

    // The swordsman's page stays open while the quest turns to unit 2, so the arrow no longer has
    // a target there.
    guide->subject = 2;
    // Arrows may have been removed in the steps before, so only an increase over this count
    // matters.
    const int before = removed;
    dispatch(ManagerStream::QUEST_UPDATE, nullptr);
    EXPECT_GT(removed, before) << "another unit's quest takes the arrow away";
}

TEST_F(TrainingTest, TheHealingTutorialPointsAtTheSliderThenAtTheButton) {
    registerPanel<QuestWindowHelpDialog>(Panels::QUEST_WINDOW_HELP_DIALOG);
    const auto guide = make<FakeQuestHelp>();
    guide->questType = 15;
    game().questHelp = guide;
    user().listRecovery = {{SWORDSMAN, 5}};
    Scope scope;
    std::vector<QuestArrow> arrows;
    listen(scope, ManagerStream::QUEST_DIALOG_ADD_ARROW, [&](const QuestArrow& arrow) { arrows.push_back(arrow); });

    auto camp = openCamp(3);
    auto& hospital = page<UnitsRecoveryTab>(*camp, 3);
    ASSERT_FALSE(arrows.empty());
    auto& row = dynamic_cast<TileRenderer<UnitsRecoveryTile>&>(*hospital.list()->rendererAt(0));
    // With nothing chosen yet the first step is the slider; choosing 2 of the 5 wounded below
    // moves the arrow on to the button.
    EXPECT_EQ(arrows.back().template_.get(), row.tile()->slider());
    EXPECT_EQ(arrows.back().rotation, 90);
    row.tile()->slider()->setCurrent(2);
    runFrames(2);
    EXPECT_EQ(arrows.back().rotation, -60);
    EXPECT_EQ(arrows.back().x, 570);
    // The tab's, which the list neither scrolls nor clips.
    EXPECT_EQ(arrows.back().template_.get(), &hospital);
    saveScreenshot("hospital_tutorial_button");
}

TEST_F(TrainingTest, TheCardLeadsOnlyToABuildingOfThisCity) {
    show<ImageBackground>(768, 1024);
    const auto card = make<UnitParamsPanel>(768, 900);
    card->init({.id = SWORDSMAN});
    stage().addChild(card);
    runFrames(2);
    saveScreenshot("unit_card");
    // The city has the swordsman's home, so the card can lead to it. The user has no second city,
    // so the troll's card offers no such button.
    EXPECT_TRUE(card->upgradeButton()->visible());
    EXPECT_THAT(card->texts().name, HasSubstr("(lvl 7)"));

    const auto troll = make<UnitParamsPanel>(768, 900);
    troll->init({.id = 8}); // trained in the second city
    stage().addChild(troll);
    runFrames(2);
    EXPECT_FALSE(troll->upgradeButton()->visible());
}

TEST_F(TrainingTest, ABuildingOfAnotherCityIsReachedThroughThatCity) {
    // The second city must exist before the camp opens, so that the page has somewhere to lead to.
    user().cities[2] = std::make_shared<model::CityInfo>(2);
    auto camp = openCamp(1);
    auto& view = *page<TrainTab>(*camp, 1).unitView();
    page<TrainTab>(*camp, 1).unitList()->showUnitById(8); // trained in the second city
    runFrames(2);
    ASSERT_TRUE(view.locked());
    ASSERT_TRUE(view.requirementBlock(0)->visible());
    // A locked unit shows what it requires in place of the bar for training it.
    EXPECT_FALSE(view.trainBar()->visible());

    tapText("Go there");
    ASSERT_TRUE(alert());
    // The alert names the city by its number. The spaces around it keep the check from matching a
    // 2 inside a longer number.
    EXPECT_THAT(alert()->description, HasSubstr(" 2 "));
    Scope scope;
    std::vector<int> opened;
    listen(scope, UserActionStream::CITY_OPEN, [&](int city) { opened.push_back(city); });
    // Agreeing must ask for the city exactly once, by its id.
    alert()->yes.press();
    EXPECT_THAT(opened, ElementsAre(2));
}

TEST_F(TrainingTest, AUnitUnlocksWhenItsBuildingRises) {
    auto camp = openCamp(1);
    auto& view = *page<TrainTab>(*camp, 1).unitView();
    // Building 17 is this unit's home, and the fixture does not build it.
    page<TrainTab>(*camp, 1).unitList()->showUnitById(5); // the harpy, without her roost
    runFrames(2);
    ASSERT_TRUE(view.locked());
    EXPECT_THAT(view.requirementBlock(0)->labelText(), HasSubstr(DictionaryInfo::buildings().orEmpty(17).name()));
    EXPECT_FALSE(view.purchaseBar()->visible());

    // The argument is evaluated first, so the building is already in the city when the event goes
    // out. Its first level is enough to unlock the unit.
    dispatch(ManagerStream::BUILDING_UPDATE, build(17, 1));
    runFrames(2);
    EXPECT_FALSE(view.locked());
    EXPECT_TRUE(view.trainBar()->visible());
    EXPECT_TRUE(view.purchaseBar()->visible());
    EXPECT_FALSE(view.requirementBlock(0)->visible());
}

class TallTrainingTest : public TrainingTest {
protected:
    // Only the screen's size differs; the city, its buildings and its resources are those of the
    // base fixture.
    TallTrainingTest() : TrainingTest({1080, 1920}) {}
};

TEST_F(TallTrainingTest, TheCardAndTheUnitPageFitATallScreen) {
    show<ImageBackground>(1080, 1920);
    const auto card = make<UnitParamsPanel>(768, 1400, 3);
    // The level comes from levelMail and not from a building: the fixture builds no home for this
    // unit, yet the name must end its level with "3)".
    card->init({.id = 6, .levelMail = 3, .upgrade = false, .hideCount = true});
    stage().addChild(card);
    runFrames(2);
    EXPECT_FALSE(card->upgradeButton()->visible());
    EXPECT_THAT(card->texts().name, HasSubstr("3)"));
    saveScreenshot("unit_card_tall");
    // The card is taken down before the camp opens, so that it does not appear in the second
    // screenshot.
    card->dispose();

    auto camp = openCamp(1);
    auto& train = page<TrainTab>(*camp, 1);
    train.unitList()->showUnitById(SWORDSMAN);
    runFrames(2);
    saveScreenshot("unit_view_tall");
}

} // namespace
} // namespace qm::test
