/*
 * Ties the names of the HUD's panels to the type of data each is opened with, so that a wrong type
 * fails to compile when a key is passed to `PanelManager::open`. All but one of the keys take no
 * data.
 */
#pragma once

#include "game/core/events/building.hpp"
#include "game/core/events/payloads.hpp"
#include "game/core/panels/panel_key.hpp"

namespace qm {

namespace Panels {

inline constexpr PanelKey<> USER_PANEL{"userPanel"};
inline constexpr PanelKey<> RIGHT_RESOURCES_PANEL{"rightResourcesPanel"};
inline constexpr PanelKey<> BOTTOM_PANEL{"bottomPanel"};
inline constexpr PanelKey<> CHAT_PANEL{"chatPanel"};
inline constexpr PanelKey<> CITY_PROGRESS_PANEL{"cityProgressPanel"};
inline constexpr PanelKey<> ATTACK_PANEL{"attackPanel"};
inline constexpr PanelKey<> POPUP_PANEL{"popUpPanel"};

// The one key here with data. Opened without any, the panel still gets a default `EditSelection`,
// not an empty `PanelData`.
inline constexpr PanelKey<EditSelection> ADD_BUILDING_PANEL{"addBuildingPanel"};
inline constexpr PanelKey<> HINT_BUILDING_PANEL{"hintBuildingPanel"};

inline constexpr PanelKey<> QUEST_PANEL{"questPanel"};
inline constexpr PanelKey<> CHEST_PANEL{"chestIconPanel"};
inline constexpr PanelKey<> DAILY_QUEST_PANEL{"dailyQuestPanel"};
inline constexpr PanelKey<> EVENTS_PANEL{"eventsPanel"};
inline constexpr PanelKey<> BOOST_PANEL{"boostPanel"};
inline constexpr PanelKey<> CHIP_PANEL{"chipIconPanel"};
inline constexpr PanelKey<> FIRST_DEPOSIT_PANEL{"firstDepositIconPanel"};

// Panels are matched by the quoted text, not by the constant's name. The comparison is exact,
// letter case included, so a changed spelling here must be changed wherever the panel is
// registered.
inline constexpr PanelKey<> SELECT_LOCATION_PANEL{"selectLocationPanell"};
inline constexpr PanelKey<> WORLD_NAVIGATION_PANEL{"worldNavigationPanel"};
inline constexpr PanelKey<> WORLD_HOME_POINTER_RPANEL{"worldHomePointerPanel"};
inline constexpr PanelKey<> LOADING_MAP_PANEL{"LoadingMapPanel"};

} // namespace Panels

} // namespace qm
