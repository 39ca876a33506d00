#include "game/core/events/world.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/march/march_manager.hpp"
#include "game/model/user_proxy.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using model::Task;
using testing::ElementsAre;
using testing::SizeIs;
using namespace ManagerStream;
using namespace UserActionStream;

class MarchTest : public ManagerTest {
protected:
    MarchTest() { start<MarchManager>(); }

    /// Of 1000 seconds, on a camp of level 5.
    void pushMarch(std::string_view command, std::string_view key, int type, int direction, int timeLeft) {
        push(fmt::format(R"({{"e":"{}","mrq":[{{"cid":1,"mkk":"{}","mid":{},"d":{},"t":{},"s":1000,
                            "lcn":{{"lid":9,"lv":5,"lx":3,"ly":4}}}}]}})",
                         command, key, type, direction, timeLeft));
    }

    testing::AssertionResult searchedFrom(int cityId) {
        return asked(fmt::format(R"({{"e":"act.gwl","cid":{},"lid":9,"i":4,"a":6}})", cityId));
    }
    void answerSearch() { push(R"([{"e":"wld.lcn","lid":9,"min":4,"max":6,"cs":[{"lx":3}]},{"e":"act.gwl"}])"); }
};

TEST_F(MarchTest, AMarchGoesOutAndComesHome) {
    BusRecorder notices(UNITS_MARCH_ADD_QUEUE, UNITS_MARCH_UPDATE_QUEUE, UNITS_MARCH_DELETE_QUEUE, RESET_WORLD);
    pushMarch("mrq.add", "m", 1, 1, 1000);
    const auto countdown = task(Task::MARCH, "m");
    dispatch(MARCH_SPEED_UP_MARCH, {countdown, 35, false});
    EXPECT_TRUE(asked(R"({"e":"act.mrs","cid":1,"iid":35,"mkk":"m","m":false})"));
    pushMarch("mrq.upd", "m", 1, 1, 500);
    push(R"({"e":"act.mrs"})");
    EXPECT_FALSE(waiting());
    EXPECT_THAT(notices.take(), ElementsAre("unitsMarchAddQueue", "unitsMarchUpdateQueue"));

    countdown->stop();
    dispatch(MARCH_SPEED_UP_MARCH, {countdown, 35, false});
    pushMarch("mrq.upd", "m", 1, 3, 1000);
    EXPECT_TRUE(sent("[]"));
    EXPECT_FALSE(countdown->freeze());
    pushMarch("mrq.del", "m", 1, 3, 0);
    EXPECT_THAT(notices.take(), ElementsAre("unitsMarchUpdateQueue", "resetWorld", "unitsMarchDeleteQueue"));
    EXPECT_THAT(user().queueMarch, SizeIs(0));
    EXPECT_FALSE(task(Task::MARCH, "m"));

    for (const auto* command : {"mrq.upd", "mrq.upt", "mrq.del"}) {
        pushMarch(command, "m", 1, 3, 0);
        EXPECT_THAT(takeAssertions(), SizeIs(1)) << command;
    }
    EXPECT_THAT(notices.take(), ElementsAre());
}

TEST_F(MarchTest, RowsWithoutTheirCityTakeTheCityOfThePush) {
    push(R"({"e":"mrq.add","cid":2,"mrq":[{"mkk":"away","mid":1,"d":1,"t":50,"s":100,"lcn":{"lid":9,"lx":3,"ly":4}},
                                         {"cid":1,"mkk":"own","mid":1,"d":1,"t":50,"s":100,"lcn":{"lid":9}}]})");
    const auto& marches = UserProxy::queueMarch();
    ASSERT_EQ(marches.size(), 2u);
    EXPECT_EQ(marches[0]->cityId, 2);
    EXPECT_EQ(marches[1]->cityId, 1) << "a row that names its city keeps it";
    EXPECT_TRUE(UserProxy::getMarchTask(2, "away"));
}

TEST_F(MarchTest, OnlyAYoungAttackCanBeRecalled) {
    // A countdown reads one second more than the server said.
    pushMarch("mrq.add", "late", 1, 1, 698);
    dispatch(MARCH_RECOVERY_MARCH, {task(Task::MARCH, "late")});
    EXPECT_TRUE(refused(Language::alertDialogDescription::reinforceTimeOver()));
    for (const auto& [key, type, left] : {std::tuple{"young", 1, 699}, {"help", 3, 1}, {"temple", 5, 1}}) {
        pushMarch("mrq.add", key, type, 1, left);
        dispatch(MARCH_RECOVERY_MARCH, {task(Task::MARCH, key)});
        EXPECT_TRUE(asked(fmt::format(R"({{"e":"act.mrc","cid":1,"mkk":"{}"}})", key)));
    }
}

