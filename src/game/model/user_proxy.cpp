/*
 * Serves reads of the player's state out of the bound game: records come from its `UserInfo`,
 * countdowns from its task manager. `user` and `tasks` resolve the game anew through `bound` on
 * every call, so no result is cached between calls. A getter that returns a reference exposes the
 * model's own storage, while a list of records returned by value is a new container over the same
 * shared records. The task getters differ in the key that they compare and in whether a missing
 * task is reported.
 */
#include "game/model/user_proxy.hpp"

#include "game/model/binding.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/shared_lists.hpp"

namespace qm::UserProxy {

using namespace model;

namespace {

// The only state kept here. What it yields can be null, which is why `finalize` tests it before
// touching the task manager.
Weak<Game> bound;

// Not const, because `iPhoneChatMessages` and `newQuests` hand out lists that the interface writes
// to.
UserInfo& user() {
    return gameOrBlank(bound).user;
}

// Const, so no getter can add, update or remove a task through it; `finalize` reaches the manager
// by way of the game instead.
const TaskManager& tasks() {
    return *gameOrBlank(bound).taskManager;
}

// Takes a pointer to the alliance member to read, so the null check on the alliance is written
// once for all the list getters.
template <class Record>
SharedList<Record> allianceList(Maybe<SharedList<Record>> AllianceInfo::*list) {
    // The star binds tighter than `.*`: it dereferences the alliance pointer, and the `Maybe`
    // picked by `list` then converts to the returned copy.
    if (!user().alliance) return {};
    return *user().alliance.*list;
}

// Compares the key of the entry that the task counts over, not the task's own key, which
// `findTask` uses. The two agree for a task made by `startTask`, but `addTask` accepts a task
// built with any key. A miss gives null without a report.
std::shared_ptr<Task> taskOfEntry(int cityId, int type, std::string_view key) {
    return firstWhere(tasks().getTasks(cityId, type), [&](const Task& task) { return task.queue()->key == key; });
}

// Ignores the key: when the main city holds several tasks of the type, the oldest wins, since the
// manager keeps them oldest first.
std::shared_ptr<Task> firstTask(int type) {
    return elementAt(tasks().getTasks(MAIN_CITY, type), 0);
}

// Searches every city for the task's own key, and goes through the manager's reporting lookup, so
// calling it for an absent task is not silent.
std::shared_ptr<Task> onlyTask(int type) {
    return tasks().getTaskForTypeKey(type, SINGLE_KEY);
}

} // namespace

// The first game bound stays; switching to another one needs `finalize` in between.
void initialize(const Ref<Game>& game) {
    if (!bound) bound = game;
}

// The manager has to be reached before `bound` is reset, as the handle is the only way to it from
// here. Its `finalize` clears its scope and leaves the task list as it was.
void finalize() {
    if (auto* game = bound.get()) game->taskManager->finalize();
    bound.reset();
}

SharedList<BookmarkInfo> listBookmark() {
    // Sorting and reversing work on this copy, so the model's map keeps its order. Keys compare as
    // text, character by character: "9" comes before "10" in the falling result.
    auto bookmarks = valuesOf(user().listBookmark);
    sortBy(bookmarks, &BookmarkInfo::key);
    std::ranges::reverse(bookmarks);
    return bookmarks;
}

// Identifies a removal by the marshal and the piece, for callers that do not know the entry's key;
// `getMarshalRemoveRuneTask` searches the same tasks by that key.
std::shared_ptr<Task> getArmorUndressTask(int marshalId, int protectionId) {
    return firstWhere(tasks().getTasks(MAIN_CITY, Task::REMOVE_ARMOR), [&](const Task& task) {
        // The cast gives null for an entry of another kind, so it is tested before its fields are
        // read.
        const auto removal = task.queueAs<QueueMarshal>();
        return removal && removal->marshalId == marshalId && removal->protectionId == protectionId;
    });
}

int xp() {
    return user().xp;
}

int level() {
    return user().level;
}

// The balance is stored as a double; callers get it as a whole number.
int money() {
    return toInt(user().money);
}

const PowerInfo& power() {
    return user().power;
}

const std::string& firstName() {
    return user().profile.firstName;
}

const std::string& lastname() {
    return user().profile.lastName;
}

std::string photo() {
    return user().profile.photosUrl();
}

int userId() {
    return user().profile.id;
}

const std::string& loginId() {
    return user().profile.loginId;
}

const std::string& network() {
    return user().profile.network;
}

bool admin() {
    return user().admin;
}

IRoleteInfo& rolete() {
    return user().rolete;
}

std::shared_ptr<IDailyQuestInfo> dailyQuest() {
    return user().dailyQuest;
}

std::shared_ptr<ISocialQuestInfo> getSocialQuest() {
    return user().socialQuestInfo;
}

std::shared_ptr<IAllianceQuestInfo> getAllianceQuest() {
    return user().allianceQuestInfo;
}

// Comes from `HelperUserInfo`, not from a field of the user record like the quests above.
std::shared_ptr<ITempleEventInfo> templeEventInfo() {
    return HelperUserInfo::templeEvent();
}

int myPlaceTempleEvent() {
    return user().myPlaceTempleEvent;
}

// Returns the `Maybe` itself, so a caller can tell winners that have not arrived from an empty
// list.
const Maybe<SharedList<AllianceDataObject>>& templeWinners() {
    return user().templeWinners;
}

const RatingInfo& ratingTournament() {
    return user().rating.tournament;
}

const RatingInfo& ratingWinners() {
    return user().rating.winners;
}

const RatingInfo& ratingTotal() {
    return user().rating.total;
}

const RatingInfo& ratingAlliance() {
    return user().rating.alliance;
}

int countCities() {
    return static_cast<int>(user().cities.size());
}

SharedList<CityInfo> citiesData() {
    return valuesOf(user().cities);
}

// A copy of the counts: a caller that keeps it does not see later changes.
std::map<int, int> items() {
    return user().items;
}

int getItemValue(int itemId) {
    return valueAt(user().items, itemId);
}

SharedList<RuneInfo> runes() {
    return user().runes;
}

const std::vector<int>& accesUnits() {
    return user().accesUnits;
}

std::map<int, int> recoveryUnits() {
    return user().listRecovery;
}

SharedList<ResearchInfo> listResearch() {
    return user().listResearches;
}

// The argument is matched against the record's `id`, and the first match in order of arrival is
// returned.
std::shared_ptr<ResearchInfo> getResearchForType(int id) {
    return firstWith(user().listResearches, &ResearchInfo::id, id);
}

std::shared_ptr<ResearchInfo> getResearchForKey(std::string_view key) {
    return firstWith(user().listResearches, &ResearchInfo::key, key);
}

const SharedList<MarshalInfo>& listMarshals() {
    return user().listMarshals;
}

const SharedList<MaterialInfo>& listMaterials() {
    return user().listMaterials;
}

const SharedList<ArmorInfo>& listArmors() {
    return user().listArmors;
}

const SharedList<AchievementsInfo>& listAchievements() {
    return user().listAchievements;
}

const SharedList<LegendAchievesInfo>& listLegendAchieves() {
    return user().listLegendAchieves;
}

const SharedList<StatisticInfo>& listStatistic() {
    return user().listStatistic;
}

const SharedList<ReinforceInfo>& listReinforce() {
    return user().listReinforce;
}

const SharedList<DefenceInfo>& listDefence() {
    return user().listDefence;
}

const SharedList<Mail>& listMails() {
    return user().listMail;
}

// A list of `MailHeader` pointers does not convert to a list of `Mail` pointers as a whole, so a
// new list is built by converting each pointer. The headers themselves stay shared with the model.
SharedList<Mail> mailHeaders() {
    return {user().mailHeaders.begin(), user().mailHeaders.end()};
}

SharedList<ChatMessageInfo>& iPhoneChatMessages() {
    return user().iPhoneChatListMassages;
}

SharedList<QuestInfo>& newQuests() {
    return user().newQuests;
}

SharedList<ContactInfo> listContact() {
    return valuesOf(user().listContact);
}

std::map<int, std::shared_ptr<LocationUserInfo>> listPlayerInfos() {
    return user().listPlayerInfos;
}

const SharedList<QueueMarch>& queueMarch() {
    return user().queueMarch;
}

const SharedList<QueueResearch>& queueResearch() {
    return user().queueResearches;
}

const SharedList<QueueNotes>& queueNotes() {
    return user().queueNotes;
}

const SharedList<QueueMarshal>& listQueusRemoveRune() {
    return user().listQueueRemoveRune;
}

const SharedList<QueueBoost>& listBoosts() {
    return user().listBoosts;
}

const SharedList<QueueArmors>& queueArmors() {
    return user().queueArmors;
}

std::shared_ptr<IAllianceInfo> alliance() {
    return user().alliance;
}

SharedList<ChatMessageInfo> listWallMsg() {
    return allianceList(&AllianceInfo::listWallMsg);
}

SharedList<Mail> listReportsAttack() {
    return allianceList(&AllianceInfo::listAttackReports);
}

SharedList<Mail> listReportsDefence() {
    return allianceList(&AllianceInfo::listDefenceReports);
}

SharedList<AllianceRequest> listRequestSend() {
    return allianceList(&AllianceInfo::listRequestSend);
}

SharedList<AllianceRequest> listRequestRecieved() {
    return allianceList(&AllianceInfo::listRequestRecieved);
}

SharedList<UserDataObject> listAllianceMember() {
    return allianceList(&AllianceInfo::listMember);
}

// Looks in the main city alone but accepts any key, whereas `onlyTask` accepts any city but one
// key.
bool isTaskForType(int type) {
    return tasks().isTaskForType(MAIN_CITY, type);
}

// Matches city, type and the task's own key, and stays silent on a miss.
std::shared_ptr<Task> findTask(int cityId, int type, std::string_view key) {
    return tasks().findTask(cityId, type, key);
}

std::shared_ptr<Task> getResearchTask(std::string_view key) {
    return taskOfEntry(MAIN_CITY, Task::RESEARCH, key);
}

std::shared_ptr<Task> getMarchTask(int cityId, std::string_view key) {
    return taskOfEntry(cityId, Task::MARCH, key);
}

std::shared_ptr<Task> getNotesTask(int cityId, std::string_view key) {
    return taskOfEntry(cityId, Task::NOTES, key);
}

std::shared_ptr<Task> getBoostTask(std::string_view key) {
    return taskOfEntry(MAIN_CITY, Task::BOOST, key);
}

std::shared_ptr<Task> getArmorTask() {
    return firstTask(Task::ARMOR);
}

std::shared_ptr<Task> getMarshalRemoveRuneTask(std::string_view key) {
    return taskOfEntry(MAIN_CITY, Task::REMOVE_ARMOR, key);
}

std::shared_ptr<Task> getUserTaskByKey(int cityId, std::string_view key) {
    return findTask(cityId, Task::USER_TASK, key);
}

std::shared_ptr<Task> getDailyBonusTask() {
    return firstTask(Task::DAILY_BONUS);
}

// Uses the silent lookup, so it may be called without asking first, unlike the getters below that
// go through `onlyTask`.
std::shared_ptr<Task> getVipTask() {
    return findTask(MAIN_CITY, Task::VIP, SINGLE_KEY);
}

std::shared_ptr<Task> getFirstDepositTask() {
    return onlyTask(Task::FIRST_DEPOSIT);
}

std::shared_ptr<Task> getPaymantActionTask() {
    return onlyTask(Task::PAYMANT_ACTIONS);
}

std::shared_ptr<Task> getGlobalEventTask() {
    return onlyTask(Task::GLOBAL_EVENT);
}

std::shared_ptr<Task> getDailyQuestTask() {
    return onlyTask(Task::DAILY_QUEST);
}

std::shared_ptr<Task> getEventBonusTask() {
    return onlyTask(Task::EVENT_BONUS);
}

std::shared_ptr<Task> getTempleEventTask() {
    return onlyTask(Task::TEMPLE_EVENT);
}

std::shared_ptr<Task> getPromotionTask() {
    return onlyTask(Task::PROMOTION);
}

std::shared_ptr<Task> getBonusQuestTask() {
    return onlyTask(Task::FIRST_BONUS);
}

} // namespace qm::UserProxy
