#pragma once

#include "game/core/events/payloads.hpp"
#include "game/core/panels/panel_key.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace qm {

struct ShopBuildingDialogData {
    int tabId = 0;         ///< Read only without a `showedId`.
    int showedId = 0;      ///< The building record to show.
    bool tutorial = false; ///< Written by the dialog when the tutorial takes over.
};

struct ShopItemDialogData {
    int showedId = 0;           ///< The item to show; the dialog replaces it by the pack that it offers.
    int count = 0;              ///< How many are needed.
    bool fromInterface = false; ///< Not opened by a shortage: shows a category, and stays when the item arrives.
    bool showItem = false;      ///< Shows the item in spite of `fromInterface`.
    int tabId = 0;
    int subType = 0;               ///< An item type to look for.
    std::optional<int> categoryId; ///< Written by the dialog.
    int needId = 0;                ///< Written by the dialog: the item first asked for.
};

struct FastItemsDialogData {
    std::shared_ptr<const Obtains> obtains; ///< The price that is short.
    int multiplier = 1;
};

struct UnpackItemDialogData {
    std::map<int, int> list; ///< Counts by item id.
    int chestId = 0;
};

/// Which of the player's cities an item is used in, or moves.
struct SelectCityDialogData {
    std::string description;
    int selectCity = 0;     ///< The one chosen at first.
    std::string btnCaption; ///< Empty for the usual one.
    std::function<void(int cityId)> callback;
};

struct BankDialogData {
    bool notEnough = false;
};

/// The store's product ids of an offer and of the plain product that it improves on.
struct FirstDepositDialogData {
    std::string depositNew;
    std::string depositOld;
};

namespace Panels {

inline constexpr PanelKey<ShopBuildingDialogData> SHOP_BUILDING_DIALOG{"shopBuildingDialog"};
inline constexpr PanelKey<ShopItemDialogData> SHOP_ITEM_DIALOG{"shopItemDialog"};
inline constexpr PanelKey<FastItemsDialogData> FAST_ITEMS_DIALOG{"FastItemsDialog"};
inline constexpr PanelKey<std::shared_ptr<model::Task>> SPEED_UP_DIALOG{"speedUpDialog"};
inline constexpr PanelKey<> BOOST_DIALOG{"BoostDialog"};
inline constexpr PanelKey<UnpackItemDialogData> UNPACK_ITEM_DIALOG{"unpackItemDialog"};
/// Opened and closed through openNewGui and closeNewGui only.
inline constexpr PanelKey<ById> PREVIEW_SKIN_DIALOG{"previewSkinDialog"};
inline constexpr PanelKey<SelectCityDialogData> SELECT_CITY_DIALOG{"selectCityDialog"};
inline constexpr PanelKey<BankDialogData> BANK_DIALOG{"bankDialog"};
inline constexpr PanelKey<FirstDepositDialogData> FIRST_DIPOSIT_DIALOG{"firstDipositDialog"};

} // namespace Panels

} // namespace qm