TEST_F(MarchTest, TheRadarRemembersPerCityUntilACampIsHit) {
    BusRecorder results(MARCH_FINDED_LOCATIONS);
    dispatch(MARCH_SEARCH_LOCATIONS, {9, 4, 6});
    EXPECT_TRUE(searchedFrom(1));
    showCity(2);
    answerSearch();
    dispatch(MARCH_SEARCH_LOCATIONS, {9, 4, 6});
    EXPECT_TRUE(searchedFrom(2));
    answerSearch();
    showCity(1);
    dispatch(MARCH_SEARCH_LOCATIONS, {9, 4, 6});
    EXPECT_TRUE(sent("[]"));
    EXPECT_THAT(results.take(), SizeIs(3));

    pushMarch("mrq.add", "m", 1, 1, 10);
    pushMarch("mrq.upd", "m", 1, 3, 10);
    EXPECT_TRUE(searchedFrom(1));
    push(R"({"e":"wld.lcn","lid":9,"min":4,"max":6})");
    EXPECT_THAT(game->radarData, SizeIs(0));
}

TEST_F(MarchTest, ANoticeIsFoundByItsKeyWhereverItAims) {
    push(R"({"e":"ntc.add","ntc":[{"nkk":"home","mid":1,"t":60,"lcn":{"lx":10,"ly":20}},{"nkk":"field","mid":2}]})");
    push(R"({"e":"ntc.upd","ntc":[{"nkk":"field","t":30}]})");
    EXPECT_EQ(task(Task::NOTES, "field", -1)->timeLeftSecond(), 31);
    push(R"({"e":"ntc.del","ntc":[{"nkk":"field"}]})");
    EXPECT_FALSE(task(Task::NOTES, "field", -1));
    EXPECT_TRUE(task(Task::NOTES, "home"));
    EXPECT_THAT(user().queueNotes, SizeIs(1));
}

TEST_F(MarchTest, SquadsAreMatchedByKeyAndPlace) {
    push(R"([{"e":"rnf.add","rnf":[{"rkk":"r","cid":1}]},{"e":"rnf.upl","rnf":[{"rkk":"r","cid":1,"rnl":{"lx":4}}]},
             {"e":"rnf.upl","rnf":[{"rkk":"r","cid":2,"rnl":{"lx":5}}]}])");
    EXPECT_EQ(user().listReinforce.at(0)->location->x, 4);
    push(R"({"e":"rnf.del","rnf":[{"rkk":"r","cid":2}]})");
    EXPECT_THAT(user().listReinforce, SizeIs(0));

    push(R"([{"e":"def.add","def":[{"dkk":"d","cur":{"lx":1},"dfl":{"lx":2}}]},
             {"e":"def.upc","def":[{"dkk":"d","dfl":{"lx":2,"ln":"Ashby"}}]},
             {"e":"def.del","def":[{"dkk":"d","cur":{"lx":2}}]}])");
    EXPECT_EQ(user().listDefence.at(0)->locationDefence->name, "Ashby");
    push(R"({"e":"def.del","def":[{"dkk":"d","cur":{"lx":1}}]})");
    EXPECT_THAT(user().listDefence, SizeIs(0));
}

TEST_F(MarchTest, AMessageOfManyDefendersFindsEachKnownOneWhateverItsKey) {
    push(
        R"({"e":"def.add","def":[{"dkk":"m","cur":{"lx":1},"dfl":{"lx":1}},{"dkk":"b","cur":{"lx":1},"dfl":{"lx":1}}]})");
    BusRecorder notices(UNITS_DEFENCE_ADD, UNITS_DEFENCE_UPDATE);
    // Keys before, between and after the known ones, and the message's own new squads named again further on.
    push(R"({"e":"def.add","def":[{"dkk":"z","cur":{"lx":1},"dfl":{"lx":2}},{"dkk":"a","cur":{"lx":1},"dfl":{"lx":2}},
             {"dkk":"m","cur":{"lx":1},"dfl":{"lx":2}},{"dkk":"c","cur":{"lx":1},"dfl":{"lx":2}},
             {"dkk":"a","cur":{"lx":1},"dfl":{"lx":3}},{"dkk":"z","cur":{"lx":5},"dfl":{"lx":2}},
             {"dkk":"z","cur":{"lx":1},"dfl":{"lx":3}},{"dkk":"b","cur":{"lx":1},"dfl":{"lx":2}},
             {"dkk":"c","cur":{"lx":1},"dfl":{"lx":3}},{"dkk":"z","cur":{"lx":5},"dfl":{"lx":3}}]})");
    EXPECT_THAT(notices.take(),
                ElementsAre("unitsDefenceAdd", "unitsDefenceAdd", "unitsDefenceUpdate", "unitsDefenceAdd",
                            "unitsDefenceUpdate", "unitsDefenceAdd", "unitsDefenceUpdate", "unitsDefenceUpdate",
                            "unitsDefenceUpdate", "unitsDefenceUpdate"));
    std::vector<std::string> squads;
    for (const auto& squad : user().listDefence) {
        squads.push_back(
            fmt::format("{}{}:{}", squad->key, toInt(squad->locationCurrent->x), toInt(squad->locationDefence->x)));
    }
    // In the order that they came, each known one with its last figures.
    EXPECT_THAT(squads, ElementsAre("m1:2", "b1:2", "z1:3", "a1:3", "c1:3", "z5:3"));
}

} // namespace
} // namespace qm::test
