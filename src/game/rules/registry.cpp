/*
 * Builds the Registry of game rules from the packed configuration and a few separate files.
 * readConfig inflates the text and cuts it into its top-level members without parsing their
 * values; readPart then parses the members of one part and passes them to that part's readers, and
 * readFiles handles the separate files. These steps run inside attempt, which records a failure
 * instead of throwing, and finish throws a recorded failure or gives the Registry away. readAll
 * shows the order: readConfig comes before the parts, which need its result.
 */
#include "game/rules/registry.hpp"

#include "game/core/game_constants.hpp"
#include "game/rules/reading.hpp"
#include "platform/base/compression.hpp"
#include "platform/base/fault.hpp"

#include <algorithm>

namespace qm::rules {
namespace {

// The limit handed to decompress for the inflated text: 33,554,432 bytes.
constexpr std::size_t MAX_CONFIG_SIZE = 32 << 20;
/// The rules' JSON packs about sixteen to one; room for a little more lets it inflate at once.
constexpr std::size_t CONFIG_RATIO = 20;
// Both the least number of elements that "globalEvents" may have and the number that is read;
// further ones are ignored.
constexpr int EVENT_KINDS = 3;
constexpr int ALLIANCE_QUEST_MONEY = 50;

// Valid JSON of another kind, such as an array, is refused as well, so the callers can go straight
// to looking up keys.
Json parseFile(std::string_view name, std::string_view text) {
    auto file = Json::tryParse(text);
    if (!file || !file->isObject()) throw DataError(fmt::format("{} is not a JSON object", name));
    return std::move(*file);
}

/// Past the string that begins at `at`, the opening quote.
std::size_t pastString(std::string_view text, std::size_t at) {
    // A backslash makes the loop skip the character after it, so an escaped quote does not end the
    // string. For "a\"b" beginning at 0, the closing quote is at 5 and the result is 6. Text that
    // runs out first is refused.
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    throw DataError("config.bin is not a JSON object");
}

std::size_t pastBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    return at;
}

/// Where the value that begins at `at` ends: at the comma or the brace after it, at its own depth.
std::size_t pastValue(std::string_view text, std::size_t at) {
    // Commas inside nested lists and objects are passed over because the depth is above 0 there.
    // In {"a":[1,2],"b":3} the value begins at 5, the comma at 7 is at depth 1, and the result is
    // 10, the comma after the bracket. Braces and brackets are counted alike; a mismatched pair is
    // left to the parse of the value.
    int depth = 0;
    while (at < text.size()) {
        switch (text[at]) {
        // Goes on without the step at the end of the loop: pastString already stands behind the
        // closing quote, and one step more could jump over the comma or brace that ends the value.
        case '"': at = pastString(text, at); continue;
        case '{':
        case '[': ++depth; break;
        case '}':
        case ']':
            if (depth == 0) return at;
            --depth;
            break;
        case ',':
            if (depth == 0) return at;
            break;
        default: break;
        }
        ++at;
    }
    throw DataError("config.bin is not a JSON object");
}

/// The members of an object's text, each value as its text: only where each ends is looked at here, and the parse of
/// the value checks the rest.
std::vector<Reading::Member> splitObject(std::string_view text) {
    const auto refuse = [] { return DataError("config.bin is not a JSON object"); };
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());

    std::vector<Reading::Member> members;
    std::size_t at = pastBlanks(text, 0);
    if (at == text.size() || text[at] != '{') throw refuse();
    at = pastBlanks(text, at + 1);
    // The empty object needs its own branch, because the loop demands a key at once. For the same
    // reason a comma before the closing brace is refused.
    if (at < text.size() && text[at] == '}') {
        ++at;
    } else {
        for (;;) {
            if (at == text.size() || text[at] != '"') throw refuse();
            const std::size_t keyEnd = pastString(text, at);
            // Cuts off both quotes: for "a" beginning at 1, keyEnd is 4, and the key is the one
            // character at 2.
            const std::string_view key = text.substr(at + 1, keyEnd - at - 2);
            // A key with an escape is read as JSON reads it.
            std::string name = key.find('\\') == std::string_view::npos
                                   ? std::string(key)
                                   : Json::tryParse(text.substr(at, keyEnd - at)).value_or(Json()).text();
            at = pastBlanks(text, keyEnd);
            if (at == text.size() || text[at] != ':') throw refuse();
            const std::size_t end = pastValue(text, at + 1);
            // Here at is still the colon's position. With the colon at 4 and the end at 10, the
            // value is the five characters from 5 to 9; blanks around it are kept.
            members.push_back({std::move(name), text.substr(at + 1, end - at - 1)});
            if (text[end] == '}') {
                at = end + 1;
                break;
            }
            // pastValue also stops at a closing bracket at depth 0, which ends no member of an
            // object.
            if (text[end] != ',') throw refuse();
            at = pastBlanks(text, end + 1);
        }
    }
    // Nothing but blanks may follow the closing brace.
    if (pastBlanks(text, at) != text.size()) throw refuse();
    return members;
}

