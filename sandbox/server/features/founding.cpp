#include "sandbox/server/features/founding.hpp"

#include "platform/base/text.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/chat.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/conversations.hpp"
#include "sandbox/server/features/events.hpp"
#include "sandbox/server/features/gifts.hpp"
#include "sandbox/server/features/mail.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/quests.hpp"
#include "sandbox/server/features/reports.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/standings.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

namespace qm::sandbox {
namespace {

constexpr int STARTING_MONEY = 50;
constexpr int VETERAN_LEVEL = 18;

struct Lot {
    int type;
    int level;
};

/// Two of the units' halls and three residential plots are left for the player to build.
constexpr Lot VETERAN_BUILDINGS[] = {
    {TRAINING_CAMP, 8},  {ACADEMY, 7},        {COMMAND_CENTER, 7}, {GENERAL_STAFF, 4}, {STASH, 7},
    {WATCHTOWER, 6},     {PREFECTURE, 5},     {MARKET, 6},         {FORGE, 4},         {FARM, 8},
    {SAWMILL, 8},        {QUARRY, 7},         {MINE, 7},           {HOUSE, 8},         {BARRACKS, 7},
    {FARM, 7},           {SAWMILL, 6},        {QUARRY, 5},         {MINE, 5},          {HOUSE, 6},
    {BARRACKS, 5},       {FARM, 4},           {SWORDSMEN_HALL, 7}, {FAUN_GROVE, 5},    {SPY_DEN, 4},
    {SUCCUBUS_BOWER, 5}, {PALADIN_CHAPEL, 3},
};

/// The veteran's castle, by which the recipe is written.
constexpr int VETERAN_CASTLE = 9;

/// Deeds first, and the rewards that they would have brought are dropped, so that the veteran's holdings are round.
void relivePast(Turn& turn) {
    Player& player = turn.player;
    player.level = VETERAN_LEVEL;
    player.researches = {{1, 5}, {2, 4}, {3, 3}, {4, 3}, {5, 2}, {7, 2}};
    // Far from their next levels, lest a dialog about one interrupt a test.
    const std::map<int, double> feats{{1, 140},     {4, 19},      {5, 60},  {6, 420'000}, {7, 380'000},
                                      {8, 120'000}, {9, 150'000}, {10, 20}, {11, 60'000}, {12, 60'000},
                                      {13, 30},     {14, 25},     {15, 8},  {16, 20'000}, {17, 15},
                                      {18, 850},    {19, 10},     {20, 12}};
    for (const auto& [feat, progress] : feats) player.achievements[feat].progress = progress;
    for (const int quest : {110, 203, 303}) jumpToQuest(turn, quest);
    advance(turn, turn.now());
    for (Quest& quest : player.quests) quest.status = Quest::ACTIVE;
}

void makeVeteran(Turn& turn) {
    Player& player = turn.player;
    City& city = turn.city();
    city.name = freeCityName(turn.realm, "Highmoor", &city);
    growCity(turn, city, VETERAN_CASTLE);
    city.builders = 2;
    city.stashed = {{1, 50}};
    city.wounded = {{1, 35}, {6, 12}};
    relivePast(turn);

    player.firstName = "Rowan";
    player.level = VETERAN_LEVEL;
    player.xp = 120;
    player.money = 5000;
    player.eventMoney = 1200;
    city.resources = {{FOOD, 80'000}, {WOOD, 70'000}, {METAL, 45'000}, {STONE, 55'000}, {MANA, 200}};
    // Resource packs; speed-ups; boosts; the weathervane, a chest, relocations and a truce; chips, a skin, materials.
    player.items = {{1, 5},  {2, 3},  {7, 5},  {8, 2},   {13, 4},  {19, 4}, {25, 10}, {26, 6},
                    {27, 3}, {29, 4}, {35, 2}, {37, 2},  {38, 1},  {40, 1}, {46, 3},  {47, 2},
                    {48, 1}, {49, 1}, {57, 1}, {110, 5}, {115, 1}, {171, 2}};
    // A dagger and a hood on the first; a piece for each slot in the chest, and helmets of the next two classes:
    // two masks and a sallet that the first may wear, and a circlet above his level.
    player.marshals = {
        {.id = 1, .name = "Aldous", .level = 6, .xp = 240, .worn = {{turn.newKey(), 1}, {turn.newKey(), 17}}},
        {.id = 2, .name = "Brenna", .level = 3, .xp = 90}};
    player.armors = {{turn.newKey(), 1},  {turn.newKey(), 2},  {turn.newKey(), 11}, {turn.newKey(), 18},
                     {turn.newKey(), 19}, {turn.newKey(), 19}, {turn.newKey(), 20}, {turn.newKey(), 21}};
    for (const Json& material : turn.rules["materials"].items()) {
        player.materials[material["mid"].toInt()] = {{1, 8}, {2, 2}};
    }
    player.newsRead = {1};
    Letter& welcome = player.letters.front();
    welcome.sent -= 40 * DAY;
    welcome.unread = false;
    fileLetter(turn, player,
               {.sent = turn.now() - 2 * HOUR,
                .saidCaption = said("words.harvest_caption"),
                .saidText = said("words.harvest_letter")});
    startBoost(turn, FOOD, 25, 20 * HOUR);
    startVeteransMission(turn, 80, 9 * HOUR, 640);
    startVeteransEvent(turn, DAY);
    // A free spin would open the wheel at the start.
    turn.start({.kind = WHEEL_REST, .duration = 5 * HOUR});
}

} // namespace

void growCity(Turn& turn, City& city, int castle) {
    const auto scaled = [&](int level) { return std::max(1, level * castle / VETERAN_CASTLE); };
    for (Building& fixed : city.buildings) {
        const int type = typeOf(turn.rules, fixed);
        if (type == CASTLE || type == WALL) fixed.level = type == CASTLE ? castle : std::max(1, castle - 1);
    }
    for (const Lot& lot : VETERAN_BUILDINGS) addBuilding(turn, city, lot.type, scaled(lot.level));
    city.units.clear();
    for (const auto& [unit, count] : Counts{{1, 400}, {2, 120}, {3, 40}, {4, 60}, {6, 150}}) {
        city.units[unit] = count * castle / VETERAN_CASTLE;
    }
}

void foundPlayer(Turn& turn, PlayerKind kind, const Json& login) {
    constexpr std::size_t MAX_NAME = 30;
    constexpr std::size_t MAX_ADDRESS = 500;
    const auto given = [&](const char* key, std::size_t length) {
        return text::substr(text::sanitized(text::trim(login[key].text())), 0, length);
    };
    Player& player = turn.player;
    player.loginId = login["lid"].text();
    learnLanguage(player, login);
    // Nameless, he is called so in his language until he chooses a name.
    player.firstName = given("fn", MAX_NAME);
    if (player.firstName.empty())
        player.firstName = wordedIn(turn.realm, languageOf(player), spokenBy(said("words.stranger"), 0, player.id));
    player.lastName = given("ln", MAX_NAME);
    player.photo = given("ph", MAX_ADDRESS);
    player.money = STARTING_MONEY;
    player.letters.push_back({.key = newMailKey(turn),
                              .sent = turn.now(),
                              .saidCaption = said("words.founding_caption"),
                              .saidText = said("words.founding_letter")});
    const bool isVeteran = kind == PlayerKind::VETERAN;
    foundCity(turn, MAIN_CITY, "Moorgate", isVeteran ? veteransSite(turn.realm) : randomSite(turn));
    settleCamps(turn);
    if (!isVeteran) tameCampsAround(turn);
    if (turn.realm.chat.empty()) {
        heraldSays(turn, said("words.gates_open"));
    }
    if (isVeteran) {
        makeVeteran(turn);
        joinVeteransAlliance(turn);
        armVeteran(turn);
        standAtTheWonder(turn);
        seatMarshals(turn);
        markVeteransPlaces(turn);
        seedVeteransCorrespondence(turn);
        fileVeteransReports(turn);
        // Last, so that nothing that his founding raises counts as this week's rise of his might.
        giveVeteransFigures(turn, {{1, 41'500}, {2, 12'800}, {3, 186'000}},
                            {{1, 1'240'000}, {2, 610'000}, {3, 5'400'000}}, 2'350);
    }
}

void finishTutorial(Turn& turn) {
    for (const Json& quest : turn.rules["quests"].items()) turn.player.questsDone.insert(quest["id"].toInt());
    turn.player.quests.clear();
    turn.player.tutorialStep = 1000;
    turn.player.tutorialComplete = true;
}

} // namespace qm::sandbox
