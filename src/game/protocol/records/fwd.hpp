#pragma once

#include <map>
#include <memory>
#include <vector>

/// The records that server messages decode into.
///
/// A record has public fields and a `parse` that fills it from one JSON object. A key that the message lacks leaves
/// its field at the default; an absent text is the empty text. Times are whole seconds.
///
/// Records that outlive their message are shared. A `shared_ptr` is null unless the message carried the record; a
/// `Nested` one is always there. Users, locations and alliances refer to each other's
/// types, but the objects always form a tree: never link a record to one that already leads to it.
namespace qm {

class Json;
class PresentData;

struct DecodeContext;

struct AchievementDataObject;
struct AchievementsInfo;
struct AllianceDataObject;
struct AllianceLocationDataObject;
struct AllianceQuestDataObject;
struct AllianceRequestDataObject;
struct AllianceWantDataObject;
struct ArmorDataObject;
struct BanDataObject;
struct BlackMarketDataObject;
struct BookmarkDataObject;
struct BoostDataObject;
struct BuildingDataObject;
struct ContactDataObject;
struct CorporativeDataObject;
struct DailyBonusDataObject;
struct DefenceDataObject;
struct DignityDataObject;
struct FirstBonusDataObject;
struct HelpShareDataObject;
struct LegendAchieveDataObject;
struct LegendAchievesInfo;
struct LocationDataObject;
struct LocationHistoryDataObject;
struct LocationInfoDataObject;
struct MailAttackerDataObject;
struct MailDataObject;
struct MarchDataObject;
struct MarketDataObject;
struct MarshalDataObject;
struct MaterialDataObject;
struct NotesDataObject;
struct PaymantActionsDataObject;
struct PopupDataObject;
struct PowerDataObject;
struct PrivateMailHeaderDataObject;
struct PromotionDataObject;
struct QuestDataObject;
struct RatingDataObject;
struct ReinforceDataObject;
struct ResearchDataObject;
struct RuneDataObject;
struct SocialQuestDataObject;
struct StatisticDataObject;
struct StatisticInfo;
struct UnitsDataObject;
struct UserDataObject;
struct UserTaskDataObject;
struct VipDataObject;
struct WallDataObject;

/// A list of shared records, none of them null.
template <class Record>
using SharedList = std::vector<std::shared_ptr<Record>>;

/// Groups of units by unit id, none of them null.
using UnitGroups = std::map<int, std::shared_ptr<UnitsDataObject>>;

} // namespace qm
