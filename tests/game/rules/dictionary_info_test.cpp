/*
 * Checks how the game rules are taken in and read back through the static accessors of
 * DictionaryInfo. A test feeds JSON through test::loadRules, or packs a configuration and passes
 * it with the plain side files to DictionaryInfo::initialize, and then asks the accessors what was
 * kept. A refusal shows in two ways, a false result and one ERROR event on ServerStream, so the
 * tests that expect one listen before they load. The rules are shared static state: a successful
 * load replaces them and a refused one must leave them alone, which is why some tests load known
 * rules first.
 */
#include "game/core/events/server/connection.hpp"
#include "platform/base/compression.hpp"
#include "rules_fixture.hpp"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::Key;
using testing::Pair;
using DictionaryInfoTest = RulesTest;

// The smallest text that passes both as the list of walkers and as the daily bonuses, the second
// and fourth sources. It lets a case spoil one source while the others stay valid.
constexpr std::string_view LIST = R"({"list": []})";

TEST_F(DictionaryInfoTest, BadFilesAreError501AndLeaveTheFormerRulesWhole) {
    // Version 7 and building 1 are the marks of the former rules. If a refused load had already
    // replaced a part of them, one of the two would differ afterwards.
    test::loadRules(R"({"version": 7, "buildings": [{"id": 1}]})");
    Scope scope;
    std::vector<int> errors;
    listen(scope, ServerStream::ERROR, [&](int code) { errors.push_back(code); });
    // Takes the sources in their fixed order: packed configuration, walkers, paths, daily bonuses.
    // It may be called again and again because a refusal changes nothing, so building 1 is still
    // there for the next case.
    const auto expectRefused = [&](const RuleSources& sources, std::string_view why) {
        EXPECT_FALSE(DictionaryInfo::initialize(sources)) << why;
        // The exchange empties the list as it reads it, so each case is held to exactly one error
        // of its own and not to the sum so far.
        EXPECT_THAT(std::exchange(errors, {}), ElementsAre(501)) << why;
        EXPECT_EQ(DictionaryInfo::version(), 7) << why;
        EXPECT_THAT(DictionaryInfo::buildings(), ElementsAre(Key(1))) << why;
    };
    const Json config = test::emptyConfig();
    const Bytes good = compress(config.dump());

    expectRefused({config.dump(), LIST, "{}", LIST}, "not packed");
    // Half of the packed bytes begin like a good file, so the refusal has to come from noticing
    // that the data ends early.
    expectRefused({ByteView(good).first(good.size() / 2), LIST, "{}", LIST}, "cut short");
    expectRefused({compress("{\"buildings\":"), LIST, "{}", LIST}, "not JSON");
    expectRefused({good, "{}", "{}", LIST}, "no list of walkers");
    expectRefused({good, LIST, "", LIST}, "no paths");
    expectRefused({good, LIST, "{}", "[]"}, "no daily bonuses");
    // Each section in turn becomes the number 1, which is neither a list nor an object.
    // Json(config) makes a fresh copy for each round, so just one section is wrong at a time, and
    // its key names the case in a failure message.
    for (const auto& [key, section] : config.members()) {
        expectRefused({compress(Json(config).set(key, 1).dump()), LIST, "{}", LIST}, key);
    }
    // The list of global events is positional and a full one has three entries, as in
    // EventsAndContestsAreKeyedByKind; two are refused rather than filled up.
    expectRefused({compress(Json(config).set("globalEvents", Json::parse("[{}, {}]")).dump()), LIST, "{}", LIST},
                  "two events");

    // With debugMode on, a soft assertion throws, and the load must turn that into the same
    // refusal as a bad file. Price type 8 is the trigger: records_test.cpp shows it merely
    // reported and dropped when the mode is off.
    NewError::debugMode = true;
    const Json oddPrice = Json::parse(R"([{"obtains": [{"id": 1, "prices": [{"type": 8}]}]}])");
    expectRefused({compress(Json(config).set("items", oddPrice).dump()), LIST, "{}", LIST},
                  "a soft assertion that throws");
}

