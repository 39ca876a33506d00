#pragma once

#include "game/core/events/payloads.hpp"
#include "game/core/panels/panel_key.hpp"

#include <functional>
#include <memory>

namespace qm {

struct MarketResourceSelectData {
    std::shared_ptr<model::BuildingInfo> superData; ///< The market.
    bool isLeft = false;                            ///< Picks the resource to give, not the one to receive.
    int selected1 = 0;
    int selected2 = 0;
    std::function<void(bool isLeft, int resourceId)> callback;
};

struct UnitParamsDialogData {
    int id = 0;
    int levelMail = -1; ///< The level to show; -1 is the one the player's city gives.
    bool upgrade = true;
    bool hideCount = false;
    bool isTrainTab = false;
};

struct SelectArmorDialogData {
    int marshalId = 0;
    int type = 0; ///< The slot.
};

namespace Panels {

inline constexpr PanelKey<std::shared_ptr<model::BuildingInfo>> BUILDING_DIALOG{"buildingDialog"};
inline constexpr PanelKey<MarketResourceSelectData> MARKET_RESOURCE_SELECT_DIALOG{"MarketResouceSelectDialog"};
inline constexpr PanelKey<UnitParamsDialogData> UNIT_PARAMS_DIALOG{"unitParamsDialog"};
inline constexpr PanelKey<SelectArmorDialogData> SELECT_ARMOR_DIALOG{"selectArmorDialog"};

} // namespace Panels

} // namespace qm
