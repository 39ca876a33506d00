/*
 * Checks what a veteran can do with the places of the world: mark them, look at who stands there,
 * recall a squad, hold or abandon fields, move his city, page through a wonder's history and
 * contest the temple. Requests go through ask(), and the tests compare the commands heard with the
 * realm's own records. Other changes are made directly through server->change and reach the
 * client's wire apart from an answer, so the tests call rest() and wire->take() to clear it before
 * they compare an exact answer. Helpers that return pointers or references show the realm as it is
 * now, and tests copy what they need after a change.
 */
#include "platform/base/text.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/events.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/places.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/realm_file.hpp"
#include "sandbox/server/sandbox_fixture.hpp"

#include <fmt/format.h>

#include <set>

namespace qm::sandbox {
namespace {

using namespace testing;

// The veteran's alliance holds the first, where his own squad stands. The second has squads too,
// but he is not among those who may see them.
constexpr Site OWN_WONDER{300, 0};
constexpr Site FOREIGN_WONDER{-150, 260};

class PlacesTest : public SandboxTest {
protected:
    void SetUp() override { play(PlayerKind::VETERAN); }

    // Null when the cell is not marked, which the tests use to show that a bookmark is gone.
    const Bookmark* bookmarkAt(Site site) const {
        return findIf(player().bookmarks, [&](const Bookmark& each) { return each.site == site; });
    }
    /// A free cell near home that nobody has marked.
    Site unmarked(int dx, int dy) const {
        const Site site = freeSiteNear(server->realm(), {city().x + dx, city().y + dy});
        // An EXPECT and not an ASSERT, because an ASSERT can be used only in a function that
        // returns nothing.
        EXPECT_EQ(bookmarkAt(site), nullptr);
        return site;
    }
    // The comment and the name are taken as Json, the form in which they go into the request, and
    // are sent as given: the cleaning is the realm's work.
    Heard mark(Site site, Json comment, int flag = 2, Json name = "Wasteland") {
        return ask("act.bka",
                   {{"x", site.x}, {"y", site.y}, {"m", std::move(comment)}, {"n", std::move(name)}, {"bt", flag}});
    }
    // The veteran must hold a field, and of several the first in the map's order is taken. The
    // reference leads into the world's changes, so callers copy the place or its site before they
    // alter the land.
    const Place& fieldOfTheVeteran() const {
        return std::ranges::find_if(server->realm().world.changes,
                                    [&](const auto& each) { return each.second.owner == player().id; })
            ->second;
    }
    /// A field of that level at a free cell near home, nobody's.
    Site newField(int dx, int level) {
        const Site site = freeSiteNear(server->realm(), {city().x + dx, city().y - 7});
        server->change([&](Turn& turn) {
            // Written straight into the world's changes under the cell's key, with no owner named,
            // so the field is free to be held.
            turn.realm.world.changes[cellKey(site)] = {.site = site, .type = WOOD_FIELD, .level = level};
        });
        // The news of the new field is taken off the wire here, so that a later take() hears only
        // what the test itself does.
        rest();
        wire->take();
        return site;
    }
    // A squad keeps the site as its place while it marches home, so a hit does not prove that it
    // still stands there. hasMarchOf tells the two apart.
    const Squad* ownSquadAt(Site site) const {
        return findIf(server->realm().squads,
                      [&](const Squad& each) { return each.owner == player().id && each.place == site; });
    }
};

TEST_F(PlacesTest, TheVeteransBookmarksCoverAllFlagsWithTwoEquallyFarARulersCityAndHisWonder) {
    const auto& list = player().bookmarks;
    ASSERT_EQ(list.size(), 8u);
    std::set<int> flags;
    for (const Bookmark& each : list) flags.insert(each.type);
    EXPECT_THAT(flags, ElementsAre(1, 2, 3, 4, 5));
    // An empty key means that the comment is not one the realm words, and exactly one of the eight
    // is of that sort. The other seven carry a key.
    EXPECT_EQ(std::ranges::count(list, std::string(), [](const Bookmark& each) { return each.saidComment.key; }), 1);
    const auto distance = [&](const Bookmark& each) {
        return std::hypot(each.site.x - city().x, each.site.y - city().y);
    };
    EXPECT_EQ(distance(list[0]), distance(list[1]));
    EXPECT_EQ(bookmarkAt(OWN_WONDER)->locationType, WONDER);
    EXPECT_EQ(bookmarkAt(OWN_WONDER)->alliance, VETERANS_ALLIANCE);
    // Rulers such as 1001 have ids above 1000, which tells their cities from those of the players.
    EXPECT_TRUE(std::ranges::any_of(
        list, [](const Bookmark& each) { return each.locationType == CITY_CELL && each.owner > 1000; }));

    // The login shows them, each with what stood there.
    const Heard state = logIn();
    const Json rows = state["bkm.add"]["bkm"];
    ASSERT_EQ(rows.size(), 8u);
    const Json* wonder = findIf(rows.items(), [](const Json& row) { return row["t"] == WONDER; });
    ASSERT_NE(wonder, nullptr);
    EXPECT_EQ((*wonder)["usr"]["aln"]["aid"], VETERANS_ALLIANCE);
    EXPECT_EQ((*wonder)["sb"], 1);
}

TEST_F(PlacesTest, ABookmarkIsCleanedReadFromTheCellAndKeptOneACellAndAHundredAtMost) {
    const Site site = unmarked(-9, 7);
    // Blanks are cleaned before the cut to 30. "raid at dawn " takes 13 characters and leaves room
    // for 17 of the 40 letters. Were the raw text cut first, its opening 20 characters would leave
    // only 10.
    const Heard added = mark(site, "  raid \t at   dawn  " + std::string(40, 'z'), 2, Json("  Open moor "));
    ASSERT_FALSE(added.refusal());
    EXPECT_THAT(added.names(), ElementsAre("bkm.add", "act.bka"));
    const Json row = added["bkm.add"]["bkm"][0];
    EXPECT_EQ(row["m"], "raid at dawn zzzzzzzzzzzzzzzzz");
    EXPECT_EQ(text::length(row["m"].text()), 30u);
    EXPECT_EQ(row["n"], "Open moor");
    EXPECT_EQ(row["t"], landAt(server->realm(), site).type);

    // What the request says of the place does not count.
    const Player& ruler = server->realm().players.at(1001);
    const City& hall = ruler.cities.at(MAIN_CITY);
    // The seeded list already marks a ruler's city. Should it be this one, a second mark would be
    // refused as listed, so the check is passed over.
    if (!bookmarkAt({hall.x, hall.y})) {
        const Heard city =
            ask("act.bka", {{"x", hall.x}, {"y", hall.y}, {"m", ""}, {"n", "x"}, {"bt", 1}, {"t", 9}, {"l", 99}});
        ASSERT_FALSE(city.refusal());
        EXPECT_EQ(city["bkm.add"]["bkm"][0]["t"], CITY_CELL);
        EXPECT_EQ(city["bkm.add"]["bkm"][0]["usr"]["uid"], 1001);
        EXPECT_GT(city["bkm.add"]["bkm"][0]["l"].toInt(), 1);
    }

    struct Case {
        const char* what;
        Json request;
        Refusal code;
    };
    // The flags 0 and 6 lie just outside the range of 1 to 5 that the veteran's list covers. A
    // value of the wrong type is refused as well, not converted: a number as comment, a text as
    // coordinate, a number as key. The first case depends on the bookmark added above.
    const Case cases[] = {
        {"a second on one cell", command("act.bka", {{"x", site.x}, {"y", site.y}, {"m", ""}, {"n", "x"}, {"bt", 1}}),
         Refusal::ALREADY_LISTED},
        {"a flag of 0", command("act.bka", {{"x", 1}, {"y", 2}, {"m", ""}, {"n", "x"}, {"bt", 0}}), Refusal::NOT_NOW},
        {"a flag of 6", command("act.bka", {{"x", 1}, {"y", 2}, {"m", ""}, {"n", "x"}, {"bt", 6}}), Refusal::NOT_NOW},
        {"off the world", command("act.bka", {{"x", 1000}, {"y", 2}, {"m", ""}, {"n", "x"}, {"bt", 1}}),
         Refusal::NOT_NOW},
        {"no name", command("act.bka", {{"x", 1}, {"y", 2}, {"m", ""}, {"n", "   "}, {"bt", 1}}), Refusal::BAD_NAME},
        {"a name of 61", command("act.bka", {{"x", 1}, {"y", 2}, {"m", ""}, {"n", std::string(61, 'n')}, {"bt", 1}}),
         Refusal::BAD_NAME},
        {"a comment that is no text", command("act.bka", {{"x", 1}, {"y", 2}, {"m", 5}, {"n", "x"}, {"bt", 1}}),
         Refusal::NOT_NOW},
        {"coordinates as text", command("act.bka", {{"x", "1"}, {"y", 2}, {"m", ""}, {"n", "x"}, {"bt", 1}}),
         Refusal::NOT_NOW},
        {"a key of nobody's", command("act.bku", {{"bkk", "k0"}, {"bt", 1}, {"m", ""}}), Refusal::NOT_NOW},
        {"a key as a number", command("act.bkd", {{"bkk", 3}}), Refusal::NOT_NOW},
        {"a flag of 9 on an update", command("act.bku", {{"bkk", player().bookmarks[0].key}, {"bt", 9}, {"m", ""}}),
         Refusal::NOT_NOW},
    };
    // The number of bookmarks is compared after each case, so that a request which is refused and
    // yet leaves a row behind is caught.
    for (const Case& each : cases) {
        const auto before = player().bookmarks.size();
        EXPECT_EQ(ask(each.request).refusal(), each.code) << each.what;
        EXPECT_EQ(player().bookmarks.size(), before) << each.what;
    }

    // Another's key is not his to change.
    server->change([](Turn& turn) {
        // The key exists in the realm, but in another player's list, and it gets the same answer
        // as a key that nobody has.
        turn.realm.players.at(1001).bookmarks.push_back({.key = "theirs", .site = {5, 5}});
    });
    EXPECT_EQ(ask("act.bkd", {{"bkk", "theirs"}}).refusal(), Refusal::NOT_NOW);

    // Filled directly, which passes by the rule of one bookmark a cell, so all the added rows can
    // share one site. Each still needs a key of its own.
    server->change([&](Turn& turn) {
        while (turn.player.bookmarks.size() < 100)
            turn.player.bookmarks.push_back({.key = turn.newKey(), .site = {-900, -900}});
    });
    rest();
    wire->take();
    // The cell is free and unmarked, so that the full list is the only reason left to refuse it.
    EXPECT_EQ(mark(unmarked(12, -3), "").refusal(), Refusal::LIST_FULL);
    EXPECT_EQ(player().bookmarks.size(), 100u);
}

TEST_F(PlacesTest, AnUpdateChangesFlagAndCommentAndARemovalTakesTheRow) {
    // A copy, since its key and site are needed after the row has been removed.
    const Bookmark first = player().bookmarks.front();
    const Heard updated = ask("act.bku", {{"bkk", first.key}, {"bt", 5}, {"m", "  moved   on "}});
    EXPECT_THAT(updated.names(), ElementsAre("bkm.upd", "act.bku"));
    EXPECT_EQ(updated["bkm.upd"]["bkm"][0]["bt"], 5);
    EXPECT_EQ(updated["bkm.upd"]["bkm"][0]["m"], "moved on");
    EXPECT_EQ(player().bookmarks.front().comment, "moved on");
    const Heard removed = ask("act.bkd", {{"bkk", first.key}});
    EXPECT_THAT(removed.names(), ElementsAre("bkm.del", "act.bkd"));
    EXPECT_EQ(removed["bkm.del"]["bkm"][0]["bkk"], first.key);
    EXPECT_EQ(bookmarkAt(first.site), nullptr);
}

TEST_F(PlacesTest, OnlyTheHoldersMembersSeeTheSquadsAtAPlaceWithTheirMarshals) {
    rest();
    wire->take();
    const Json own = ask("act.ali", {{"lid", WONDER}, {"lx", OWN_WONDER.x}, {"ly", OWN_WONDER.y}})["lcn.inf"]["inf"];
    const Json* mine = findIf(own["def"].items(), [&](const Json& each) { return each["usr"]["uid"] == player().id; });
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ((*mine)["gnr"]["n"], "Cedric");
    EXPECT_EQ((*mine)["gnr"]["arm"].size(), 2u);
    EXPECT_EQ((*mine)["unt"].size(), 2u) << "swordsmen and paladins";
    EXPECT_EQ((*mine)["dfl"]["ln"], city().name);
    EXPECT_EQ((*mine)["usr"]["ul"], player().level) << "the owner's level, which his row shows";
    EXPECT_GT(own["def"].size(), 1u) << "the other members' squads too";
    // The members' seeded garrisons each under a marshal of his own, which the page shows like the player's.
    std::set<std::pair<int, int>> leaders;
    // A marshal's id is unique only within his owner's staff, so the pair of owner and id is what
    // counts. If one marshal led two squads, the set would be smaller than the list.
    for (const Json& squad : own["def"].items()) {
        EXPECT_TRUE(squad.has("gnr")) << squad.dump();
        EXPECT_GE(squad["gnr"]["gl"].toInt(), 1) << squad.dump();
        leaders.insert({squad["usr"]["uid"].toInt(), squad["gnr"]["gid"].toInt()});
    }
    EXPECT_EQ(leaders.size(), own["def"].size()) << "no marshal leads two squads";

    const Json foreign =
        ask("act.ali", {{"lid", WONDER}, {"lx", FOREIGN_WONDER.x}, {"ly", FOREIGN_WONDER.y}})["lcn.inf"]["inf"];
    // The list is there but empty. The check further down that squads do stand at this wonder
    // shows that they are withheld, not absent.
    ASSERT_TRUE(foreign.has("def"));
    EXPECT_THAT(foreign["def"].items(), IsEmpty());
    EXPECT_NE(ownSquadAt(OWN_WONDER), nullptr);
    EXPECT_TRUE(
        std::ranges::any_of(server->realm().squads, [](const Squad& each) { return each.place == FOREIGN_WONDER; }));
}

/// The realm's own names on the map and on a place's page reach each reader in the language of his settings: the
/// temple's and a wonder's, and those of the marshals who lead the rulers' garrisons there. The marshals whom a player
/// named keep their names.
TEST_F(PlacesTest, TheRealmsPlacesAndMarshalsAreNamedInTheReadersLanguage) {
    // In the patterns {0} is the ruler's house and {1} the warden's number, whose order differs
    // between the languages.
    struct Case {
        const char* language;
        const char* temple;
        const char* wonder;
        const char* captain;
        const char* warden;
    };
    const Case cases[] = {
        {"en", "Temple of Power", "The Sunken Spire", "Captain {0}", "Warden {1} of {0}"},
        {"de", "Tempel der Macht", "Der versunkene Turm", "Hauptmann {0}", "Wächter {1}, {0}"},
        {"ru", "Храм силы", "Затонувший шпиль", "Капитан {0}", "Страж {1}, {0}"},
        {"fr", "Temple du pouvoir", "La Flèche engloutie", "Capitaine {0}", "Gardien {1}, {0}"},
    };
    rest();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.language);
        ask("act.uss", {{"s", fmt::format(R"({{"v": "1", "ln": "{}"}})", each.language)}});
        // Two sectors are asked for, one for the temple at 0, 0 and one for the wonder at 300, 0.
        const Json cells =
            ask("act.wls", {{"sec", Json::array({Json::object({{"x", 0}, {"y", 0}}),
                                                 Json::object({{"x", 33}, {"y", 0}})})}})["wld.upd"]["cs"];
        const auto nameAt = [&](Site site) {
            const Json* cell =
                findIf(cells.items(), [&](const Json& c) { return c["lx"] == site.x && c["ly"] == site.y; });
            // A cell missing from the answer gives an empty name, so the comparison below fails
            // with a readable message.
            return cell ? (*cell)["ln"].text() : "";
        };
        EXPECT_EQ(nameAt({0, 0}), each.temple);
        EXPECT_EQ(nameAt(OWN_WONDER), each.wonder);

