/*
 * Takes orders for units through the unit manager, from the player's intent to the server's
 * answer, and checks the queue, the limits and the lists of units. The fixture builds what
 * training needs, and one helper plays a whole order, so a test can start from a queue that is
 * already filled. Refusals are told apart by their texts, which also shows the order in which the
 * manager makes its checks. The wall, recovery and healing are tested with the same unit 1.
 */
#include "game/core/events/quest.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/unit/unit_manager.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using model::Task;
using testing::ElementsAre;
using testing::Pair;
using namespace UserActionStream;
namespace Texts = Language::alertDialogDescription;

/// Two barracks of 25 places each, and a home for swordsmen (unit 1).
class UnitTest : public ManagerTest {
protected:
    UnitTest() {
        start<UnitManager>();
        enrich();
        build("camp", BuildingData::TYPE_TRAINING_CAMP, 1);
        // The building's type is looked up from unit 1 itself, so the fixture follows the rules if
        // they change.
        build("hall", DictionaryInfo::units()[1]->buildingType, 1);
        build("first", BuildingData::TYPE_BARRACKS, 1);
        build("second", BuildingData::TYPE_BARRACKS, 1);
    }

    void train(int count, std::string_view key) {
        dispatch(UNITS_BUY, {.id = 1, .count = count});
        EXPECT_TRUE(asked(fmt::format(R"({{"e":"act.uta","cid":1,"uid":1,"c":{},"m":false,"em":false}})", count)));
        // The queue entry comes first and the act.uta answer after it; the answer is what ends the
        // wait. Doubled braces stand for single ones in fmt.
        push(fmt::format(R"({{"e":"utq.add","cid":1,"utq":[{{"uid":1,"c":{},"tkk":"{}","t":60,"s":60}}]}})", count,
                         key));
        push(R"({"e":"act.uta"})");
        EXPECT_FALSE(waiting());
    }
};

TEST_F(UnitTest, TwoOrdersInARowTrainOneAfterTheOther) {
    train(10, "a");
    train(20, "b");
    advance(20s);
    // A countdown given 60 seconds starts at 61, so 41 are left after 20. The second order stays
    // frozen meanwhile, and so cannot be sped up.
    EXPECT_EQ(task(Task::TRAINING, "a")->timeLeftSecond(), 41);
    EXPECT_TRUE(task(Task::TRAINING, "b")->freeze());
    dispatch(UNITS_SPEED_UP_QUEUE, {task(Task::TRAINING, "b"), 25, false});
    EXPECT_TRUE(sent("[]"));

    guide(16);
    BusRecorder notices(ManagerStream::GAME_BUILDING_SHOW_ARROW, ManagerStream::UNITS_UPDATE);
    push(R"([{"e":"utq.del","cid":1,"utq":[{"tkk":"a"}]},{"e":"unt.upd","cid":1,"unt":[{"uid":1,"c":10}]}])");
    EXPECT_THAT(notices.take(), ElementsAre("gameBuildingShowArrow", "unitsUpdate"));
    EXPECT_THAT(city().listUnits, ElementsAre(Pair(1, 10)));
    // The removal of "a" is what starts "b", with its full time: the 20 seconds spent on "a" are
    // not taken from it.
    EXPECT_EQ(task(Task::TRAINING, "b")->timeLeftSecond(), 61);
    dispatch(UNITS_SPEED_UP_QUEUE, {task(Task::TRAINING, "b"), 25, false});
    EXPECT_TRUE(asked(R"({"e":"act.uts","cid":1,"tkk":"b","iid":25,"m":false})"));
}

