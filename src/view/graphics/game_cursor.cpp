/*
 * Holds the game's default arrow cursor and puts it back on the window when a panel closes, except
 * for the response wait dialog, or when a building is touched while its dialog is open.
 */
#include "view/graphics/game_cursor.hpp"

#include "game/core/events/building.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/system.hpp"
#include "platform/display/display.hpp"

namespace qm {

namespace {

Cursor arrow = GameCursor::GAME_AROW_CURSOR;
Scope listeners;

} // namespace

Cursor GameCursor::defaultArrow() {
    return arrow;
}

void GameCursor::setDefaultArrow(Cursor cursor) {
    arrow = cursor;
    if (hasDisplay()) display().setDefaultCursor(cursor);
}

void GamePanelCursor::initialize() {
    // Drops the earlier listeners, so that a repeated call does not double them.
    finalize();
    listen(listeners, PanelEvent::CLOSE, [](const std::string& name) {
        if (Panels::WAIT_RESPONSE_DIALOG != name) window().setCursor(arrow);
    });
    listen(listeners, UserActionStream::TOUCH_BUILDING, [] {
        if (PanelManager::isOpen(Panels::BUILDING_DIALOG)) window().setCursor(arrow);
    });
}

void GamePanelCursor::finalize() {
    listeners.clear();
}

} // namespace qm
