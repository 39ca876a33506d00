/*
 * Tests the sandbox server's world: how its land is laid out and drawn, who lives in it, how its
 * wonders, cities and marches change, and what the client and the web side are told of it. Tests
 * on the fixture set the options first, then call start, or play, which also leaves a player
 * logged in. From there a test either sends a command with ask and reads the answer, or alters the
 * realm inside server->change, calls rest so that the news goes out, and reads it with wire->take.
 * Taking empties the wire, so a test often takes once beforehand to drop older news. The first
 * tests need no server and work on the realm's plan and the map's geometry directly.
 */
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/main_loop.hpp"
#include "sandbox/server/content.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/map_layout.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/realm_file.hpp"
#include "sandbox/server/sandbox_fixture.hpp"
#include "support/harness/files.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;
using WorldTest = SandboxTest;

// Builds the list that "act.wls" expects under "sec": one object for each sector, with the
// sector's numbers and not those of a cell.
Json sectors(std::initializer_list<std::pair<int, int>> list) {
    Json all = Json::array();
    for (const auto& [x, y] : list) all.push(Json::object({{"x", x}, {"y", y}}));
    return all;
}

/// The cells of a "wld.upd" by site.
std::map<std::pair<int, int>, Json> cellsOf(const Json& update) {
    std::map<std::pair<int, int>, Json> cells;
    // A site that came twice would leave one entry here, so a test that compares the map's size
    // with the number of cells asked for also shows that no site is missing.
    for (const Json& cell : update["cs"].items()) cells[{cell["lx"].toInt(), cell["ly"].toInt()}] = cell;
    return cells;
}

// A sector is nine cells wide and centred on a multiple of nine, so sector n holds the cells from
// 9n - 4 to 9n + 4. Cell 1005 gives 111.67 and so sector 112, which runs from 1004 to 1012. A
// whole number is never halfway between two sectors, so the rounding of halves does not matter,
// nor does the sign.
std::pair<int, int> sectorOf(int x, int y) {
    const auto round = [](int value) { return static_cast<int>(std::lround(value / 9.0)); };
    return {round(x), round(y)};
}

// Counts the land in a square of 100 by 100 cells, from 300 to 399 across and from -500 to -401
// down. The seed is fixed, so the counts are the same on each run and the tolerances cannot fail
// by chance. Another square or seed may need its tolerances looked at again.
TEST(RealmPlan, TheLandKeepsTheTablesSharesAndLetsFieldsGatherInGroves) {
    const RealmPlan& plan = realmPlan();
    Realm realm;
    realm.world.seed = 7;
    std::map<int, int> counts;
    int fields = 0;
    int sameNeighbours = 0;
    constexpr int SIDE = 100;
    for (int y = -500; y < -500 + SIDE; ++y) {
        for (int x = 300; x < 300 + SIDE; ++x) {
            const int type = landAt(realm, {x, y}).type;
            ++counts[type];
            // The kinds of field must be numbered in one run from FOOD_FIELD to STONE_FIELD for
            // this range to pick them out. A new kind of land numbered between them would count as
            // a field here.
            if (type < FOOD_FIELD || type > STONE_FIELD) continue;
            ++fields;
            // Only the neighbour to the right is looked at. For the last column that is a cell
            // just outside the square, which does no harm, as landAt works the land out for a site
            // without the loop having visited it.
            sameNeighbours += landAt(realm, {x + 1, y}).type == type;
        }
    }
    // The shares are weights and need not add up to one, so each is divided by their total. The
    // comparison is in percent: with 10,000 cells a kind may be off by 2.5, which is 250 cells.
    double total = 0;
    for (const auto& land : plan.land) total += land.share;
    for (const auto& land : plan.land) {
        EXPECT_NEAR(100.0 * counts[land.type] / (SIDE * SIDE), 100 * land.share / total, 2.5) << land.type;
    }
    // Scattered at random, a field's neighbour would be of its kind about one time in twelve.
    EXPECT_GT(1.0 * sameNeighbours / fields, 0.16);
    // Land ends before x = 1000, and the centre is the temple; neither comes from the table of
    // shares.
    EXPECT_EQ(landAt(realm, {1000, 0}).type, NOTHING);
    EXPECT_EQ(landAt(realm, {0, 0}).type, TEMPLE);
}

// Spoils one spot of the good table at a time and expects the reader to throw an error that names
// the file. The search texts must match the real table to the space: if one is no longer found,
// the file stays good, nothing is thrown and the case fails. Adjust the texts here whenever the
// table's columns are laid out anew.
TEST(RealmPlan, ABadTableIsReportedWithItsPlace) {
    const auto file = std::filesystem::temp_directory_path() / "realm_plan_test.tbl";
    const std::string good(asText(test::readFile(realmTableFile())));
    // In turn: a section under an unknown name, a letter where a number belongs, a pair of points
    // cut down to a single one, and a number changed from 7 to 70.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{{"[rings]", "[ringz]"},
                                                                                   {"1    | 28 ", "1    | x "},
                                                                                   {"300,0 600,0", "301,0"},
                                                                                   {"| 7      |", "| 70     |"}}) {
        test::writeFile(file, text::replaceAll(good, from, to));
        EXPECT_THAT([&] { readRealmPlan(file); }, ThrowsMessage<DataError>(HasSubstr("realm_plan_test.tbl"))) << to;
    }
    std::filesystem::remove(file);
}

