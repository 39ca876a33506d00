/*
 * Builds a dialog with one tab page, made for the march in the dialog's data, and selects it at
 * once.
 */
#include "view/dialogs/march/info_march_dialog.hpp"

#include "view/components/military/march_info_tab.hpp"

namespace qm {

namespace {

constexpr int PAGE_TOP = 105;

} // namespace

void InfoMarchDialog::initialize() {
    drawImageBackground();
    hideResources();
    _page = addTab(make<MarchInfoTab>(data().march), 0, PAGE_TOP);
    applyTab(0);
}

} // namespace qm
