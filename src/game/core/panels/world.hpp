/*
 * Ties the names of the world map's dialogs to the type of data each one takes. The data structs
 * are plain carriers: they hold shared pointers, so the map's objects are shared with the dialog
 * and not copied.
 */
#pragma once

#include "game/core/events/payloads.hpp"
#include "game/core/panels/panel_key.hpp"
#include "platform/base/geometry.hpp"

#include <memory>
#include <string>

namespace qm {

// One type serves nine keys below, so the compiler cannot tell when a location is sent to the
// wrong one of them.
struct LocationDialogData {
    std::shared_ptr<model::WorldLocation> location;
};

struct MiracleDialogData {
    std::shared_ptr<LocationInfoDataObject> info;
};

/// What to bookmark: the cell `location`, the bookmark `info` to edit, or a place known only by the other fields.
struct AddBookmarkDialogData {
    // This pointer and `info` are null unless set, which is how the three uses can be told apart.
    std::shared_ptr<model::WorldLocation> location;
    std::shared_ptr<model::BookmarkInfo> info;
    Point position;
    std::string name;
    int locationType = 0;
    int level = 0;
    std::string userName;
};

namespace Panels {

inline constexpr PanelKey<LocationDialogData> MY_LOCATION_VIEW_DIALOG{"myLocationViewDialog"};
inline constexpr PanelKey<LocationDialogData> OTHER_CITY_DIALOG{"otherCityDialog"};
inline constexpr PanelKey<LocationDialogData> EMPTY_LOCATION_VIEW_DIALOG{"emptyLocationViewDialog"};
inline constexpr PanelKey<LocationDialogData> RESOURCES_LOCATION_VIEW_DIALOG{"resourcesLocationViewDialog"};
inline constexpr PanelKey<LocationDialogData> ENEMY_LOCATION_VIEW_DIALOG{"enemyLocationViewDialog"};
inline constexpr PanelKey<LocationDialogData> TEMPLE_POWER_LOCATION_DIALOG{"templePowerLocationDialog"};
inline constexpr PanelKey<LocationDialogData> WONDER_LOCATION_DIALOG{"wonderLocationDialog"};
inline constexpr PanelKey<LocationDialogData> OBELUS_LOCATION_DIALOG{"obelusLocationDialog"};
inline constexpr PanelKey<LocationDialogData> MOVE_CYTY_DIALOG{"moveCytyDialog"};
inline constexpr PanelKey<MiracleDialogData> MIRACLE_DIALOG{"miracleDialog"};
// This key and `BOOKMARK_DIALOG` name no data type.
inline constexpr PanelKey<> SELECT_LOCATION_DIALOG{"selectLocationDialog"};
inline constexpr PanelKey<> BOOKMARK_DIALOG{"bookmarkDialog"};
inline constexpr PanelKey<AddBookmarkDialogData> ADD_BOOKMARK_DIALOG{"addBookmarkDialog"};

} // namespace Panels

} // namespace qm
