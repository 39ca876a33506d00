/*
 * Answers what stands on each cell of the world map, who holds it and until when, and builds the
 * record that the client gets. Untouched land is not stored: landAt prefers a changed cell, then a
 * landmark of the plan, and else draws the land from the realm's seed, so the same seed and plan
 * give the same world again. Cities lie above the land and are looked up apart from it.
 * listSectors sends whole sectors, and changedCells compares two states of the realm to find the
 * cells that differ. The plan is read once and checked while reading.
 */
#include "sandbox/server/features/world.hpp"

#include "sandbox/server/features/events.hpp"

#include "platform/base/containers.hpp"
#include "platform/base/fault.hpp"
#include "sandbox/pack/table.hpp"
#include "sandbox/server/content.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/wording.hpp"

namespace qm::sandbox {
namespace {

constexpr int PACT_BOOST = 7;
constexpr int SERVER_SECTOR = 9;
/// Of "act.wls"; a screen at the furthest zoom asks for about 25.
constexpr std::size_t MAX_SECTORS = 64;
/// How far `freeSiteNear` looks before it gives up.
constexpr int SEARCH_REACH = 30;
/// Fields of a kind gather in blocks of about this side.
constexpr int GROVE = 5;

/// Salts that keep the world's separate draws apart.
enum Draw : std::uint64_t { LAND = 1, GROVE_KIND, GROVE_JOIN, LEVEL, RAID, CYCLE };

std::uint64_t hashOf(std::uint32_t seed, int x, int y, Draw draw) {
    // The offset keeps coordinates from -4096 up from going negative, and the shift gives x and y
    // bits of their own, so that two cells do not share a number. Cell 0, 0 becomes 4096 in both
    // halves.
    const auto cell = (static_cast<std::uint64_t>(x + 4096) << 16) | static_cast<std::uint64_t>(y + 4096);
    // The draw's number sits above the 32 bits of the seed, so each kind of draw starts from a
    // value of its own. Any change to this mixing redraws all untouched land of existing realms.
    return mixed(mixed(seed ^ (draw << 40)) ^ cell);
}

/// From 0 to 1.
double fractionOf(std::uint64_t hash) {
    // Keeps the upper 53 bits, as many as a double holds exactly, so the result can be 0 but never
    // reaches 1.
    return static_cast<double>(hash >> 11) * 0x1.0p-53;
}

// Rounds down also below zero, where plain division rounds towards zero: -1 by 5 gives -1 and not
// 0, and -5 by 5 gives -1. Without this the blocks around the axes would be nearly twice as wide.
// The divisor must be positive.
int floorDiv(int value, int divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

bool isField(int type) {
    // Relies on the field types being numbered in one run from FOOD_FIELD to STONE_FIELD.
    return type >= FOOD_FIELD && type <= STONE_FIELD;
}

/// The kind that `fraction` falls on, by the shares of the kinds that `admits`.
int pick(const std::vector<RealmPlan::Land>& land, double fraction, bool (*admits)(int type)) {
    double total = 0;
    for (const auto& kind : land) total += admits(kind.type) ? kind.share : 0;
    double reached = 0;
    for (const auto& kind : land) {
        if (!admits(kind.type)) continue;
        // Dividing by the total of the admitted kinds spreads them over the whole range from 0 to
        // 1. With shares 3 and 1 the bounds are 0.75 and 1, so a fraction of 0.8 falls on the
        // second.
        reached += kind.share / total;
        if (fraction < reached) return kind.type;
    }
    return land.back().type;
}

const RealmPlan::Ring& ringOf(const RealmPlan& plan, Site site) {
    // Distance is the larger of the two coordinates, so the rings are squares: the cell -3, 7 lies
    // at 7. The first ring that reaches that far is taken, which needs the table's rings in rising
    // order; beyond the last ring the last one holds.
    const int reach = std::max(std::abs(site.x), std::abs(site.y));
    const auto* ring = findIf(plan.rings, [&](const RealmPlan::Ring& each) { return reach <= each.reach; });
    return ring ? *ring : plan.rings.back();
}

bool isInside(Site site) {
    return std::max(std::abs(site.x), std::abs(site.y)) <= WORLD_RADIUS;
}

// Depends on nothing but the plan, the seed and the site, so it can be asked again at any time for
// the same answer. It knows nothing of landmarks or changed cells; landAt puts those first.
Place seedsLand(const RealmPlan& plan, std::uint32_t seed, Site site) {
    Place place{.site = site};
    place.type = pick(plan.land, fractionOf(hashOf(seed, site.x, site.y, LAND)), [](int) { return true; });
    if (isField(place.type)) {
        // The kind is surely in the list, because `pick` took it from there.
        const double cluster = findIf(plan.land, [&](const auto& kind) { return kind.type == place.type; })->cluster;
        // Blocks whose rows are shifted by their row's own draw, so that groves are not squares.
        const int shift = static_cast<int>(hashOf(seed, 0, floorDiv(site.y, GROVE), GROVE_KIND) % GROVE);
        // With a shift of 4, the cell 7, -3 belongs to grove 2, -1: 11 by 5 is 2, and -3 by 5
        // rounds down to -1.
        const Site grove{floorDiv(site.x + shift, GROVE), floorDiv(site.y, GROVE)};
        // The kind's `cluster` is the chance that a field takes the common kind of its grove.
        // Otherwise it keeps the kind that it drew for itself.
        if (fractionOf(hashOf(seed, site.x, site.y, GROVE_JOIN)) < cluster) {
            place.type = pick(plan.land, fractionOf(hashOf(seed, grove.x, grove.y, GROVE_KIND)), isField);
        }
    }
    const bool isNewcomers =
        std::min(site.x, site.y) >= plan.newcomersFrom && std::max(site.x, site.y) <= plan.newcomersTo;
    // Only empty land turns into newcomers' land; fields and camps inside the square stay what
    // they are.
    if (place.type == NOTHING && isNewcomers) place.type = NEWCOMERS_LAND;
    if (place.type != NOTHING && place.type != NEWCOMERS_LAND) {
        const auto& ring = ringOf(plan, site);
        // A ring with levels 2 to 5 has a span of 4, so the draw adds 0 to 3 to the lowest.
        // readPlan refuses rings whose levels fall, which keeps the span at 1 or more.
        const auto span = static_cast<std::uint64_t>(ring.highest - ring.lowest + 1);
        place.level = ring.lowest + static_cast<int>(hashOf(seed, site.x, site.y, LEVEL) % span);
    }
    return place;
}

std::vector<std::string> splitPair(const std::string& text, char separator, const pack::Row& row) {
    auto parts = pack::splitList(text, separator);
    if (parts.size() != 2) row.fail("\"" + text + "\" is no pair");
    return parts;
}

/// The languages that the settings offer, which every text of the realm's table words.
constexpr std::string_view LANGUAGES[] = {"en", "ru", "de", "fr"};

/// A text cell in every language: "name", "name.ru" ... or the columns "en", "ru" ... of a table of lines.
Words cellWords(const pack::Row& row, std::string_view column) {
    Words words;
    for (const std::string_view language : LANGUAGES) {
        const std::string cell = column.empty()     ? std::string(language)
                                 : language == "en" ? std::string(column)
                                                    : fmt::format("{}.{}", column, language);
        // Every offered language must be present. Words::in counts on this, as it falls back to
        // English without asking whether it is there.
        if (!row.has(cell)) row.fail(fmt::format("the text has no {}", cell));
        words.byLanguage.emplace(language, row.text(cell));
    }
    return words;
}

std::vector<Words> linesOf(const pack::Table& table) {
    std::vector<Words> lines;
    // The rows keep the table's order, and phrases name a line by its row. A row put in or removed
    // in the middle makes saved keys such as "chat.12" mean another text.
    for (const auto& row : table) lines.push_back(cellWords(row, ""));
    return lines;
}

RealmPlan readPlan(const std::vector<pack::Table>& tables) {
    RealmPlan plan;
    // A table that is absent or has no rows is an error, so the code below may take it that each
    // list has at least one entry.
    const auto tableOf = [&](std::string_view name) -> const pack::Table& {
        const auto* table = findIf(tables, [&](const pack::Table& each) { return each.name == name; });
        if (!table || table->rows.empty()) throw DataError(fmt::format("the realm's table lacks [{}]", name));
        return *table;
    };
    for (const auto& row : tableOf("land")) {
        plan.land.push_back({row.integer("type"), row.real("share"), row.real("cluster")});
        // Shares above 0 keep the total in `pick` above 0, so that it can divide by it.
        if (plan.land.back().share <= 0) row.fail("a share must be above 0");
    }
    for (const auto& row : tableOf("rings")) {
        // "2-5" gives levels 2 to 5.
        const auto levels = splitPair(row.text("levels"), '-', row);
        plan.rings.push_back({row.integer("to"), pack::parseInteger(levels[0], row.where()),
                              pack::parseInteger(levels[1], row.where())});
        if (plan.rings.back().lowest > plan.rings.back().highest) row.fail("levels must rise");
    }
    std::map<std::string, int> numbers;
    for (const auto& row : tableOf("realm")) numbers[row.text("key")] = row.integer("value");
    // Reads one of the realm's numbers, and throws if it is missing or below the lowest value that
    // the rest of the code can work with.
    const auto number = [&](const char* key, int lowest) {
        const int* value = findValue(numbers, std::string(key));
        if (!value || *value < lowest)
            throw DataError(fmt::format("the realm's \"{}\" is missing or below {}", key, lowest));
        return *value;
    };
    plan.newcomersFrom = number("newcomers_from", -WORLD_RADIUS);
    // The upper bound is checked against the lower one just read, so this order matters; the same
    // goes for `castle_from` and `castle_to`.
    plan.newcomersTo = number("newcomers_to", plan.newcomersFrom);
    plan.raidedCamps = number("raided_camps", 0);
    plan.raidHours = number("raid_hours", 1);
    // Capped at the length of the cycle, so that a raid ends before the next begins, as restoresAt
    // expects.
    plan.raidMinutes = std::min(number("raid_minutes", 0), plan.raidHours * 60);
    plan.rulers = number("rulers", 0);
    plan.recruits = number("recruits", 0);
    plan.portraits = number("portraits", 1);
    plan.castleFrom = number("castle_from", 1);
    plan.castleTo = number("castle_to", plan.castleFrom);
    plan.pactEvery = number("pact_every", 1);
    plan.pactDays = number("pact_days", 1);
    plan.historyEntries = number("history_entries", 0);
    plan.historyAmount = number("history_amount", 0);
    for (const auto& row : tableOf("places")) {
        const Site site{row.integer("x"), row.integer("y")};
        if (!isInside(site)) row.fail("the place lies outside the world");
        plan.landmarks.push_back(
            {site, row.integer("type"), row.integer("subtype"), row.integer("level"), cellWords(row, "name")});
    }
    for (const auto& row : tableOf("alliances")) {
        RealmPlan::Founder founder{.alliance = {.id = row.integer("id"),
                                                .tag = row.text("tag"),
                                                .name = row.text("name"),
                                                .color = row.integer("colour"),
                                                .emblem = row.text("emblem"),
                                                .description = row.text("description")},
                                   .home = {row.integer("x"), row.integer("y")},
                                   .members = row.integer("members"),
                                   .description = cellWords(row, "description")};
        for (const auto& pair : row.list("holds")) {
            const auto parts = splitPair(pair, ',', row);
            const Site site{pack::parseInteger(parts[0], row.where()), pack::parseInteger(parts[1], row.where())};
            const auto isThere = [&](const RealmPlan::Landmark& each) { return each.site == site; };
            // An alliance can hold only a listed landmark, which is why the places are read before
            // the alliances.
            if (!findIf(plan.landmarks, isThere)) row.fail(fmt::format("no place stands at {}, {}", site.x, site.y));
            founder.holds.push_back(site);
        }
        for (const auto& part : row.list("arms")) founder.arms.push_back(pack::parseInteger(part, row.where()));
        // Arms are either left out or given in full with four numbers.
        if (!founder.arms.empty() && founder.arms.size() != 4)
            row.fail("arms are a form, a colour, a frame and a logo");
        for (const auto& id : row.list("friends")) founder.alliance.friends.insert(pack::parseInteger(id, row.where()));
        for (const auto& id : row.list("enemies")) founder.alliance.enemies.insert(pack::parseInteger(id, row.where()));
        if (founder.alliance.color < 1 || founder.alliance.color > 15) row.fail("colours run from 1 to 15");
        plan.alliances.push_back(std::move(founder));
    }
    for (const auto& row : tableOf("names")) {
        const std::string gender = row.text("gender");
        if (gender != "m" && gender != "f") row.fail("a gender is m or f");
        plan.names.push_back({row.text("first"), row.text("last"), row.text("city"), gender == "f"});
    }
    for (const auto& row : tableOf("towns")) plan.towns.push_back(row.text("name"));
    const auto& chat = tableOf("chat");
    plan.chat = linesOf(chat);
    for (std::size_t index = 0; index < chat.rows.size(); ++index) {
        const auto& row = chat.rows[index];
        if (!row.has("speaker")) continue;
        if (row.text("speaker") != "alone") row.fail("a line's speaker is \"alone\", or anybody where it names none");
        // Notes the line's row, which is the same index as in `plan.chat`.
        plan.lonersChat.insert(index);
    }
    plan.allianceChat = linesOf(tableOf("alliance_chat"));
    plan.wall = linesOf(tableOf("wall"));
    plan.answers = linesOf(tableOf("answers"));
    plan.replies = linesOf(tableOf("replies"));
    for (const auto& row : tableOf("words")) plan.words.emplace(row.text("key"), cellWords(row, ""));
    return plan;
}

} // namespace

// Spreads the bits of a value over all 64. Each step can be undone, so two different values never
// give the same result, and unsigned overflow simply wraps.
std::uint64_t mixed(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

std::string_view Words::in(std::string_view language) const {
    const auto found = byLanguage.find(language);
    return found != byLanguage.end() ? found->second : byLanguage.at("en");
}

namespace {

bool isOffered(std::string_view code) {
    // Codes are compared exactly, so "DE" or "de_DE" is not offered; languageOfLocale brings a
    // locale into this form first.
    return std::ranges::find(LANGUAGES, code) != std::end(LANGUAGES);
}

} // namespace

std::string languageOf(const Player& player) {
    // The stored code can be one that is not offered, since chosenLanguage does not check it. Such
    // a player reads English.
    return isOffered(player.voice.language) ? player.voice.language : "en";
}

std::string chosenLanguage(const Player& player) {
    // Settings that are no valid JSON, or hold no text under "ln", count as no choice. The code is
    // cut to 8 characters.
    const Json settings = Json::tryParse(player.settings).value_or(Json());
    return settings.isObject() && settings["ln"].isString() ? text::substr(settings["ln"].text(), 0, 8) : "";
}

std::string languageOfLocale(std::string_view locale) {
    // "de_DE.UTF-8" and "DE" both give "de". A language that is not offered, such as "pt_BR",
    // gives an empty text.
    const std::string code = text::toLower(locale.substr(0, locale.find_first_of("_-.@")));
    return isOffered(code) ? code : "";
}

void learnLanguage(Player& player, const Json& login) {
    // The choice in the settings goes before the device's locale. If neither names a language, the
    // one learnt earlier stays.
    if (const std::string chosen = chosenLanguage(player); !chosen.empty()) {
        player.voice.language = chosen;
    } else if (const std::string device = languageOfLocale(login["loc"].text()); !device.empty()) {
        player.voice.language = device;
    }
    if (login.has("sx")) player.voice.gender = std::clamp(login["sx"].toInt(), -1, 1);
}

Json ownerRecord(const Rules& rules, const Realm& realm, const Player& owner) {
    // Throws for a player without a main city, so each owner described here must have one.
    const City& home = owner.cities.at(MAIN_CITY);
    Json user = Json::object({{"uid", owner.id},
                              {"fn", owner.firstName},
                              {"ln", owner.lastName},
                              {"ph", photoAddress(realm, owner)},
                              {"ul", owner.level},
                              {"cl", keepLevel(rules, home)["id"].toInt()},
                              {"pwt", std::floor(mightOf(rules, realm, owner))},
                              {"lcn", Json::object({{"lid", CITY_CELL}, {"lx", home.x}, {"ly", home.y}})}});
    // The badge is left out for a player in no alliance.
    if (const Alliance* alliance = allianceOf(realm, owner.id)) user.add("aln", allianceBadge(*alliance));
    return user;
}

namespace {

void addTitles(Json& record, const Player& owner) {
    Json good = Json::array();
    Json bad = Json::array();
    for (const Job* title : jobsOf(owner, TITLE)) {
        (title->amount > 0 ? good : bad).push(Json::object({{"did", title->subject}, {"t", title->ends}}));
    }
    if (good.size() > 0) record.add("dgp", good);
    if (bad.size() > 0) record.add("dgn", bad);
}

// changedCells compares these records to see whether a city's cell has changed, but only after its
// quick test `looksAlike` has found a difference. Whatever is newly drawn from here must be
// compared there too, or its changes go unnoticed.
Json cityRecord(const Rules& rules, const Realm& realm, const Player& owner, const City& city) {
    Json record = Json::object({{"lid", CITY_CELL},
                                {"lv", keepLevel(rules, city)["id"].toInt()},
                                {"ln", city.name},
                                {"lx", city.x},
                                {"ly", city.y},
                                {"csi", city.skin},
                                {"usr", ownerRecord(rules, realm, owner)}});
    for (const Job* boost : jobsOf(owner, BOOST)) {
        // Of all the boosts, only the pact is shown to others.
        if (boost->subject == PACT_BOOST) {
            record.add("bst", Json::array({Json::object({{"bid", PACT_BOOST}, {"t", boost->ends}})}));
        }
    }
    addTitles(record, owner);
    return record;
}

/// Sector by sector, as the client asks.
void listSectors(Turn& turn, const Json& request) {
    const Json::Items& sectors = request["sec"].items();
    // The limit bounds the work of one request: 64 sectors of 81 cells are 5184 records at most.
    require(request["sec"].isArray() && !sectors.empty() && sectors.size() <= MAX_SECTORS);
    // Reaches the sector that holds the world's edge and at times one beyond. With a radius of 100
    // it would be 12, whose cells start at 104.
    constexpr int LAST_SECTOR = (WORLD_RADIUS + SERVER_SECTOR) / SERVER_SECTOR;
    const std::string language = languageOf(turn.player);
    Json cells = Json::array();
    for (const Json& sector : sectors) {
        const int x = wholeNumber(sector["x"], -LAST_SECTOR, LAST_SECTOR);
        const int y = wholeNumber(sector["y"], -LAST_SECTOR, LAST_SECTOR);
        // Half of 9 is 4 in whole numbers, so sector 1 covers 5 to 13 and sector 2 covers 14 to
        // 22, without gap or overlap. An even size would make neighbouring sectors overlap.
        for (int row = -SERVER_SECTOR / 2; row <= SERVER_SECTOR / 2; ++row) {
            for (int column = -SERVER_SECTOR / 2; column <= SERVER_SECTOR / 2; ++column) {
                const Site site{x * SERVER_SECTOR + column, y * SERVER_SECTOR + row};
                cells.push(cellRecord(turn.rules, turn.realm, site, turn.now(), language));
            }
        }
    }
    turn.answerFirst = true;
    turn.tell("wld.upd", {{"cs", std::move(cells)}});
}

} // namespace

RealmPlan readRealmPlan(const std::filesystem::path& file) {
    try {
        return readPlan(pack::parseTables(readWhole(file), file.string()));
    } catch (const pack::SourceError& error) {
        // A SourceError keeps its text as it is, while a DataError, as readPlan throws it, gets
        // the file's name in front.
        throw DataError(error.what());
    } catch (const DataError& error) {
        throw DataError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

std::filesystem::path realmTableFile() {
    return QM_REALM_TABLE;
}

const RealmPlan& realmPlan() {
    // Read at the first call and kept until the program ends, so pointers and references into the
    // plan stay valid. If reading throws, the next call tries again.
    static const RealmPlan plan = readRealmPlan(realmTableFile());
    return plan;
}

const Json& locationLevel(const Rules& rules, int type, int level) {
    // Places without a level are looked up as level 1.
    return Rules::level(Rules::record(rules["locations"], type, "type"), std::max(level, 1));
}

int wholeNumber(const Json& value, int lowest, int highest) {
    const double number = value.toNumber();
    // The range is checked before the cast, so the number fits an int. Fractions such as 2.5 and
    // values that are not numbers are refused.
    require(value.isNumber() && number >= lowest && number <= highest && number == std::floor(number));
    return static_cast<int>(number);
}

const RealmPlan::Landmark* landmarkAt(Site site) {
    return findIf(realmPlan().landmarks, [&](const RealmPlan::Landmark& each) { return each.site == site; });
}

// The order is the rule here: a changed cell hides a landmark, and a landmark hides the drawn
// land. Cities are not considered, so a caller that needs a free cell must ask cityAt as well.
Place landAt(const Realm& realm, Site site) {
    if (!isInside(site)) return {.site = site, .type = NOTHING};
    if (const Place* changed = findValue(realm.world.changes, cellKey(site))) return *changed;
    if (const auto* landmark = landmarkAt(site))
        return {.site = site, .type = landmark->type, .level = landmark->level};
    return seedsLand(realmPlan(), realm.world.seed, site);
}

// Goes through every city of every player. Where none stands, both pointers of the result are
// null.
Settler cityAt(const Realm& realm, Site site) {
    for (const auto& [id, player] : realm.players) {
        for (const auto& [cityId, city] : player.cities) {
            if (city.x == site.x && city.y == site.y) return {&player, &city};
        }
    }
    return {};
}

bool isFreeLand(const Realm& realm, Site site) {
    const int type = landAt(realm, site).type;
    const bool isOpen = type == NOTHING || type == NEWCOMERS_LAND || type == WASTELAND;
    // isInside is asked because landAt reports the cells beyond the edge as NOTHING, which would
    // otherwise count as open.
    return isInside(site) && isOpen && !cityAt(realm, site).city;
}

// Searches in growing squares around the site, beginning with the site itself, and takes the first
// free cell that `fits` accepts; an empty `fits` accepts each. Among cells equally far the lowest
// y wins, then the lowest x. If nothing is found it throws, so the result needs no check.
Site freeSiteNear(const Realm& realm, Site site, const std::function<bool(Site)>& fits) {
    for (int reach = 0; reach <= SEARCH_REACH; ++reach) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                // Skips the inside of the square, which the smaller reaches have already covered.
                if (std::max(std::abs(dx), std::abs(dy)) != reach) continue;
                const Site near{site.x + dx, site.y + dy};
                if (isFreeLand(realm, near) && (!fits || fits(near))) return near;
            }
        }
    }
    throw Refused{Refusal::BAD_SITE};
}

void vacate(Realm& realm, Site site) {
    const Place before = landAt(realm, site);
    // Land without a level, such as NOTHING, gets the lowest level of its ring. The new entry
    // takes over no owner, alliance or times of the old one.
    const int level = before.level > 0 ? before.level : ringOf(realmPlan(), site).lowest;
    realm.world.changes[cellKey(site)] = {.site = site, .type = WASTELAND, .level = level};
}

PlaceTerm termOf(const Rules& rules, const Place& place, Time now) {
    const Json& level = locationLevel(rules, place.type, place.level);
    // Both spans are at least 1, so the cycle is never 0 and can be divided by.
    const Time truce = std::max<Time>(level["competitionmodetime"].toInt64(), 1);
    const Time held = std::max<Time>(level["applytime"].toInt64(), 1);
    const Time cycle = truce + held;
    if (place.alliance != 0) {
        // Taken in its competition: it is fought for until the competition's end, where the holder's truce begins.
        if (now < place.since) return {COMPETITION, place.since};
        // Truce and captured time alternate from `since` on. With a truce of 10, a held time of 5
        // and `since` 100, the place at 112 is CAPTURED until 115, and at 117 it is in TRUCE until
        // 125.
        const Time round = place.since + (now - place.since) / cycle * cycle;
        return now < round + truce ? PlaceTerm{TRUCE, round + truce} : PlaceTerm{CAPTURED, round + cycle};
    }
    // Unheld places keep staggered hours, so that not all open at once.
    const auto offset =
        static_cast<Time>(hashOf(0, place.site.x, place.site.y, CYCLE) % static_cast<std::uint64_t>(cycle));
    const Time round = floorDiv(static_cast<int>((now - offset) / cycle), 1) * cycle + offset;
    // An unheld place is FREE for the held time and in COMPETITION for the rest of the cycle. For
    // a round that starts at 18, with the same 10 and 5, it is free until 23 and contested until
    // 33.
    return now < round + held ? PlaceTerm{FREE, round + held} : PlaceTerm{COMPETITION, round + cycle};
}

void takePlace(const Rules& rules, Realm& realm, Site site, int alliance, Time now) {
    Place place = landAt(realm, site);
    // The term is asked before the alliance is set, because termOf treats held and unheld places
    // differently.
    const PlaceTerm term = termOf(rules, place, now);
    place.alliance = alliance;
    // During a competition `since` lies ahead, at its end, which termOf reads as still contested.
    // In any other state the holder's truce starts at once.
    place.since = term.state == COMPETITION ? term.ends : now;
    realm.world.changes[cellKey(site)] = place;
}

// Tells when a beaten or raided camp is back, or 0 if there is nothing to wait for. A time stored
// with the place goes first.
Time restoresAt(const Realm& realm, const Place& place, Time now) {
    if (place.type != CAMP) return 0;
    if (place.restores > now) return place.restores;
    const RealmPlan& plan = realmPlan();
    // A stored camp is someone's quest or was beaten: it keeps to its own time.
    if (realm.world.changes.contains(cellKey(place.site)) || plan.raidMinutes == 0) return 0;
    const std::uint64_t draw = hashOf(realm.world.seed, place.site.x, place.site.y, RAID);
    // `raidedCamps` is a percentage: at 30, camps that draw 0 to 29 are raided from time to time
    // and the others never.
    if (static_cast<int>(draw % 100) >= plan.raidedCamps) return 0;
    const Time cycle = static_cast<Time>(plan.raidHours) * HOUR;
    const Time offset = static_cast<Time>((draw >> 8) % static_cast<std::uint64_t>(cycle));
    // With a cycle of 6 hours, an offset of 1 hour and raids of 30 minutes, the third raid starts
    // at hour 13. Ten minutes later the camp is due back at 13:30, and by hour 14 the result is 0.
    const Time raided = (now - offset) / cycle * cycle + offset;
    const Time restored = raided + plan.raidMinutes * 60;
    return now < restored ? restored : 0;
}

void addTempleEvent(Json& record, const Realm& realm) {
    for (const auto& [id, player] : realm.players) {
        for (const Job* event : jobsOf(player, TEMPLE_EVENT)) {
            // Replaces the state and end that cellRecord has added from the place's own term, so
            // this has to run after them.
            record.set("sid", COMPETITION).set("st", event->ends);
        }
    }
    Json winners = Json::array();
    for (const int id : realm.templeWinners) {
        // Winners whose alliance no longer exists are passed over.
        if (const Alliance* winner = findValue(realm.alliances, id)) winners.push(allianceBadge(*winner));
    }
    if (winners.size() > 0) record.add("win", std::move(winners));
}

namespace {

/// Each player's events' camp stands beside his city; it shows while his own event runs, and else the land beneath.
bool eventCampShown(const Realm& realm, Site site) {
    bool owned = false;
    for (const auto& [id, player] : realm.players) {
        if (player.eventCampSite != site) continue;
        owned = true;
        const auto events = jobsOf(player, GLOBAL_EVENT);
        if (!events.empty() && events.front()->amount == EVENT_RUNNING) return true;
    }
    // A camp on a site that no player has as his own is no personal one and is shown.
    return !owned;
}

} // namespace

Place shownLandAt(const Realm& realm, Site site) {
    Place place = landAt(realm, site);
    if (place.type == EVENT_CAMP && !eventCampShown(realm, site))
        place = seedsLand(realmPlan(), realm.world.seed, site);
    return place;
}

Json cellRecord(const Rules& rules, const Realm& realm, Site site, Time now, std::string_view language) {
    // A city hides whatever land lies beneath it, so it is asked for first.
    if (const Settler settler = cityAt(realm, site); settler.city) {
        return cityRecord(rules, realm, *settler.player, *settler.city);
    }
    const Place place = shownLandAt(realm, site);
    Json record = Json::object({{"lid", place.type}, {"lv", place.level}, {"lx", site.x}, {"ly", site.y}});
    if (place.type == TEMPLE || place.type == WONDER || place.type == OBELISK) {
        const auto* landmark = landmarkAt(site);
        const PlaceTerm term = termOf(rules, place, now);
        // A place of these types that is no landmark of the plan gets an empty name and subtype 0.
        record.add("ln", landmark ? wordedIn(realm, language, landmarkNamed(site)) : "")
            .add("sb", landmark ? landmark->subtype : 0);
        record.add("sid", term.state).add("st", term.ends);
        if (const Alliance* holder = findValue(realm.alliances, place.alliance)) {
            record.add("aln", allianceBadge(*holder));
        }
        if (place.type == TEMPLE) addTempleEvent(record, realm);
    } else if (place.type == CAMP) {
        // The time is sent only while the camp is down.
        if (const Time restores = restoresAt(realm, place, now); restores > 0) record.add("rt", restores);
    } else if (const Player* owner = findValue(realm.players, place.owner); owner && isField(place.type)) {
        record.add("usr", ownerRecord(rules, realm, *owner));
    }
    return record;
}

// Lists the cells whose record differs between two states of the realm. No time is passed in, so a
// term that turns by the clock alone is not listed. The map by cell key keeps a cell from
// appearing twice and fixes the order.
std::vector<Site> changedCells(const Rules& rules, const Realm& before, const Realm& after) {
    std::map<int, Site> sites;
    // Cities first, by what their cells are drawn from: most turns change one player's, if any.
    const auto looksAlike = [&](const Player& was, const Player& is, int cityId) {
        const City* wasCity = findValue(was.cities, cityId);
        const City* isCity = findValue(is.cities, cityId);
        const Alliance* wasIn = allianceOf(before, was.id);
        const Alliance* isIn = allianceOf(after, is.id);
        // Two alliances are compared by content; if either pointer is null, only two nulls are
        // alike.
        return wasCity && isCity && *wasCity == *isCity && was.level == is.level && was.photo == is.photo &&
               was.firstName == is.firstName && was.lastName == is.lastName && was.researches == is.researches &&
               was.jobs == is.jobs && (wasIn && isIn ? *wasIn == *isIn : wasIn == isIn);
    };
    // Both states are walked because a city that moved changes two cells: the earlier state gives
    // the one it left, the later state the one it now stands on.
    for (const auto* side : {&before, &after}) {
        const Realm& other = side == &before ? after : before;
        for (const auto& [id, player] : side->players) {
            const Player* counterpart = findValue(other.players, id);
            for (const auto& [cityId, city] : player.cities) {
                if (counterpart && looksAlike(player, *counterpart, cityId)) continue;
                const City* twin = counterpart ? findValue(counterpart->cities, cityId) : nullptr;
                const bool moved = !twin || twin->x != city.x || twin->y != city.y;
                // `moved` is true whenever there is no twin, so the records are compared only
                // where both the player and his city exist on the other side.
                if (moved || cityRecord(rules, *side, player, city) != cityRecord(rules, other, *counterpart, *twin)) {
                    sites[cellKey({city.x, city.y})] = {city.x, city.y};
                }
            }
        }
    }
    for (const auto* side : {&before.world.changes, &after.world.changes}) {
        const auto& other = side == &before.world.changes ? after.world.changes : before.world.changes;
        for (const auto& [key, place] : *side) {
            const Place* counterpart = findValue(other, key);
            // A change found on one side only counts as well, so a cell that was added or dropped
            // is listed.
            if (!counterpart || !(*counterpart == place)) sites[key] = place.site;
        }
    }
    // An events' camp comes and goes with the stages of its player's event.
    for (const auto& [id, player] : after.players) {
        if (eventCampShown(before, player.eventCampSite) != eventCampShown(after, player.eventCampSite)) {
            sites[cellKey(player.eventCampSite)] = player.eventCampSite;
        }
    }
    // The temple is contested while an event runs, and names the winners of the last.
    const auto templeTimes = [](const Realm& realm) {
        std::vector<Time> ends;
        for (const auto& [id, player] : realm.players) {
            for (const Job* event : jobsOf(player, TEMPLE_EVENT)) ends.push_back(event->ends);
        }
        return ends;
    };
    // A temple's record draws on every player's temple event and on the winners, so a difference
    // in either touches all the temples.
    if (before.templeWinners != after.templeWinners || templeTimes(before) != templeTimes(after)) {
        for (const RealmPlan::Landmark& landmark : realmPlan().landmarks) {
            if (landmark.type == TEMPLE) sites[cellKey(landmark.site)] = landmark.site;
        }
    }
    std::vector<Site> changed;
    for (const auto& [key, site] : sites) changed.push_back(site);
    return changed;
}

// Returns the first alliance that counts the player among its members, or null. The pointer leads
// into the given realm.
const Alliance* allianceOf(const Realm& realm, int playerId) {
    const auto* entry =
        findIf(realm.alliances, [&](const auto& each) { return each.second.members.contains(playerId); });
    return entry ? &entry->second : nullptr;
}

Json allianceBadge(const Alliance& alliance) {
    return Json::object(
        {{"aid", alliance.id}, {"t", alliance.tag}, {"n", alliance.name}, {"g", alliance.emblem + ".png"}});
}

std::string photoAddress(const Realm& realm, const Player& player) {
    // A bot's photo is a path below the realm's own web address, while a player's is given out as
    // stored.
    return player.bot ? realm.webAddress + player.photo : player.photo;
}

Feature worldFeature() {
    return {.requests = {{"act.wls", listSectors}}};
}

} // namespace qm::sandbox
