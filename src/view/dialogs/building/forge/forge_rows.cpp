/*
 * Turns the data of one list row into what a tile displays: class, picture, caption, shortened
 * description and count. The tiles take names and pictures from an armour or material record and
 * hand one filled structure to the inherited show(). The number of an armour held is asked for at
 * that moment, so a list has to be refilled before its tiles show a new one.
 */
#include "view/dialogs/building/forge/forge_rows.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/material_data.hpp"

#include <numbers>

namespace qm {

namespace {

/// The recipe list and the inventory cut their descriptions apart.
constexpr int RECIPE_CUT = 1;
constexpr int INVENTORY_CUT = 5;

} // namespace

void RecipeTile::setData(const RecipeRowData& row) {
    // Without a record the tile keeps what it showed before.
    if (!row.armorData) return;
    const ArmorData& record = *row.armorData;
    show({.classId = record.classId(),
          .picture = record.iconSmallSource(),
          .caption = record.caption(),
          .description = ForgeRules::cutDescription(record.description(), RECIPE_CUT),
          .count = HelperUserInfo::getArmorCount(record.id),
          .progressed = row.isProgressed});
}

void InventoryTile::setData(const InventoryRowData& row) {
    if (row.armor) {
        const ArmorData& record = DictionaryInfo::armors().orEmpty(row.armor->id);
        return show({.classId = record.classId(),
                     .picture = record.iconSmallSource(),
                     .caption = record.caption(),
                     .description = ForgeRules::cutDescription(record.description(), INVENTORY_CUT),
                     .count = HelperUserInfo::getArmorCount(record.id)});
    }
    // The class and the count belong to the holding, so they come from the row and not from the
    // record.
    const MaterialData& record = DictionaryInfo::materials().orEmpty(row.material.id);
    show({.classId = row.material.classId,
          .picture = record.iconSource(),
          .caption = record.caption(),
          .description = ForgeRules::cutDescription(record.description(), INVENTORY_CUT),
          .count = row.material.count});
}

} // namespace qm
