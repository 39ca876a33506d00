/*
 * Checks that what a server sends can't grow the player's data past fixed sizes or fill it with
 * ids that the rules lack. Each test pushes JSON commands to the running managers, then reads the
 * player's stores, the countdowns and the log. Stores of keyed records drop their oldest entries,
 * while leader lists keep their first places and drop the last. Because the log is evidence too,
 * the leader tests clear it before each list they send.
 */
#include "game/core/logger.hpp"
#include "game/managers/armor/armor_manager.hpp"
#include "game/managers/building/building_manager.hpp"
#include "game/managers/daily_quest/daily_quest_manager.hpp"
#include "game/managers/game/game_records.hpp"
#include "game/managers/global_event/global_event_manager.hpp"
#include "game/managers/item/item_manager.hpp"
#include "game/managers/market/black_market_manager.hpp"
#include "game/managers/market/market_manager.hpp"
#include "game/managers/marshal/marshal_manager.hpp"
#include "game/managers/quest/quest_manager.hpp"
#include "game/managers/research/research_manager.hpp"
#include "game/managers/rune/rune_manager.hpp"
#include "game/managers/unit/unit_manager.hpp"
#include "game/managers/user/user_manager.hpp"
#include "game/managers/user_task/user_task_manager.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/task.hpp"
#include "game/rules/codes/equipment_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/managers/manager_test.hpp"

#include <fmt/format.h>

#include <numeric>

namespace qm::test {
namespace {

using namespace model;
using testing::HasSubstr;
using testing::IsEmpty;

/// Every manager that keeps what a server adds, side by side as in the client.
class BoundsTest : public ManagerTest {
protected:
    // All run together because one pushed message may concern several of them, as the commands for
    // the unknown city 78 do.
    BoundsTest() {
        start<QuestManager>();
        start<ResearchManager>();
        start<RuneManager>();
        start<MarshalManager>();
        start<ArmorManager>();
        start<BuildingManager>();
        start<UnitManager>();
        start<MarketManager>();
        start<BlackMarketManager>();
        start<UserTaskManager>();
        start<UserManager>();
        start<GameRecords>();
        start<ItemManager>();
        start<DailyQuestManager>();
        start<GlobalEventManager>();
    }

    /// A command of `count` entries, each made by `entry` of its number, from `first` on.
    static std::string command(std::string_view head, int first, int count,
                               const std::function<std::string(int)>& entry) {
        // `head` holds the command's fields and ends with the list's name, without a colon. With
        // first 1 and count 2, the head `"e":"qst.add","qst"` gives `{"e":"qst.add","qst":[entry
        // 1,entry 2]}`.
        std::string entries;
        for (int number = first; number < first + count; ++number)
            entries += (entries.empty() ? "" : ",") + entry(number);
        return fmt::format("{{{}:[{}]}}", head, entries);
    }