TEST_F(WorldTest, ASectorHoldsAllItsCellsWithTheirOwnersAndThePlayersCampIsTheServers) {
    const Heard state = play(PlayerKind::VETERAN);
    const City home = city();
    const auto [sx, sy] = sectorOf(home.x, home.y);
    // The second sector lies past the edge of the land. It is asked for to show that cells out
    // there are sent too, as NOTHING, so the answer holds 2 times 81 cells, 162 in all.
    const Heard answer = ask("act.wls", {{"sec", sectors({{sx, sy}, {112, 0}})}});
    EXPECT_THAT(answer.names(), ElementsAre("act.wls", "wld.upd"));
    const auto cells = cellsOf(answer["wld.upd"]);
    EXPECT_EQ(cells.size(), 2u * 81);

    const Json& highmoor = cells.at({home.x, home.y});
    EXPECT_EQ(highmoor["lid"], CITY_CELL);
    EXPECT_EQ(highmoor["ln"], "Highmoor");
    EXPECT_EQ(highmoor["usr"]["cl"], 9);
    EXPECT_EQ(highmoor["usr"]["aln"]["aid"], VETERANS_ALLIANCE);

    // The list of held places that came at login and the cells of the map are built separately;
    // the field must appear in both, here with the player as its owner.
    const Json field = state["lcn.add"]["lcn"][0];
    EXPECT_EQ(field["lid"], FOOD_FIELD);
    EXPECT_EQ(cells.at({field["lx"].toInt(), field["ly"].toInt()})["usr"]["uid"], player().id);
    EXPECT_GT(state["rss.upd"]["rss"][0]["w"].toNumber(), 0);

    // The camp is looked up among the cells of the city's own sector, so it has to lie in that
    // sector as well as near the city. The ASSERT stops the test before the lookups below could
    // throw.
    const Site camp = player().campSite;
    ASSERT_TRUE(cells.contains({camp.x, camp.y}));
    EXPECT_EQ(cells.at({camp.x, camp.y})["lid"], CAMP);
    EXPECT_EQ(cells.at({camp.x, camp.y})["lv"], 1);
    EXPECT_EQ(state["qst.add"]["qst"][0].has("d") ? state["qst.add"]["qst"][0]["d"]["x"].toInt() : camp.x, camp.x);
    EXPECT_EQ(cells.at({1005, 0})["lid"], NOTHING);
    EXPECT_FALSE(player().eventCampSite == camp);

    // The plan founds two groups of bots, rulers and recruits, and both carry the same flag, so
    // their sum is expected.
    const auto rulers =
        std::ranges::count_if(server->realm().players, [](const auto& each) { return each.second.bot; });
    EXPECT_EQ(rulers, realmPlan().rulers + realmPlan().recruits);
    EXPECT_EQ(allianceOf(server->realm(), player().id)->members.at(player().id), Alliance::DEPUTY);
}

/// Each sector of 3 x 3 cells is laid out by one of four tables, chosen by whether its numbers are odd; a picture is
/// drawn over another when its point lies lower and the two meet.
TEST(MapLayout, ACellsPointFollowsItsSectorsTableAndTheLowerOfTwoMeetingPicturesIsDrawnOver) {
    // The sites lie on both sides of zero on purpose. In C++ the division and the remainder of
    // negative numbers go toward zero, so a layout that does not round down would find the wrong
    // sector, or the wrong parity, for sites such as -1, -1.
    const struct {
        Site site;
        int x;
        int y;
    } points[] = {
        {{0, 0}, 435, 433}, {{-1, -1}, 239, 96},  {{2, 0}, 813, 427},
        {{0, 2}, 353, 821}, {{-2, -2}, -250, -5}, {{5, -5}, 1506, -783},
    };
    for (const auto& [site, x, y] : points) {
        EXPECT_EQ(mapPointOf(site).x, x) << site.x << "," << site.y;
        EXPECT_EQ(mapPointOf(site).y, y) << site.x << "," << site.y;
    }
    // Each case asks whether a picture of the given type at "front" covers a city at "back". The
    // first two differ in the type alone, so it is the picture's size that decides there, and the
    // third turns the first around. The last case puts both on one site: a city does not cover
    // itself.
    const struct {
        const char* what;
        int type;
        Site front;
        Site back;
        bool over;
    } cases[] = {
        {"a witch's tower a row and a half below", EVENT_CAMP, {1, 1}, {0, -1}, true},
        {"an outlaws' camp there", CAMP, {1, 1}, {0, -1}, false},
        {"the tower above the city", EVENT_CAMP, {0, -1}, {1, 1}, false},
        {"open land", NEWCOMERS_LAND, {1, 1}, {0, -1}, false},
        {"a city itself", CITY_CELL, {0, -1}, {0, -1}, false},
    };
    for (const auto& [what, type, front, back, over] : cases)
        EXPECT_EQ(isDrawnOver(type, front, CITY_CELL, back), over) << what;
}

/// Whatever the seed, nothing of the realm is drawn over a newcomer's city: neither his camps, nor the land, the
/// cities and the other newcomers' camps around it; and his first camp still lies a mile away.
TEST_F(WorldTest, NothingOfTheRealmIsDrawnOverANewcomersCity) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // The options are read when a server starts, so the seed has to be set before start, and
        // each seed gets a server and four logins of its own.
        options.seed = seed;
        start(PlayerKind::NEW);
        for (const char* login : {"ann", "bob", "cid", "dora"}) logIn(login);
        int newcomers = 0;
        for (const auto& [id, each] : server->realm().players) {
            // Players without a login are the server's own rulers, and their cities may well be
            // partly covered.
            if (each.loginId.empty()) continue;
            ++newcomers;
            const City& home = each.cities.at(MAIN_CITY);
            const Site site{home.x, home.y};
            // Looks at 11 by 9 sites around the city, 99 in all. The middle one is the city
            // itself, which passes because a picture is not drawn over one on the same site.
            for (int dy = -4; dy <= 4; ++dy) {
                for (int dx = -5; dx <= 5; ++dx) {
                    const Site near{site.x + dx, site.y + dy};
                    const int type = drawnTypeAt(server->realm(), near);
                    EXPECT_FALSE(isDrawnOver(type, near, CITY_CELL, site))
                        << "a place of type " << type << " at " << near.x << "," << near.y << " over " << home.name
                        << " at " << site.x << "," << site.y << ", seed " << seed;
                }
            }
            // drawnTypeAt is asked about a site without saying for whom, so the player's own event
            // camp is checked here by its stored site and its type.
            EXPECT_FALSE(isDrawnOver(EVENT_CAMP, each.eventCampSite, CITY_CELL, site)) << "seed " << seed;
            // A sum of 1 means that the camp is on one of the four cells that share a side with
            // the city; a diagonal neighbour would give 2.
            EXPECT_EQ(std::abs(each.campSite.x - site.x) + std::abs(each.campSite.y - site.y), 1) << "seed " << seed;
        }
        // Proves that the loop above really looked at the four who logged in. Had it skipped them,
        // its checks would have passed without testing anything.
        EXPECT_EQ(newcomers, 4);
    }
}

TEST_F(WorldTest, EveryRulerBearsANameOfHisOwnAndEveryCityOneOfItsOwn) {
    for (const auto kind : {PlayerKind::VETERAN, PlayerKind::NEW}) {
        for (const std::uint32_t seed : {1u, 7u, 8u}) {
            options.seed = seed;
            start(kind);
            // Two players founded on the same name, the veteran's or the newcomer's.
            logIn("ann");
            logIn("bob");
            std::map<std::string, int> bearers;
            std::map<std::string, int> cities;
            for (const auto& [id, person] : server->realm().players) {
                // Only the rulers' names are counted, as the two players here share one by design.
                // The cities of both groups are counted, so the second player's city must have
                // been given another name than the first one's.
                if (person.bot) ++bearers[person.firstName + " " + person.lastName];
                // Lower case makes names that differ only in their capitals count as the same. The
                // names looked up further down are in lower case for that reason.
                for (const auto& [cityId, city] : person.cities) ++cities[text::toLower(city.name)];
            }
            const bool veteran = kind == PlayerKind::VETERAN;
            const auto* realm = veteran ? " in the veteran's realm" : " in a newcomer's realm";
            for (const auto& [name, count] : bearers) EXPECT_EQ(count, 1) << name << " of seed " << seed << realm;
            for (const auto& [name, count] : cities) EXPECT_EQ(count, 1) << name << " of seed " << seed << realm;
            // With more cities than names in the table, some names must be made in another way,
            // and the check above has then covered those too.
            EXPECT_GT(cities.size(), realmPlan().names.size()) << "more cities than the names' table has";
            EXPECT_TRUE(cities.contains(veteran ? "highmoor" : "moorgate"));
        }
    }
}