        const Json detail =
            ask("act.ali", {{"lid", WONDER}, {"lx", OWN_WONDER.x}, {"ly", OWN_WONDER.y}})["lcn.inf"]["inf"];
        EXPECT_GT(detail["def"].size(), 1u) << "the rulers' garrisons beside the player's squad";
        int wardens = 0;
        for (const Json& squad : detail["def"].items()) {
            const std::string name = squad["gnr"]["n"].text();
            // The player's own marshal carries the same name in each language and is checked apart
            // from the rulers' patterns.
            if (squad["usr"]["uid"] == player().id) {
                EXPECT_EQ(name, "Cedric");
                continue;
            }
            const std::string house = houseOf(server->realm().players.at(squad["usr"]["uid"].toInt()));
            // A warden's number is one less than his id: the marshal with id 3 is "Warden 2". The
            // pattern comes from the table at run time, so fmt has to be told not to check it
            // while compiling.
            const std::string warden = fmt::format(fmt::runtime(each.warden), house, squad["gnr"]["gid"].toInt() - 1);
            wardens += name == warden;
            EXPECT_THAT(name, AnyOf(warden, fmt::format(fmt::runtime(each.captain), house))) << squad.dump();
        }
        // Without this a page on which each garrison is led by a captain would pass, and the
        // wardens' pattern would go untested.
        EXPECT_GT(wardens, 0);
    }
}

