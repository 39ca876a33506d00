#pragma once

#include "game/rules/achievement_data.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/character_data.hpp"
#include "game/rules/city_data.hpp"
#include "game/rules/daily_quest_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/dignity_data.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/location_data.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/rules/material_data.hpp"
#include "game/rules/payment_data.hpp"
#include "game/rules/quest_data.hpp"
#include "game/rules/quest_help_data.hpp"
#include "game/rules/research_data.hpp"
#include "game/rules/rolete_data.hpp"
#include "game/rules/rune_data.hpp"
#include "game/rules/unit_data.hpp"
#include "game/rules/vip_data.hpp"

#include <array>
#include <memory>
#include <optional>

namespace qm::rules {

/// What stands behind `DictionaryInfo`. It is read whole before it replaces the one in use.
struct Registry {
    RecordMap<BuildingData> buildings;
    RecordMap<ResearchData> research;
    RecordMap<ItemData> items;
    RecordMap<UnitData> units;
    RecordMap<MarshalData> marshal;
    RecordMap<LocationData> locations;
    RecordMap<AchievementData> achievements;
    RecordMap<CityData> cities;
    RecordMap<CityRequirementData> cityRequirements;
    RecordMap<QuestData> questData;
    RecordMap<QuestHelpData> questHelpClient;
    RecordMap<QuestHelpData> questHelpServer;
    RecordMap<DailyQuestData> dailyQuests;
    RecordMap<DailyQuestWinnerData> dailyQuestWinners;
    RecordMap<DailyBonusSkinData> listDailyBonus;
    RecordMap<RuneData> runes;
    RecordMap<Obtains> runesRulesCombain;
    RecordMap<Obtains> runesRulesCombainRandom;
    RecordMap<BaseGlobalEventData> baseGlobalEvent;
    RecordMap<BaseGlobalEventDataTrelliq> baseGlobalEventTrelliq;
    RecordMap<RoleteSetsData> rouletteSets;
    RecordMap<LegendaryAchievementData> legendaryAchievements;
    RecordMap<LegendaryPlaceData, std::string> legendaryPlaceItems;
    RecordMap<DignityData> positiveDignities;
    RecordMap<DignityData> negativeDignities;
    RecordMap<ArmorData> armors;
    RecordMap<MaterialData> materials;
    RecordMap<CharacterData> character;
    RecordMap<VipTimeData> vipTimes;
    RecordMap<PaymentData, std::string> payment;
    RecordMap<PromotionData> promotion;
    RecordMap<FirstBonusData> firstBonus;
    std::map<int, int> marshalLevels;
    PresentData socialQuest;
    PresentData allianceQuest;
    EventBonusData eventBonus;
    CharacterPathData characterPathData;
    std::string badWords;

    int version = 0;
    Json common; ///< the single numbers
    std::map<int, int> xpLevels;
    std::map<std::pair<int, int>, int> ratingMoney; ///< by rating type and place
    Json listPayments;
    Json listPaymentsInBank;
    std::vector<int> listNews;
};

/// The rules read in steps, for threads of their own: the configuration split into its members first, and then its
/// parts at the same time, each parsing its members, while the files beside it are read apart. Each step is taken once;
/// each writes only its own share of the registry, so that no two steps that run together touch the same data.
/// `readAll` takes them in turn.
class Reading {
public:
    /// The shares of the configuration, of about the same cost.
    enum Part : std::size_t { BUILDINGS, UNITS, OTHERS };
    static constexpr Part PARTS[]{BUILDINGS, UNITS, OTHERS};

    /// A member of the configuration, its value as text.
    struct Member {
        std::string key;
        std::string_view value;
    };
    /// config.bin inflated, and split into its members, which each part parses for itself.
    struct Config {
        Bytes text;
        std::vector<Member> members;
    };

    /// What the sources view must outlive it.
    explicit Reading(const RuleSources& sources);

    /// Null when config.bin cannot be inflated or is no JSON object.
    std::shared_ptr<const Config> readConfig();
    void readPart(Part part, const Config& config);
    /// The walkers, their paths and the daily bonuses. It needs no document.
    void readFiles();
    /// All steps in turn.
    void readAll();

    /// Throws the first failure in the order in which `readAll` takes the steps (for a file that cannot be read or
    /// lacks a section), else gives the rules.
    Registry finish();

private:
    enum Step : std::size_t { CONFIG = OTHERS + 1, FILES, STEPS };

    /// Keeps what a step throws, for `finish`.
    template <class Read>
    auto attempt(std::size_t step, Read&& read) -> decltype(read());

    RuleSources _sources;
    Registry _registry;
    std::array<std::optional<std::string>, STEPS> _failures;
};

} // namespace qm::rules

namespace qm::DictionaryInfo {

/// As `initialize` with the sources, for rules that were read before.
[[nodiscard]] bool initialize(rules::Reading& reading);

} // namespace qm::DictionaryInfo

namespace qm::rules {

/// Makes these the rules in use. Tests of formulas write their own.
void install(Registry replacement);

} // namespace qm::rules
