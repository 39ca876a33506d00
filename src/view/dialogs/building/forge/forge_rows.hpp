#pragma once

#include "view/components/armor_tiles.hpp"
#include "view/dialogs/building/forge/forge_rules.hpp"

namespace qm {

/// A row of the recipe list.
struct RecipeRowData {
    std::shared_ptr<const ArmorData> armorData;
    bool isProgressed = false;
};

/// A row of the inventory: an armour's first piece, or a material in one class.
struct InventoryRowData {
    std::shared_ptr<model::ArmorInfo> armor;
    CombineTileInfo material;
};

class RecipeTile : public ForgeItemRow {
public:
    void setData(const RecipeRowData& row);
};

class InventoryTile : public ForgeItemRow {
public:
    void setData(const InventoryRowData& row);
};

} // namespace qm