    // Countdowns are kept per city and type. Those of the player's own queues, such as research,
    // are looked up under the main city too, which is why the default serves every store below.
    std::size_t countdowns(int type, int cityId = MAIN_CITY) const {
        return game->taskManager->getTasks(cityId, type).size();
    }
};

/// One store that a server fills: what adds a record of a number, how many the store holds and how many it keeps.
struct Store {
    std::string what; ///< as the log names them
    std::string head; ///< of the command, up to its list
    // Must put the number into whatever tells records apart, or a later entry would not count as a
    // new one.
    std::function<std::string(int)> entry;
    // A function and not a number, since it has to be read after the pushes.
    std::function<std::size_t()> size;
    std::function<std::size_t()> most;
    // Left empty for stores whose records don't count down; the test then skips that check.
    std::function<std::size_t()> countdowns = {}; ///< where each record counts down
};

// However many records a server adds under new keys, a store keeps no more than the realm lets a player have: the
// oldest go, with their countdowns, and a line in the log says how many.
TEST_F(BoundsTest, WhatAServerAddsIsKeptAtTheRealmsSizes) {
    using namespace DictionaryInfo;
    // Turns a pointer to a member into a function that gives that container's size. The player is
    // looked up at each call, so the result is current even though the table is built before
    // anything is pushed.
    const auto of = [this](auto member) { return [this, member] { return (user().*member).size(); }; };
    const auto ofCity = [this](auto member) { return [this, member] { return (city().*member).size(); }; };
    const auto tasksOf = [this](int type) { return [this, type] { return countdowns(type); }; };
    // Entries of one store mostly share an id that the rules know and differ in their key: all
    // quests are 101, under q0, q1 and so on. That way the size limit is what removes them and not
    // the check for unknown ids.
    const std::vector<Store> stores{
        {"quests", R"("e":"qst.add","qst")", [](int n) { return fmt::format(R"({{"qkk":"q{}","qid":101,"s":2}})", n); },
         of(&UserInfo::listQuests), [] { return questData().size(); }},
        {"researches", R"("e":"rsc.add","rsc")",
         [](int n) { return fmt::format(R"({{"rid":1,"rkk":"r{}","l":1}})", n); }, of(&UserInfo::listResearches),
         [] { return research().size(); }},
        {"researches queued", R"("e":"rsq.add","rsq")",
         [](int n) { return fmt::format(R"({{"rkk":"r","ekk":"q{}","l":1,"t":100,"s":100}})", n); },
         of(&UserInfo::queueResearches), [] { return research().size(); }, tasksOf(Task::RESEARCH)},
        {"rune stacks", R"("e":"run.add","run")",
         [](int n) { return fmt::format(R"({{"rid":1,"lvl":[{{"lid":{},"c":1}}]}})", n); }, of(&UserInfo::runes),
         [] { return runes().size() * RuneManager::MAX_LEVEL; }},
        {"rune merges", R"("e":"rcm.add","cmb")",
         [](int n) { return fmt::format(R"({{"rfs":1,"rsc":1,"rkk":"m{}","l":4,"t":600,"s":600}})", n); },
         of(&UserInfo::listQueueRuneUpgrade), [] { return runes().size() * RuneManager::MAX_LEVEL; },
         tasksOf(Task::UPGRADE_RUNE)},
        {"marshals", R"("e":"gnr.add","gnr")",
         [](int n) { return fmt::format(R"({{"gid":{},"gl":1,"n":"Bryn","st":1}})", n); }, of(&UserInfo::listMarshals),
         [] { return marshal().size(); }},
        {"pieces of armour coming off", R"("e":"grr.add","grr")",
         [](int n) { return fmt::format(R"({{"gkk":"u{}","gid":1,"pid":2,"t":600,"s":600}})", n); },
         of(&UserInfo::listQueueRemoveRune), [] { return marshal().size() * ArmorCodes::SLOTS; },
         tasksOf(Task::REMOVE_ARMOR)},
        {"pieces of armour", R"("e":"arm.add","arm")",
         [](int n) { return fmt::format(R"({{"akk":"p{}","aid":1}})", n); }, of(&UserInfo::listArmors),
         [] { return ArmorManager::MAX_PIECES; }},
        {"crafts of armour", R"("e":"arc.add","arc")",
         [](int n) { return fmt::format(R"({{"akk":"c{}","aid":1,"t":100,"s":100}})", n); }, of(&UserInfo::queueArmors),
         [] { return armors().size(); }, tasksOf(Task::ARMOR)},
        {"buildings", R"("e":"bld.add","cid":1,"bld")",
         [](int n) { return fmt::format(R"({{"bkk":"b{}","bid":20,"l":1,"z":2}})", n); },
         ofCity(&CityInfo::listBuildings), [] { return HelperUserInfo::mostBuildings(); }},
        {"buildings queued", R"("e":"blq.add","cid":1,"blq")",
         [](int n) { return fmt::format(R"({{"bkk":"farm","ckk":"q{}","l":2,"t":900,"s":900}})", n); },
         ofCity(&CityInfo::queueBuilding), [] { return HelperUserInfo::mostBuildings(); }, tasksOf(Task::BUILDING)},
        {"training orders", R"("e":"utq.add","cid":1,"utq")",
         [](int n) { return fmt::format(R"({{"uid":1,"c":5,"tkk":"t{}","t":60,"s":60}})", n); },
         ofCity(&CityInfo::queueUnits), [] { return UserActionManager::MAX_QUEUE_ENTRIES; }, tasksOf(Task::TRAINING)},
        {"exchanges", R"("e":"xch.add","cid":1,"xch")",
         [](int n) { return fmt::format(R"({{"ekk":"x{}","c":50,"t":90}})", n); }, ofCity(&CityInfo::queueMarket),
         [] { return UserActionManager::MAX_QUEUE_ENTRIES; }, tasksOf(Task::MARKET)},
        {"proposals", R"("e":"prp.add","prp")",
         [](int n) { return fmt::format(R"({{"id":{},"m":40,"om":90,"ft":600}})", n); },
         ofCity(&CityInfo::queueBlakMarket), [] { return UserActionManager::MAX_QUEUE_ENTRIES; },
         tasksOf(Task::BLACK_MARKET)},
        {"user tasks", R"("e":"tcc.add","cid":1,"tsc")",
         [](int n) { return fmt::format(R"({{"tid":{},"sid":2,"t":300,"to":300}})", n); }, of(&UserInfo::listUserTasks),
         [] { return UserActionManager::MAX_QUEUE_ENTRIES; }, tasksOf(Task::USER_TASK)},
        {"battle statistics", R"("e":"lac.upd","sts")", [](int n) { return fmt::format(R"({{"sid":{},"s":2}})", n); },
         of(&UserInfo::listStatistic), [] { return std::size_t(StatisticInfo::TYPES_LENGTH); }},
        {"daily bonuses", R"("e":"dlb.add","dlb")",
         [](int n) { return fmt::format(R"({{"dkk":"d{}","cid":1,"aid":1,"t":3600}})", n); },
         ofCity(&CityInfo::listDailyBonus), [] { return std::max<std::size_t>(listDailyBonus().size(), 1); }},
    };
    for (const Store& store : stores) {
        SCOPED_TRACE(store.what);
        const auto most = static_cast<int>(store.most());
        // Stops at a store whose limit is 0, since nothing could be kept there and the comparisons
        // below would prove little.
        ASSERT_GT(most, 0) << "the sample rules have some";
        // Three beyond the size, one push of one at a time and one of many.
        push(command(store.head, 0, 1, store.entry));
        // Numbers 1 to most + 2 follow the single 0. For a limit of 10 that makes 13 records, 0 to
        // 12, of which 0, 1 and 2 must go and 3 to 12 stay.
        push(command(store.head, 1, most + 2, store.entry));
        EXPECT_EQ(store.size(), store.most());
        // A record that went but left its countdown behind would make this number larger than the
        // store's.
        if (store.countdowns) EXPECT_EQ(store.countdowns(), store.most());
        EXPECT_THAT(Logger::text(), HasSubstr(fmt::format("{} beyond the {} kept; the oldest went", store.what, most)));
        takeAssertions();
    }
    // What went is what came first.
    EXPECT_EQ(user().listQuests.front()->key, "q3");
    // The last piece sent has number MAX_PIECES + 2, so finding it at the back shows that the
    // newest are kept and their order is unchanged.
    EXPECT_EQ(user().listArmors.back()->key, fmt::format("p{}", ArmorManager::MAX_PIECES + 2));
    // Looks at single countdowns, as equal totals alone would not show that the right ones went:
    // the first order's is gone and the last one's is there.
    EXPECT_FALSE(task(Task::RESEARCH, "q0"));
    EXPECT_TRUE(task(Task::RESEARCH, fmt::format("q{}", research().size() + 2)));
    // Orders t0 to t2 went, which puts t3 at the head of the training queue. It must exist before
    // the next line reads whether it is frozen.
    ASSERT_TRUE(task(Task::TRAINING, "t3"));
    EXPECT_FALSE(task(Task::TRAINING, "t3")->freeze()) << "the head that went left the next to count down";
}

// A record whose id the rules lack could be neither shown nor used: it is left out with a line in the log, and a city
// that the rules do not name is not kept, nor are the countdowns of its queues.
TEST_F(BoundsTest, RecordsThatTheRulesLackAreLeftOut) {
    // Each pair is a message and the words with which its log line begins. The order for city 77
    // trains unit 1, which the rules do know, so the city alone is the reason for leaving it out.
    // The second material, 3, is known too, but its class 99 is not.
    const std::vector<std::pair<std::string, std::string>> refusals{
        {R"({"e":"qst.add","qst":[{"qkk":"q","qid":9999,"s":2}]})", "quest 9999"},
        {R"({"e":"rsc.add","rsc":[{"rid":9999,"rkk":"r","l":1}]})", "research 9999"},
        {R"({"e":"run.add","run":[{"rid":9999,"lvl":[{"lid":1,"c":1}]}]})", "rune 9999"},
        {R"({"e":"arm.add","arm":[{"akk":"p","aid":9999}]})", "piece of armour 9999"},
        {R"({"e":"mat.add","mat":[{"mid":9999,"cls":[{"cid":1,"c":1}]},{"mid":3,"cls":[{"cid":99,"c":1}]}]})",
         "material 9999"},
        {R"({"e":"itm.add","itm":[{"iid":99999,"v":1}]})", "item 99999"},
        {R"({"e":"bld.add","cid":1,"bld":[{"bkk":"b","bid":9999,"l":1}]})", "building 9999"},
        {R"({"e":"unt.upd","cid":1,"unt":[{"uid":9999,"c":10}]})", "unit 9999"},
        {R"({"e":"acv.upd","acv":[{"tid":9999,"l":0,"xp":3}]})", "achievement 9999"},
        {R"({"e":"utq.add","cid":77,"utq":[{"uid":1,"c":5,"tkk":"t","t":60,"s":60}]})", "city 77"},
        // What a city that the rules do not name is told goes nowhere, whichever manager hears it.
        {R"([{"e":"unt.upd","cid":78,"unt":[{"uid":1,"c":10}]},{"e":"bld.add","cid":78,"bld":[{"bkk":"b","bid":20}]},
            {"e":"rss.upd","cid":78,"rss":[{"rid":2,"v":10}]},{"e":"lcn.add","cid":78,"lcn":[{"lkk":"f","lid":5}]},
            {"e":"blq.add","cid":78,"blq":[{"bkk":"b","ckk":"q","l":2,"t":9,"s":9}]},
            {"e":"xch.add","cid":78,"xch":[{"ekk":"x","c":50,"t":90}]},{"e":"unt.upd","cid":78,"unt":[{"uid":2,"c":1}]}])",
         "city 78"},
    };
    for (const auto& [message, logged] : refusals) {
        SCOPED_TRACE(message);
        push(message);
        // The log gets the kind and the id, then the same ending for every sort of record, for
        // example "quest 9999: the rules know no such id; left out".
        EXPECT_THAT(Logger::text(), HasSubstr(logged + ": the rules know no such id; left out"));
    }
    // Nor does a rating keep a table for a category that the game lacks.
    push(R"([{"e":"rtn.rtn","rtn":{"rid":99,"p":14,"t":60,"lst":[]}},{"e":"rtn.upd","rt":[{"rid":98,"rc":1}]}])");
    EXPECT_THAT(Logger::text(), HasSubstr("rating category 99: the game knows no such; left out"));
    EXPECT_THAT(Logger::text(), HasSubstr("rating category 98: the game knows no such; left out"));
    // The two commands go to different tables: the list for category 99 would land among the
    // winners, the player's own rating for 98 in the totals. Neither may gain an entry.
    EXPECT_THAT(user().rating.winners.dicts, IsEmpty());
    EXPECT_THAT(user().rating.total.myRating, IsEmpty());
    EXPECT_THAT(user().listQuests, IsEmpty());
    EXPECT_THAT(user().listResearches, IsEmpty());
    EXPECT_THAT(user().runes, IsEmpty());
    EXPECT_THAT(user().listArmors, IsEmpty());
    // Material 3 is kept, although its only class was refused, while 9999 is not. The size is
    // asserted because the next line reads the first element.
    ASSERT_EQ(user().listMaterials.size(), 1u);
    EXPECT_THAT(user().listMaterials.front()->classes, IsEmpty()) << "a class that the material lacks";
    EXPECT_FALSE(user().items.contains(99999));
    EXPECT_THAT(city().listBuildings, IsEmpty());
    EXPECT_FALSE(city().listUnits.contains(9999));
    EXPECT_THAT(user().listAchievements, IsEmpty());
    // Asks with `contains()`, which doesn't add the city it looks for. Commands for an unknown
    // city must not create it as a side effect.
    EXPECT_FALSE(user().cities.contains(77));
    EXPECT_FALSE(user().cities.contains(78));
    // The keys are those of the queue entries: "t" from `tkk`, "q" from `ckk` and "x" from `ekk`.
    // The city's number is passed because the countdowns would be filed under 77 or 78 and not
    // under the main city.
    EXPECT_FALSE(task(Task::TRAINING, "t", 77));
    EXPECT_FALSE(task(Task::BUILDING, "q", 78));
    EXPECT_FALSE(task(Task::MARKET, "x", 78));
    takeAssertions();
}

