#pragma once

#include "game/model/alliance_info.hpp"
#include "game/model/city_info.hpp"
#include "game/model/holdings.hpp"
#include "game/model/profile_info.hpp"
#include "game/model/quest_info.hpp"
#include "game/model/world_location.hpp"

#include <set>
#include <unordered_map>

namespace qm::model {

struct PowerInfo {
    int summary() const;

    int building = 0;
    int unit = 0;
    int research = 0;
    int legendary = 0;
};

/// Everything that belongs to the player. Lists are in the order of arrival; cell keys are `GameUtils::getKeyXY`.
struct UserInfo {
    /// Null for a city that no message has named.
    std::shared_ptr<CityInfo> city(int id) const;

    ProfileInfo profile;
    int xp = 0;
    int level = 0;
    double money = 0;
    int vipPoints = 0;
    bool admin = false;
    bool banMySelf = false; ///< has been warned once for bad words
    PowerInfo power;
    Rating rating;
    RoleteInfo rolete;

    std::map<int, std::shared_ptr<CityInfo>> cities; ///< never removed
    std::map<int, int> items;                        ///< item id to count
    std::map<int, int> listRecovery;                 ///< unit id to the number wounded
    std::vector<int> accesUnits;                     ///< the ids of the unlocked units
    SharedList<RuneInfo> runes;
    SharedList<ResearchInfo> listResearches;
    SharedList<MarshalInfo> listMarshals;
    SharedList<MaterialInfo> listMaterials;
    SharedList<ArmorInfo> listArmors;

    // A manager adds and removes each of these entries together with its task.
    SharedList<QueueResearch> queueResearches;
    SharedList<QueueMarch> queueMarch;
    SharedList<QueueMarshal> listQueueRemoveRune;
    SharedList<QueueBoost> listBoosts;
    SharedList<QueueNotes> queueNotes;
    SharedList<QueueRune> listQueueRuneUpgrade;
    SharedList<QueueArmors> queueArmors;

    SharedList<AchievementsInfo> listAchievements;
    SharedList<LegendAchievesInfo> listLegendAchieves;
    SharedList<StatisticInfo> listStatistic;
    Maybe<SharedList<DignityDataObject>> listDignityPositiv;
    Maybe<SharedList<DignityDataObject>> listDignityNegativ;

    SharedList<QuestInfo> listQuests;
    SharedList<QuestInfo> newQuests; ///< arrived since the quest list was last shown
    SharedList<UserTaskInfo> listUserTasks;
    std::shared_ptr<DailyQuestInfo> dailyQuest;
    std::shared_ptr<SocialQuestInfo> socialQuestInfo;
    std::shared_ptr<AllianceQuestInfo> allianceQuestInfo;

    SharedList<Mail> listMail;
    SharedList<MailHeader> mailHeaders;
    SharedList<ChatMessageInfo> iPhoneChatListMassages;      ///< the chat strip's history
    std::map<int, std::shared_ptr<ContactInfo>> listContact; ///< by user id
    SharedList<UserDataObject> friends;
    std::set<std::string> friendsExist; ///< the login ids of friends who turned out not to play

    std::unordered_map<std::string, std::shared_ptr<WorldLocation>> listLocation; ///< the map's cache, by cell key
    std::map<std::string, std::shared_ptr<BookmarkInfo>> listBookmark;            ///< by cell key
    std::map<int, std::shared_ptr<LocationUserInfo>> listPlayerInfos;             ///< by user id
    SharedList<ReinforceInfo> listReinforce;
    SharedList<DefenceInfo> listDefence;

    std::shared_ptr<AllianceInfo> alliance;               ///< null without one
    Maybe<std::map<int, bool>> myListSendRequestAliances; ///< alliance id to whether the application still stands
    Maybe<SharedList<AllianceDataObject>> templeWinners;
    int myPlaceTempleEvent = 0;
};

} // namespace qm::model