/// A list that the rules cannot do without.
const Json& section(const Json& parent, std::string_view key) {
    // Refuses a missing key and a value of another kind, but lets an empty list pass. The result
    // refers into the parent, which therefore has to outlive it.
    const Json& list = parent[key];
    if (!list.isArray()) throw DataError(fmt::format("the list \"{}\" is missing", key));
    return list;
}

/// The lists under `listKey` of those entries of a section that belong to the network.
std::vector<const Json*> listsOfNetwork(const Json& entries, std::string_view idKey, int networkId,
                                        std::string_view listKey) {
    // The pointers lead into the entries, so they are good only while the configuration is alive.
    // Several entries may carry the same network id, and the lists keep their order.
    std::vector<const Json*> lists;
    for (const Json& entry : entries.items()) {
        if (entry[idKey].toInt() == networkId) lists.push_back(&entry[listKey]);
    }
    return lists;
}

template <class Offer>
RecordMap<Offer> readOffers(const Json& entries, int networkId, std::string_view listKey) {
    RecordMap<Offer> offers;
    for (const Json* list : listsOfNetwork(entries, "_id", networkId, listKey)) {
        // The offer itself sits under "v" in each element. Of two offers with one id, the later
        // replaces the earlier, also across lists.
        for (const Json& entry : list->items()) offers.put(entry["v"]["_id"].toInt(), Offer(entry["v"]));
    }
    return offers;
}

RecordMap<Obtains> readRuneMerges(const Json& list) {
    RecordMap<Obtains> merges;
    for (const Json& entry : list.items()) {
        // put would need a record to wrap; creatFromJSON already returns a shared pointer, which
        // is stored as it is.
        merges.insert_or_assign(entry["id"].toInt(), Obtains::creatFromJSON(entry["obtains"]));
    }
    return merges;
}

/// Which part reads a member of the configuration.
Reading::Part partOf(std::string_view key) {
    // A reader sees just the members that this function assigns to its part. Reading "items" from
    // readRecords, for example, would throw that the list is missing, so a reader that moves to
    // another part needs its key moved here too. Unknown keys go to OTHERS.
    if (key == "buildings") return Reading::BUILDINGS;
    return key == "units" || key == "researches" || key == "items" ? Reading::UNITS : Reading::OTHERS;
}

void readBuildings(Registry& rules, const Json& config) {
    rules.buildings = readMap<BuildingData>(section(config, "buildings"), "id");
}

void readUnits(Registry& rules, const Json& config) {
    rules.research = readMap<ResearchData>(section(config, "researches"), "id");
    rules.items = readMap<ItemData>(section(config, "items"), "id");
    rules.units = readMap<UnitData>(section(config, "units"), "id");
}

void readRecords(Registry& rules, const Json& config) {
    rules.marshal = readMap<MarshalData>(section(config, "generals"), "type");
    rules.locations = readMap<LocationData>(section(config, "locations"), "type");
    rules.achievements = readMap<AchievementData>(section(config, "achievements"), "achievementType");
    // The same list is read twice, because one city entry feeds both kinds of record.
    rules.cityRequirements = readMap<CityRequirementData>(section(config["common"], "cities"), "id");
    rules.cities = readMap<CityData>(section(config["common"], "cities"), "id");
    rules.questData = readMap<QuestData>(section(config, "quests"), "id");
    rules.runes = readMap<RuneData>(section(config, "runes"), "id");
    rules.runesRulesCombain = readRuneMerges(section(config, "runeCombines"));
    rules.runesRulesCombainRandom = readRuneMerges(section(config, "runeCombinesRandom"));
    rules.rouletteSets = readMap<RoleteSetsData>(section(config, "rouletteSets"), "id");
    rules.dailyQuests = readMap<DailyQuestData>(section(config, "dailyQuests"), "id");
    rules.dailyQuestWinners = readMap<DailyQuestWinnerData>(section(config, "dailyQuestWinners"), "id");
    rules.legendaryAchievements = readMap<LegendaryAchievementData>(section(config, "legendaryAchievements"), "id");
    // The last argument goes on to the constructor of DignityData and is what tells the two lists
    // apart there.
    rules.positiveDignities = readMap<DignityData>(section(config, "positiveDignities"), "did", true);
    rules.negativeDignities = readMap<DignityData>(section(config, "negativeDignities"), "did", false);
    rules.armors = readMap<ArmorData>(section(config, "armors"), "aid");
    rules.materials = readMap<MaterialData>(section(config, "materials"), "mid");
    rules.vipTimes = readMap<VipTimeData>(config["vipTimes"], "id");
    rules.eventBonus = EventBonusData(config["common"]["bonusOniksTime"].toInt(), section(config, "oniksBonuses"));
    for (const Json& kind : section(config, "legendaryPlaceItems").items()) {
        for (const Json& entry : kind["subtypes"].items()) {
            // The type stands on the outer element and is handed down to its entries. The key is
            // made from type and sudtype together, since one type has several entries.
            const LegendaryPlaceData places(entry, kind["type"].toInt());
            rules.legendaryPlaceItems.put(LegendaryPlaceData::keyOf(places.type, places.sudtype), places);
        }
    }

    // This member is an object, so section, which demands a list, cannot check it.
    if (!config["socialQuest"].isObject()) throw DataError("\"socialQuest\" is missing");
    rules.socialQuest = PresentData(config["socialQuest"]["presents"], true);
    // The alliance quest's present is not in the configuration. It is made from an entry put
    // together here, so that it passes through the same reading as a configured one.
    rules.allianceQuest = PresentData::ofEntry(
        Json::object({{"type", GameConstants::TYPE_PRESENT_MONEY}, {"money", ALLIANCE_QUEST_MONEY}}), true);
}

