#include "game/core/events/task.hpp"
#include "game/core/events/world.hpp"
#include "game/core/logger.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/march/march_manager.hpp"
#include "game/model/user_proxy.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using model::Task;
using testing::ElementsAre;
using testing::HasSubstr;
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

// Answers that nobody asked for fill the radar's cache no further than its size: the oldest go.
TEST_F(MarchTest, TheRadarKeepsItsNewestAnswers) {
    Json answers = Json::array();
    const int total = static_cast<int>(MarchManager::MAX_RADAR_ANSWERS) + 3;
    for (int min = 0; min < total; ++min)
        answers.push(Json::object({{"e", "wld.lcn"}, {"lid", 9}, {"min", min}, {"max", 1000}, {"cs", Json::array()}}));
    push(answers.dump());
    EXPECT_THAT(game->radarData, SizeIs(MarchManager::MAX_RADAR_ANSWERS));
    dispatch(MARCH_SEARCH_LOCATIONS, {9, 2, 1000});
    EXPECT_TRUE(asked(R"({"e":"act.gwl","cid":1,"lid":9,"i":2,"a":1000})")) << "the oldest answers went";
    dispatch(MARCH_SEARCH_LOCATIONS, {9, 3, 1000});
    EXPECT_TRUE(sent("[]"));
    EXPECT_THAT(Logger::text(), HasSubstr("1 answers of the radar beyond the 100 kept"));
}

// An update that names a march again leaves it as the last of its rows says and tells of it once; the same key in
// another city is another march, and a row that turned the march back from a camp counts though a later one follows.
TEST_F(MarchTest, AnUpdateNamingAMarchAgainEndsAsItsLastRow) {
    pushMarch("mrq.add", "m", 1, 1, 1000);
    push(R"({"e":"mrq.add","cid":2,"mrq":[{"mkk":"m","mid":1,"d":1,"t":900,"s":1000,"lcn":{"lid":9,"lx":3,"ly":4}}]})");
    BusRecorder notices(UNITS_MARCH_UPDATE_QUEUE, TASK_UPDATE, RESET_WORLD);
    push(R"({"e":"mrq.upd","cid":2,"mrq":[
        {"cid":1,"mkk":"m","d":1,"t":800,"unt":[{"uid":1,"c":5}]},
        {"mkk":"m","d":1,"t":700,"unt":[{"uid":1,"c":4}]},
        {"cid":1,"mkk":"m","d":3,"t":600,"unt":[{"uid":1,"c":3}]},
        {"cid":1,"mkk":"m","d":1,"t":500,"unt":[{"uid":1,"c":2}]},
        {"mkk":"m","d":1,"t":400,"unt":[{"uid":1,"c":1}]}]})");
    EXPECT_THAT(notices.take(), ElementsAre("taskUpdate", "unitsMarchUpdateQueue", "resetWorld", "taskUpdate",
                                            "unitsMarchUpdateQueue"));
    const auto shown = [&](int cityId) {
        const auto countdown = task(Task::MARCH, "m", cityId);
        const auto march = countdown ? countdown->queueAs<model::QueueMarch>() : nullptr;
        if (!march || !march->listUnits.present()) return std::string("missing");
        int units = 0;
        for (const auto& [id, group] : march->listUnits) units += group->count;
        return fmt::format("d{} u{} t{}", march->direction, units, countdown->timeLeftSecond());
    };
    EXPECT_EQ(shown(1), "d1 u2 t501");
    EXPECT_EQ(shown(2), "d1 u1 t401");

    // A march that the client does not hold is a fault of the server's once, however often the push names it.
    push(R"({"e":"mrq.upd","mrq":[{"cid":1,"mkk":"gone","t":1},{"cid":1,"mkk":"gone","t":2}]})");
    EXPECT_THAT(takeAssertions(), SizeIs(1));
    EXPECT_THAT(notices.take(), ElementsAre());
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

/// A push of the command's list under `list`, one record a key, each made by `row`.
std::string pushOf(std::string_view command, std::string_view list, const std::vector<std::string>& keys,
                   const std::function<Json(const std::string&)>& row) {
    Json rows = Json::array();
    for (const auto& key : keys) rows.push(row(key));
    return Json::object({{"e", std::string(command)}, {std::string(list), rows}}).dump();
}

