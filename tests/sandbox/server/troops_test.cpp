/*
 * Sends training, buying, healing and hiding requests to a sandbox server as a veteran player, and
 * checks the answers and the realm that they leave behind. An accepted order comes back as a row
 * with its key, its whole time and the time left; waiting that long brings the units home, and the
 * key cancels the order or speeds it up. Refusals are compared by code, with the state read before
 * and after. Where a figure comes from the rules, the test reckons it inside a server turn. Two
 * tests also load the client's own texts or rules, to see that client and server agree.
 */
#include "game/language/quest_sever.hpp"
#include "game/language/quest_sever_mobile.hpp"
#include "game/language/text_table.hpp"
#include "game/language/underground_window.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/base/text.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/trade.hpp"
#include "sandbox/server/sandbox_fixture.hpp"
#include "support/rules/load_rules.hpp"
#include "support/sample_pack/sample_pack.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;

constexpr int SWORDSMAN = 1;
constexpr int HARPY = 5;
constexpr int SUCCUBUS = 6;
constexpr int SHADE = 27;
// The item that unlocks the Shade: without it an order is refused as locked, bought or not, and
// with one in the bag it is accepted.
constexpr int SHADE_CONTRACT = 123;
constexpr int DRILL = 37;
constexpr int POPUP_TRAINED = 4;

// GoogleTest builds the fixture anew for each test, so each starts from the veteran as he is
// founded. The tests count on his figures: 400 swordsmen and 150 succubi at home, another 35 and
// 12 of them wounded, and room for two orders.
class TroopsTest : public SandboxTest {
protected:
    TroopsTest() { play(PlayerKind::VETERAN); }

    // With premium set the units are bought and come home at once; without it a row joins the
    // training queue. The result may be a refusal, so rows are read only where the order is
    // expected to pass.
    Heard train(int unit, int count, bool premium = false) {
        return ask("act.uta", {{"cid", 1}, {"uid", unit}, {"c", count}, {"m", premium}, {"em", false}});
    }
    Heard heal(Json::Items units) {
        Json list = Json::array();
        for (Json& unit : units) list.push(std::move(unit));
        return ask("act.rcv", {{"cid", 1}, {"unt", list}});
    }
    // The count is a double so that a test can also send part of a unit, such as 2.5.
    static Json wounded(int unit, double count) { return Json::object({{"uid", unit}, {"c", count}}); }
    // Names one training by the key that the answer to its order carried. Cancelling needs just
    // these fields; a speed-up adds the item to them.
    Json::Members job(const Json& key) const { return {{"cid", 1}, {"tkk", key}}; }

    /// What a refused request must leave as it was.
    std::string state() const {
        // Kept as text, so that a failed comparison shows what differs. Of the jobs only their
        // number is told, not their times or contents.
        std::string text =
            fmt::format("money {} event {} jobs {}", player().money, player().eventMoney, player().jobs.size());
        for (const auto& [id, value] : city().resources) text += fmt::format(" r{}={}", id, value);
        // The space before each entry lets a search find a whole one: " u1=400 " does not match a
        // count of 4000.
        for (const auto& [id, value] : city().units) text += fmt::format(" u{}={}", id, value);
        for (const auto& [id, value] : city().wounded) text += fmt::format(" w{}={}", id, value);
        for (const auto& [id, value] : player().items) text += fmt::format(" i{}={}", id, value);
        return text;
    }
    /// A look at the state with the server's rules at hand.
    template <class F>
    auto withRules(F look) {
        // The result is made empty first and filled inside the turn, so a look must return a value
        // that can be default-made and assigned, not a reference. A look may also change the turn,
        // and some tests do so.
        decltype(look(std::declval<Turn&>())) result{};
        server->change([&](Turn& turn) { result = look(turn); });
        return result;
    }
    // How many units the barracks of the city can train together: the sum of what each allows at
    // its own level.
    int room() {
        return withRules([](Turn& turn) {
            int room = 0;
            for (const Building& building : turn.city().buildings) {
                if (typeOf(turn.rules, building) == BARRACKS)
                    room += Rules::level(turn.rules.building(building.id), building.level)["maxTrain"].toInt();
            }
            return room;
        });
    }
    int levelOf(int unit) {
        return withRules([unit](Turn& turn) { return unitLevel(turn.rules, turn.player, unit)["levelId"].toInt(); });
    }
};

