#include "view/dialogs/report/super_report_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/report/battle_object.hpp"
#include "view/dialogs/report/section/super_report_ui.hpp"

namespace qm {

namespace {

/// The tutorial's step that has the player read a report.
constexpr int READ_MAIL_QUEST = 2;
/// Degrees, clockwise from the right.
constexpr double BACK_ARROW_ROTATION = 20;

} // namespace

void SuperReportDialog::initialize() {
    const ShowReport& report = data();
    const bool alliance = report.battleObject && report.battleObject->isAllianceBattle;
    // The mail list's report lies over the list; an alliance's stands in the back chain.
    _panelQueueAllowed = alliance;
    if (!alliance) keepBackKey();
    drawImageBackground();
    hideResources();
    listen(UserActionStream::SUPER_REPORT_DIALOG_SHOW_REPORT, &SuperReportDialog::show);
    if (!report.battleObject || !report.battleObject->mail) {
        PanelManager::close(name(), {.panel = this});
        return;
    }
    show(report);
}

void SuperReportDialog::show(ShowReport report) {
    if (!report.battleObject || !report.battleObject->mail) return;
    if (_body) {
        _body->removeFromParent();
        _body->dispose();
    }
    setCaption(GameUtils::capitalizeFirst(GameUtils::getDialogCaption(*report.battleObject->mail)));
    // Between the delete button and the paging buttons.
    header().setTitleArea(SuperReportUI::TITLE_LEFT, contentWidth() - SuperReportUI::TITLE_RIGHT_MARGIN);
    _body = make<SuperReportUI>(std::move(report), contentWidth(), contentHeight());
    addChild(_body);
    placeQuestArrow();
}

void SuperReportDialog::placeQuestArrow() {
    if (!model::activeAt(GameProxy::questHelp(), READ_MAIL_QUEST)) return;
    if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG.name))
        PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
    // At the back button, the arrow laid in a shallow slant under the delete button: a steeper one covers the date.
    dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW,
             {.x = 0, .y = -15, .rotation = BACK_ARROW_ROTATION, .template_ = this});
}

void SuperReportDialog::header_dialogCloseHandler() {
    SoundData::playSound(SoundData::CLOSE_DIALOG);
    PanelManager::close(name(), {.panel = this});
}

void SuperReportDialog::header_validatedHandler() {
    if (auto* bank = header().bankPanel()) bank->setVisible(false);
}

void SuperReportDialog::onDispose() {
    const bool tutorial = model::activeAt(GameProxy::questHelp(), READ_MAIL_QUEST) != nullptr;
    WithData<BaseDialog, ShowReport>::onDispose();
    if (tutorial) {
        dispatch(ManagerStream::MAIL_CHECK);
        PanelManager::close(Panels::MAIL_DIALOG.name);
    }
}

} // namespace qm
