/*
 * Turns the rulebook's records about goals and their rewards into sections of the configuration:
 * quests, achievements, titles, daily quests, roulette, events and trophies. One entry point adds
 * the sections, mostly by running a maker function over a table, one JSON object to a record.
 * Rewards go through the shared present makers, so the makers here settle only the shape around
 * them. Columns that must agree with a fixed count, or name another record, are checked before
 * their values are used.
 */
#include "sandbox/pack/rules/sections.hpp"

#include <algorithm>
#include <map>

namespace qm::pack {
namespace {

constexpr int TUTORIAL_MODE = 3;
/// A lesson of the tutorial's whose progress the client counts and reports.
constexpr int CLIENT_TUTORIAL_MODE = 1;
// The fixed counts below set how many rungs each list is built for, so a column read by rung has
// to suit the count of its section.
constexpr int ACHIEVEMENT_LEVELS = 5;
constexpr int CHECK_POINTS = 3;
constexpr int PRIZE_PLACES = 3;
constexpr int RATING_CATEGORIES = 8;
constexpr int ROULETTE_AWARDS = 12;

// An "after" of 0 means that no quest comes first; any other value must be the id of a quest,
// which may stand anywhere in the table. The subject is optional too and becomes 0 when absent.
// Only its id is written, not the table that it was found in.
Json makeQuest(const Rulebook& book, const Record& record) {
    const int after = record.whole("after");
    if (after != 0 && std::ranges::count(book.records("quests"), after, &Record::id) == 0) {
        record.fail(fmt::format("there is no quest {}", after));
    }
    const int subject = record.has("subject") ? book.find(record.text("subject"), 1, record.where()).record->id : 0;
    const int mode = record.integer("mode");
    return Json::object({{"id", record.id},
                         {"after", after},
                         {"mode", mode},
                         {"type", record.integer("type")},
                         {"subType1", subject},
                         {"subType2", record.whole("level")},
                         {"value", record.whole("count")},
                         {"helper", mode == TUTORIAL_MODE || mode == CLIENT_TUTORIAL_MODE},
                         {"presents", makePresents(book, record.terms("reward"), record.where())}});
}

// Goal and reward are read at the same rung, so the presents of level 3 belong to the goal of
// level 3.
Json makeAchievement(const Rulebook& book, const Record& record) {
    const Json levels = forRungs(ACHIEVEMENT_LEVELS, [&](Rung rung) {
        return Json::object({{"level", rung.number},
                             {"value", record.whole("goal", rung)},
                             {"presents", makePresents(book, record.terms("reward", rung), record.where())}});
    });
    return Json::object({{"achievementType", record.id},
                         {"achievementCategory", record.integer("category")},
                         {"sortId", record.id},
                         {"levels", levels}});
}

// Serves good and bad titles alike; the unused book keeps the signature that the other makers
// have.
Json makeDignity(const Rulebook&, const Record& record) {
    return Json::object(
        {{"did", record.id}, {"effects", makeBoosts(record.terms("effects"), "eid", "value", record.where())}});
}

/// One present for each of a column's terms, of which there must be `count`; `entry` gives the rest of its object.
template <class Entry>
Json makeSinglePresents(const Rulebook& book, const Record& record, std::string_view column, int count, Entry entry) {
    const auto terms = record.terms(column);
    // The terms are indexed by rung below, so a short list has to be stopped here; a long one
    // would silently lose its last presents.
    if (std::ssize(terms) != count) record.fail(fmt::format("{} must list {} presents", column, count));
    return forRungs(count, [&](Rung rung) {
        return entry(rung)
            .add("id", rung.number)
            .add("present", makePresent(book, terms[rung.number - 1], record.where()));
    });
}

// Pairs two columns by position: the second term of "checkpoints" is the present for the points at
// rung 2.
Json makeDailyQuest(const Rulebook& book, const Record& record) {
    const auto points = [&](Rung rung) { return Json::object({{"points", record.whole("points", rung)}}); };
    return Json::object(
        {{"id", record.id}, {"checkPoints", makeSinglePresents(book, record, "checkpoints", CHECK_POINTS, points)}});
}

// Unlike a checkpoint, which gets a single term, a place gets the whole "winners" list, with its
// amounts taken at that place's rung.
Json makeDailyWinners(const Rulebook& book, const Record& record) {
    const Json places = forRungs(PRIZE_PLACES, [&](Rung rung) {
        return Json::object(
            {{"id", rung.number}, {"presents", makePresents(book, record.terms("winners", rung), record.where())}});
    });
    return Json::object({{"id", record.id}, {"places", places}});
}

Json makeRouletteSet(const Rulebook& book, const Record& record) {
    // A roulette award has nothing besides its id and present, so the entry starts out empty.
    const auto plain = [](Rung) { return Json::object(); };
    return Json::object(
        {{"id", record.id}, {"awards", makeSinglePresents(book, record, "awards", ROULETTE_AWARDS, plain)}});
}

// Of the event's own record only the id is used: every event offers the same items, namely those
// with an onyx price.
Json makeEvent(const Rulebook& book, const Record& record) {
    Json items = Json::array();
    for (const Record& item : book.records("items")) {
        // An item without an onyx price yields an empty optional, which compares as not above 0
        // and is left out like a price of 0.
        if (item.term("price", "onyx") > 0) items.push(Json::object({{"iid", item.id}}));
    }
    return Json::object({{"type", record.id}, {"items", items}});
}

Json makeTrophy(const Rulebook&, const Record& record) {
    return Json::object({{"id", record.id}, {"sortId", record.id}, {"power", record.whole("power")}});
}

// Groups the trophies by kind, then by contest, and the maps put both in ascending order whatever
// the order of the records. Within a contest the places keep record order. A trophy of kind 2 and
// contest 1 on rung 3 ends up under type 2, sid 1, as place 3.
Json makeTrophyPlaces(const Rulebook& book) {
    std::map<int, std::map<int, Json>> kinds;
    for (const Record& trophy : book.records("legendary")) {
        kinds[trophy.integer("kind")][trophy.integer("contest")].push(
            Json::object({{"place", trophy.rung.number}, {"item", trophy.id}}));
    }
    Json list = Json::array();
    for (const auto& [kind, contests] : kinds) {
        Json subtypes = Json::array();
        for (const auto& [contest, places] : contests)
            subtypes.push(Json::object({{"sid", contest}, {"places", places}}));
        list.push(Json::object({{"type", kind}, {"subtypes", subtypes}}));
    }
    return list;
}

} // namespace

void addGoalSections(const Rulebook& book, Json& config) {
    const Record& social = book.entry("ladders", "socialQuest");
    // Each rating category gets the same ladder of places; only the ratingType differs.
    const auto rating = [&](Rung category) {
        return Json::object({{"ratingType", category.number}, {"places", makeLadder(book, "ratingPlaces", "place")}});
    };

    config.add("quests", forRecords(book, "quests", makeQuest));
    config.add("socialQuest", Json::object({{"presents", makePresents(book, social.terms("values"), social.where())}}));
    config.add("achievements", forRecords(book, "achievements", makeAchievement));
    config.add("positiveDignities", forRecords(book, "good_titles", makeDignity));
    config.add("negativeDignities", forRecords(book, "bad_titles", makeDignity));
    // The daily_quests table feeds two sections, so a record's checkpoints and its winners' places
    // carry the same id.
    config.add("dailyQuests", forRecords(book, "daily_quests", makeDailyQuest));
    config.add("dailyQuestWinners", forRecords(book, "daily_quests", makeDailyWinners));
    config.add("rouletteSets", forRecords(book, "roulette", makeRouletteSet));
    config.add("globalEvents", forRecords(book, "events", makeEvent));
    config.add("oniksBonuses", makeLadder(book, "onyxBonuses", "oid"));
    config.add("legendaryAchievements", forRecords(book, "legendary", makeTrophy));
    config.add("legendaryPlaceItems", makeTrophyPlaces(book));
    config.add("ratingWinners", forRungs(RATING_CATEGORIES, rating));
}

} // namespace qm::pack