/// The town that an epithet names ("of Greymere"), or empty.
std::string townOfEpithet(const std::string& lastName) {
    if (!lastName.starts_with("of ")) return {};
    const std::string town = lastName.substr(3);
    const auto& plan = realmPlan();
    // A last name may begin with "of " and still name no town of the plan; such an epithet gives
    // an empty string, as does a last name of another form. Both lists are searched, the cities
    // that go with rulers' names and the further towns.
    const bool named = std::ranges::any_of(plan.names, [&](const auto& each) { return each.city == town; }) ||
                       std::ranges::find(plan.towns, town) != plan.towns.end();
    return named ? town : std::string();
}

/// A realm made anew reads as one world: the rulers' mights differ, and an epithet names the ruler's own town or none.
/// A realm saved before keeps the names that it has.
TEST_F(WorldTest, RulersOfANewRealmHaveMightsOfTheirOwnAndEpithetsOfTheirOwnTowns) {
    int epithets = 0;
    for (const std::uint32_t seed : {1u, 7u, 8u}) {
        options.seed = seed;
        // Each seed needs a file of its own, or the second server would load the first one's realm
        // and not make a new one. After the loop the options still point to the last seed's file,
        // and the reload at the end depends on that.
        options.stateFile = dataDirectory() / fmt::format("realm{}.json", seed);
        play(PlayerKind::VETERAN);
        std::map<long long, std::vector<std::string>> byMight;
        int rulers = 0;
        // Nothing is changed here. The turn is used because it brings together the rules and the
        // realm, both of which mightOf needs.
        server->change([&](Turn& turn) {
            for (const auto& [id, ruler] : turn.realm.players) {
                if (!ruler.bot) continue;
                ++rulers;
                const std::string name = ruler.firstName + " " + ruler.lastName;
                // Mights are rounded to whole numbers before they are compared, so two that differ
                // by a fraction count as equal, as they would look the same to a player.
                byMight[std::llround(mightOf(turn.rules, turn.realm, ruler))].push_back(name);
                const std::string town = townOfEpithet(ruler.lastName);
                if (town.empty()) continue;
                ++epithets;
                EXPECT_EQ(ruler.cities.at(MAIN_CITY).name, town) << name << " of seed " << seed;
            }
        });
        for (const auto& [might, names] : byMight) {
            EXPECT_LE(names.size(), 2u) << might << ": " << fmt::format("{}", fmt::join(names, ", ")) << ", seed "
                                        << seed;
        }
        // At least nine in ten rulers need a might of their own: of 50 rulers, 45 different
        // values. The map is sorted, so its first key is the weakest ruler and its last the
        // strongest, who must have three times as much or more.
        EXPECT_GE(byMight.size(), static_cast<std::size_t>(rulers) * 9 / 10) << seed;
        EXPECT_GE(byMight.rbegin()->first, byMight.begin()->first * 3) << "small keeps and grand ones";
    }
    // Without this the check on epithets could pass because no ruler had one.
    EXPECT_GT(epithets, 0) << "some hold the town that they are named for";

    // A realm saved with an epithet that names another's town keeps it.
    int renamed = 0;
    std::string town;
    server->change([&](Turn& turn) {
        for (auto& [id, ruler] : turn.realm.players) {
            // Takes the first ruler whose last name does not point to a town yet. Zero stands for
            // "none found", so the condition on it keeps the change to a single ruler.
            if (ruler.bot && townOfEpithet(ruler.lastName).empty() && renamed == 0) {
                renamed = id;
                town = turn.realm.players.at(FIRST_RULER).cities.at(MAIN_CITY).name;
                ruler.lastName = "of " + town;
            }
        }
    });
    ASSERT_NE(renamed, 0);
    // The old server is destroyed before the new one starts, so the two never work on the same
    // file at once and the new one reads a finished file.
    server.reset();
    start(PlayerKind::VETERAN);
    EXPECT_EQ(server->realm().players.at(renamed).lastName, "of " + town);
    EXPECT_EQ(server->realm().players.at(FIRST_RULER).cities.at(MAIN_CITY).name, town);
}

// Compares the full text of two answers, one of sectors and one of the alliance map, between
// servers started on the same seed and on another. Whatever differs from run to run within these
// answers, such as an address, has to be pinned first.
TEST_F(WorldTest, OneSeedMakesOneWorldAndAnotherAnother) {
    const auto answers = [&](std::uint32_t seed) {
        options.seed = seed;
        play(PlayerKind::VETERAN);
        // On the port of the first, so that the rulers' portraits have the same addresses.
        options.port = toInt(parseNumber(text::split(server->configUrl(), ":").back().substr(0, 5)));
        std::string all;
        for (const Json& request : {command("act.wls", {{"sec", sectors({{0, 0}, {5, 5}, {6, 6}, {-30, 40}})}}),
                                    command("act.alm", {{"x1", -12}, {"y1", -25}, {"x2", 12}, {"y2", 25}})}) {
            for (const Json& heard : ask(request).commands) all += heard.dump();
        }
        return all;
    };
    const std::string first = answers(7);
    // Makes sure that portrait addresses are in the compared text, since they are what the fixed
    // port is for.
    EXPECT_THAT(first, HasSubstr("/photos/"));
    EXPECT_EQ(answers(7), first);
    EXPECT_NE(answers(8), first);
}