// The first two orders stay in the queue through the cases, which fills it. The Harpy and the
// Shade are still refused for their own reasons, so those come before the full queue, and buying
// does not meet the queue at all.
TEST_F(TroopsTest, WhatCannotBeOrderedIsRefusedWithItsCodeAndChangesNothing) {
    const Json running = train(SWORDSMAN, 5)["utq.add"]["utq"][0];
    const Json waiting = train(SWORDSMAN, 2)["utq.add"]["utq"][0];
    struct Case {
        const char* what;
        std::function<Heard()> ask;
        Refusal code;
    };
    const Case cases[] = {
        {"a unit of nobody's kind", [&] { return train(40, 1); }, Refusal::NOT_NOW},
        {"no units at all", [&] { return train(SWORDSMAN, 0); }, Refusal::NOT_NOW},
        {"the Harpy without her roost", [&] { return train(HARPY, 1); }, Refusal::REQUIREMENTS},
        {"the Harpy bought", [&] { return train(HARPY, 1, true); }, Refusal::REQUIREMENTS},
        {"the Shade without his contract", [&] { return train(SHADE, 1); }, Refusal::UNITS_LOCKED},
        {"the Shade bought", [&] { return train(SHADE, 1, true); }, Refusal::UNITS_LOCKED},
        {"a third order for two barracks", [&] { return train(SUCCUBUS, 1); }, Refusal::QUEUE_FULL},
        {"more than crystals buy", [&] { return train(SWORDSMAN, 100'000, true); }, Refusal::NO_MONEY},
        {"a waiting order sped up", [&] { return ask(command("act.uts", job(waiting["tkk"])).add("iid", DRILL)); },
         Refusal::NOT_NOW},
        {"a building's speed-up", [&] { return ask(command("act.uts", job(running["tkk"])).add("iid", 35)); },
         Refusal::CANNOT_USE},
        {"an order of another city",
         [&] {
             // The key is that of a real, running order; only the city is wrong.
             return ask("act.utd", {{"cid", 2}, {"tkk", running["tkk"]}});
         },
         Refusal::NOT_NOW},
        {"an order that is gone", [&] { return ask("act.utd", job("nothing")); }, Refusal::WORK_FINISHED},
        {"no wounded of that kind", [&] { return heal({wounded(2, 1)}); }, Refusal::NO_WOUNDED},
        {"more than the wounded", [&] { return heal({wounded(SWORDSMAN, 36)}); }, Refusal::TOO_FEW_TROOPS},
        {"none of them", [&] { return heal({wounded(SWORDSMAN, 0)}); }, Refusal::TOO_FEW_TROOPS},
        {"part of one", [&] { return heal({wounded(SWORDSMAN, 2.5)}); }, Refusal::TOO_FEW_TROOPS},
        {"one kind twice",
         [&] {
             // Each row alone is within the 35 wounded, but together they ask for 40, so the
             // counts of one kind have to be added up before they are compared.
             return heal({wounded(SWORDSMAN, 20), wounded(SWORDSMAN, 20)});
         },
         Refusal::TOO_FEW_TROOPS},
        {"an empty choice", [&] { return heal({}); }, Refusal::NOT_NOW},
    };
    for (const Case& test : cases) {
        // Read anew for each case, so that one case that does change something does not fail those
        // after it.
        const std::string before = state();
        EXPECT_EQ(test.ask().refusal(), test.code) << test.what;
        EXPECT_EQ(state(), before) << test.what;
    }

    // Frees the second place in the queue; otherwise the next order would be refused for the full
    // queue and not for the full barracks.
    ask("act.utd", job(waiting["tkk"]));
    const std::string before = state();
    // Five swordsmen are still in training, so this asks for 5 + room - 4, one unit more than the
    // barracks hold.
    EXPECT_EQ(train(SUCCUBUS, room() - 4).refusal(), Refusal::BARRACKS_FULL);
    server->change([](Turn& turn) { turn.player.money = 10; });
    EXPECT_EQ(heal({wounded(SWORDSMAN, 35), wounded(SUCCUBUS, 12)}).refusal(), Refusal::NO_MONEY);
    server->change([](Turn& turn) { turn.city().resources[FOOD] = 10; });
    EXPECT_EQ(train(SWORDSMAN, 2).refusal(), Refusal::NO_RESOURCES);
    EXPECT_EQ(city().resources.at(FOOD), 10);
    // Money and food were changed on purpose above, so the whole text can no longer be compared;
    // the swordsmen at home still can.
    EXPECT_EQ(state().find(" u1=400 ") != std::string::npos, before.find(" u1=400 ") != std::string::npos);
}

TEST_F(TroopsTest, ARequestWithOneFieldMissingRetypedOrExtremeIsRefused) {
    const Json running = train(SWORDSMAN, 5)["utq.add"]["utq"][0];
    // Sound requests: each is spoiled in one field at a time, so that a refusal can only come from
    // that field.
    const Json::Members good[] = {
        {{"cid", 1}, {"uid", SWORDSMAN}, {"c", 3}, {"m", false}, {"em", false}},
        {{"cid", 1}, {"uid", SWORDSMAN}, {"c", 3}, {"m", true}},
        {{"cid", 1}, {"tkk", running["tkk"]}, {"iid", DRILL}, {"m", false}},
        {{"cid", 1}, {"unt", Json::array({wounded(SWORDSMAN, 3)})}},
    };
    const char* names[] = {"act.uta", "act.uta", "act.uts", "act.rcv"};
    for (int request = 0; request < 4; ++request) {
        for (std::size_t field = 0; field < good[request].size(); ++field) {
            const bool flag = good[request][field].value.isBool();
            // Null stands for a missing field; the others are a negative number, a fraction, a
            // number beyond the range of an integer, a number as text, and a list.
            for (const Json& odd : {Json(), Json(-7), Json(2.5), Json(1e300), Json("1"), Json::array({1})}) {
                // A flag that is null is left out, since only its other odd values are expected to
                // be refused.
                if (flag && odd.isNull()) continue;
                Json::Members fields = good[request];
                fields[field].value = odd;
                const std::string before = state();
                EXPECT_TRUE(ask(names[request], fields).refusal())
                    << names[request] << ' ' << fields[field].key << '=' << odd.dump();
                EXPECT_EQ(state(), before);
            }
        }
    }
    // A row without its count is refused like a count of zero.
    EXPECT_EQ(ask("act.rcv", {{"cid", 1}, {"unt", Json::array({Json::object({{"uid", SWORDSMAN}})})}}).refusal(),
              Refusal::TOO_FEW_TROOPS);
}

TEST_F(TroopsTest, ThreeTrainingsRunOneAfterAnotherOnTheServersClock) {
    const Heard first = train(SWORDSMAN, 5);
    EXPECT_THAT(first.names(), IsSupersetOf({"utq.add", "rss.upd", "act.uta"}));
    const Json head = first["utq.add"]["utq"][0];
    // The time left equals the whole time, so the order began at once.
    EXPECT_EQ(head["t"], head["s"]);

    // Stops one second short of the end, so that the second order is placed while the first still
    // runs and has to wait behind it.
    wait(head["t"].toInt() - 1);
    const Json second = train(SUCCUBUS, 3)["utq.add"]["utq"][0];
    EXPECT_EQ(second["t"], second["s"]) << "a waiting order keeps its whole time";
    // The player is told that the troops are ready, which and how many, and where.
    const Json ready = wait(1)["pup.add"]["pup"];
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0]["pid"], POPUP_TRAINED);
    EXPECT_EQ(ready[0]["uni"], SWORDSMAN);
    EXPECT_EQ(ready[0]["c"], 5);
    EXPECT_EQ(ready[0]["cid"], 1);
    // Two barracks take two orders; the first has left them.
    const Json third = train(SWORDSMAN, 1)["utq.add"]["utq"][0];
    EXPECT_EQ(city().units.at(SWORDSMAN), 405);

    // The second order began when the first ended, and no time has passed since. One second before
    // its end its three succubi are not yet counted.
    Heard later = wait(second["s"].toInt() - 1);
    EXPECT_EQ(city().units.at(SUCCUBUS), 150);
    later = wait(1);
    EXPECT_THAT(later.names(), IsSupersetOf({"utq.del", "unt.upd", "utq.upd"}));
    EXPECT_EQ(later["utq.del"]["utq"][0]["tkk"], second["tkk"]);
    EXPECT_EQ(later["utq.upd"]["utq"][0]["tkk"], third["tkk"]);
    // The third order has waited all this while and has its whole time before it when it moves up.
    EXPECT_EQ(later["utq.upd"]["utq"][0]["t"], third["s"]);
    EXPECT_EQ(city().units.at(SUCCUBUS), 153);

    wait(third["s"].toInt());
    EXPECT_EQ(city().units.at(SWORDSMAN), 406);
    EXPECT_TRUE(player().jobs.end() == std::ranges::find(player().jobs, std::string("training"), &Job::kind));
}

TEST_F(TroopsTest, ACancelledOrderIsRefundedAndASpedUpOneEndsSooner) {
    const auto before = city().resources;
    const Json head = train(SWORDSMAN, 5)["utq.add"]["utq"][0];
    const Json next = train(SWORDSMAN, 4)["utq.add"]["utq"][0];
    // The running order goes, so the waiting one moves up and is told as an update. The second
    // cancel leaves nobody to move up, and its answer has no such command.
    const Heard cancelled = ask("act.utd", job(head["tkk"]));
    EXPECT_THAT(cancelled.names(), ElementsAre("utq.del", "rss.upd", "utq.upd", "act.utd"));
    EXPECT_EQ(cancelled["utq.upd"]["utq"][0]["tkk"], next["tkk"]);
    EXPECT_EQ(ask("act.utd", job(next["tkk"])).names(), (Names{"utq.del", "rss.upd", "act.utd"}));
    // Both the running and the waiting order give back their full price.
    EXPECT_EQ(city().resources, before);

    const Json last = train(SWORDSMAN, 5)["utq.add"]["utq"][0];
    // One drill takes more time off than five swordsmen need, so the order ends within the request
    // and its units come home.
    const Heard faster = ask(command("act.uts", job(last["tkk"])).add("iid", DRILL));
    EXPECT_THAT(faster.names(), IsSupersetOf({"utq.del", "unt.upd", "itm.upd"}));
    EXPECT_EQ(player().items.at(DRILL), 1);
    EXPECT_EQ(city().units.at(SWORDSMAN), 405);
}

TEST_F(TroopsTest, BoughtUnitsComeHomeAtOnceAndAnEventUnitNeedsItsContract) {
    const int money = player().money;
    const Heard bought = train(SWORDSMAN, 12, true);
    EXPECT_THAT(bought.names(), AllOf(IsSupersetOf({"unt.upd", "usr.mny"}), Not(Contains("utq.add"))));
    EXPECT_EQ(city().units.at(SWORDSMAN), 412);
    // The price in crystals is the record of type 2 among the prices of the unit's premium path,
    // at the level that the player has.
    const int crystals = withRules([](Turn& turn) {
        return Rules::record(pathOf(unitLevel(turn.rules, turn.player, SWORDSMAN), true)["prices"], 2, "type")["value"]
            .toInt();
    });
    EXPECT_EQ(player().money, money - 12 * crystals);

    server->change([](Turn& turn) { turn.player.items[SHADE_CONTRACT] = 1; });
    EXPECT_FALSE(train(SHADE, 2).refusal());
    EXPECT_EQ(player().jobs.back().subject, SHADE);
}

// Read for all units at once, a unit's level is the one that it has alone: in every city, with two buildings of one
// kind at different levels, and for the units of a city that the player does not hold.
TEST_F(TroopsTest, EveryUnitHasTheSameLevelReadAloneAndAmongAll) {
    const int mismatches = withRules([](Turn& turn) {
        // Gives the city a second building of the same kind at level 1, so that the two ways of
        // reading must agree on which one counts.
        turn.city().buildings.push_back({.key = turn.newKey(), .id = turn.city().buildings.front().id, .level = 1});
        turn.player.cities.erase(3);
        // Made after both changes to the player, so that it reads the same buildings as the single
        // look-ups below.
        const TopLevels levels(turn.rules, turn.player);
        int differ = 0;
        for (const Json& unit : turn.rules["units"].items()) {
            const int id = unit["id"].toInt();
            // Compares addresses: both ways must lead to the very same record in the rules, not
            // just to one with equal contents.
            if (&levels.unitLevel(id) != &unitLevel(turn.rules, turn.player, id)) ++differ;
        }
        return differ;
    });
    EXPECT_EQ(mismatches, 0);
}

// A city's building of a type, looked up by its index, is the first that the rules list for that city and type.
TEST_F(TroopsTest, ACitysBuildingOfATypeIsTheFirstThatTheRulesList) {
    const int mismatches = withRules([](Turn& turn) {
        const Json& buildings = turn.rules["buildings"];
        int differ = 0;
        for (const Json& city : turn.rules["common"]["cities"].items()) {
            // The range also takes in types that a city has no building of, for which the index
            // must give null.
            for (int type = 0; type <= 60; ++type) {
                const Json* first = findIf(buildings.items(), [&](const Json& each) {
                    return each["type"].toInt() == type && each["cityId"].toInt() == city["id"].toInt();
                });
                const Json& found = turn.rules.buildingOfType(city["id"].toInt(), type);
                // When the plain search finds a building, the index must return that same record;
                // when it finds none, the index must return null.
                if (first ? &found != first : !found.isNull()) ++differ;
            }
        }
        return differ;
    });
    EXPECT_EQ(mismatches, 0);
}

// While a might is kept it is reckoned once; once the keeping ends, a change of the player's counts again.
TEST_F(TroopsTest, AKeptMightIsThatOfThePlayerAsHeWasAndEndsWithItsScope) {
    const auto [alone, kept, keptAgain, grown] = withRules([](Turn& turn) {
        const double alone = mightOf(turn.rules, turn.realm, turn.player);
        double kept = 0;
        double keptAgain = 0;
        {
            const MightKept outer;
            kept = mightOf(turn.rules, turn.realm, turn.player);
            { const MightKept inner; }
            // A thousand more swordsmen would raise the might, but the outer keeping still holds,
            // so the next reading must not show them.
            turn.city().units[SWORDSMAN] += 1000;
            keptAgain = mightOf(turn.rules, turn.realm, turn.player);
        }
        return std::array{alone, kept, keptAgain, mightOf(turn.rules, turn.realm, turn.player)};
    });
    EXPECT_EQ(kept, alone);
    EXPECT_EQ(keptAgain, alone) << "an inner keeping leaves the outer's";
    EXPECT_GT(grown, alone);
}

TEST_F(TroopsTest, QuestsCountAFinishedTrainingAPurchaseAndAHeal) {
    server->change([](Turn& turn) {
        for (const int id : {307, 403}) turn.player.quests.push_back({turn.newKey(), id, 0, Quest::ACTIVE});
    });
    // Gives -1 for a quest that the player does not have, so that a missing quest is not taken for
    // one without progress.
    const auto progress = [&](int id) {
        const auto* quest = findIf(player().quests, [&](const Quest& each) { return each.id == id; });
        return quest ? quest->progress : -1;
    };
    ASSERT_EQ(progress(303), 0);
    const Json order = train(SWORDSMAN, 20)["utq.add"]["utq"][0];
    EXPECT_EQ(progress(303), 0) << "not before the training ends";
    wait(order["t"].toInt());
    EXPECT_EQ(progress(303), 20);
    train(SWORDSMAN, 5, true);
    EXPECT_EQ(progress(307), 5);
    heal({wounded(SWORDSMAN, 1)});
    EXPECT_EQ(progress(403), 1);
}

/// The quest of type 14 is done by troops hidden in the stash, and its words ask for that in every offered language.
TEST_F(TroopsTest, TheStashQuestIsDoneByHidingTroopsAndAsksForThatInEveryLanguage) {
    constexpr int STASH_QUEST = 306;
    // The quest is not among those that the veteran starts with, or need not be, so it is handed
    // to him as active.
    server->change([](Turn& turn) { turn.player.quests.push_back({turn.newKey(), STASH_QUEST, 0, Quest::ACTIVE}); });
    const auto quest = [&] {
        return *findIf(player().quests, [&](const Quest& each) { return each.id == STASH_QUEST; });
    };
    const auto hide = [&](int count) {
        const Json units = Json::array().push(Json::object({{"uid", SWORDSMAN}, {"c", count}}));
        return ask("act.wla", {{"cid", 1}, {"unt", units}});
    };
    EXPECT_EQ(hide(6).refusal(), std::nullopt);
    EXPECT_EQ(quest().progress, 6);
    EXPECT_EQ(quest().status, Quest::ACTIVE);
    // Six hidden swordsmen leave the quest active, and four more, ten in all, complete it.
    EXPECT_EQ(hide(4).refusal(), std::nullopt);
    EXPECT_EQ(quest().status, Quest::COMPLETE);

    int type = 0;
    server->change([&](Turn& turn) { type = turn.rules.quest(STASH_QUEST)["type"].toInt(); });
    rest();
    for (const char* language : {"en", "ru", "de", "fr"}) {
        ASSERT_TRUE(
            Language::initialize(test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
        // The stash's name but for its first letter, which a sentence may write small.
        const std::string stash = text::substr(Language::undergroundWindow::caption(), 1);
        for (const std::string& words :
             {Language::quest_severMobile::name(type), Language::quest_sever::description(type)}) {
            EXPECT_THAT(words, HasSubstr(stash)) << language;
            EXPECT_THAT(words, HasSubstr("{0}")) << "the count, " << language;
        }
    }
    // The texts are held statically and outlive this test, so the last language loaded is dropped
    // for the tests that follow.
    Language::reset();
}

TEST_F(TroopsTest, TheServerChargesForHealingWhatTheClientReckons) {
    test::loadSampleRules();
    // The client's sum, rounded down once at the end. The order of the factors matters: 9 x 0.3 x
    // 10 ends just below 27 and gives 26, while 9 x (0.3 x 10) would give 27.
    const auto clientPrice = [&](int unit, int count) {
        const int level = levelOf(unit);
        const auto& record = DictionaryInfo::units().orEmpty(unit);
        return toInt(
            std::floor(record.levels.orEmpty(level).obtains->premiumPrice() * UnitData::RECOVERY_PRICE * count));
    };
    // The succubi's hall at the level where a succubus costs nine crystals: 9 x 0.3 x 10 is a hair below 27.
    const auto& succubus = DictionaryInfo::units().orEmpty(SUCCUBUS);
    int nine = 0;
    // Stops at the first level with that price; the check after the loop fails if none of the
    // fifteen has it.
    for (int level = 1; level <= 15 && !nine; ++level) {
        if (succubus.levels.orEmpty(level).obtains->premiumPrice() == 9) nine = level;
    }
    ASSERT_NE(nine, 0);
    server->change([nine](Turn& turn) {
        for (Building& building : turn.city().buildings) {
            if (typeOf(turn.rules, building) == SUCCUBUS_BOWER) building.level = nine;
        }
    });
    EXPECT_EQ(clientPrice(SUCCUBUS, 10), 26);
    // The four heals add up to the 35 swordsmen and 12 succubi who are wounded, so the hospital is
    // empty afterwards.
    for (const auto& [unit, count] : {std::pair{SUCCUBUS, 10}, {SWORDSMAN, 10}, {SWORDSMAN, 25}, {SUCCUBUS, 2}}) {
        const int money = player().money;
        const Heard healed = heal({wounded(unit, count)});
        EXPECT_FALSE(healed.refusal());
        EXPECT_EQ(money - player().money, clientPrice(unit, count)) << unit << " x " << count;
    }
    EXPECT_TRUE(city().wounded.empty());
    EXPECT_EQ(city().units.at(SWORDSMAN), 435);
    EXPECT_EQ(city().units.at(SUCCUBUS), 162);
    EXPECT_EQ(heal({wounded(SWORDSMAN, 1)}).refusal(), Refusal::NO_WOUNDED);
}

} // namespace
} // namespace qm::sandbox