// A rating's list keeps its top leaders, in the server's order, however long a list a server sends; the player's own
// place is the one that the list states, past the kept ones too.
TEST_F(BoundsTest, ARatingKeepsItsTopLeaders) {
    const std::size_t most = GameRecords::MAX_LEADERS;
    // Place 1 is ruler 101 with rating 999, place 2 is ruler 102 with 998, so the server's order
    // and the ratings agree.
    const auto leader = [](int place) {
        return fmt::format(R"({{"uid":{},"p":{},"fn":"Ruler","r":{}}})", 100 + place, place, 1000 - place);
    };
    // Just below the limit, exactly at it, just above it and far beyond: the first two must be
    // kept whole, the others cut to `most`.
    for (const std::size_t sent : {most - 1, most, most + 1, 50 * most}) {
        SCOPED_TRACE(sent);
        // The log's line is also expected to be absent for some lengths, so text from earlier
        // pushes must not be there to be found.
        Logger::clear();
        const int count = static_cast<int>(sent);
        std::string leaders;
        for (int place = 1; place <= count; ++place) leaders += (place > 1 ? "," : "") + leader(place);
        // States the player's place as `count`, the last in the list, which for the longer lists
        // lies beyond what is kept.
        push(fmt::format(R"({{"e":"rtn.rtw","rtn":{{"rid":2,"p":{},"t":60,"lst":[{}]}}}})", count, leaders));
        const auto& kept = user().rating.tournament.dicts.at(2);
        ASSERT_EQ(kept.size(), std::min(sent, most));
        // Index 0 must hold place 1, index 1 place 2 and so on, which shows that the cut took the
        // end of the list and changed no order.
        for (std::size_t index = 0; index < kept.size(); ++index) ASSERT_EQ(kept[index]->place, int(index) + 1);
        // Would fail if the place were worked out from the shortened list, where the player no
        // longer appears.
        EXPECT_EQ(user().rating.tournament.place.at(2), count);
        const std::string logged =
            fmt::format("rating category 2: {} leaders beyond the {} kept; the lowest places went", sent - most, most);
        // Compares two truths, so it covers both directions: a cut list must be logged, with 1
        // leader beyond the limit for most + 1, and a list that fits must not be.
        EXPECT_EQ(Logger::text().find(logged) != std::string::npos, sent > most) << Logger::text();
    }
}

