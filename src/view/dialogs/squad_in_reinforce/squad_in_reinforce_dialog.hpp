#pragma once

#include "game/core/panels/army.hpp"
#include "view/components/military/squad_list.hpp"
#include "view/windows/base_dialog_tab.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

/// The squads at one world position: the list of squads, for that position alone.
class SquadInReinforceTab : public AlliesTab {
public:
    explicit SquadInReinforceTab(const SquadsDialogData& data) : AlliesTab(data.position) {}
};

/// The squads standing at one world position, opened from the places' pop-ups and the held places' page.
class SquadInReinforceDialog : public WithData<BaseDialogTab, SquadsDialogData> {
public:
    static constexpr int PAGE_TOP = 115;

    SquadInReinforceTab* page() const { return _page.get(); }

protected:
    void initialize() override;

private:
    Ref<SquadInReinforceTab> _page;
};

} // namespace qm
