/*
 * Shows the attack page as the dialog's one tab and titles the dialog by the march type in its
 * data. Types 2, 3 and 4 have titles of their own, and any other number reads as an attack.
 */
#include "view/dialogs/march/attack_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/quest.hpp"
#include "game/language/attack_tab.hpp"
#include "game/language/cooperative_dialog.hpp"
#include "game/model/game_utils.hpp"
#include "view/dialogs/march/attack_tab.hpp"

namespace qm {

namespace {

constexpr int PAGE_TOP = 105;

} // namespace

std::string AttackDialog::titleOf(int mType) {
    namespace Texts = Language::attackTab;
    switch (mType) {
    case 2: return GameUtils::capitalizeFirst(Texts::spyCaption());
    case 3: return GameUtils::capitalizeFirst(Texts::reinforcementCaption());
    case 4: return GameUtils::toUp(Language::cooperativeDialog::btnCapture());
    default: return GameUtils::capitalizeFirst(Texts::attackCaption());
    }
}

void AttackDialog::initialize() {
    drawImageBackground();
    // Added before applyTab() at the end, which needs a tab to show; _page keeps it reachable
    // through page().
    _page = addTab(make<AttackTab>(), 0, PAGE_TOP);
    hideResources();
    setCaption(titleOf(data().mType));
    applyTab(0);
}

void AttackDialog::updateSize(int width, int height) {
    WithData::updateSize(width, height);
    // A quest arrow on the page follows its controls.
    dispatch(ManagerStream::QUEST_DIALOG_UPDATE_ARROW);
}

} // namespace qm