/// A ruler whose last name is an English epithet ("of Greymere", "the Tall") lends his marshals his first name, so
/// that no title reads "Captain of Greymere", "Warden 2 of the Tall" or, in another language, carries the English.
TEST_F(PlacesTest, NoMarshalOfTheRulersCarriesAnEnglishEpithet) {
    const auto isEpithet = [](std::string_view name) { return name.starts_with("of ") || name.starts_with("the "); };
    int epithets = 0;
    for (const auto& [id, ruler] : server->realm().players) {
        if (!ruler.bot || !isEpithet(ruler.lastName)) continue;
        ++epithets;
        for (const Marshal& marshal : ruler.marshals) {
            // This is the name as it is stored. The wording for a reader is checked in the loop
            // over the languages.
            EXPECT_THAT(marshal.name, AllOf(HasSubstr(ruler.firstName), Not(HasSubstr(ruler.lastName)))) << id;
        }
    }
    EXPECT_GT(epithets, 0) << "the realm's table names some rulers so";
    for (const char* language : {"en", "de", "ru", "fr"}) {
        SCOPED_TRACE(language);
        ask("act.uss", {{"s", fmt::format(R"({{"v": "1", "ln": "{}"}})", language)}});
        int named = 0;
        for (const auto& [id, ruler] : server->realm().players) {
            for (const Marshal& marshal : ruler.marshals) {
                // A marshal without a key has no name that the realm words, so the language does
                // not change it and he is left out.
                if (marshal.saidName.key.empty()) continue;
                ++named;
                const std::string name = marshalName(server->realm(), player(), marshal);
                // In English "Warden 2 of" is right by itself, so only a doubled "of" or an "of
                // the", and a captain followed by "of" or "the", betray an epithet. In the other
                // languages a single English word is already wrong.
                if (std::string_view(language) == "en") {
                    EXPECT_THAT(name, Not(AnyOf(HasSubstr(" of of "), HasSubstr(" of the "), HasSubstr("Captain of "),
                                                HasSubstr("Captain the "))));
                } else {
                    EXPECT_THAT(name, Not(AnyOf(HasSubstr("of "), HasSubstr("the "), HasSubstr("Captain"),
                                                HasSubstr("Warden"))));
                }
            }
        }
        EXPECT_GT(named, 0);
    }

    // A realm saved while the marshals bore the epithet names them anew when it is loaded.
    const auto* aldric = findIf(server->realm().players, [&](const auto& each) {
        return each.second.bot && isEpithet(each.second.lastName) && !each.second.marshals.empty();
    });
    ASSERT_TRUE(aldric);
    const int id = aldric->first;
    // Copied, because the server with its realm is let go below, while the names are still needed
    // to compare with the loaded ones.
    const Player ruler = aldric->second;
    // The realm is written out as it would be saved, and the names in that text are set back to
    // the epithet. Each level is copied, changed and put back into the one that holds it, from a
    // name's argument up to the whole document.
    Json old = Json::parse(stateText(server->realm()));
    Json record = old["players"][std::to_string(id)];
    Json marshals = Json::array();
    for (const Json& each : record["marshals"].items()) {
        Json marshal = each;
        Json name = marshal["saidName"];
        Json args = Json::array();
        for (const Json& arg : name["args"].items()) {
            Json worded = arg;
            // Nothing has been pushed yet only at the first argument, which is the house. The
            // others, such as a warden's number, are kept as they are.
            if (args.size() == 0) worded.set("text", ruler.lastName);
            args.push(worded);
        }
        name.set("args", args);
        marshal.set("saidName", name);
        // Wardens get this caption too: the stored name is to be replaced on loading, whatever it
        // says.
        marshal.set("name", "Captain " + ruler.lastName);
        marshals.push(marshal);
    }
    record.set("marshals", marshals);
    Json players = old["players"];
    players.set(std::to_string(id), record);
    old.set("players", players);
    // The running server goes first. Then the option names the state file, the file is written,
    // and play() starts again from it, so this order must be kept.
    server.reset();
    options.stateFile = dataDirectory() / "realm.json";
    test::writeFile(options.stateFile, old.dump());
    play(PlayerKind::VETERAN);
    const Player& loaded = server->realm().players.at(id);
    ASSERT_EQ(loaded.marshals.size(), ruler.marshals.size());
    for (std::size_t each = 0; each < ruler.marshals.size(); ++each) {
        // Both the finished name and the parts it is worded from must be as before. If only one
        // were renewed, the stored name and the one shown to readers would differ.
        EXPECT_EQ(loaded.marshals[each].name, ruler.marshals[each].name);
        EXPECT_EQ(loaded.marshals[each].saidName, ruler.marshals[each].saidName);
    }
}

