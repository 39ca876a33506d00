#pragma once

#include "game/core/panels/army.hpp"
#include "view/windows/base_dialog_tab.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

class AttackTab;

/// Hosts the attack page, with a title by the march's type. The page gets the dialog's own data, so that the back
/// chain brings the player's choices back with it.
class AttackDialog : public WithData<BaseDialogTab, AttackDialogData> {
public:
    static std::string titleOf(int mType);

    AttackTab* page() const { return _page.get(); }

protected:
    void initialize() override;
    void updateSize(int width, int height) override;

private:
    Ref<AttackTab> _page;
};

} // namespace qm
