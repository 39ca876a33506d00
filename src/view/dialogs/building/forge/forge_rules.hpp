#pragma once

#include "game/model/holdings.hpp"
#include "game/protocol/records/fwd.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qm {

struct ArmorData;
struct Obtains;

/// A material in one class, as the forge's combine page and inventory show it.
struct CombineTileInfo {
    int classId = 0;
    int id = 0; ///< the material's
    int count = 0;

    bool operator==(const CombineTileInfo&) const = default;
};

/// The arithmetic and the orders of the forge's pages, without a display.
namespace ForgeRules {

/// A row's description: whole up to 70 units; a longer one is cut to 70, loses its last `dropped` units and ends in
/// an ellipsis.
std::string cutDescription(std::string_view text, int dropped);

/// The crafting time that the forge shows: the base less the forge's percentage, to the next whole second.
int craftTime(int baseSeconds, int bonusPercent);
/// The same for the recipe's price, with the bonus of the highest forge of the city on screen; without a forge the
/// base time.
int craftTimeInCity(const Obtains& obtains);

/// By the marshal level that they need, as numbers, and then by id.
void sortRecipes(std::vector<std::shared_ptr<const ArmorData>>& records);
/// The forge's own recipes of a slot (1 weapon, 2 armour, 3 helmet) and of a class, 0 for all, by the marshal level
/// that they need and then by id.
std::vector<std::shared_ptr<const ArmorData>> recipes(int protectionId, int classFilter);

/// One tile for each material and class held, of a class or of all (0): most pieces first, then the higher class,
/// then the lower material id.
std::vector<CombineTileInfo> materialTiles(const SharedList<model::MaterialInfo>& materials, int classFilter);

/// The first piece of each armour, by slot, then the higher class, then the more pieces held, then the lower id.
SharedList<model::ArmorInfo> armorRows(const SharedList<model::ArmorInfo>& pieces);

} // namespace ForgeRules

} // namespace qm