std::vector<std::string> numbered(std::string_view prefix, int first, int count) {
    std::vector<std::string> keys;
    for (int number = first; number < first + count; ++number) keys.push_back(fmt::format("{}{}", prefix, number));
    return keys;
}

/// The four lists that a server adds to, each with its command, its records, its notices and its most.
struct Flooded {
    std::string name, add, list;
    std::function<Json(const std::string&)> row;
    std::function<std::vector<std::string>(const model::UserInfo&)> keys;
    std::string removal;
    std::size_t most;
    int taskType = 0; ///< 0 where the records have no countdown
};

template <class List>
std::vector<std::string> keysIn(const List& list) {
    std::vector<std::string> keys;
    for (const auto& record : list) keys.push_back(record->key);
    return keys;
}

std::vector<Flooded> flooded() {
    return {
        {"marches", "mrq.add", "mrq",
         [](const std::string& key) {
             return Json::object({{"cid", 1},
                                  {"mkk", key},
                                  {"mid", 1},
                                  {"d", 1},
                                  {"t", 500},
                                  {"s", 1000},
                                  {"lcn", Json::object({{"lid", 9}, {"lv", 5}, {"lx", 3}, {"ly", 4}})}});
         },
         [](const model::UserInfo& user) { return keysIn(user.queueMarch); }, "unitsMarchDeleteQueue",
         MarchManager::MAX_MARCHES, Task::MARCH},
        {"notices of marches", "ntc.add", "ntc",
         [](const std::string& key) {
             return Json::object(
                 {{"nkk", key}, {"mid", 2}, {"t", 60}, {"lcn", Json::object({{"lx", 10}, {"ly", 20}})}});
         },
         [](const model::UserInfo& user) { return keysIn(user.queueNotes); }, "unitsNotesDeleteQueue",
         MarchManager::MAX_NOTICES, Task::NOTES},
        {"reinforcements", "rnf.add", "rnf",
         [](const std::string& key) {
             return Json::object({{"rkk", key}, {"cid", 1}});
         },
         [](const model::UserInfo& user) { return keysIn(user.listReinforce); }, "unitsReinforceRemove",
         MarchManager::MAX_REINFORCEMENTS},
        {"defending squads", "def.add", "def",
         [](const std::string& key) {
             return Json::object(
                 {{"dkk", key}, {"cur", Json::object({{"lx", 1}})}, {"dfl", Json::object({{"lx", 2}})}});
         },
         [](const model::UserInfo& user) { return keysIn(user.listDefence); }, "unitsDefenceRemove",
         MarchManager::MAX_DEFENCES},
    };
}

// A server may add any number of marches, notices and squads, and the client keeps the newest of each list at its
// most: the oldest go with a line in the log, their countdowns and a removal notice, whether the flood comes in many
// pushes or in one, and the rows of a push that would go within it are never made or told of.
TEST_F(MarchTest, AFloodKeepsTheNewestAtTheMostOfEachList) {
    for (const auto& kind : flooded()) {
        SCOPED_TRACE(kind.name);
        const int most = static_cast<int>(kind.most);
        BusRecorder notices(UNITS_MARCH_ADD_QUEUE, UNITS_MARCH_DELETE_QUEUE, UNITS_NOTES_ADD_QUEUE,
                            UNITS_NOTES_DELETE_QUEUE, UNITS_REINFORCE_ADD, UNITS_REINFORCE_REMOVE, UNITS_DEFENCE_ADD,
                            UNITS_DEFENCE_REMOVE);
        push(pushOf(kind.add, kind.list, numbered("a", 0, most - 2), kind.row));
        push(pushOf(kind.add, kind.list, numbered("a", most - 2, 5), kind.row));
        auto keys = kind.keys(user());
        ASSERT_EQ(keys.size(), kind.most);
        EXPECT_EQ(keys.front(), "a3");
        EXPECT_EQ(keys.back(), fmt::format("a{}", most + 2));
        EXPECT_THAT(Logger::text(),
                    HasSubstr(fmt::format("3 {} beyond the {} kept; the oldest went", kind.name, most)));
        const auto told = notices.take();
        EXPECT_EQ(std::ranges::count(told, kind.removal), 3);
        if (kind.taskType != 0) {
            EXPECT_FALSE(task(kind.taskType, "a2"));
            EXPECT_TRUE(task(kind.taskType, "a3"));
        }

        // More than the list keeps in one push, the last of them named twice: only the newest are made, and all that
        // was there goes.
        auto many = numbered("b", 0, most + 10);
        many.push_back(many.back());
        push(pushOf(kind.add, kind.list, many, kind.row));
        keys = kind.keys(user());
        ASSERT_EQ(keys.size(), kind.most);
        EXPECT_EQ(keys.front(), "b10");
        EXPECT_EQ(keys.back(), fmt::format("b{}", most + 9));
        // One line for the push: those left out and those that went.
        EXPECT_THAT(Logger::text(), HasSubstr(fmt::format("{} {} beyond the {} kept", most + 10, kind.name, most)));
        const auto again = notices.take();
        EXPECT_EQ(std::ranges::count(again, kind.removal), most);
        EXPECT_EQ(static_cast<int>(again.size()), 2 * most);
        takeAssertions();
    }
}

