#pragma once

#include "view/windows/base_panel.hpp"
#include "view/windows/resource_helper.hpp"

namespace qm {

/// The strip under the city's top bar: the four stocks, each marked while it is full, and the count of units.
class RightResourcesPanel : public BasePanel {
protected:
    void visualize() override;

private:
    void listenToUnits();
    void updateTimeHandler();
    void onSeen() override {
        BasePanel::onSeen();
        updateTimeHandler();
    }
    void updateUnits();
    /// Once the running handler has returned: a message of many squads or marches recounts once, not once a squad.
    void recountSoon();

    Ref<ResourceCells> _cells;
    std::array<Ref<Image>, 4> _fullMarks;
    Token _recount;
};

} // namespace qm
