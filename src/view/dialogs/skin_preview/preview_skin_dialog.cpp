/*
 * Shows one skin's picture over a backdrop, clipped to the area below the dialog's header, and
 * then lifts two of the game's panels above the dialog.
 */
#include "view/dialogs/skin_preview/preview_skin_dialog.hpp"

#include "game/core/panels/hud.hpp"
#include "game/language/items_mr.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "view/graphics/gui_constants.hpp"

namespace qm {

void PreviewSkinDialog::initialize() {
    _panelQueueAllowed = false;
    keepBackKey();
    setCaption(GameUtils::toUp(Language::itemsMR::name(data().id)));

    constexpr int TOP = GuiConstants::DIALOG_HEDER_HEIGHT_IPHONE;
    const auto scene = addChildAt(make<View>(), 0);
    scene->setY(TOP);
    // The backdrop is scaled to cover its box and may reach past it. The height is cut by as much
    // as the scene is moved down, so nothing shows below the dialog.
    scene->setClipRect(Rect(0, 0, contentWidth(), contentHeight() - TOP));
    // Keeps touches from the dialog below while the pictures load, or if they never do.
    scene->addQuad(contentArea(), BLACK);

    const Point center = contentArea().center();
    scene->addPicture(GuiConstants::BIG_PRE_SKIN(), center,
                      {.alphaEffect = false, .smoothing = false, .box = contentArea().size(), .cover = true});
    // An id without an item record leaves the backdrop alone on screen.
    if (const auto item = DictionaryInfo::items()[data().id]) {
        scene->addPicture(item->previewSource(), center + Point(0, 30), {.scale = 1.1, .alphaEffect = false});
    }

    // Raised after the dialog has opened, or it would cover both panels.
    PanelManager::bringPanelToFront(Panels::BOTTOM_PANEL);
    PanelManager::bringPanelToFront(Panels::WORLD_NAVIGATION_PANEL);
}

} // namespace qm