/// The client takes "mmb.add" for the whole list: a ruler who joins later comes as a row that is inserted.
TEST_F(WorldTest, AMemberWhoJoinsLaterIsInsertedIntoTheListTheClientHolds) {
    const Heard state = play(PlayerKind::VETERAN);
    const auto members = state["mmb.add"]["mbl"].items().size();
    // With one member or none, sending the whole list again would look much like inserting a row.
    ASSERT_GT(members, 1U);
    int joiner = 0;
    server->change([&](Turn& turn) {
        // Puts the first player without an alliance straight into the members' table, with no
        // message sent by hand. The server has to notice the difference by itself and tell the
        // session about it.
        for (const auto& [id, player] : turn.realm.players) {
            if (allianceOf(turn.realm, id)) continue;
            joiner = id;
            turn.realm.alliances.at(VETERANS_ALLIANCE).members[id] = Alliance::MEMBER;
            break;
        }
    });
    ASSERT_NE(joiner, 0);
    rest();
    const Heard heard = wire->take();
    EXPECT_THAT(heard.names(), Not(Contains("mmb.add")));
    const auto inserted = heard["mmb.ins"]["mbl"].items();
    ASSERT_THAT(inserted, SizeIs(1));
    EXPECT_EQ(inserted[0]["uid"], joiner);
}

// Follows the alliance map from the login, which gives its bounds, through a request for hexes to
// the details of single places. The same places are seen as held by the player's alliance, held by
// another and held by nobody, since what is shown depends on that.
TEST_F(WorldTest, TheAllianceMapIsAWholeGridWithDomainsAroundTheHeldPlaces) {
    const Heard state = play(PlayerKind::VETERAN);
    // The sample login is a phone's, whose hexes are 50 by 25 cells.
    const Json bounds = state["alm.rct"];
    EXPECT_EQ(bounds, command("alm.rct", {{"x1", -20}, {"y1", -40}, {"x2", 20}, {"y2", 40}}));
    EXPECT_THAT(state.names(), IsSupersetOf({"aln.add", "mmb.add", "alc.add", "lcn.add"}));
    EXPECT_EQ(state["aln.add"]["aln"]["rid"], Alliance::DEPUTY);
    EXPECT_THAT(state["alc.add"]["alc"].items(), SizeIs(2));

    // Asks for more than there is: 61 by 91 hexes. The answer is cut to the bounds sent at login,
    // from -20 to 20 and from -40 to 40, which makes 41 times 81, or 3321.
    const Heard map = ask("act.alm", {{"x1", -30}, {"y1", -45}, {"x2", 30}, {"y2", 45}});
    EXPECT_THAT(map.names(), ElementsAre("aln.map"));
    // Kept in a variable because "hexes" refers into it, and the pointers "wonder" and "held"
    // point into it in turn. They would be left hanging if the list belonged to a temporary value.
    const Json cells = map["aln.map"]["cs"];
    const Json::Items& hexes = cells.items();
    EXPECT_EQ(hexes.size(), 41u * 81);
    std::map<std::pair<int, int>, Json> byHex;
    for (const Json& hex : hexes) byHex[{hex["x"].toInt(), hex["y"].toInt()}] = hex;
    // The wonder at 300, 0 is the veteran's alliance's; its hex is the nearest to its point.
    const auto* wonder = findIf(hexes, [](const Json& hex) { return hex["wx"] == 300 && hex["wy"] == 0; });
    ASSERT_TRUE(wonder);
    EXPECT_EQ((*wonder)["lid"], WONDER);
    EXPECT_EQ((*wonder)["aln"]["aid"], VETERANS_ALLIANCE);
    const int color = server->realm().alliances.at(VETERANS_ALLIANCE).color;
    EXPECT_EQ((*wonder)["cid"], color);
    const int column = (*wonder)["x"].toInt();
    const int row = (*wonder)["y"].toInt();
    // The hexes on either side belong to the wonder's domain. They carry the alliance's colour
    // and, in "prn", the hex they depend on, but not the alliance itself, which is given only
    // once, at the wonder's hex.
    for (const auto& near : {std::pair{column + 1, row}, std::pair{column - 1, row}}) {
        EXPECT_EQ(byHex.at(near)["lid"], PLAIN_HEX);
        EXPECT_EQ(byHex.at(near)["cid"], color);
        EXPECT_EQ(byHex.at(near)["prn"], Json::object({{"x", column}, {"y", row}}));
        EXPECT_FALSE(byHex.at(near).has("aln"));
    }
    EXPECT_EQ(byHex.at({-18, 37})["cid"], 0);
    // Another alliance's wonder, held and built to its first level.
    const auto* held = findIf(hexes, [](const Json& hex) { return hex["wx"] == -150 && hex["wy"] == 260; });
    ASSERT_TRUE(held);
    EXPECT_TRUE((*held).has("aln"));
    EXPECT_EQ((*held)["l"], 1);
    EXPECT_EQ(ask("act.ali", {{"lid", WONDER}, {"lx", -150}, {"ly", 260}})["lcn.inf"]["inf"]["lcn"]["l"], 1);
    // Bounds that reach far outside the grid are not refused; the map is still answered.
    EXPECT_THAT(ask("act.alm", {{"x1", 0}, {"y1", 0}, {"x2", 999}, {"y2", 999}}).names(), ElementsAre("aln.map"));

    const Heard info = ask("act.ali", {{"lid", WONDER}, {"lx", 300}, {"ly", 0}});
    EXPECT_THAT(info.names(), ElementsAre("act.ali", "lcn.inf"));
    const Json detail = info["lcn.inf"]["inf"];
    EXPECT_THAT(detail["def"].items(), Not(IsEmpty()));
    // Which of the two states it is depends on the hour at which the test's clock stands, so both
    // are accepted. In either case "st" is a moment in seconds that is still to come, while
    // unixTimeMs counts milliseconds.
    EXPECT_THAT(detail["lcn"]["sid"].toInt(), AnyOf(TRUCE, CAPTURED));
    EXPECT_GT(detail["lcn"]["st"].toInt64(), unixTimeMs() / 1000);
    EXPECT_TRUE(ask("act.ali", {{"lid", OBELISK}, {"lx", -424}, {"ly", 424}})["lcn.inf"]["inf"].has("def"));
    const Json unheld = ask("act.ali", {{"lid", WONDER}, {"lx", 150}, {"ly", 260}})["lcn.inf"]["inf"];
    EXPECT_THAT(unheld["lcn"]["sid"].toInt(), AnyOf(FREE, COMPETITION));
    // Only the holder's members see who stands there: not even the free lance at a wonder that nobody holds.
    EXPECT_THAT(unheld["def"].items(), IsEmpty());
    // Shows that a squad does stand there, so the empty list above means that it was withheld and
    // not that the place was empty.
    EXPECT_TRUE(std::ranges::any_of(server->realm().squads, [](const Squad& each) {
        return each.place == Site{150, 260};
    }));
    // One cell beside the wonder is already not the wonder: a place is found by its exact site.
    EXPECT_EQ(ask("act.ali", {{"lid", WONDER}, {"lx", 301}, {"ly", 0}}).refusal(), Refusal::NOTHING_THERE);

    start(PlayerKind::NEW);
    const Heard newcomer = logIn("ned");
    EXPECT_THAT(newcomer.names(), Not(Contains(AnyOf("aln.add", "mmb.add", "alc.add", "lcn.add"))));
}

