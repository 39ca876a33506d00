/*
 * Fills the rules, and for the sample also the texts, from JSON that a test may have written or
 * changed. Each way in ends in `load`, which sets the network and the stage height and throws on
 * refusal. The configuration arrives there compressed: the pack stores it so, and whatever was
 * edited as `Json` is compressed again first.
 */
#include "support/rules/load_rules.hpp"

#include "game/language/language.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/base/compression.hpp"
#include "support/sample_pack/sample_pack.hpp"

namespace qm::test {
namespace {

constexpr const char* EMPTY_LIST = R"({"list":[]})";

void load(RuleSources sources) {
    sources.networkId = 10;
    sources.stageHeight = 1024;
    if (!DictionaryInfo::initialize(sources)) throw std::runtime_error("the rules were refused");
}

// `config` is still compressed. The texts go in first, so a refusal of them leaves the rules
// untouched.
void loadSample(ByteView config) {
    const PackReader& pack = samplePack();
    if (!Language::initialize(pack.read("settings/language/mobile-en.json")))
        throw std::runtime_error("the texts were refused");

    // Either of these two files may be absent from the pack; an empty list then takes its place.
    const auto walkers = [&](const char* path) { return pack.contains(path) ? pack.read(path) : EMPTY_LIST; };
    load({config, walkers("assets/character/config.chr"), walkers("assets/character/path.json"),
          pack.read("assets/character/daily_bonus.txt"), pack.read("assets/bad_words/words.lst")});
}

} // namespace

Json emptyConfig() {
    // These three are not plain empty lists, so the loop below leaves them out: two are objects,
    // and the events are three empty ones.
    Json config = Json::parse(R"({"common": {"cities": []}, "globalEvents": [{}, {}, {}], "socialQuest": {}})");
    for (const char* key : {"buildings",
                            "researches",
                            "items",
                            "units",
                            "generals",
                            "generalLevels",
                            "locations",
                            "achievements",
                            "quests",
                            "runes",
                            "runeCombines",
                            "runeCombinesRandom",
                            "rouletteSets",
                            "dailyQuests",
                            "dailyQuestWinners",
                            "legendaryAchievements",
                            "legendaryPlaceItems",
                            "positiveDignities",
                            "negativeDignities",
                            "armors",
                            "materials",
                            "oniksBonuses",
                            "payments",
                            "firstBonuses",
                            "promotions"}) {
        config.add(key, Json::array());
    }
    return config;
}

void loadRules(const Json& sections) {
    Json config = emptyConfig();
    // A section is replaced whole, not merged: `{"common": {}}` also drops the empty `cities`.
    for (const auto& [key, section] : sections.members()) config.set(key, section);
    load({compress(config.dump()), EMPTY_LIST, "{}", EMPTY_LIST});
}

void loadRules(const char* sections) {
    loadRules(Json::parse(sections));
}

void loadSampleRules() {
    const PackReader& pack = samplePack();
    loadSample(pack.read("settings/config.bin"));
}

void loadSampleRules(const std::function<void(Json&)>& patch) {
    // The bound handed to `decompress`: 64 << 20 is 67,108,864 bytes.
    constexpr std::size_t MOST = 64 << 20;
    Json config = Json::parse(asText(decompress(samplePack().read("settings/config.bin"), MOST)));
    patch(config);
    loadSample(compress(config.dump()));
}

} // namespace qm::test