/// Of two entries for one marshal level the later counts; of two for a player level or a place, the first.
void readNumbers(Registry& rules, const Json& config) {
    rules.version = config["version"].toInt();
    rules.common = config["common"];
    // The cities become records of their own in readRecords and need not be kept a second time.
    rules.common.erase("cities");

    for (const Json& level : section(config, "generalLevels").items()) {
        rules.marshalLevels[level["id"].toInt()] = level["xp"].toInt();
    }
    for (const Json& level : config["levels"].items())
        rules.xpLevels.try_emplace(level["id"].toInt(), level["xp"].toInt());
    for (const Json& rating : config["ratingWinners"].items()) {
        for (const Json& place : rating["places"].items()) {
            // The key joins rating type and place, so the first places of two ratings do not
            // collide.
            rules.ratingMoney.try_emplace({rating["ratingType"].toInt(), place["place"].toInt()},
                                          place["money"].toInt());
        }
    }
}

void readGlobalEvents(Registry& rules, const Json::Items& events) {
    // The loop below indexes the first three elements without a check of its own.
    if (events.size() < EVENT_KINDS) throw DataError("\"globalEvents\" has fewer than 3 elements");

    // The kind follows from the position, not from a field: element 0 is kind 1. The picture names
    // are built from it as well, so status(2) for kind 1 gives "global_event_1_state_2".
    for (int type = 1; type <= EVENT_KINDS; ++type) {
        BaseGlobalEventData event{type, readInts(events[type - 1]["items"], "iid"),
                                  fmt::format("global_event_{}.jxr", type)};
        rules.baseGlobalEvent.put(type, event);

        const auto status = [type](int number) { return fmt::format("global_event_{}_state_{}", type, number); };
        rules.baseGlobalEventTrelliq.put(type, {type, event.listItems, event.illustration, "onyx24x24", "onyx50x50",
                                                status(2), status(3), status(4)});
    }

    // The fourth kind is the second under other texts, and only the overlay knows it.
    const BaseGlobalEventData& dragons = *rules.baseGlobalEvent[BaseGlobalEventData::TYPE_DRAGONS];
    rules.baseGlobalEvent.put(4, {4, dragons.listItems, dragons.illustration, "IconOnyx24x24", "IconOnix50x50",
                                  "IconEvent_2_state_2", "IconEvent_2_state_3", "IconEvent_2_state_4"});
}

void readNetworkSections(Registry& rules, const Json& config, int networkId) {
    rules.promotion = readOffers<PromotionData>(section(config, "promotions"), networkId, "payments");
    rules.firstBonus = readOffers<FirstBonusData>(section(config, "firstBonuses"), networkId, "firstBonuses");

    const auto payments = listsOfNetwork(section(config, "payments"), "id", networkId, "payments");
    for (const Json* list : payments) {
        for (const Json& entry : list->items()) rules.payment.put(entry["productId"].toString(), PaymentData(entry));
    }
    // The products of all matching entries go into the map above, but the raw list is taken from
    // the first entry alone. Without a match the field is left as it was. The same holds for
    // listPaymentsInBank.
    if (!payments.empty()) rules.listPayments = *payments.front();

    const auto inBank = listsOfNetwork(config["paymentsInBank"], "id", networkId, "payments");
    if (!inBank.empty()) rules.listPaymentsInBank = *inBank.front();

    for (const Json* list : listsOfNetwork(config["news"], "id", networkId, "nws")) {
        auto ids = readInts(*list, "id");
        // Sorts within one entry's list, not across lists: entries with 3, 1 and with 2 give 1, 3,
        // 2.
        std::ranges::sort(ids);
        rules.listNews.insert(rules.listNews.end(), ids.begin(), ids.end());
    }
}

