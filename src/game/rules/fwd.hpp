/*
 * Declares the rule records as incomplete types, so that a header can name them in pointers,
 * references and function declarations without including their definitions. Code that creates a
 * record or reads its fields must include the header that defines it. Each name is declared as a
 * struct here, and a record's definition must stay in the same namespace to match.
 */
#pragma once

namespace qm {

struct AchievementData;
struct AllianceLocationLevelData;
struct ArmorData;
struct BaseGlobalEventData;
struct BaseRequirement;
struct BuildersData;
struct BuildingData;
struct BuildingLevel;
struct CharacterData;
struct CharacterPathData;
struct CheckPointData;
struct CityData;
struct CityRequirementData;
struct Condition;
struct DailyBonusSkinData;
struct DailyQuestData;
struct DailyQuestWinnerData;
struct DignityData;
struct EventBonusData;
struct FirstBonusData;
struct ItemData;
struct LegendaryAchievementData;
struct LegendaryPlaceData;
struct Level;
struct LocationData;
struct MarshalData;
struct MaterialData;
struct Obtains;
struct PaymentData;
struct PromotionData;
struct QuestData;
struct QuestHelpData;
struct QuestHelpDataStep;
struct ResearchData;
struct ResearchLevel;
struct RoleteAward;
struct RoleteObjectSkinData;
struct RoleteSetsData;
struct RuneData;
struct UnitData;
struct UnitLevel;
struct VipStatusData;
struct VipTimeData;

/// The same record, with the names of GUI textures for icons.
using BaseGlobalEventDataTrelliq = BaseGlobalEventData;

} // namespace qm
