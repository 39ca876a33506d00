#pragma once

#include "game/rules/codes/item_codes.hpp"
#include "game/rules/obtains.hpp"
#include "platform/base/json.hpp"

namespace qm {

/// One kind of item in a chest.
struct ChestItemData {
    int id = 0;       ///< the chest
    int unpuckId = 0; ///< the item inside
    int count = 0;

    bool operator==(const ChestItemData&) const = default;
};

struct ItemData : ItemCodes {
    int id = 0;
    int type = 0;
    int subType = 0;  ///< of a rune item: the rune's id
    int sellType = 0; ///< one of GameConstants::SELL_TYPE_...
    bool hit = false; ///< featured in the shop
    double money = 0; ///< the premium price; NaN when none is configured
    int time = 0;     ///< seconds
    int value = 0;    ///< an amount; for a speed-up the seconds that it removes
    bool isUseShop = false;
    int itemGroup = 0;
    int sortId = 0;
    bool isUseEventShop = false;
    int eventMoney = 0;
    int skinId = 0;
    std::shared_ptr<const Obtains> obtains = Obtains::none();
    int level = 0;
    int unitId = 0;
    std::optional<std::vector<ChestItemData>> chestItems; ///< only a chest has it
    Json boost;
    int boostId = 0;
    int requrementUnitId = 0;

    ItemData() = default;
    explicit ItemData(const Json& entry);

    const std::string& name() const;
    /// This and `smallDescription` may hold {0} for the item's value.
    const std::string& description() const;
    const std::string& smallDescription() const;
    const std::string& shortDescription() const;
    const std::string& howGetDescription() const;

    std::string iconSource() const { return getIconSourceById(id); }
    std::string miniIconSource() const { return getIconSourceById(id); }
    std::string previewSource() const;
    static std::string getIconSourceById(int id);

    /// The GUI texture of an item that stands in a price. Only six items have one: any other raises the soft
    /// assertion and gives the empty text.
    static std::string getIconRequirensTexture(int id);
    /// The overlay's widgets have such an icon for no item, so this only raises the soft assertion.
    static void getIconRequirements(int id);
};

} // namespace qm