TEST_F(PlacesTest, ARecallSendsTheSquadHomeAndTellsThePlaceAnew) {
    rest();
    wire->take();
    // The id is read while the squad stands there, since the squad is gone by the end of the test.
    const int marshal = ownSquadAt(OWN_WONDER)->marshal;
    const auto recall = [&](int gid, int type = WONDER, Site site = OWN_WONDER) {
        return ask("act.dar", {{"gid", gid}, {"lid", type}, {"lx", site.x}, {"ly", site.y}});
    };
    // Each of these requests is wrong in one point: a marshal who is elsewhere, a type that does
    // not match the site, a wonder where this marshal does not stand, and an id sent as text.
    EXPECT_EQ(recall(1).refusal(), Refusal::NOT_NOW) << "a marshal who does not stand there";
    EXPECT_EQ(recall(marshal, OBELISK).refusal(), Refusal::NOTHING_THERE);
    EXPECT_EQ(recall(marshal, WONDER, FOREIGN_WONDER).refusal(), Refusal::NOT_NOW);
    EXPECT_EQ(ask("act.dar", {{"gid", "x"}, {"lid", WONDER}, {"lx", 300}, {"ly", 0}}).refusal(), Refusal::NOT_NOW);

    const Heard called = recall(marshal);
    const Names names = called.names();
    ASSERT_THAT(names, IsSupersetOf({"act.dar", "lcn.inf", "alc.upd", "mrq.upd"}));
    // The answer to the recall must come before the place's new details.
    EXPECT_LT(std::ranges::find(names, "act.dar"), std::ranges::find(names, "lcn.inf"));
    const auto standsIn = [&](const Json& detail) {
        return std::ranges::any_of(detail["def"].items(),
                                   [&](const Json& each) { return each["usr"]["uid"] == player().id; });
    };
    EXPECT_FALSE(standsIn(called["lcn.inf"]["inf"]));
    EXPECT_EQ(called["mrq.upd"]["mrq"][0]["d"], 3);
    // The squad is still found under the wonder although it is already on its way, which is why
    // the recall after this is refused.
    EXPECT_TRUE(hasMarchOf(player(), ownSquadAt(OWN_WONDER)->key));
    EXPECT_EQ(recall(marshal).refusal(), Refusal::NOT_NOW) << "it no longer stands there";

    // The march tells how long it takes. After just that time the squad has been dissolved and its
    // marshal is free, in state 1.
    const Time way = called["mrq.upd"]["mrq"][0]["t"].toInt64();
    wait(way);
    EXPECT_EQ(ownSquadAt(OWN_WONDER), nullptr);
    EXPECT_EQ(findIf(player().marshals, [&](const Marshal& each) { return each.id == marshal; })->state, 1);
}

