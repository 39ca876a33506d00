#pragma once

#include "game/managers/quest/quest_help.hpp"
#include "game/model/quest_task.hpp"
#include "game/services/base_manager.hpp"

namespace qm {

struct GroupAnswer;
struct NetworkPermissions;
struct QuestDataObject;
struct QuestIntent;

/// Keeps the player's quests in step with the server, opens their dialogs and guides the tutorial. A quest's value
/// and its award only ever come from the server.
class QuestManager : public BaseManager {
public:
    /// The guidance of the quest handled last, or null. Screens reach it as `GameProxy::questHelp()`.
    QuestHelp* help() const { return _help.get(); }

    /// Asks the network which steps of the social quest are done.
    void updateSocialQuest();
    /// Counts one answer; after the last, it reports the steps that the server does not know of.
    void checkSocialQuestComplete();

    void finalize() override;

protected:
    void initializeListener() override;

private:
    using Quest = std::shared_ptr<model::QuestInfo>;

    // quest_manager.cpp
    void addQuest(const QuestDataObject& entry);
    void updateQuest(const QuestDataObject& entry);
    void removeQuest(const QuestDataObject& entry);
    /// Ends the tracker and the guidance of a quest that has left the list, and tells the views.
    void dropQuest(const Quest& quest);
    Ref<model::QuestTask> makeTracker(const Quest& quest);
    /// Empty when the player holds no quest of that key and id.
    Ref<model::QuestTask> trackerOf(const QuestDataObject& entry) const;
    void onActivate(const QuestIntent& intent);
    void onTakeAward(const QuestIntent& intent);
    /// A refused or lost award request leaves the quest to be collected again.
    void onAwardFailed();
    void report(const model::QuestInfo& quest, std::string_view status) const;
    static void playAwardSound();
    void dropHelp();
    void rebuildHelp(const Quest& quest);

    // attack_lead.cpp
    void leadToTarget(const model::QuestInfo& quest);
    bool deservesArrow(const LocationDataObject& target) const;
    void onWorldLoaded();

    // side_quests.cpp
    void listenToSocialQuest();
    void listenToSocialSteps();
    void listenToAllianceQuest();
    void sendSocialProgress(const model::SocialQuestInfo& steps) const;
    void onGroupAnswer(const GroupAnswer& answer);
    void onPermissions(const NetworkPermissions& permissions);

    Ref<QuestHelp> _help;
    /// The quest whose award was asked for and not yet confirmed; it stands closed meanwhile.
    std::weak_ptr<model::QuestInfo> _awardAsked;
    std::vector<Ref<model::QuestTask>> _listTask; ///< one for each of the player's quests

    std::shared_ptr<model::WorldLocation> _location; ///< the attack quest's latest target
    bool _showArrow = false;

    int _counter = 0; ///< answers that the network still owes
    bool _addBoockmarck = false;
    bool _inviteGroup = false;
};

} // namespace qm
