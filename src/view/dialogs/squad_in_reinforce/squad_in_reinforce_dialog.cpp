/*
 * Sets up one squad list tab for the dialog's position, applies it as tab 0 and hides the tab
 * buttons.
 */
#include "view/dialogs/squad_in_reinforce/squad_in_reinforce_dialog.hpp"

#include "game/language/command_center_dialog.hpp"
#include "game/model/game_utils.hpp"

namespace qm {

void SquadInReinforceDialog::initialize() {
    drawImageBackground();
    hideResources();
    _page = addTab(make<SquadInReinforceTab>(data()), 0, PAGE_TOP);
    setCaption(GameUtils::capitalizeFirst(Language::commandCenterDialog::squadTab()));
    applyTab(0);
    hideTabsButtons();
}

} // namespace qm