// The configuration is split into its members before each part parses its own: the split must take and refuse what a
// parse of the whole document does.
TEST_F(DictionaryInfoTest, TheConfigurationIsTakenAndRefusedAsOneDocumentIs) {
    Json sections = test::emptyConfig();
    // Removed so that every case can bring its own "buildings" member, or a broken one, without a
    // second copy from the sample.
    sections.erase("buildings");
    const std::string empty = sections.dump();
    // Cuts off the outer braces, leaving the bare members. withBuildings then writes the case's
    // text, a comma and these members inside new braces, so the oddity stands in front of valid
    // sections that still have to be split correctly.
    const std::string body = empty.substr(1, empty.size() - 2);
    const auto withBuildings = [&](std::string_view members) { return fmt::format("{{{},{}}}", members, body); };
    // The first four are taken: a byte order mark with blanks around the document, a key spelled
    // with an escape, a repeated key whose last value wins (building 2, not 1), and brackets and
    // escaped quotes inside strings, which must not count as structure. The others break the
    // document around or inside the member, for instance by a stray comma, a missing colon, an
    // unclosed string or an unquoted key.
    const std::pair<std::string, std::optional<int>> cases[]{
        // the configuration, and the id of its one building when it is taken
        {"\xEF\xBB\xBF \r\n\t" + withBuildings(R"("buildings" : [ {"id": 4} ] )") + " \n", 4},
        {withBuildings(R"("build\u0069ngs": [{"id": 5}])"), 5},
        {withBuildings(R"("buildings": [{"id": 1}], "buildings": [{"id": 2}])"), 2},
        {withBuildings(R"("note": "}]\",{[\\", "buildings": [{"id": 3, "name": "a \"{\" b"}])"), 3},
        {withBuildings(R"("buildings": [{"id": 1}])") + " x", std::nullopt},
        {withBuildings(R"("buildings": [{"id": 1}])") + "}", std::nullopt},
        {"[" + withBuildings(R"("buildings": [])") + "]", std::nullopt},
        {withBuildings(R"("buildings" [{"id": 1}])"), std::nullopt},
        {withBuildings(R"("buildings": [{"id": 1}],)"), std::nullopt},
        {withBuildings(R"("buildings": [{"id": 1},])"), std::nullopt},
        {withBuildings(R"("buildings": [{"id": 1}]])"), std::nullopt},
        {withBuildings(R"("buildings": )"), std::nullopt},
        {withBuildings(R"("buildings": [{"id": "1)"), std::nullopt},
        {withBuildings(R"(buildings: [])"), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [config, building] : cases) {
        // Holds the table itself to a parse of the whole text before the loader is tried, so a
        // wrong expectation stops the test here. The isObject check matters for the case wrapped
        // in square brackets, which is valid JSON but no configuration.
        const auto whole = Json::tryParse(config);
        ASSERT_EQ(whole && whole->isObject(), building.has_value()) << config;
        Scope scope;
        int errors = 0;
        listen(scope, ServerStream::ERROR, [&](int) { ++errors; });
        EXPECT_EQ(DictionaryInfo::initialize({compress(config), LIST, "{}", LIST}), building.has_value()) << config;
        EXPECT_EQ(errors, building ? 0 : 1) << config;
        // Looked at only after a success, since a refusal leaves the buildings of an earlier case
        // in place.
        if (building) EXPECT_THAT(DictionaryInfo::buildings(), ElementsAre(Key(*building))) << config;
    }
}

TEST_F(DictionaryInfoTest, ARestartReplacesTheRulesButNotTheRecordsInUse) {
    // Both records have id 1 and the later one wins, so the value is 2.
    test::loadRules(R"({"items": [{"id": 1, "value": 1}, {"id": 1, "value": 2}]})");
    // Kept across the next load on purpose: game objects may hold a record while the tables are
    // replaced, and it must stay readable with its old values.
    const auto item = DictionaryInfo::items()[1];

    test::loadRules();
    EXPECT_EQ(DictionaryInfo::items()[1], nullptr);
    EXPECT_EQ(item->value, 2);
}

TEST_F(DictionaryInfoTest, OnlyTheCurrentNetworksOffersCount) {
    // The current network here is 10, so entries for 9 must not show. Promotions and first bonuses
    // name their network in "_id": the first promotion has "id" 10 but "_id" 9 and is left out.
    test::loadRules(R"({
        "payments": [{"id": 9, "payments": [{"productId": "ios"}]},
                     {"id": 10, "payments": [{"productId": "a", "gameMoney": 1}]},
                     {"id": 10, "payments": [{"productId": "a", "gameMoney": 100.5, "socialMoney": 4.99}, {"productId": 7}]}],
        "paymentsInBank": [{"id": 9, "payments": []}],
        "promotions": [{"id": 10, "_id": 9, "payments": [{"v": {"_id": 1}}]}, {"_id": 10, "payments": [{"v": {"_id": 2, "newProductId": 7}}]}],
        "firstBonuses": [{"_id": 10, "firstBonuses": [{"v": {"_id": 3, "cooldown": 60}}]}],
        "news": [{"id": 9, "nws": [{"id": 5}]}, {"id": 10, "nws": [{"id": 10}, {"id": 1}, {"id": 9}]}]})");

    // Offers of both blocks for network 10 are merged by product, and the number 7 becomes the key
    // "7". For "a" the later block wins, with 100.5 game money cut to 100 while the social price
    // keeps its fraction.
    EXPECT_THAT(DictionaryInfo::payment(), ElementsAre(Key("7"), Key("a")));
    EXPECT_EQ(DictionaryInfo::payment()["a"]->gameMoney, 100);
    EXPECT_EQ(DictionaryInfo::payment()["a"]->socialMoney, 4.99);
    EXPECT_EQ(DictionaryInfo::getListPayments().size(), 1u);
    EXPECT_TRUE(DictionaryInfo::getListPaymentsInBank().isNull());
    EXPECT_THAT(DictionaryInfo::promotion(), ElementsAre(Key(2)));
    EXPECT_EQ(DictionaryInfo::promotion()[2]->newId, "7");
    EXPECT_EQ(DictionaryInfo::firstBonus()[3]->callDown, 60);
    // News ids come out in ascending order, not in the file's order of 10, 1, 9.
    EXPECT_THAT(DictionaryInfo::listNews(), ElementsAre(1, 9, 10));
}

