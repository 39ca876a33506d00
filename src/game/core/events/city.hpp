#pragma once

#include "game/core/events/payloads.hpp"

#include <map>
#include <string>

namespace qm {

/// The world cell that a city moves to or is founded on.
struct CitySite {
    int x = 0;
    int y = 0;
};

struct PortalUse {
    int cityIdFrom = 0;
    int cityIdWhere = 0;
    std::map<int, int> resources; ///< Amounts by resource id.
    std::map<int, int> units;     ///< Counts by unit id.
};

struct PortalSpeedUp {
    int itemId = 0;
    bool real = false;
};

namespace ManagerStream {

/// Shows the city with this id at once.
inline constexpr Event<Bus, int> CITY_OPEN{"cityopen"};
inline constexpr Event<Bus> CITY_CLOSE{"cityClose"};
inline constexpr Event<Bus> CITY_LOAD_BUILDINGS_COMPLETE{"cityLoadBuildingsComplete"};

inline constexpr Event<Bus> CITY_UPDATE_NAME{"cityUpdateName"};
inline constexpr Event<Bus> CITY_UPDATE_POSITION{"cityUpdatePosition"};
inline constexpr Event<Bus> CITY_UPDATE_RESOURCE{"cityUpdateResource"};
inline constexpr Event<Bus> CITY_UPDATE_POPULATION{"cityUpdatePopulation"};
inline constexpr Event<Bus> CITY_UPDATE_SKIN_ID{"cityUpdateSkinId"};
inline constexpr Event<Bus> CITY_BUILDERS_ADD{"cityBuildersAdd"};

inline constexpr Event<Bus> GAME_SUCCESS_RELOCATE_CITY{"gameSuccessRelocateCity"};
inline constexpr Event<Bus> GAME_SUCCESS_CITY_BUY{"gameSuccessCityBuy"};
inline constexpr Event<Bus> GAME_SUCCESS_PORTAL_USE{"gameSuccessPortalUse"};
inline constexpr Event<Bus> GAME_SUCCESS_PORTAL_SPEED_UP{"gameSuccessPortalSpeedUp"};

} // namespace ManagerStream

namespace UserActionStream {

/// The player asks for the city with this id; repeats in quick succession are ignored.
inline constexpr Event<Bus, int> CITY_OPEN{"cityOpen"};
inline constexpr Event<Bus, std::string> CLICK_RENAME_CITY{"clickRenameCity"};
inline constexpr Event<Bus, CitySite> RELOCATE_CITY{"relocateCity"};
inline constexpr Event<Bus, CitySite> BUY_CITY{"buyCity"};
inline constexpr Event<Bus, PortalUse> PORTAL_USE{"portalUse"};
inline constexpr Event<Bus, PortalSpeedUp> PORTAL_SPEED_UP{"portalSpeedUp"};

} // namespace UserActionStream

} // namespace qm