void readWalkers(Registry& rules, const RuleSources& sources) {
    const Json walkers = parseFile("config.chr", sources.characterConfig);
    for (const Json& entry : section(walkers, "list").items()) {
        // An entry without "enabled" counts as enabled; one that is explicitly false is left out.
        if (entry["enabled"].isNull() || entry["enabled"].toBool())
            rules.character.put(entry["id"].toInt(), CharacterData(entry));
    }
    rules.characterPathData = CharacterPathData(parseFile("path.json", sources.characterPath));
}

} // namespace

Reading::Reading(const RuleSources& sources) : _sources(sources) {}

// Keeps the message of a failure under its step and returns an empty result of the reader's type:
// a null pointer for readConfig, nothing for the others. Fields filled before the failure stay
// filled, which does no harm because finish then refuses to hand out the Registry.
template <class Read>
auto Reading::attempt(std::size_t step, Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const std::exception& error) { // a worker that reads must not throw
        _failures[step] = error.what();
        return decltype(read())();
    }
}

std::shared_ptr<const Reading::Config> Reading::readConfig() {
    return attempt(CONFIG, [&] {
        auto config = std::make_shared<Config>();
        config->text =
            decompress(_sources.config, MAX_CONFIG_SIZE, Packing::ZLIB, _sources.config.size() * CONFIG_RATIO);
        // The members are cut from the buffer that the Config itself holds, so the text and its
        // pieces share one lifetime.
        config->members = splitObject(asText(config->text));
        return std::shared_ptr<const Config>(std::move(config));
    });
}

// The parts fill separate fields of the Registry and separate slots of the failures, and they do
// not change the text. A new reader has to keep to this for parts to stay independent of one
// another.
void Reading::readPart(Part part, const Config& text) {
    attempt(part, [&] {
        // The part's members as an object of their own, in the order of the file.
        Json::Members members;
        for (const auto& [key, value] : text.members) {
            // Tested before the parse, so that a part spends no time on the members of another. A
            // broken value under an unknown key still fails OTHERS.
            if (partOf(key) != part) continue;
            auto parsed = Json::tryParse(value);
            if (!parsed) throw DataError("config.bin is not a JSON object");
            members.push_back({key, std::move(*parsed)});
        }
        const Json config(std::move(members));
        switch (part) {
        case BUILDINGS: return readBuildings(_registry, config);
        case UNITS: return readUnits(_registry, config);
        case OTHERS:
            readRecords(_registry, config);
            readNumbers(_registry, config);
            readGlobalEvents(_registry, section(config, "globalEvents").items());
            return readNetworkSections(_registry, config, _sources.networkId);
        }
    });
}

void Reading::readFiles() {
    attempt(FILES, [&] {
        const Json dailyBonus = parseFile("daily_bonus.txt", _sources.dailyBonusConfig);
        readWalkers(_registry, _sources);
        _registry.listDailyBonus = readMap<DailyBonusSkinData>(section(dailyBonus, "list"), "type");
        _registry.questHelpClient = QuestHelpData::clientTable();
        // The stage height is worked into the arrow positions here.
        _registry.questHelpServer = QuestHelpData::serverTable(_sources.stageHeight);
        _registry.badWords = _sources.badWords;
    });
}

void Reading::readAll() {
    // When the configuration could not be read, the parts are skipped and its failure alone speaks
    // for them; the separate files are read all the same.
    if (const auto config = readConfig()) {
        for (const auto part : PARTS) readPart(part, *config);
    }
    readFiles();
}

Registry Reading::finish() {
    // The fixed order decides which failure is thrown, whichever step ended first: if UNITS and
    // FILES both failed, the message of UNITS is the one reported.
    for (const std::size_t step :
         {std::size_t{CONFIG}, std::size_t{BUILDINGS}, std::size_t{UNITS}, std::size_t{OTHERS}, std::size_t{FILES}}) {
        if (_failures[step]) throw DataError(*_failures[step]);
    }
    // Moves the Registry out, so finish is to be called once, after the reading steps have ended.
    return std::move(_registry);
}

} // namespace qm::rules