TEST_F(DictionaryInfoTest, LookupsTakeTheFirstMatchOrZero) {
    test::loadRules(R"({"common": {"cities": [], "allianceGerbPrice": 100.9, "marchRatio": 0.5},
        "levels": [{"id": 1, "xp": 60}, {"id": 1, "xp": 61}],
        "ratingWinners": [{"ratingType": 2, "places": [{"place": 1, "money": 500}, {"place": 1, "money": 1}]}]})");

    // Unlike the keyed tables, where a later duplicate wins, these searches stop at the first
    // match: 60, not 61.
    EXPECT_EQ(DictionaryInfo::getXpLevel(1), 60);
    EXPECT_EQ(DictionaryInfo::getXpLevel(2), 0);
    // The place comes first and the rating type second, so swapping the arguments finds nothing
    // and gives 0.
    EXPECT_EQ(DictionaryInfo::getRatingMoneyPlace(1, 2), 500);
    EXPECT_EQ(DictionaryInfo::getRatingMoneyPlace(2, 1), 0);
    EXPECT_EQ(DictionaryInfo::priceChangeArms(), 100);
    EXPECT_EQ(DictionaryInfo::priceCreateAlliance(), 0);
    EXPECT_EQ(DictionaryInfo::marchRatio(), 0.5);
    // A missing fraction reads as NaN, whereas a missing whole number such as the price above
    // reads as 0.
    EXPECT_TRUE(std::isnan(DictionaryInfo::marchConstant()));
}

TEST_F(DictionaryInfoTest, EventsAndContestsAreKeyedByKind) {
    test::loadRules(
        R"({"globalEvents": [{}, {"items": [{"iid": 8}, {"iid": 3}]}, {}], "oniksBonuses": [{"oid": 2, "p": 20}],
        "legendaryPlaceItems": [{"type": 3, "subtypes": [{"sid": 7, "places": [{"place": 1, "item": 34}]}]}]})");

    // The second entry of the list is stored under key 4, yet its pictures are numbered 2 by its
    // position. Its items keep the order of the file.
    EXPECT_THAT(DictionaryInfo::baseGlobalEvent()[4]->listItems, ElementsAre(8, 3));
    EXPECT_EQ(DictionaryInfo::baseGlobalEvent()[4]->illustration, "global_event_2.jxr");
    EXPECT_EQ(DictionaryInfo::baseGlobalEvent()[2]->icon, "");
    EXPECT_EQ(DictionaryInfo::baseGlobalEventTrelliq()[3]->iconStatus4, "global_event_3_state_4");
    EXPECT_EQ(DictionaryInfo::baseGlobalEventTrelliq()[4], nullptr);
    // The pair of zeros is there although the file lists just the bonus for 2.
    EXPECT_THAT(DictionaryInfo::eventBonus().bonuses, ElementsAre(Pair(0, 0), Pair(2, 20)));
    // The key joins the type and the subtype's sid with an underscore, here 3 and 7.
    EXPECT_THAT(DictionaryInfo::legendaryPlaceItems()["3_7"]->places, ElementsAre(Pair(1, 34)));
    EXPECT_EQ(DictionaryInfo::allianceQuest().money(), 50);
}

TEST_F(DictionaryInfoTest, AWalkerIsLeftOutOnlyWhenDisabled) {
    // Walker 2 has no "enabled" member and must count as enabled; only an explicit false leaves
    // one out.
    const std::string_view walkers =
        R"({"list": [{"id": 1, "enabled": false}, {"id": 2}, {"id": 3, "enabled": true}]})";
    ASSERT_TRUE(DictionaryInfo::initialize({compress(test::emptyConfig().dump()), walkers, "{}", LIST, "a\r\nb"}));

    EXPECT_THAT(DictionaryInfo::character(), ElementsAre(Key(2), Key(3)));
    EXPECT_EQ(DictionaryInfo::badWords(), "a\r\nb");
}

} // namespace
} // namespace qm
