#pragma once

#include "game/core/fwd.hpp"
#include "view/dialogs/building/training/unit_list.hpp"
#include "view/dialogs/building/training/unit_view.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// The camp's page for training: the list of units it can train, and the training page of the one chosen.
class TrainTab : public Section {
public:
    static constexpr int STATE_UNIT_LIST = 0;
    static constexpr int STATE_UNIT_VIEW = 1;

    TrainTab();

    int currentState() const { return _state; }
    void setCurrentState(int state);
    void clickBackHandler() override;

    /// The units the camp lists, in their order, each with its level. Null before the build.
    UnitList* unitList() const { return _list.get(); }
    UnitView* unitView() const { return _view.get(); }

    /// The units that the page lists, in order, with the level of each.
    static std::pair<std::vector<std::shared_ptr<const UnitData>>, std::vector<int>> listedUnits();

protected:
    void visualize() override;
    void onActivate() override;
    void onDeactivate() override { updateAnimation(); }
    void finalize() override;

private:
    void updateTitle();
    void updateAnimation();
    void onTrainingTask(const std::shared_ptr<model::Task>& task);

    int _state = STATE_UNIT_LIST;
    Ref<UnitList> _list;
    Ref<UnitView> _view;
};

} // namespace qm
