#pragma once

#include "game/core/panels/army.hpp"
#include "view/windows/base_dialog_tab.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

class MarchInfoTab;

/// Hosts one march's page, which sets the title and closes the dialog when the march is over.
class InfoMarchDialog : public WithData<BaseDialogTab, InfoMarchDialogData> {
public:
    MarchInfoTab* page() const { return _page.get(); }

protected:
    void initialize() override;

private:
    Ref<MarchInfoTab> _page;
};

} // namespace qm
