#include "view/dialogs/unit_params/unit_params_dialog.hpp"

#include "game/core/logger.hpp"
#include "game/language/unit_params_dialog.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/dictionary_info.hpp"
#include "view/components/unit_params.hpp"

namespace qm {

namespace {

/// The card starts under the header.
constexpr int CARD_TOP = 105;

} // namespace

void UnitParamsDialog::initialize() {
    drawImageBackground();
    hideResources();
    setCaption(GameUtils::capitalizeFirst(Language::unitParamsDialog::charachkteristikCaption()));
    UnitParamsDialogData& request = data();
    if (!DictionaryInfo::units()[request.id]) {
        // A row from a report may name a unit that these rules lack: the header alone, and a line in the log.
        Logger::addMsg(fmt::format("unitParamsDialog: no unit {} in the rules", request.id));
        return;
    }
    _card = addAt(make<UnitParamsPanel>(contentWidth(), contentHeight(), request.levelMail), {0, CARD_TOP});
    // The card of the training page shows the trained picture; this one always the unit's own and its level.
    request.isTrainTab = false;
    _card->init(request);
}

void UnitParamsDialog::updateSize(int /*width*/, int /*height*/) {
    if (_card) _card->setY(CARD_TOP);
}

void UnitParamsDialog::onDispose() {
    discard(_card);
    BaseDialog::onDispose();
}

} // namespace qm
