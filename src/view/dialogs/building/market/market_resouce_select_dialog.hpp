#pragma once

#include "game/core/panels/building.hpp"
#include "view/windows/base_dialog_tab.hpp"

namespace qm {

/// Lets the player pick the resource to give or to receive. It lies over the market's dialog, on the side of the slot
/// that is being filled.
class MarketResouceSelectDialog : public WithData<BaseDialogTab, MarketResourceSelectData> {
public:
    static constexpr int RESOURCES_COUNT = 4;

protected:
    void initialize() override;
    void visualize() override;

private:
    /// The stock of a resource to give; for one to receive, what 100 of the given one bring.
    std::string valueText(int resourceId) const;
    void pick(int resourceId);
};

} // namespace qm
