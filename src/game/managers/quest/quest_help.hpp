#pragma once

#include "game/model/quest_guide.hpp"
#include "game/model/quest_info.hpp"
#include "game/rules/quest_data.hpp"
#include "game/rules/quest_help_data.hpp"

namespace qm {

/// Guides the player through one active quest: shows the overlay with its arrow, and leads to the building in question.
/// Its only state is the current step; the scene, the panels and the quest are read afresh at each event.
class QuestHelp : public model::IQuestHelp {
public:
    /// `data` has at least one step, and the rules know the quest.
    QuestHelp(std::shared_ptr<const QuestHelpData> data, std::shared_ptr<model::QuestInfo> info)
        : _data(std::move(data)),
          _info(std::move(info)),
          _rule(_info->questData()),
          _activeStep(_data->steps.front()) {}

    void initialize();
    /// Takes the overlay and the building's arrow away.
    void finalize();
    /// Carries out the current step, now that the quest's own dialog is out of the way.
    void closeWindow();
    void updateArrow(std::string_view namePanel) override;

    int type() const override { return _rule->type; }
    int id() const override { return _rule->id; }
    int status() const override { return _info->status; }
    int mode() const override { return _rule->mode; }
    int subType1() const override { return _rule->subType1; }
    int subType2() const override { return _rule->subType2; }
    int value() const override { return _info->value; }
    int total() const override { return _rule->total; }
    const QuestHelpData& data() const { return *_data; }
    /// The quest that it guides.
    const std::shared_ptr<model::QuestInfo>& info() const { return _info; }
    std::optional<model::QuestDialogHint> dialogData() const override;

private:
    bool isBuildingQuest() const;
    bool isArrowStep() const;
    bool isDialogStep() const;
    bool isStepOnScreen() const;
    bool needsMoreBuildings() const;
    /// Whether the player carries on with the quest inside that panel, so that the overlay must give way to it.
    bool continuesIn(std::string_view panel) const;

    void showStep(std::size_t index);
    void checkStep();
    void openOverlay(int layer) const;
    void leadToBuilding() const;

    void onPanelOpened(const std::string& panel);
    void onPanelClosed(const std::string& panel);
    void onBuildingsLoaded();

    std::shared_ptr<const QuestHelpData> _data;
    std::shared_ptr<model::QuestInfo> _info;
    std::shared_ptr<const QuestData> _rule;
    std::shared_ptr<const QuestHelpDataStep> _activeStep;
};

} // namespace qm
