#pragma once

#include "view/dialogs/building/info/info_tab_state.hpp"
#include "view/windows/section.hpp"

namespace qm {

class InfoTabUI;

/// The first page of every building. It reads the model into an InfoTabState for its view, and turns the view's events
/// into intents. Shown or not, it closes the dialog when the work on its building ends.
class InfoTab : public Section {
public:
    /// The building must have a record in the rules.
    explicit InfoTab(std::shared_ptr<model::BuildingInfo> building)
        : _building(std::move(building)), _record(_building->data()) {}

    bool returnsToTabList() const override { return true; }

protected:
    void onCreate() override;
    void visualize() override;
    void onActivate() override;

private:
    void onTick();
    void update();
    void onModelChanged();
    void updateTutorial();
    bool isTutorialTarget() const;

    void upgrade(bool real);
    void demolish();
    void cancel();
    void speedUp(bool free);
    void goToBuilding(const RequirementSlot& slot);
    void offerResources();
    void offerHouse();
    void offerItem(int itemId);

    std::shared_ptr<model::BuildingInfo> _building;
    std::shared_ptr<const BuildingData> _record;
    InfoTabState _state;
    bool _stale = false; ///< the model changed while another page was shown
    Ref<InfoTabUI> _ui;
};

} // namespace qm
