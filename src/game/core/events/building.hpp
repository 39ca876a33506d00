/*
 * Names the messages for buying, placing, editing and upgrading city buildings. A new building
 * passes through several events: the shop's choice goes to a check, then to the city scene for
 * placing, and BuildingAdd adds the cell and zone. Buildings that already stand are upgraded,
 * moved and turned by their string key. News of the results returns through ManagerStream, whose
 * add and update events carry the building record. Some names exist in both namespaces with
 * different payloads, so the namespace at the point of use matters.
 */
#pragma once

#include "game/core/events/payloads.hpp"
#include "platform/base/geometry.hpp"

#include <memory>
#include <string>

namespace qm {

/// A building picked in the shop and not placed yet.
struct BuildingChoice {
    int id = 0;
    bool real = false;
};

// Not a BuildingChoice with fields added at the end, since the cell and zone come before `real`.
// The list {5, true} is building 5 with `real` set as a BuildingChoice, but here it compiles as
// building 5 at x 1, with `real` still false.
struct BuildingAdd {
    int id = 0;
    int x = 0;
    int y = 0;
    int z = 0; ///< The zone.
    bool real = false;
};

struct BuildingUpgrade {
    std::string key;
    bool real = false;
    bool glintelPanel = false; ///< Raised by the building dialog, which closes when premium money pays.
};

// Holds the new cell only, with no zone and no flip; a change of flip goes through
// BuildingRotation.
struct BuildingMove {
    std::string key;
    int x = 0;
    int y = 0;
};

struct BuildingRotation {
    std::string key;
    int x = 0;
    int y = 0;
    // Starts at 1 because 0 is not a valid flip, so a payload that leaves it out still holds a
    // usable value.
    int r = 1; ///< The new flip, 1 or -1.
};

/// The building that the edit cursor holds.
struct EditSelection {
    // Cannot by itself tell a new building from one that already stands; `build` settles that.
    int id = 0;
    bool build = false; ///< It is a new one.
};

struct BuyBuilder {
    std::shared_ptr<const BuildersData> data;
    // Starts at -1 and not 0, which keeps an unset value distinct from a tab with index 0.
    int lastTabId = -1;
    bool real = false;
};

namespace ManagerStream {

// UserActionStream has a BUILDING_ADD with the same string. That one is the request and carries a
// BuildingAdd; this one is the news and carries the finished record.
inline constexpr Event<Bus, std::shared_ptr<model::BuildingInfo>> BUILDING_ADD{"buildingAdd"};
inline constexpr Event<Bus, std::shared_ptr<model::BuildingInfo>> BUILDING_UPDATE{"buildingUpdate"};
/// The building's key.
inline constexpr Event<Bus, std::string> BUILDING_DELETE{"buildingDelete"};
/// Follows the last BUILDING_ADD of a server message.
inline constexpr Event<Bus> BUILDING_ALL_ADDED{"buildingAllAdded"};

inline constexpr Event<Bus> BUILDING_SUCCESS_ADD{"buildingSuccessAdd"};
inline constexpr Event<Bus> BUILDING_SUCCESS_UPGRADE{"buildingSuccessUpgrade"};
inline constexpr Event<Bus> BUILDING_SUCCESS_DELETE{"buildingSuccesDelete"};
inline constexpr Event<Bus> BUILDING_SUCCESS_MOVE{"buildingSuccessMove"};
inline constexpr Event<Bus> BUILDING_SUCCESS_CANCEL{"buildingSuccessCancel"};
inline constexpr Event<Bus> BUILDING_SUCCESS_SPEED_UP{"buildingSuccessSpeedUp"};
inline constexpr Event<Bus> BUILDING_SUCCESS_BUY_BUILDER{"buildingSuccessBuyBuilder"};

inline constexpr Event<Bus, Point> BUILDING_GRID_SELECTED_CEIL{"buildingGridSelectedCeil"};
inline constexpr Event<Bus, Point> BUILDING_GRID_OVER_CEIL{"buildingGridOverCeil"};
// Has no point, so a listener that marks the cell under the pointer must remember the last
// BUILDING_GRID_OVER_CEIL to know what to clear.
inline constexpr Event<Bus> BUILDING_GRID_OUT_CEIL{"buildingGridOutCeil"};

} // namespace ManagerStream

namespace UserActionStream {

// First step of placing. It has the same payload as BUILDING_ADD_CITY_VIEW, so the choice can be
// passed on unchanged once the checks succeed; raising the second event directly would skip them.
inline constexpr Event<Bus, BuildingChoice> BUILDING_ADD_CITY_CHECK{"buildingAddCityCheck"};
/// The checks have passed: the city scene starts placing it.
inline constexpr Event<Bus, BuildingChoice> BUILDING_ADD_CITY_VIEW{"buildingAddCityView"};
inline constexpr Event<Bus, BuildingAdd> BUILDING_ADD{"buildingAdd"};
inline constexpr Event<Bus, BuildingUpgrade> BUILDING_UPGRADE{"buildingUpgrade"};
inline constexpr Event<Bus, ByKey> BUILDING_DELETE{"buildingDelete"};
inline constexpr Event<Bus, BuildingMove> BUILDING_MOVE{"buildingMove"};
inline constexpr Event<Bus, BuildingRotation> BUILDING_ROTATION{"buildingRotation"};
inline constexpr Event<Bus, ByKey> BUILDING_CHANGE_TYPE{"buildingChangeType"};
inline constexpr Event<Bus, ByTask> BUILDING_CANCEL_UPGRADE_QUEUE{"buildingCancelUpgradeQueue"};
inline constexpr Event<Bus, ByTask> BUILDING_COMPLETE_QUEUE{"buildingCompleteQueue"};
// Carries the whole task because it reports a click on it. The speed-up itself is the next event,
// which takes a TaskSpeedUp.
inline constexpr Event<Bus, std::shared_ptr<model::Task>> BUILDING_CLICK_SPEED_UP_QUEUE{"buildingClickSpeedUpQueue"};
inline constexpr Event<Bus, TaskSpeedUp> BUILDING_SPEED_UP_QUEUE{"buildingSpeedUpQueue"};
inline constexpr Event<Bus, BuyBuilder> USER_BUY_BUILDER{"userBuyBuilder"};

inline constexpr Event<Bus, ById> CLICK_START_ADD_BUILDING{"clickStartAddBuilding"};
inline constexpr Event<Bus> CLICK_STOP_ADD_BUILDING{"clickStopAddBuilding"};
inline constexpr Event<Bus> CLICK_FINISH_ADD_BUILDING{"clickFinishAddBuilding"};
inline constexpr Event<Bus> CLICK_START_EDIT_BUILDING{"clickStartEditBuildng"};
inline constexpr Event<Bus> CLICK_STOP_EDIT_BUILDING{"clickStopEditBuildng"};
inline constexpr Event<Bus> CLICK_FINISH_EDIT_BUILDING{"clickFinishEditBuilding"};
inline constexpr Event<Bus> CLICK_DRAG_EDIT_BUILDING{"clickDragEditBuildng"};
inline constexpr Event<Bus> CLICK_ROTATION_EDIT_BUILDING{"clickRotationEditBuildng"};
// Has no payload, as nothing is held; its counterpart below has to say which building is.
inline constexpr Event<Bus> CHANGE_EDIT_STATE_MOVE_NOT_SELECT{"changeEditStateMoveNotSelect"};
inline constexpr Event<Bus, EditSelection> CHANGE_EDIT_STATE_MOVE_SELECT{"changeEditStateMoveSelect"};
inline constexpr Event<Bus> CHANGE_EDIT_STATE_ROTATION{"changeEditStateRotation"};
inline constexpr Event<Bus> TOUCH_BUILDING{"touchBuilding"};

} // namespace UserActionStream

} // namespace qm