TEST_F(PlacesTest, AbandoningAFieldFreesItForEverySessionAndSendsItsTroopsHome) {
    // The place is copied, so that its type and site can be compared after the abandonment has
    // changed the record.
    const Place field = fieldOfTheVeteran();
    // Kept because a second player logs in below, and the later checks must still mean the
    // veteran.
    const int veteran = player().id;
    // The request names a field by its cell's key written as text. The same sort of key sent as a
    // number, as with 5 below, is refused.
    const std::string key = std::to_string(cellKey(field.site));
    EXPECT_EQ(ask("act.lcd", {{"lkk", "12"}, {"cid", 1}}).refusal(), Refusal::NOT_YOUR_LAND);
    EXPECT_EQ(ask("act.lcd", {{"lkk", key}, {"cid", 2}}).refusal(), Refusal::NOT_NOW) << "no second city";
    EXPECT_EQ(ask("act.lcd", {{"lkk", 5}, {"cid", 1}}).refusal(), Refusal::NOT_YOUR_LAND);
    server->change([&](Turn& turn) {
        // Ten units set out for the field, and then the job of their march is cancelled. That
        // leaves them with the field as their place and no march, so the abandonment has troops to
        // send home without a wait for their arrival.
        const Squad& squad = startMarch(turn, {.type = REINFORCEMENT, .target = field.site, .units = {{1, 10}}});
        turn.cancel(*findIf(turn.player.jobs, [&](const Job& job) { return job.target == squad.key; }));
    });
    rest();
    // The login puts its session into wire, so the veteran's is set aside first. The exchange then
    // puts it back and hands over bob's, and from there ask() speaks for the veteran again while
    // bob only listens.
    auto rowan = std::move(wire);
    logIn("bob");
    auto bob = std::exchange(wire, std::move(rowan));
    wire->take();
    const Heard abandoned = ask("act.lcd", {{"lkk", key}, {"cid", 1}});
    EXPECT_THAT(abandoned.names(), IsSupersetOf({"lcn.del", "act.lcd", "wld.upd", "mrq.upd"}));
    EXPECT_EQ(abandoned["lcn.del"]["cid"], 1);
    rest();
    // Bob did nothing, yet he must hear of the one cell that changed, now without an owner.
    const Json seen = bob->take()["wld.upd"]["cs"];
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].has("usr")) << "nobody's for every session";
    const Place now = landAt(server->realm(), field.site);
    EXPECT_EQ(now.owner, 0);
    EXPECT_EQ(now.type, field.type);
    // The squad is looked up by the saved id. It still has the field as its place, and the march
    // found for it shows that it was sent off.
    const Squad* squad = findIf(server->realm().squads,
                                [&](const Squad& each) { return each.owner == veteran && each.place == field.site; });
    ASSERT_NE(squad, nullptr);
    EXPECT_TRUE(hasMarchOf(server->realm().players.at(veteran), squad->key));
    EXPECT_EQ(ask("act.lcd", {{"lkk", key}, {"cid", 1}}).refusal(), Refusal::NOT_YOUR_LAND);
}

