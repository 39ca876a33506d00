/*
 * Runs one scenario over many managers: the server adds a record, adds it again with another
 * figure, and the client must still hold one record, now with the last figure. Each row of the
 * table gives a way to start the managers, the two messages and a function that reads the figures
 * back from the user or the city. The one parameterised test pushes the first message, counts,
 * pushes the second and compares. A new kind of record therefore needs only a new row, unless it
 * yields more than one figure.
 */
#include "game/core/logger.hpp"
#include "game/managers/armor/armor_manager.hpp"
#include "game/managers/building/building_manager.hpp"
#include "game/managers/city/city_manager.hpp"
#include "game/managers/mail/mail_manager.hpp"
#include "game/managers/march/march_manager.hpp"
#include "game/managers/marshal/marshal_manager.hpp"
#include "game/managers/quest/quest_manager.hpp"
#include "game/managers/rune/rune_manager.hpp"
#include "game/managers/user/user_manager.hpp"
#include "game/managers/user_task/user_task_manager.hpp"
#include "game/model/mail.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using namespace model;

// Declared ahead because the two types need each other: Case holds functions that take the
// fixture, and the fixture is parameterised by Case.
class RepeatedAdd;

/// A server that adds a record it has added already: the second add carries another figure, which the one record
/// that the client keeps must show.
struct Case {
    std::string name;
    std::function<void(RepeatedAdd&)> start;
    std::string first;
    std::string again;
    std::function<std::vector<int>(RepeatedAdd&)> held; ///< a figure of each record of the list
    int figure;                                         ///< of the one record after the second add
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const Case& test, std::ostream* out) {
    *out << test.name;
}

// The using lines make the inherited members public, because the lambdas in the table are not
// members of the fixture and could not reach protected ones.
class RepeatedAdd : public ManagerTest, public testing::WithParamInterface<Case> {
public:
    using ManagerTest::city;
    using ManagerTest::start;
    using ManagerTest::task;
    using ManagerTest::user;
};

// Reads one figure from each record, in list order. Through std::invoke the second argument may be
// a pointer to a data member or a callable, as the Defender row uses for a nested value.
template <class Record, class Member>
std::vector<int> figures(const SharedList<Record>& list, Member member) {
    std::vector<int> found;
    for (const auto& record : list) found.push_back(std::invoke(member, *record));
    return found;
}

// Shortens the rows that need a single manager; the Building row starts two and spells out its own
// lambda.
template <class Manager>
std::function<void(RepeatedAdd&)> starting() {
    return [](RepeatedAdd& test) { test.start<Manager>(); };
}