TEST_F(UnitTest, TheBarracksLimitOrdersPaidInResources) {
    // The two barracks hold 50. With 44 in training, 7 more would make 51 and are refused, while 1
    // more is taken.
    train(44, "a");
    dispatch(UNITS_BUY, {.id = 1, .count = 7});
    EXPECT_TRUE(refused(Texts::limitTrainingCampLevelForUnits()));
    train(1, "b");
    dispatch(UNITS_BUY, {.id = 1, .count = 1});
    // Now 45 are in training and a further one would fit, so it is the two orders already queued
    // that stand in the way.
    EXPECT_EQ(windows.alert().description, Texts::noSlotsDescription());
    windows.press(&AlertDialogData::yes);
    EXPECT_EQ(windows.dataOf(Panels::SHOP_BUILDING_DIALOG).showedId, 18);

    // Paid with event money, 99 units pass both the places and the full queue, and "m" is sent as
    // true as well.
    dispatch(UNITS_BUY, {.id = 1, .count = 99, .eventMoney = true});
    EXPECT_TRUE(asked(R"({"e":"act.uta","cid":1,"uid":1,"c":99,"m":true,"em":true})"));
}

TEST_F(UnitTest, UpkeepIsCheckedBeforeCountAndPrice) {
    // The order has no count either, yet the food is named first. Once the upkeep is back at 0 the
    // missing count is named, and with a count of 2 the price, which is more than the 39 held.
    city().resources.unitsUse.set(1, 1);
    dispatch(UNITS_BUY, {.id = 1});
    EXPECT_TRUE(refused(Texts::noFoodForTraining()));
    city().resources.unitsUse.set(1, 0);
    dispatch(UNITS_BUY, {.id = 1});
    EXPECT_TRUE(refused(Texts::noSelectedUnitDescription()));
    city().resources.value.set(1, 39);
    dispatch(UNITS_BUY, {.id = 1, .count = 2});
    EXPECT_TRUE(refused(Texts::resoursesShortageDescription()));
}

TEST_F(UnitTest, CancellingAsksFirstAndDoesNotWait) {
    train(1, "a");
    dispatch(UNITS_DELETE_QUEUE, {"a"});
    windows.press(&AlertDialogData::yes);
    EXPECT_TRUE(sent(R"({"e":"act.utd","cid":1,"tkk":"a"})"));
    // No answer has been pushed, so the request itself must not have begun a wait.
    EXPECT_FALSE(waiting());
}

TEST_F(UnitTest, OnlyTheHomeListDropsACountOfZero) {
    dispatch(UNITS_ADD_WALL, {{1, 5}});
    EXPECT_TRUE(asked(R"({"e":"act.wla","cid":1,"unt":[{"uid":1,"c":5}]})"));
    // The three lists get the same entries, unit 1 with 0 and unit 2 with 4. The home list drops
    // unit 1 and the wall keeps it at 0; the recovery list is then cleared of it by rcv.del.
    for (const auto* command : {"unt.upd", "wll.upd", "rcv.add"}) {
        push(fmt::format(R"({{"e":"{}","cid":1,"unt":[{{"uid":1,"c":0}},{{"uid":2,"c":4}}]}})", command));
    }
    push(R"([{"e":"rcv.del","unt":[{"uid":1}]},{"e":"aut.upd","aut":[{"uid":9}]},{"e":"act.wla"}])");
    EXPECT_THAT(city().listUnits, ElementsAre(Pair(2, 4)));
    EXPECT_THAT(city().listUnitsWall, ElementsAre(Pair(1, 0), Pair(2, 4)));
    EXPECT_THAT(user().listRecovery, ElementsAre(Pair(2, 4)));
    EXPECT_THAT(user().accesUnits, ElementsAre(9));
    EXPECT_FALSE(waiting());
}

TEST_F(UnitTest, HealingCostsThreeTenthsOfThePremiumPrice) {
    dispatch(UNITS_RECOVERY, {1, {{1, 0}}});
    EXPECT_TRUE(refused(Texts::noSelectedUnitDescription()));
    // Eleven is one too few and twelve is enough, so healing ten units costs exactly 12. Unit 2
    // with a count of 0 adds nothing to the price and is left out of the request.
    user().money = 11;
    dispatch(UNITS_RECOVERY, {1, {{1, 10}, {2, 0}}});
    EXPECT_TRUE(refused(Texts::crystalShortageDescription()));
    user().money = 12;
    dispatch(UNITS_RECOVERY, {1, {{1, 10}, {2, 0}}});
    EXPECT_TRUE(asked(R"({"e":"act.rcv","cid":1,"unt":[{"uid":1,"c":10}]})"));
}

} // namespace
} // namespace qm::test