TEST_F(PlacesTest, AFieldIsHeldWithinThePrefecturesRoomAndLevelAndTakenFromItsHolder) {
    int room = 0;
    int highest = 0;
    // The limits come from the rules at the level of the city's highest prefecture, so the test
    // follows a change of the rules.
    server->change([&](Turn& turn) {
        const int level = topLevel(turn.rules, turn.city(), PREFECTURE);
        const Json& limits = Rules::level(turn.rules.buildingOfType(1, PREFECTURE), level);
        room = limits["maxWilds"].toInt();
        highest = limits["maxLevelWilds"].toInt();
    });
    // With a room of one the loop below would not run, and the holding of a further field would go
    // untested.
    ASSERT_GT(room, 1);
    EXPECT_THROW(server->change([&](Turn& turn) { holdField(turn, turn.city(), newField(20, highest + 1)); }), Refused);
    // The city's own cell is no field, so it cannot be held.
    EXPECT_THROW(server->change([&](Turn& turn) { holdField(turn, turn.city(), {city().x, city().y}); }), Refused);
    // One is held already.
    for (int each = 1; each < room; ++each) {
        const Site site = newField(20 + each * 2, highest);
        server->change([&](Turn& turn) { holdField(turn, turn.city(), site); });
        EXPECT_EQ(landAt(server->realm(), site).owner, player().id);
    }
    // Level 1 is within what the prefecture allows, so only the lack of room can refuse it.
    const Site last = newField(40, 1);
    // Caught by hand, since EXPECT_THROW would show only that something was refused and not for
    // which reason.
    try {
        server->change([&](Turn& turn) { holdField(turn, turn.city(), last); });
        ADD_FAILURE() << "a prefecture holds no more than its room";
    } catch (const Refused& refused) {
        EXPECT_EQ(refused.reason, Refusal::PREFECTURE_FULL);
    }

    // A ruler takes one of them: the veteran hears of its loss.
    const Site taken = fieldOfTheVeteran().site;
    server->change([&](Turn& turn) {
        Player& ruler = turn.realm.players.at(1001);
        // The ruler gets a turn of his own on the same rules and realm, so that holdField acts for
        // him and not for the veteran, whose turn surrounds it.
        Turn theirs(turn.rules, turn.realm, ruler);
        for (Building& building : ruler.cities.at(MAIN_CITY).buildings) {
            if (typeOf(turn.rules, building) == PREFECTURE) building.level = 10;
        }
        // The loop raises a prefecture that he may have, and this adds one at level 10, so that he
        // has what he needs to hold the field in either case.
        addBuilding(theirs, ruler.cities.at(MAIN_CITY), PREFECTURE, 10);
        holdField(theirs, ruler.cities.at(MAIN_CITY), taken);
    });
    rest();
    // The veteran did not ask for anything, so the loss has to reach him unasked.
    EXPECT_THAT(wire->take().names(), Contains("lcn.del"));
    EXPECT_EQ(landAt(server->realm(), taken).owner, 1001);
}

