/*
 * Sorts the error codes that come in on the server bus by number range and gives each group its
 * own dialog, analytics entry and manager-bus event. The listener set up at initialization leads
 * to one handler, which picks one of three local functions and then plays a sound. Those functions
 * share the helpers that build the text and the refresh button. The inactivity alert can also be
 * opened directly, as the game clock does when it stops the game.
 */
#include "game/managers/error/error_manager.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/server/connection.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/errors.hpp"
#include "game/language/errors_mobile.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/runtime/window.hpp"

namespace qm {

namespace {

constexpr int BANNED = 147;
constexpr int INTERNAL_BASE = 400;
constexpr int WARNING_BASE = 1000;
constexpr int ALLIANCE_MAP_OUTDATED = 1069;
constexpr int TOP_GPU_LAYER = 2;

// Both ends are excluded: with a base of 400, codes 401 to 499 match, while 400 and 500 fall
// through to the common branch.
bool isInRange(int code, int base) {
    return code > base && code < base + 100;
}

/// The start data can fail before there is a text table.
AlertButton refreshButton() {
    return {Language::isLoaded() ? Language::common::btnRefresh() : "Refresh",
            [] { dispatch(ManagerStream::GAME_RESTART); }};
}

/// A code without a text of its own is shown by its number.
std::string describe(int code, const std::string& text = {}) {
    if (!text.empty()) return text;
    // The built-in English pattern stands in until the text table is loaded; either way the code
    // fills the placeholder.
    return StringUtils::format(Language::isLoaded() ? Language::errors::example() : "Game error {0}", code);
}

void openErrorDialog(std::string description) {
    PanelManager::open(Panels::ERROR_RESPONSE_DIALOG, {.description = std::move(description), .yes = refreshButton()});
}

void showInternalError(int code) {
    const int index = code - INTERNAL_BASE;
    AnaliticsManager::error(code, "internal_errors", Language::errors::internalError(index));
    // With the window inactive, NO_CONNECTION is presented as inactivity instead of as an error.
    // The analytics entry above and the event below are sent in both cases.
    if (code == ServerStream::NO_CONNECTION && !window().isActive()) {
        ErrorManager::openInactivityAlert();
    } else {
        // The player's text comes from the mobile table, while analytics gets the one from the
        // general table. An empty mobile text falls back to the number.
        openErrorDialog(describe(code, Language::errorsMobile::internalError(index)));
    }
    dispatch(ManagerStream::ERROR);
}

void showWarning(int code) {
    // The text table is indexed by the offset from the base, so code 1069 reads entry 69.
    const int index = code - WARNING_BASE;
    const auto& text = Language::errors::warningList(index);
    AnaliticsManager::warning(code, fmt::format("idError - {}:{}", index, text));
    Alerts::open({.caption = Language::common::warningCaption(),
                  .description = describe(code, text),
                  .no = {Language::common::btnClose()}});
    dispatch(ManagerStream::WARNING);
    // This one code has a second effect: besides the alert, it tells the manager bus to reset the
    // alliance map.
    if (code == ALLIANCE_MAP_OUTDATED) dispatch(ManagerStream::RESET_ALLIANCE_MAP, {});
}

void showCommonError(int code) {
    AnaliticsManager::error(code, "common", std::to_string(code));
    // Only the ban has a text here; any other code of this branch is shown by its number.
    openErrorDialog(code == BANNED ? describe(code, Language::errors::userBan()) : describe(code));
    dispatch(ManagerStream::ERROR);
}

} // namespace

void ErrorManager::openInactivityAlert() {
    PanelManager::open(Panels::ALERT_DIALOG,
                       {.caption = Language::alertDialogCaptions::notification(),
                        .description = Language::alertDialogDescription::userNotActive(),
                        .yes = refreshButton(),
                        .image = FileList::guiPath() + "/arror_2.jxr",
                        .mustAnswer = true},
                       {.layer = TOP_GPU_LAYER});
}

void ErrorManager::initializeListener() {
    listen(ServerStream::ERROR, &ErrorManager::onError);
}

void ErrorManager::onError(int code) {
    // The game clock sets this flag before it opens the inactivity alert, so errors that arrive
    // afterwards open no dialog over it, and are neither reported nor heard.
    if (game().stop) return;
    if (isInRange(code, INTERNAL_BASE)) {
        showInternalError(code);
    } else if (isInRange(code, WARNING_BASE)) {
        showWarning(code);
    } else {
        showCommonError(code);
    }
    SoundData::playSound("error");
}

} // namespace qm
