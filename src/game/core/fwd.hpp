#pragma once

/// The types of other folders that events and panels carry. Including this costs nothing; whoever reads one of them
/// includes its own header.
namespace qm {

class Bitmap;
class DisplayObject;
struct TouchEvent;

// Decoded records.
class PresentData;
struct AchievementsInfo;
struct AllianceDataObject;
struct AllianceDataPlugin;
struct AllianceLocationDataObject;
struct AllianceWantDataObject;
struct ArmorDataObject;
struct DignityDataObject;
struct LocationDataObject;
struct LocationHistoryDataObject;
struct LocationInfoDataObject;
struct PopupDataObject;
struct UserDataObject;

// Rule records.
struct BuildersData;
struct MarshalData;
struct Obtains;
struct QuestHelpDataStep;

namespace model {

class Task;
struct AllianceInfo;
struct AllianceRequest;
struct ArmorInfo;
struct BattleMail;
struct BattleObject;
struct BookmarkInfo;
struct BuildingInfo;
struct ChatMessageInfo;
struct ContactInfo;
struct DailyBonusInfo;
struct DefenceInfo;
struct LocationInfo;
struct Mail;
struct MailHeader;
struct MarshalInfo;
struct ProfileInfo;
struct QuestInfo;
struct QueueArmors;
struct QueueBlackMarket;
struct QueueMarch;
struct QueueNotes;
struct ReinforceInfo;
struct ResearchInfo;
struct RuneInfo;
struct UserTaskInfo;
struct WorldLocation;

} // namespace model

} // namespace qm
