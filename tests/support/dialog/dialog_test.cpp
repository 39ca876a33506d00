/*
 * Gives view tests a real window manager. The system dialogs are registered up front, since code
 * under test may open them by itself.
 */
#include "support/dialog/dialog_test.hpp"

#include "view/dialogs/system/alert_dialog.hpp"
#include "view/dialogs/system/error_dialogs.hpp"
#include "view/dialogs/system/wait_dialogs.hpp"

namespace qm::test {

DialogTest::DialogTest(Atlases atlases, PixelSize size) : ViewTest(atlases, size), _windows(make<WindowManager>()) {
    registerPanel<AlertDialog>(Panels::ALERT_DIALOG);
    registerPanel<WaitResponseDialog>(Panels::WAIT_RESPONSE_DIALOG);
    registerPanel<CityWaitResponceDialog>(Panels::CITY_WAIT_RESPONSE_DIALOG);
    registerPanel<ErrorDialog>(Panels::ERROR_DIALOG);
    registerPanel<ErrorResponseDialog>(Panels::ERROR_RESPONSE_DIALOG);
}

DialogTest::~DialogTest() {
    _windows->dispose();
    // The scale is set through a static call, so it is put back to the default fixture size for
    // whichever test comes next.
    PanelManager::updateScaleAndCoef(768, 1024);
}

const AlertDialogData* DialogTest::alert() {
    const auto* panel = PanelManager::topPanel(Panels::ALERT_DIALOG);
    return panel ? panel->dataAs(Panels::ALERT_DIALOG) : nullptr;
}

} // namespace qm::test
