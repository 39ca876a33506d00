#pragma once

#include "view/components/action_bars.hpp"
#include "view/components/block_groups.hpp"
#include "view/components/image_containers.hpp"
#include "view/components/info_tab_bonuses.hpp"
#include "view/dialogs/building/info/info_tab_state.hpp"

namespace qm {

/// Draws the info page. Beside and under the picture stands one of four groups, by the building's state; below that
/// follow the details, which are always there. It raises every tap as an InfoTabEvent.
class InfoTabUI : public View {
public:
    static constexpr int MARGIN = 24;
    /// With this many seconds left, or fewer, the work can be finished for nothing.
    static constexpr int FREE_FINISH_SECONDS = 300;

    InfoTabUI(int contentWidth, std::shared_ptr<const BuildingData> record)
        : _column(MARGIN, 0, contentWidth - 2 * MARGIN, 0), _record(std::move(record)) {}

    /// Cheap enough for every second: parts are made anew only when the group or the level changes.
    void update(const InfoTabState& state);

    // The tutorial's pointer; each does nothing while its button is not shown.
    void pointAtUpgrade();
    void pointAtSpeedUp();

protected:
    void onCreate() override;

private:
    /// The parts of the group that is shown; the others are null.
    struct Group {
        Ref<View> view;
        Ref<UpgradeBar> upgradeBar;
        Ref<PurchaseBar> buyBar;
        Ref<CostStrip> costStrip;
        Ref<RequirementColumn> requirements;
        Ref<TimeProgressLine> progressLine;
        Ref<BaseRegularButton> speedUpButton;
    };

    void rebuild();
    void addMaxLevelGroup();
    void addUnlockGroup();
    void addLockGroup();
    void addProgressGroup();
    void addDetails(double top);
    Ref<View> addMightRow();
    Ref<DisplayObject> addBonuses();
    Ref<DemolishBar> addDemolishBar();

    void showOffer();
    void showProgress(bool quickly);
    bool isFinishFree() const { return _state.task->timeLeftSecond() <= FREE_FINISH_SECONDS; }
    /// Raises `event` for each tap on the bar's button.
    void relay(DisplayPtr bar, const LocalEvent<>& event);

    Rect _column; ///< between the margins
    std::shared_ptr<const BuildingData> _record;
    InfoTabState _state;
    Ref<PreviewFrame> _frame;
    Group _group;
    Ref<View> _details;
};

} // namespace qm
