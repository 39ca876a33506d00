#include "game/rules/registry.hpp"

#include "game/core/game_constants.hpp"
#include "game/rules/reading.hpp"
#include "platform/base/compression.hpp"
#include "platform/base/fault.hpp"

#include <algorithm>

namespace qm::rules {
namespace {

constexpr std::size_t MAX_CONFIG_SIZE = 32 << 20;
/// The rules' JSON packs about sixteen to one; room for a little more lets it inflate at once.
constexpr std::size_t CONFIG_RATIO = 20;
constexpr int EVENT_KINDS = 3;
constexpr int ALLIANCE_QUEST_MONEY = 50;

Json parseFile(std::string_view name, std::string_view text) {
    auto file = Json::tryParse(text);
    if (!file || !file->isObject()) throw DataError(fmt::format("{} is not a JSON object", name));
    return std::move(*file);
}

/// A list that the rules cannot do without.
const Json& section(const Json& parent, std::string_view key) {
    const Json& list = parent[key];
    if (!list.isArray()) throw DataError(fmt::format("the list \"{}\" is missing", key));
    return list;
}

/// The lists under `listKey` of those entries of a section that belong to the network.
std::vector<const Json*> listsOfNetwork(const Json& entries, std::string_view idKey, int networkId,
                                        std::string_view listKey) {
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
        for (const Json& entry : list->items()) offers.put(entry["v"]["_id"].toInt(), Offer(entry["v"]));
    }
    return offers;
}

RecordMap<Obtains> readRuneMerges(const Json& list) {
    RecordMap<Obtains> merges;
    for (const Json& entry : list.items()) {
        merges.insert_or_assign(entry["id"].toInt(), Obtains::creatFromJSON(entry["obtains"]));
    }
    return merges;
}

void readRecords(Registry& rules, const Json& config) {
    rules.buildings = readMap<BuildingData>(section(config, "buildings"), "id");
    rules.research = readMap<ResearchData>(section(config, "researches"), "id");
    rules.items = readMap<ItemData>(section(config, "items"), "id");
    rules.units = readMap<UnitData>(section(config, "units"), "id");
    rules.marshal = readMap<MarshalData>(section(config, "generals"), "type");
    rules.locations = readMap<LocationData>(section(config, "locations"), "type");
    rules.achievements = readMap<AchievementData>(section(config, "achievements"), "achievementType");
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
    rules.positiveDignities = readMap<DignityData>(section(config, "positiveDignities"), "did", true);
    rules.negativeDignities = readMap<DignityData>(section(config, "negativeDignities"), "did", false);
    rules.armors = readMap<ArmorData>(section(config, "armors"), "aid");
    rules.materials = readMap<MaterialData>(section(config, "materials"), "mid");
    rules.vipTimes = readMap<VipTimeData>(config["vipTimes"], "id");
    rules.eventBonus = EventBonusData(config["common"]["bonusOniksTime"].toInt(), section(config, "oniksBonuses"));

    for (const Json& kind : section(config, "legendaryPlaceItems").items()) {
        for (const Json& entry : kind["subtypes"].items()) {
            const LegendaryPlaceData places(entry, kind["type"].toInt());
            rules.legendaryPlaceItems.put(LegendaryPlaceData::keyOf(places.type, places.sudtype), places);
        }
    }

    if (!config["socialQuest"].isObject()) throw DataError("\"socialQuest\" is missing");
    rules.socialQuest = PresentData(config["socialQuest"]["presents"], true);
    rules.allianceQuest = PresentData::ofEntry(
        Json::object({{"type", GameConstants::TYPE_PRESENT_MONEY}, {"money", ALLIANCE_QUEST_MONEY}}), true);
}

/// Of two entries for one marshal level the later counts; of two for a player level or a place, the first.
void readNumbers(Registry& rules, const Json& config) {
    rules.version = config["version"].toInt();
    rules.common = config["common"];
    rules.common.erase("cities");

    for (const Json& level : section(config, "generalLevels").items()) {
        rules.marshalLevels[level["id"].toInt()] = level["xp"].toInt();
    }
    for (const Json& level : config["levels"].items())
        rules.xpLevels.try_emplace(level["id"].toInt(), level["xp"].toInt());
    for (const Json& rating : config["ratingWinners"].items()) {
        for (const Json& place : rating["places"].items()) {
            rules.ratingMoney.try_emplace({rating["ratingType"].toInt(), place["place"].toInt()},
                                          place["money"].toInt());
        }
    }
}

void readGlobalEvents(Registry& rules, const Json::Items& events) {
    if (events.size() < EVENT_KINDS) throw DataError("\"globalEvents\" has fewer than 3 elements");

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
    if (!payments.empty()) rules.listPayments = *payments.front();

    const auto inBank = listsOfNetwork(config["paymentsInBank"], "id", networkId, "payments");
    if (!inBank.empty()) rules.listPaymentsInBank = *inBank.front();

    for (const Json* list : listsOfNetwork(config["news"], "id", networkId, "nws")) {
        auto ids = readInts(*list, "id");
        std::ranges::sort(ids);
        rules.listNews.insert(rules.listNews.end(), ids.begin(), ids.end());
    }
}

void readWalkers(Registry& rules, const RuleSources& sources) {
    const Json walkers = parseFile("config.chr", sources.characterConfig);
    for (const Json& entry : section(walkers, "list").items()) {
        if (entry["enabled"].isNull() || entry["enabled"].toBool())
            rules.character.put(entry["id"].toInt(), CharacterData(entry));
    }
    rules.characterPathData = CharacterPathData(parseFile("path.json", sources.characterPath));
}

} // namespace

Registry Registry::read(const RuleSources& sources) {
    const Json config = parseFile("config.bin", asText(decompress(sources.config, MAX_CONFIG_SIZE, Packing::ZLIB,
                                                                  sources.config.size() * CONFIG_RATIO)));
    const Json dailyBonus = parseFile("daily_bonus.txt", sources.dailyBonusConfig);

    Registry rules;
    readRecords(rules, config);
    readNumbers(rules, config);
    readGlobalEvents(rules, section(config, "globalEvents").items());
    readNetworkSections(rules, config, sources.networkId);
    readWalkers(rules, sources);
    rules.listDailyBonus = readMap<DailyBonusSkinData>(section(dailyBonus, "list"), "type");
    rules.questHelpClient = QuestHelpData::clientTable();
    rules.questHelpServer = QuestHelpData::serverTable(sources.stageHeight);
    rules.badWords = sources.badWords;
    return rules;
}

} // namespace qm::rules