TEST_F(PlacesTest, ACityMovesOnlyToFreeLandAndNotWhileItsArmiesAreOnTheRoad) {
    const Site field = fieldOfTheVeteran().site;
    const Site camp = player().campSite;
    // A held field and the player's camp are both occupied cells, even though the field is his
    // own.
    EXPECT_EQ(ask("act.ctp", {{"cid", 1}, {"lx", field.x}, {"ly", field.y}, {"m", true}}).refusal(), Refusal::BAD_SITE);
    EXPECT_EQ(ask("act.ctp", {{"cid", 1}, {"lx", camp.x}, {"ly", camp.y}, {"m", true}}).refusal(), Refusal::BAD_SITE);
    // Five units set out for the camp, so that an army of the city is on the road when the move is
    // asked for.
    server->change([&](Turn& turn) { startMarch(turn, {.target = camp, .units = {{1, 5}}}); });
    rest();
    wire->take();
    // The same free cell is asked for twice. As the second request succeeds, the first can have
    // failed only because of the army.
    const Site free = unmarked(-30, 30);
    EXPECT_EQ(ask("act.ctp", {{"cid", 1}, {"lx", free.x}, {"ly", free.y}, {"m", true}}).refusal(),
              Refusal::ARMIES_AWAY);
    wait(24 * HOUR);
    // Copied before the move, because city() gives the new coordinates afterwards. The old cell
    // must turn into wasteland.
    const Site before{city().x, city().y};
    EXPECT_EQ(ask("act.ctp", {{"cid", 1}, {"lx", free.x}, {"ly", free.y}, {"m", true}}).refusal(), std::nullopt);
    EXPECT_EQ(landAt(server->realm(), before).type, WASTELAND);
    EXPECT_EQ(landAt(server->realm(), field).owner, player().id) << "held fields stay";
}

TEST_F(PlacesTest, AHeldPlacesHistoryIsPagedNewestFirstForItsMembersAlone) {
    // The entries from the given offset on are returned, at most as many as the count. The offset
    // starts at 0.
    const auto history = [&](int kind, int from, int count, Site site = OWN_WONDER) {
        return ask("act.hil", {{"hid", kind}, {"f", from}, {"c", count}, {"x", site.x}, {"y", site.y}});
    };
    const Heard money = history(1, 0, 4);
    EXPECT_THAT(money.names(), ElementsAre("act.hil", "hsm.add"));
    const Json page = money["hsm.add"];
    // This counts the whole history, not the page. Of the 6 entries the first page shows 4, and a
    // page from offset 4 has just 2 left, although it asks for 4 again.
    EXPECT_EQ(page["cnt"], 6);
    ASSERT_EQ(page["hsm"].size(), 4u);
    for (std::size_t each = 1; each < 4; ++each) {
        EXPECT_GE(page["hsm"][each - 1]["t"].toInt64(), page["hsm"][each]["t"].toInt64());
        // The amounts must fall strictly while the times may be equal, so a wrong order shows even
        // between entries of the same moment.
        EXPECT_GT(page["hsm"][each - 1]["am"].toInt(), page["hsm"][each]["am"].toInt());
    }
    EXPECT_EQ(history(1, 4, 4)["hsm.add"]["hsm"].size(), 2u);
    EXPECT_THAT(history(2, 0, 10).names(), ElementsAre("act.hil", "hsu.add"));
    EXPECT_EQ(history(1, 0, 4, FOREIGN_WONDER).refusal(), Refusal::NOT_NOW);
    EXPECT_EQ(history(3, 0, 4).refusal(), Refusal::NOT_NOW);
    EXPECT_EQ(history(1, 0, 4, {city().x, city().y}).refusal(), Refusal::NOTHING_THERE);
    // Taken out of the alliances, the player can no longer read the history that was open to him a
    // moment ago: the membership at the time of the request decides.
    server->change([](Turn& turn) {
        for (auto& [id, alliance] : turn.realm.alliances) alliance.members.erase(turn.player.id);
    });
    EXPECT_EQ(history(1, 0, 4).refusal(), Refusal::NO_ALLIANCE);
}

