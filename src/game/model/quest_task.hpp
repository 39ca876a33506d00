#pragma once

#include "game/model/quest_info.hpp"
#include "platform/base/object.hpp"

namespace qm::model {

/// The tracker that the quest manager keeps beside each quest. This one, for a quest that the server counts, only
/// mirrors the status.
class QuestTask : public Object {
public:
    explicit QuestTask(std::shared_ptr<QuestInfo> info) : _info(std::move(info)) {}

    const std::shared_ptr<QuestInfo>& info() const { return _info; }
    bool isComplete() const { return _isComplete; }
    bool isInitialize() const { return _isInitialize; }

    /// Starts tracking, unless it has started. `fullscrean` says whether the game fills the screen at this moment.
    void initialize(bool fullscrean);
    void finalize();

    /// To be called after every change of the quest. Once complete, it stays so.
    void update();

protected:
    /// Whatever this listens to ends with `finalize`.
    virtual void initializeListener(bool /*fullscrean*/) {}

private:
    std::shared_ptr<QuestInfo> _info;
    bool _isComplete = false;
    bool _isInitialize = false;
};

/// Tracks a quest that the client counts. It only asks for a step to be reported: the quest's value changes when
/// the server answers.
class ClientQuestTask : public QuestTask {
public:
    /// Takes the quest and the step.
    using Progress = Callback<const QuestInfo&, int>;

    ClientQuestTask(std::shared_ptr<QuestInfo> info, Progress progress)
        : QuestTask(std::move(info)), _progress(std::move(progress)) {}

protected:
    /// Does nothing once the quest has reached its total.
    void changeProgress(int step = 1);

private:
    Progress _progress;
};

/// Counts the switch to full screen and the reading of mail, while the player's quests ask for them.
class ClientEventQuestTask : public ClientQuestTask {
public:
    using ClientQuestTask::ClientQuestTask;

private:
    void initializeListener(bool fullscrean) override;
    void onFullscrean();
    void onMailCheck();
};

} // namespace qm::model
