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

    /// Throws for a file that cannot be read or lacks a section.
    static Registry read(const RuleSources& sources);
};

/// Makes these the rules in use. Tests of formulas write their own.
void install(Registry replacement);

} // namespace qm::rules
