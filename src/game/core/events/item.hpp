#pragma once

#include "game/core/events/payloads.hpp"

namespace qm {

struct ItemsBuy {
    int id = 0;
    bool real = true; ///< False pays in event money.
    bool useAfterBuy = false;
    int cityId = 0;
    bool useNotOpenCityDialog = false;
};

struct ItemsUse {
    int id = 0;
    bool useShop = false;
    int cityId = 0;
    bool useNotOpenCityDialog = false;
};

namespace ManagerStream {

inline constexpr Event<Bus> ITEM_UPDATE{"userItemUpdate"};
inline constexpr Event<Bus> ITEM_DELETE{"userItemDelete"};
inline constexpr Event<Bus> ITEM_SUCCUSS_BUY{"itemSuccussBuy"};
inline constexpr Event<Bus> ITEM_SUCCUSS_USE{"itemSuccussUse"};
inline constexpr Event<Bus> ITEM_SUCCUSS_APPLY_SKIN{"itemSuccussApplySkin"};
inline constexpr Event<Bus> ITEM_CHEST_USE{"itemChestUse"};

// From a tile to the speed-up or fast-items dialog that holds it.
inline constexpr Event<Bus, ById> TILE_BUY_CLICK{"tileBuyClick"};
inline constexpr Event<Bus, ById> TILE_USE_CLICK{"tileUseClick"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, ItemsBuy> ITEMS_BUY{"itemsBuy"};
inline constexpr Event<Bus, ItemsUse> ITEMS_USE{"itemsUse"};

} // namespace UserActionStream

} // namespace qm