TEST_F(PlacesTest, AnAlliancesPageIsForAnyoneAndANamelessIdIsRefused) {
    // This is not the veteran's own alliance, as its tag differs from the one that the temple
    // names when his alliance wins.
    const Heard info = ask("act.ain", {{"aid", 1}});
    EXPECT_THAT(info.names(), ElementsAre("act.ain", "aln.inf"));
    EXPECT_EQ(info["aln.inf"]["aln"]["t"], "IRON");
    EXPECT_TRUE(info["aln.inf"]["aln"].has("ldr"));
    // With its members, whom the card lists.
    const Json members = info["aln.inf"]["mbl"];
    ASSERT_EQ(members.size(), server->realm().alliances.at(1).members.size());
    EXPECT_TRUE(members[0].has("fn"));
    EXPECT_TRUE(members[0].has("pwt"));
    // A number that no alliance has and an id sent as text get different codes.
    EXPECT_EQ(ask("act.ain", {{"aid", 77}}).refusal(), Refusal::NO_SUCH_ALLIANCE);
    EXPECT_EQ(ask("act.ain", {{"aid", "1"}}).refusal(), Refusal::NOT_NOW);
}

TEST(TempleWinner, TheMostUnitsWinATieGoesToTheLowerIdAndWithoutUnitsNobodyWins) {
    // Each case maps alliances to their units and names the winner, 0 for nobody. In the second, 1
    // and 2 tie at 7 and 1 wins. The third ties 3 and 5, so the lowest id present counts.
    // Alliances with 0 units do not win, even where no one has more.
    const std::pair<std::map<int, int>, int> cases[] = {
        {{{1, 5}, {2, 9}, {3, 2}}, 2},
        {{{1, 7}, {2, 7}, {4, 3}}, 1},
        {{{3, 4}, {5, 4}}, 3},
        {{{1, 0}, {2, 0}}, 0},
        {{}, 0},
    };
    for (const auto& [units, winner] : cases) EXPECT_EQ(templeWinner(units), winner);
}

TEST_F(PlacesTest, TheTempleIsContestedWhileItsEventRunsAndThenNamesItsWinner) {
    // Asks for the map anew at each call, so the cell is read as it stands at that moment.
    const auto temple = [&] {
        const Json cells =
            ask("act.wls", {{"sec", Json::array({Json::object({{"x", 0}, {"y", 0}})})}})["wld.upd"]["cs"];
        return *findIf(cells.items(), [](const Json& cell) { return cell["lx"] == 0 && cell["ly"] == 0; });
    };
    Time ends = 0;
    server->change([&](Turn& turn) {
        ends = turn.start({.kind = "templeEvent", .subject = 1, .duration = DAY}).ends;
        // These units make the veteran's alliance the winner when the event ends, and they are
        // back at 0 afterwards.
        turn.player.templeUnits = 5000;
    });
    rest();
    // The start of the event is told by itself, and the temple's cell is the only one in it.
    const Json told = wire->take()["wld.upd"]["cs"];
    ASSERT_EQ(told.size(), 1u) << "the temple's cell";
    EXPECT_EQ(told[0]["sid"], COMPETITION);
    // The time shown on the cell is the end of the event as the realm recorded it, not how long it
    // lasts.
    EXPECT_EQ(temple()["st"], ends);
    EXPECT_FALSE(temple().has("win"));

    // The event lasts a day, so waiting just that long reaches its end.
    const Heard ended = wait(DAY);
    ASSERT_THAT(ended.names(), Contains("evv.win"));
    EXPECT_EQ(ended["evv.win"]["win"][0]["aid"], VETERANS_ALLIANCE);
    EXPECT_EQ(temple()["win"][0]["t"], "HMR");
    EXPECT_NE(temple()["sid"], COMPETITION);
    EXPECT_EQ(player().templeUnits, 0);

    // Without alliances nobody wins, and the former winner is forgotten.
    server->change([&](Turn& turn) {
        turn.realm.alliances.clear();
        turn.start({.kind = "templeEvent", .subject = 1, .duration = DAY});
    });
    const Heard nobody = wait(DAY);
    ASSERT_THAT(nobody.names(), Contains("evv.win"));
    // The end is still told when nobody has won, with an empty list of winners, and the temple's
    // cell then has no winner at all.
    EXPECT_THAT(nobody["evv.win"]["win"].items(), IsEmpty());
    EXPECT_FALSE(temple().has("win"));
}

} // namespace
} // namespace qm::sandbox
