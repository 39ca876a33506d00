#pragma once

#include "game/core/alert_dialog_data.hpp"
#include "game/core/panels/panel_key.hpp"

#include <chrono>

namespace qm {

struct WaitDialogData {
    /// A reply that has not come by then never will: the game connection is taken for lost.
    static constexpr std::chrono::seconds DEADLINE{30};

    int time = 0; ///< Milliseconds before the spinner shows; 30 or less shows it at once.
    /// False while the platform's own screen shows, such as the store's purchase, which takes as long as the player.
    bool timed = true;
};

namespace Panels {

inline constexpr PanelKey<AlertDialogData> ALERT_DIALOG{"alertDialog"};
/// Reads `description` alone.
inline constexpr PanelKey<AlertDialogData> ERROR_DIALOG{"errorDialog"};
/// Reads `description`, `yes` and `hasCloseButton`.
inline constexpr PanelKey<AlertDialogData> ERROR_RESPONSE_DIALOG{"errorResponseDialog"};
inline constexpr PanelKey<WaitDialogData> WAIT_RESPONSE_DIALOG{"waitResponseDialog"};
inline constexpr PanelKey<WaitDialogData> CITY_WAIT_RESPONSE_DIALOG{"cityWaitResponseDialog"};

inline constexpr PanelKey<> MENU_DIALOG{"menuDialog"};
inline constexpr PanelKey<> GAME_SETTINGS_DIALOG_NEW{"gameSettingsDialogNew"};
inline constexpr PanelKey<> NEWS_DIALOG{"newsDialog"};
inline constexpr PanelKey<> FAQ_DIALOG{"faqDialog"};
inline constexpr PanelKey<> FACEBOOK_DIALOG{"facebookDialog"};
inline constexpr PanelKey<> RENAME_USER_DIALOG{"renameUserDialog"};
inline constexpr PanelKey<> RENAME_CITY_DIALOG{"renameCityDialog"};
inline constexpr PanelKey<> CONSOLE_DIALOG{"consolePanel"};

} // namespace Panels

} // namespace qm