// Takes one wonder through its states and checks the two rules for a change of holder. During a
// competition the state and its end stay as they are and only the holder changes; outside of one a
// truce starts at the moment of the taking.
TEST_F(WorldTest, AWonderTakenInItsCompetitionIsFoughtForUntilItsEndAndOnlyThenComesIntoItsTruce) {
    play(PlayerKind::VETERAN);
    // The Lantern of Ash, which nobody holds.
    const Site lantern{150, 260};
    ASSERT_EQ(landAt(server->realm(), lantern).alliance, 0);
    // Asks the server again on each call, so the result follows the clock after a wait. Keep it a
    // call and do not store its value across a change.
    const auto state = [&] {
        const Json record = ask("act.ali", {{"lid", WONDER}, {"lx", lantern.x}, {"ly", lantern.y}})["lcn.inf"];
        return record["inf"]["lcn"];
    };
    // The clock may start in the wonder's free time. Then "st" is the end of that time, and
    // waiting until a minute past it leads into the competition. If the competition is already
    // running, no wait is needed.
    if (state()["sid"] == FREE) wait(state()["st"].toInt64() - unixTimeMs() / 1000 + 60);
    ASSERT_EQ(state()["sid"], COMPETITION);
    const Time ends = state()["st"].toInt64();
    constexpr Time TRUCE_TIME = 4 * HOUR; // the sample rules' competition mode of a wonder

    // The Wardens of Highmoor take it: it is still fought for, now under their banner, and every session sees it.
    wire->take();
    server->change([&](Turn& turn) { takePlace(turn.rules, turn.realm, lantern, VETERANS_ALLIANCE, turn.now()); });
    rest();
    const Json pushed = cellsOf(wire->take()["wld.upd"]).at({lantern.x, lantern.y});
    EXPECT_EQ(pushed["sid"], COMPETITION);
    EXPECT_EQ(pushed["st"], ends);
    EXPECT_EQ(pushed["aln"]["aid"], VETERANS_ALLIANCE);
    EXPECT_EQ(state()["sid"], COMPETITION);
    EXPECT_EQ(state()["aln"]["aid"], VETERANS_ALLIANCE);

    // The Gilded Hand takes it back before the end: the competition keeps its hour.
    wait(60);
    server->change([&](Turn& turn) { takePlace(turn.rules, turn.realm, lantern, 3, turn.now()); });
    EXPECT_EQ(state()["sid"], COMPETITION);
    EXPECT_EQ(state()["st"], ends);
    EXPECT_EQ(state()["aln"]["aid"], 3);

    // Whoever holds it at the end has the truce from then on, and the place after it.
    wait(ends - unixTimeMs() / 1000);
    EXPECT_EQ(state()["sid"], TRUCE);
    EXPECT_EQ(state()["st"], ends + TRUCE_TIME);
    EXPECT_EQ(state()["aln"]["aid"], 3);
    wait(TRUCE_TIME);
    EXPECT_EQ(state()["sid"], CAPTURED);

    // Taken when no competition runs, its new holders' truce begins at once.
    server->change([&](Turn& turn) { takePlace(turn.rules, turn.realm, lantern, VETERANS_ALLIANCE, turn.now()); });
    EXPECT_EQ(state()["sid"], TRUCE);
    EXPECT_EQ(state()["st"], unixTimeMs() / 1000 + TRUCE_TIME);
    EXPECT_EQ(state()["aln"]["aid"], VETERANS_ALLIANCE);
}

// Logs in as a client of another network and gets other bounds, -10 to 10 by -20 to 20, half of
// the phone's in each direction. The login is done in two steps over two connections: the first
// gives the id and the token, the second uses them.
TEST_F(WorldTest, TheHexesFollowTheNetworkAndAPlacesHexIsTheNearest) {
    start(PlayerKind::VETERAN);
    connect();
    const Json reply = ask(loginRequest("ann").set("nid", "IO"))["scl.atn"];
    connect();
    const Heard state = ask("usr.atn", {{"uid", reply["uid"]}, {"tn", reply["tn"]}});
    EXPECT_EQ(state["alm.rct"], command("alm.rct", {{"x1", -10}, {"y1", -20}, {"x2", 10}, {"y2", 20}}));
    // World 0, 0 lies at map point 126, 35: in the hex of column 0, row 0, whose centre is at 128, 46.
    const Json hexes = ask("act.alm", {{"x1", 0}, {"y1", 0}, {"x2", 0}, {"y2", 0}})["aln.map"]["cs"];
    EXPECT_EQ(hexes[0]["lid"], TEMPLE);
    EXPECT_EQ(hexes[0]["wx"], 0);
}

TEST_F(WorldTest, AChangeOnTheMapReachesEverySessionInOneUpdate) {
    play(PlayerKind::VETERAN);
    // Holds on to the first session while logIn puts the second one into "wire". Without the move
    // the first connection would be lost and could not hear of the change. From here on, city and
    // ask speak for the second player.
    const auto rowan = std::move(wire);
    logIn("bob");
    rowan->take();
    const City before = city();
    const Site free = freeSiteNear(server->realm(), {before.x - 12, before.y + 9});
    const Heard moved = ask("act.ctp", {{"cid", 1}, {"lx", free.x}, {"ly", free.y}, {"m", true}});
    ASSERT_THAT(moved.names(), Contains("wld.upd"));
    // A move changes two cells, the one left and the one reached. Both must come in one update,
    // which the other session receives word for word.
    EXPECT_EQ(std::ranges::count(moved.names(), "wld.upd"), 1);
    const auto cells = cellsOf(moved["wld.upd"]);
    EXPECT_EQ(cells.at({before.x, before.y})["lid"], WASTELAND);
    EXPECT_EQ(cells.at({free.x, free.y})["lid"], CITY_CELL);
    EXPECT_EQ(rowan->take()["wld.upd"], moved["wld.upd"]);
    // The temple stands at 0, 0, so no city can go there. The old site has become wasteland and is
    // free again, so the move back is accepted, which shows as no refusal.
    EXPECT_EQ(ask("act.ctp", {{"cid", 1}, {"lx", 0}, {"ly", 0}, {"m", true}}).refusal(), Refusal::BAD_SITE);
    EXPECT_EQ(ask("act.ctp", {{"cid", 1}, {"lx", before.x}, {"ly", before.y}, {"m", true}}).refusal(), std::nullopt);
}