// Rows differ in where the repetition lies: some repeat the record only across the two messages,
// others also within the second. In RuneStack the second message gives counts 5 and 6 for the same
// rune, and 6 must remain. Names become part of the test names, so each must be unique and hold
// only letters, digits or underscores.
const Case CASES[]{
    {"Building", [](RepeatedAdd& test) { test.start<CityManager>(), test.start<BuildingManager>(); },
     R"({"e":"bld.add","cid":1,"bld":[{"bkk":"farm","bid":20,"l":1,"z":2}]})",
     R"({"e":"bld.add","cid":1,"bld":[{"bkk":"farm","bid":20,"l":3,"z":2},{"bkk":"farm","bid":20,"l":3,"z":2}]})",
     [](RepeatedAdd& test) { return figures(test.city().listBuildings, &BuildingInfo::level); }, 3},
    {"RuneStack", starting<RuneManager>(), R"({"e":"run.add","run":[{"rid":1,"lvl":[{"lid":3,"c":2}]}]})",
     R"({"e":"run.add","run":[{"rid":1,"lvl":[{"lid":3,"c":5},{"lid":3,"c":6}]}]})",
     [](RepeatedAdd& test) { return figures(test.user().runes, &RuneInfo::count); }, 6},
    {"Marshal", starting<MarshalManager>(), R"({"e":"gnr.add","gnr":[{"gid":1,"gl":1,"n":"Bryn","st":1}]})",
     R"({"e":"gnr.add","gnr":[{"gid":1,"gl":4,"n":"Bryn","st":1}]})",
     [](RepeatedAdd& test) { return figures(test.user().listMarshals, &MarshalInfo::level); }, 4},
    {"ArmourPiece", starting<ArmorManager>(), R"({"e":"arm.add","arm":[{"akk":"p","aid":1}]})",
     R"({"e":"arm.add","arm":[{"akk":"p","aid":2}]})",
     [](RepeatedAdd& test) { return figures(test.user().listArmors, &ArmorInfo::id); }, 2},
    {"UserTask", starting<UserTaskManager>(), R"({"e":"tcc.add","tsc":[{"tid":5,"sid":2,"t":10,"to":30}]})",
     R"({"e":"tcc.add","tsc":[{"tid":5,"sid":2,"t":20,"to":30}]})",
     [](RepeatedAdd& test) {
         // Gives two figures for one record: the task's id and then its time left. The time comes
         // last because the test compares the last figure, and the second add's 20 seconds read as
         // 21.
         auto found = figures(test.user().listUserTasks, &UserTaskInfo::id);
         found.push_back(test.task(Task::USER_TASK, "5")->timeLeftSecond());
         return found;
     },
     21},
    {"Quest", starting<QuestManager>(), R"({"e":"qst.add","qst":[{"qkk":"q2","qid":2,"s":1}]})",
     R"({"e":"qst.add","qst":[{"qkk":"q2","qid":2,"s":3}]})",
     [](RepeatedAdd& test) { return figures(test.user().listQuests, &QuestInfo::status); }, 3},
    {"Mail", starting<MailManager>(), R"({"e":"mal.add","mal":[{"mkk":"a","gid":1,"tid":3,"u":true}]})",
     R"({"e":"mal.add","mal":[{"mkk":"a","gid":1,"tid":3,"u":true},{"mkk":"a","gid":1,"tid":3,"u":true}]})",
     [](RepeatedAdd& test) { return figures(test.user().listMail, &Mail::groupId); }, 1},
    {"Location", starting<UserManager>(), R"({"e":"lcn.add","cid":1,"lcn":[{"lkk":"f","lid":5,"lx":6,"ly":7}]})",
     R"({"e":"lcn.add","cid":1,"lcn":[{"lkk":"f","lid":5,"lx":8,"ly":7}]})",
     [](RepeatedAdd& test) { return figures(test.city().listLocations, &LocationInfo::x); }, 8},
    {"Reinforcement", starting<MarchManager>(), R"({"e":"rnf.add","rnf":[{"rkk":"r","cid":1,"gid":1}]})",
     R"({"e":"rnf.add","rnf":[{"rkk":"r","cid":1,"gid":2}]})",
     [](RepeatedAdd& test) { return figures(test.user().listReinforce, &ReinforceInfo::marshalId); }, 2},
    {"Defender", starting<MarchManager>(), R"({"e":"def.add","def":[{"dkk":"d","cur":{"lx":1},"dfl":{"lx":2}}]})",
     R"({"e":"def.add","def":[{"dkk":"d","cur":{"lx":1},"dfl":{"lx":3}}]})",
     [](RepeatedAdd& test) {
         // Compares the x of the defended place, which goes from 2 to 3, while the current place
         // stays the same and so marks the squad as the same one.
         return figures(test.user().listDefence,
                        [](const DefenceInfo& squad) { return toInt(squad.locationDefence->x); });
     },
     3},
    // Twice within one message, and once beside it at another place, which is another squad.
    {"DefenderInOneMessage", starting<MarchManager>(),
     R"({"e":"def.add","def":[{"dkk":"d","cur":{"lx":1},"dfl":{"lx":2}}]})",
     R"({"e":"def.add","def":[{"dkk":"d","cur":{"lx":1},"dfl":{"lx":3}},{"dkk":"d","cur":{"lx":5},"dfl":{"lx":6}},
                              {"dkk":"d","cur":{"lx":1},"dfl":{"lx":4}}]})",
     [](RepeatedAdd& test) {
         std::vector<int> figures;
         // The squad at x 5 shares the key d but is a separate record, so it is passed over;
         // counting it would give two figures. For the squad at x 1 the message holds 3 and then
         // 4, and 4 must win.
         for (const auto& squad : test.user().listDefence) {
             if (toInt(squad->locationCurrent->x) == 1) figures.push_back(toInt(squad->locationDefence->x));
         }
         return figures;
     },
     4},
};

TEST_P(RepeatedAdd, KeepsOneRecordThatTakesTheLastFigures) {
    // The managers have to be running before the first push, or nothing would take the message.
    GetParam().start(*this);
    push(GetParam().first);
    const auto before = GetParam().held(*this);
    // A UserTask row yields an id and a time for its one record; the other rows yield one figure
    // per record.
    ASSERT_EQ(before.size(), GetParam().name == "UserTask" ? 2u : 1u);
    push(GetParam().again);
    auto after = GetParam().held(*this);
    // An equal count shows that the second add made no new record, and the last figure that it was
    // not simply ignored.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.back(), GetParam().figure);
    // The repetition must also leave a trace in the log, not be merged silently.
    EXPECT_THAT(Logger::text(), testing::HasSubstr("again"));
}

// Uses the row's name in place of an index, so a failing test tells which kind of record it
// concerns.
INSTANTIATE_TEST_SUITE_P(Managers, RepeatedAdd, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
} // namespace qm::test