// A daily mission's two lists and an event's keep their top leaders, in the server's order, however long a list a
// server sends; the player's own place is the one that the message states.
TEST_F(BoundsTest, TheContestsListsKeepTheirTopLeaders) {
    // The mission and the event have to exist first, because their lists are parts of them and the
    // getters below reach through `dailyQuest` and `globalEvent()`.
    push(R"([{"e":"dqt.add","dqt":{"qid":1,"t":60,"st":100}},{"e":"evn.add","eid":1,"sid":3,"t":60}])");
    // Describes one leader list: the command that fills it, the fields that carry the list and the
    // player's place, its name in the log, and how to read back what was kept.
    struct List {
        const char* command;
        const char* list;
        const char* place;
        const char* named;
        std::function<SharedList<UserDataObject>()> kept;
        std::function<int()> ownPlace;
    };
    // The previous mission's list has its own command, fields and store, so a mix-up with the
    // current one would show in the leaders or in the place.
    const List lists[]{
        {"dqt.ldr", "ldr", "p", "daily mission leaders", [&] { return user().dailyQuest->listRating; },
         [&] { return user().dailyQuest->place; }},
        {"dqt.ldp", "ldp", "pp", "leaders of the previous daily mission",
         [&] { return user().dailyQuest->listPreviosRating; }, [&] { return user().dailyQuest->previosPlace; }},
        {"evn.ldr", "ldr", "p", "event leaders", [] { return HelperUserInfo::globalEvent()->listRating; },
         [] { return HelperUserInfo::globalEvent()->place; }},
    };
    const std::size_t most = BaseManager::MAX_LEADERS;
    for (const List& list : lists) {
        for (const std::size_t sent : {most - 1, most, most + 1, 50 * most}) {
            SCOPED_TRACE(fmt::format("{} of {}", list.command, sent));
            Logger::clear();
            const int count = static_cast<int>(sent);
            // The head also carries the player's place, so a list of 3 for the current mission
            // starts `"e":"dqt.ldr","p":3,"ldr"`. Entries are numbered from 1, like places.
            const std::string leaders =
                command(fmt::format(R"("e":"{}","{}":{},"{}")", list.command, list.place, count, list.list), 1, count,
                        [](int place) {
                            // No place is sent with a leader here, unlike in the ratings, so a
                            // leader's rank is given by its position in the list, with scores
                            // falling from 99999.
                            return fmt::format(R"({{"uid":{},"fn":"Ruler","m":{}}})", 100 + place, 100'000 - place);
                        });
            push(leaders);
            std::vector<int> kept;
            for (const auto& leader : list.kept()) kept.push_back(leader->id);
            std::vector<int> top(std::min(sent, most));
            // The expected rulers are 101, 102, 103 and so on, up to the number kept. Comparing
            // whole vectors checks the length, the choice and the order at once.
            std::iota(top.begin(), top.end(), 101);
            EXPECT_EQ(kept, top);
            // The place is `count` even when the list was cut long before it.
            EXPECT_EQ(list.ownPlace(), count);
            const std::string logged =
                fmt::format("{} {} beyond the {} kept; the lowest places went", sent - most, list.named, most);
            EXPECT_EQ(Logger::text().find(logged) != std::string::npos, sent > most) << Logger::text();
        }
    }
}

} // namespace
} // namespace qm::test