/// Each session that looks at the map gets a changed landmark named in its own player's language, whoever saved his
/// settings last.
TEST_F(WorldTest, AChangedLandmarkReachesEachSessionNamedInItsPlayersLanguage) {
    play(PlayerKind::VETERAN);
    ask("act.uss", {{"s", R"({"v": "1", "ln": "de"})"}});
    const auto rowan = std::move(wire);
    logIn("bob");
    ask("act.uss", {{"s", R"({"v": "1", "ln": "ru"})"}});
    rowan->take();
    server->change([](Turn& turn) {
        // The right side of an assignment is evaluated first, so landAt reads the land before the
        // new entry exists and the entry starts as a copy of it. The reference is to the stored
        // place, so the next line changes the realm and not a copy.
        Place& temple = turn.realm.world.changes[cellKey({0, 0})] = landAt(turn.realm, {0, 0});
        temple.alliance = VETERANS_ALLIANCE;
    });
    // Both sessions are served by one rest, and each must be worded on its own: German for the
    // first, Russian for the second, although the Russian settings were saved last.
    rest();
    const auto templeName = [](const Heard& heard) { return cellsOf(heard["wld.upd"]).at({0, 0})["ln"].text(); };
    EXPECT_EQ(templeName(wire->take()), "Храм силы");
    EXPECT_EQ(templeName(rowan->take()), "Tempel der Macht");
}

// Changes the realm, starts a second server on the same file and compares what it answers with
// what the first one said. Then it cuts the file down to what an older realm would hold and starts
// on that.
TEST_F(WorldTest, AStateFileKeepsAMovedCityAHeldFieldAndABeatenCamp) {
    options.stateFile = dataDirectory() / "realm.json";
    play(PlayerKind::VETERAN);
    const Site free = freeSiteNear(server->realm(), {70, 20});
    ask("act.ctp", {{"cid", 1}, {"lx", free.x}, {"ly", free.y}, {"m", true}});
    const Time restores = unixTimeMs() / 1000 + 120;
    // The camp must already be among the world's changes, since "at" throws for a missing key. Its
    // return is set two minutes ahead, so it is still beaten while the test runs.
    server->change([&](Turn& turn) { turn.realm.world.changes.at(cellKey(turn.player.campSite)).restores = restores; });
    rest();
    const Json beaten = wire->take()["wld.upd"]["cs"];
    ASSERT_EQ(beaten.size(), 1u);
    EXPECT_EQ(beaten[0]["rt"], restores);
    const auto [sx, sy] = sectorOf(player().campSite.x, player().campSite.y);
    const Json::Items before = ask("act.wls", {{"sec", sectors({{sx, sy}})}}).commands;
    // The commands come in the order in which they were sent: the answer to the request first,
    // then the update with the cells.
    EXPECT_EQ(cellsOf(before[1]).at({player().campSite.x, player().campSite.y})["rt"], restores);

    // A new server may run on another address, which the portraits' links contain. It is taken out
    // of both texts, so that only the world itself is compared.
    const auto withoutAddress = [&](const Json::Items& commands) {
        return text::replaceAll(Json(commands).dump(), server->configUrl(), "");
    };
    const std::string seen = withoutAddress(before);
    start(PlayerKind::VETERAN);
    logIn();
    EXPECT_EQ(city().x, free.x);
    EXPECT_EQ(withoutAddress(ask("act.wls", {{"sec", sectors({{sx, sy}})}}).commands), seen);
    // Reads the file without a server, to show that the field's owner is in the saved data and not
    // worked out again at the start.
    const Realm saved = loadRealm(options.stateFile);
    EXPECT_EQ(saved.world.seed, 1u);
    EXPECT_TRUE(std::ranges::any_of(saved.world.changes, [&](const auto& each) {
        return each.second.owner == player().id && each.second.type == FOOD_FIELD;
    }));

    // A realm saved before it had a world gets one.
    Json older = Json::parse(asText(test::readFile(options.stateFile)));
    older.erase("world");
    older.erase("alliances");
    older.erase("squads");
    Json people = Json::object();
    for (const auto& [id, person] : older["players"].members()) {
        if (!person["bot"].toBool()) people.add(id, person);
    }
    older.set("players", people);
    test::writeFile(options.stateFile, older.dump());
    start(PlayerKind::VETERAN);
    EXPECT_EQ(server->realm().world.seed, 1u);
    EXPECT_EQ(server->realm().alliances.size(), realmPlan().alliances.size());
}

// Measures one save of a full veteran's realm, twenty times over, and keeps the shortest. Other
// work on the machine can only make a run longer, so the shortest is the nearest to the true cost.
TEST_F(WorldTest, TheGrownWorldIsSavedQuickly) {
    options.stateFile = dataDirectory() / "realm.json";
    play(PlayerKind::VETERAN);
    constexpr int RUNS = 20;
    auto best = std::chrono::nanoseconds::max();
    for (int run = 0; run < RUNS; ++run) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(saveRealm(options.stateFile, server->realm()));
        best = std::min(best, std::chrono::steady_clock::now() - start);
    }
    const double milliseconds = std::chrono::duration<double, std::milli>(best).count();
    // The time is recorded on every build, but held against the limit only where the compiler
    // knows __has_feature and the address sanitizer is off.
    RecordProperty("save_ms", std::to_string(milliseconds));
    std::printf("a save of the grown world took %.1f ms\n", milliseconds);
    // The best of many runs, which busy cores leave alone at least once; the sanitizers' build is several times slower.
#if defined(__has_feature)
#if !__has_feature(address_sanitizer)
    EXPECT_LT(milliseconds, 20);
#endif
#endif
}