// A push of many squads finds each one as a push of one does, though it looks them up by key: keys known under
// another city or place, keys named again within the push, and updates and removals after them.
TEST_F(MarchTest, APushOfManySquadsEndsAsAPushForEach) {
    const auto squads = [&] {
        std::vector<std::string> shown;
        for (const auto& squad : user().listReinforce)
            shown.push_back(
                fmt::format("r{}:{}:{}", squad->key, squad->cityId, squad->units->listUnits.present() ? "u" : "-"));
        for (const auto& squad : user().listDefence)
            shown.push_back(fmt::format("d{}:{}:{}", squad->key, toInt(squad->locationCurrent->x),
                                        squad->units->listUnits.present() ? "u" : "-"));
        return shown;
    };
    // Runs of one command, each long enough to be looked through by key.
    const std::vector<std::pair<std::string, std::function<Json(int)>>> runs{
        {"rnf.add",
         [](int n) {
             return Json::object({{"rkk", std::to_string(n % 13)}, {"cid", 1 + n % 3}});
         }},
        {"def.add",
         [](int n) {
             return Json::object({{"dkk", std::to_string(n % 11)},
                                  {"cur", Json::object({{"lx", n % 4}})},
                                  {"dfl", Json::object({{"lx", 9}})}});
         }},
        {"rnf.upd",
         [](int n) {
             return Json::object({{"rkk", std::to_string(n % 17)},
                                  {"cid", 1 + n % 2},
                                  {"unt", Json::array({Json::object({{"uid", 1}, {"c", 3}})})}});
         }},
        {"def.upd",
         [](int n) {
             return Json::object({{"dkk", std::to_string(n % 7)},
                                  {"cur", Json::object({{"lx", n % 5}})},
                                  {"unt", Json::array({Json::object({{"uid", 1}})})}});
         }},
        {"rnf.del",
         [](int n) {
             return Json::object({{"rkk", std::to_string(n % 5)}});
         }},
        {"def.del",
         [](int n) {
             return Json::object({{"dkk", std::to_string(n % 6)}, {"cur", Json::object({{"lx", n % 3}})}});
         }},
        {"rnf.add",
         [](int n) {
             return Json::object({{"rkk", std::to_string(n % 7)}, {"cid", 2}});
         }},
    };
    constexpr int ROWS = 40;
    const auto list = [](const std::string& command) { return command.substr(0, 3); };
    for (const auto& [command, row] : runs) {
        for (int n = 0; n < ROWS; ++n)
            push(Json::object({{"e", command}, {list(command), Json::array({row(n)})}}).dump());
    }
    const auto oneEach = squads();
    ASSERT_GT(oneEach.size(), 20u);

    user().listReinforce.clear();
    user().listDefence.clear();
    for (const auto& [command, row] : runs) {
        Json rows = Json::array();
        for (int n = 0; n < ROWS; ++n) rows.push(row(n));
        push(Json::object({{"e", command}, {list(command), rows}}).dump());
    }
    EXPECT_EQ(squads(), oneEach);
}
} // namespace
} // namespace qm::test
