#pragma once

#include "game/model/game.hpp"

/// The interface's view of the player. A list that is returned by reference is the model's own: copy it before
/// walking it across anything that raises an intent.
namespace qm::UserProxy {

/// A second call before `finalize` does nothing.
void initialize(const Ref<model::Game>& game);
/// Also finalizes the task list.
void finalize();

int xp();
int level();
int money();
const model::PowerInfo& power();
const std::string& firstName();
const std::string& lastname();
std::string photo();
int userId();
const std::string& loginId();
const std::string& network();
bool admin();

model::IRoleteInfo& rolete();
/// Null between contests.
std::shared_ptr<model::IDailyQuestInfo> dailyQuest();
/// Null while the server has not sent that quest.
std::shared_ptr<model::ISocialQuestInfo> getSocialQuest();
std::shared_ptr<model::IAllianceQuestInfo> getAllianceQuest();
/// Null between temple events.
std::shared_ptr<model::ITempleEventInfo> templeEventInfo();
int myPlaceTempleEvent();
const Maybe<SharedList<AllianceDataObject>>& templeWinners();
const model::RatingInfo& ratingTournament();
const model::RatingInfo& ratingWinners();
const model::RatingInfo& ratingTotal();
const model::RatingInfo& ratingAlliance();

int countCities();
SharedList<model::CityInfo> citiesData();
std::map<int, int> items();
int getItemValue(int itemId);
SharedList<model::RuneInfo> runes();
const std::vector<int>& accesUnits();
std::map<int, int> recoveryUnits();
SharedList<model::ResearchInfo> listResearch();
std::shared_ptr<model::ResearchInfo> getResearchForType(int id);
std::shared_ptr<model::ResearchInfo> getResearchForKey(std::string_view key);
const SharedList<model::MarshalInfo>& listMarshals();
const SharedList<model::MaterialInfo>& listMaterials();
const SharedList<model::ArmorInfo>& listArmors();
const SharedList<AchievementsInfo>& listAchievements();
const SharedList<LegendAchievesInfo>& listLegendAchieves();
const SharedList<StatisticInfo>& listStatistic();
const SharedList<model::ReinforceInfo>& listReinforce();
const SharedList<model::DefenceInfo>& listDefence();

const SharedList<model::Mail>& listMails();
SharedList<model::Mail> mailHeaders();

// The two lists that the interface writes.
/// The chat strip keeps its history here.
SharedList<model::ChatMessageInfo>& iPhoneChatMessages();
/// The quest icon appends each new quest; the quest list marks them and empties it.
SharedList<model::QuestInfo>& newQuests();

/// By key as text, falling.
SharedList<model::BookmarkInfo> listBookmark();
SharedList<model::ContactInfo> listContact();
std::map<int, std::shared_ptr<model::LocationUserInfo>> listPlayerInfos();

const SharedList<model::QueueMarch>& queueMarch();
const SharedList<model::QueueResearch>& queueResearch();
const SharedList<model::QueueNotes>& queueNotes();
const SharedList<model::QueueMarshal>& listQueusRemoveRune();
const SharedList<model::QueueBoost>& listBoosts();
const SharedList<model::QueueArmors>& queueArmors();

/// Null without one; its lists are then empty, as they are until they have arrived.
std::shared_ptr<model::IAllianceInfo> alliance();
SharedList<model::ChatMessageInfo> listWallMsg();
SharedList<model::Mail> listReportsAttack();
SharedList<model::Mail> listReportsDefence();
SharedList<model::AllianceRequest> listRequestSend();
SharedList<model::AllianceRequest> listRequestRecieved();
SharedList<UserDataObject> listAllianceMember();

/// In the main city, which holds the player-wide tasks.
bool isTaskForType(int type);

// Null when there is no such task.
std::shared_ptr<model::Task> findTask(int cityId, int type, std::string_view key);
std::shared_ptr<model::Task> getResearchTask(std::string_view key);
std::shared_ptr<model::Task> getMarchTask(int cityId, std::string_view key);
std::shared_ptr<model::Task> getNotesTask(int cityId, std::string_view key);
std::shared_ptr<model::Task> getBoostTask(std::string_view key);
std::shared_ptr<model::Task> getArmorTask();
std::shared_ptr<model::Task> getArmorUndressTask(int marshalId, int protectionId);
std::shared_ptr<model::Task> getMarshalRemoveRuneTask(std::string_view key);
std::shared_ptr<model::Task> getUserTaskByKey(int cityId, std::string_view key);
std::shared_ptr<model::Task> getDailyBonusTask();
std::shared_ptr<model::Task> getVipTask();

// For these a missing task is a soft assertion: ask `isTaskForType` first.
std::shared_ptr<model::Task> getFirstDepositTask();
std::shared_ptr<model::Task> getPaymantActionTask();
std::shared_ptr<model::Task> getGlobalEventTask();
std::shared_ptr<model::Task> getDailyQuestTask();
std::shared_ptr<model::Task> getEventBonusTask();
std::shared_ptr<model::Task> getTempleEventTask();
std::shared_ptr<model::Task> getPromotionTask();
std::shared_ptr<model::Task> getBonusQuestTask();

} // namespace qm::UserProxy