// Follows a march by moving the clock by hand. In the messages "s" is the length of the way and
// "t" what is left of it; "d" is 1 on the way out, 3 on the way home and 2 while the squad stays
// at its target.
TEST_F(WorldTest, AMarchWalksOnTheServersClockAndTurnsHomeFromItsTarget) {
    play(PlayerKind::VETERAN);
    const Site camp = player().campSite;
    const int before = city().units.at(1);
    // A few, whom the outlaws of the first level can hurt.
    constexpr int SENT = 3;
    server->change([&](Turn& turn) { startMarch(turn, {.target = camp, .units = {{1, SENT}}}); });
    rest();
    const Json added = wire->take()["mrq.add"];
    ASSERT_FALSE(added.isNull());
    const Json row = added["mrq"][0];
    EXPECT_EQ(row["d"], 1);
    EXPECT_EQ(row["lcn"]["lid"], CAMP);
    EXPECT_EQ(row["t"], row["s"]);
    EXPECT_EQ(city().units.at(1), before - SENT);
    const Time whole = row["s"].toInt64();

    // Moves the clock forward and then wakes the server, as setting the time alone would not run
    // the jobs that have fallen due. It returns only the news of that step, so each call must be
    // checked before the next.
    const auto wakeAfter = [&](Time seconds) {
        mainLoop().clock().setUnixTime(Milliseconds(unixTimeMs() + seconds * 1000));
        server->wake();
        rest();
        return wire->take();
    };
    // Halfway the march is not news, though the rulers may have spoken in the while.
    EXPECT_THAT(wakeAfter(whole / 2).names(), Each(Not(StartsWith("mrq."))));
    EXPECT_EQ(ask("act.gch")["mrq.upd"].isNull(), true);
    // The rest of the way is the whole minus its rounded half, so the two steps add up exactly
    // even for an odd number: 7 seconds are 3 and then 4.
    const Heard arrival = wakeAfter(whole - whole / 2);
    EXPECT_EQ(arrival["mrq.upd"]["mrq"][0]["d"], 3);
    EXPECT_EQ(arrival["mrq.upd"]["mrq"][0]["t"], arrival["mrq.upd"]["mrq"][0]["s"]);
    // The way home is as long as the way out, so one more step of the whole length brings the
    // squad back.
    const Heard home = wakeAfter(whole);
    EXPECT_THAT(home.names(), Contains("mrq.del"));
    EXPECT_LT(city().units.at(1), before) << "the outlaws fought";
    // Together with the line above this means that some fell and some came home: of the three
    // sent, one or two returned.
    EXPECT_GT(city().units.at(1), before - SENT);
    EXPECT_THAT(server->realm().squads, Each(Field(&Squad::march, Ne(ATTACK))));

    // A reinforcement stays, and waits at the wonder until it is called back; the one that the veteran is founded
    // with goes first, so that this one is his only squad there.
    server->change(leaveTheWonder);
    server->change([&](Turn& turn) {
        startMarch(turn, {.type = REINFORCEMENT, .marshal = 1, .target = {300, 0}, .units = {{4, 10}}});
    });
    rest();
    const Time far = wire->take()["mrq.add"]["mrq"][0]["s"].toInt64();
    const Heard stays = wakeAfter(far);
    EXPECT_EQ(stays["mrq.upd"]["mrq"][0]["d"], 2);
    EXPECT_EQ(player().marshals.front().state, 3);
    // The list of those at the wonder is searched as text for the player's id. Since his earlier
    // squad has left, finding the id means that this reinforcement is there.
    EXPECT_TRUE(ask("act.ali", {{"lid", WONDER}, {"lx", 300}, {"ly", 0}})["lcn.inf"].dump().find(
                    fmt::format("\"uid\":{}", player().id)) != std::string::npos);
    const std::string key = stays["mrq.upd"]["mrq"][0]["mkk"].text();
    // The squad is called back on the spot, so it needs the same time as on the way out. The
    // marshal is in state 3 while he is away and in state 1 once he is home.
    server->change([&](Turn& turn) { callBack(turn, key); });
    EXPECT_THAT(wakeAfter(far).names(), Contains("mrq.del"));
    EXPECT_EQ(player().marshals.front().state, 1);

    // Each order has one thing wrong: more units than the city has, no units, the own city as the
    // target, marshal 9, and a target past the edge of the land. The refusal must come through
    // server->change to the caller.
    for (const MarchOrder& wrong :
         {MarchOrder{.target = camp, .units = {{1, 100'000}}}, MarchOrder{.target = camp, .units = {}},
          MarchOrder{.target = {city().x, city().y}, .units = {{1, 1}}},
          MarchOrder{.marshal = 9, .target = camp, .units = {{1, 1}}},
          MarchOrder{.target = {1200, 0}, .units = {{1, 1}}}}) {
        EXPECT_THROW(server->change([&](Turn& turn) { startMarch(turn, wrong); }), Refused);
    }
}

TEST_F(WorldTest, OnTheSystemsClockTheServerWakesByItselfWhenAJobFallsDue) {
    // Takes away the test's own clock, so real time passes and nobody calls wake. A boost that
    // ends after one second must bring its own end to the client.
    options.clock = {};
    play(PlayerKind::NEW);
    server->change([](Turn& turn) { turn.start({.kind = BOOST, .subject = FOOD, .amount = 10, .duration = 1}); });
    Names heard;
    // Each take empties the wire, so the names are gathered across the rounds. The start of the
    // boost may come in an earlier round than its end, and the check after the loop needs both.
    pumpUntil([&] {
        for (const std::string& name : wire->take().names()) heard.push_back(name);
        return contains(heard, "bst.del");
    });
    EXPECT_THAT(heard, Contains("bst.add"));
}

// Fetches a page, a style sheet and a picture of the help site, and then paths that must give 404.
TEST_F(WorldTest, TheWebSideServesTheHelpSiteAndNothingElseBesideIt) {
    start(PlayerKind::VETERAN);
    EXPECT_THAT(fetch("help/index.html").text(), HasSubstr("<title>How to play</title>"));
    EXPECT_THAT(fetch("help/help.css").text(), HasSubstr(".topic"));
    EXPECT_EQ(fetch("help/pictures/banner.png").status, 200);
    // The paths climb out with "..", ask for a kind of file that is not served in that folder,
    // name a folder alone, or consist of an ending without a name. The file version.json lies
    // outside the help site.
    for (const char* wrong : {"help/../version.json", "help/pictures/../../version.json", "help/index.txt", "help/",
                              "help/pictures/banner.html", "help/files/index.html", "help/.html"}) {
        EXPECT_EQ(fetch(wrong).status, 404) << wrong;
    }
}

/// The client keeps the player's language in the settings that it saves, and the server words what it sends in it:
/// the names of its places, its titles and the pages of the help site. A language that the realm's table does not
/// word is English, and settings that name none keep the language last learnt.
TEST_F(WorldTest, TheServerSpeaksTheLanguageOfTheSavedSettings) {
    play(PlayerKind::NEW);
    // Builds the temple's cell record as it would go to this player, in the language of his
    // settings, and returns its name. Each call works it out anew, so it shows the settings just
    // saved.
    const auto temple = [&] {
        std::string name;
        server->change([&](Turn& turn) {
            name = cellRecord(turn.rules, turn.realm, {0, 0}, turn.now(), languageOf(turn.player))["ln"].text();
        });
        return name;
    };
    EXPECT_EQ(temple(), "Temple of Power");
    // A server's alliance shows the description that it was founded with in each language, and a leader's own as
    // he wrote it.
    const auto described = [&](int id) {
        std::string words;
        server->change([&](Turn& turn) {
            words = allianceRecord(turn.rules, turn.realm, turn.player, turn.realm.alliances.at(id))["d"].text();
        });
        return words;
    };
    // Makes the description of alliance 3 one that a leader typed: the worded one is emptied and
    // the flag set. It must then read the same in each language below, while that of alliance 4
    // follows the language.
    server->change([](Turn& turn) {
        Alliance& alliance = turn.realm.alliances.at(3);
        alliance.description = "Gold & grain, no questions.";
        alliance.saidDescription = {};
        alliance.typedDescription = true;
    });
    // The order matters. Italian is not worded and falls back to English, so French is saved once
    // more before the last case, which names no language. If that case came straight after
    // Italian, keeping the last language and falling back to English would look the same.
    const std::tuple<std::string_view, std::string_view, std::string_view, std::string_view, std::string_view> cases[] =
        {
            {R"({"v": "1", "ln": "de"})", "de", "Tempel der Macht", "Schlacht: Ashford", "Der Rabe holt"},
            {R"({"v": "1", "ln": "ru"})", "ru", "Храм силы", "Битва: Ashford", "Ворон забирает"},
            {R"({"v": "1", "ln": "fr"})", "fr", "Temple du pouvoir", "Bataille\u00a0: Ashford", "Le corbeau emporte"},
            {R"({"v": "1", "ln": "it"})", "en", "Temple of Power", "Battle at Ashford", "The raven takes"},
            {R"({"v": "1", "ln": "fr"})", "fr", "Temple du pouvoir", "Bataille\u00a0: Ashford", "Le corbeau emporte"},
            {R"({"v": "1"})", "fr", "Temple du pouvoir", "Bataille\u00a0: Ashford", "Le corbeau emporte"},
        };
    for (const auto& [settings, language, name, battle, raven] : cases) {
        ask("act.uss", {{"s", settings}});
        EXPECT_EQ(server->realm().language, language) << settings;
        EXPECT_EQ(temple(), name);
        EXPECT_EQ(wordedIn(server->realm(), language, said("words.battle", {asIs("Ashford")})), battle);
        EXPECT_THAT(described(4), StartsWith(std::string(raven)));
        EXPECT_EQ(described(3), "Gold & grain, no questions.");
        EXPECT_THAT(fetch("help/index.html").text(), HasSubstr(fmt::format("<html lang=\"{}\">", language)));
        EXPECT_THAT(fetch("help/help.css").text(), HasSubstr(".topic"));
    }
    // The next login speaks the language that the player saved.
    ask("act.uss", {{"s", R"({"v": "1", "ln": "de"})"}});
    // Sets the realm's language to another one than the player saved, so that German after the
    // login can only have come from his own settings.
    server->change([](Turn& turn) { turn.realm.language = "en"; });
    logIn();
    EXPECT_EQ(server->realm().language, "de");
}

/// The lines are the server's own, so they hold no markup, which the client would show as it stands, and each
/// language words every one.
TEST_F(WorldTest, TheRulersSpeakEveryLanguageWithoutMarkup) {
    std::vector<Words> founded;
    for (const auto& founder : realmPlan().alliances) founded.push_back(founder.description);
    // The list below takes pointers of a single type. The plan's lists are constant, so this one
    // must be seen as constant too, or the type of "lines" could not be deduced.
    const auto& descriptions = founded;
    for (const auto* lines : {&realmPlan().chat, &realmPlan().allianceChat, &realmPlan().wall, &realmPlan().answers,
                              &realmPlan().replies, &descriptions}) {
        ASSERT_FALSE(lines->empty());
        for (const Words& line : *lines) {
            for (const std::string_view language : {"en", "ru", "de", "fr"}) {
                const std::string_view text = line.in(language);
                EXPECT_FALSE(text.empty()) << line.in("en") << " in " << language;
                EXPECT_EQ(text.find_first_of("<>"), std::string_view::npos) << text;
                // A line that equals the English one counts as not translated. A translation that
                // happens to be spelled like the English would fail here as well.
                EXPECT_TRUE(language == "en" || text != line.in("en")) << text << " in " << language;
            }
        }
    }
    for (const auto& landmark : realmPlan().landmarks) EXPECT_NE(landmark.name.in("de"), landmark.name.in("en"));
    // The words that the server writes keep the places of the names and numbers that they are given.
    ASSERT_FALSE(realmPlan().words.empty());
    for (const auto& [key, words] : realmPlan().words) {
        EXPECT_EQ(words.in("en").find_first_of("<>"), std::string_view::npos) << key;
        for (const std::string_view language : {"ru", "de", "fr"}) {
            for (const std::string_view slot : {"{0}", "{1}"}) {
                // Only whether a slot occurs is compared, not where, so a language may put the
                // names and numbers in another order. A slot that is missing would lose a name,
                // and one too many would ask for a value that is not given.
                const bool named = words.in("en").find(slot) != std::string_view::npos;
                EXPECT_EQ(words.in(language).find(slot) != std::string_view::npos, named) << key << " in " << language;
            }
            EXPECT_FALSE(words.in(language).empty()) << key << " in " << language;
            EXPECT_EQ(words.in(language).find_first_of("<>"), std::string_view::npos) << key << " in " << language;
            EXPECT_NE(words.in(language), words.in("en")) << key << " in " << language;
        }
    }
}

// Puts a picture into the pack to show that a file is served by its name, without being listed
// anywhere. The picture is removed again further down, so that it does not stay in the pack for
// other tests.
TEST_F(WorldTest, TheWebSideServesTheEmblemsAndPortraitsThatThePackWroteBesideItsIndexes) {
    test::writeFile(options.pack / "arms" / "emblem_test.png", "emblem");
    start(PlayerKind::VETERAN);
    EXPECT_EQ(fetch("arms/emblem_test.png").text(), "emblem");
    // A missing file, a way out of the folder, once with its slash written as %2F, an ending
    // without a name, another kind of file and the bare folder must all give 404.
    for (const char* wrong : {"arms/emblem_none.png", "arms/..%2Fversion.json", "arms/.png", "photos/../version.json",
                              "arms/emblem_test.txt", "arms/"}) {
        EXPECT_EQ(fetch(wrong).status, 404) << wrong;
    }
    std::filesystem::remove(options.pack / "arms" / "emblem_test.png");
    logIn();
    const auto* ruler = findIf(server->realm().players, [](const auto& each) { return each.second.bot; });
    // Builds the rules afresh from the pack and asks for the cell of a ruler's city directly,
    // without a session. The portrait's address must begin with the address of the running server
    // and end in a number and ".png".
    const Json cell = cellRecord(Rules(Content(options.pack)), server->realm(),
                                 {ruler->second.cities.at(MAIN_CITY).x, ruler->second.cities.at(MAIN_CITY).y}, 0, "en");
    EXPECT_THAT(cell["usr"]["ph"].text(), MatchesRegex(server->configUrl() + "photos/[0-9]+\\.png"));
}

} // namespace
} // namespace qm::sandbox
