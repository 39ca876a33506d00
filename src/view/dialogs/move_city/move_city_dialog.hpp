#pragma once

#include "game/core/panels/world.hpp"
#include "view/windows/base_popup.hpp"

namespace qm {

/// Moves the city to an empty cell with the relocation item, and sells that item to a player who has none. The game
/// manager checks the move and closes the dialog.
class MoveCityDialog : public WithData<BaseSmallDialog, LocationDialogData> {
protected:
    void template_visualizedHandler() override;

private:
    void addBuyForm();
    void addRelocateForm();
    void showForm();
    void buy();
    void relocate();

    Ref<View> _buyForm, _relocateForm;
    Ref<Label> _count;
};

} // namespace qm
