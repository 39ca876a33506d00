#pragma once

#include "game/model/holdings.hpp"
#include "game/rules/record_map.hpp"

#include <string>
#include <vector>

namespace qm {

struct ArmorData;

/// Which owned armours can go into a marshal's empty slot, and in what order, without a display.
namespace SelectArmorRules {

/// One row: an armour, and the first piece of it in the inventory's order, whose key goes with the request.
struct Row {
    std::shared_ptr<const ArmorData> armor;
    std::string key;
    int count = 0; ///< the pieces of that armour held

    bool operator==(const Row& other) const { return armor == other.armor && key == other.key && count == other.count; }
};

/// The armours of that slot that a marshal of that level may wear, one row each: the higher class first, then the
/// higher marshal level that it needs, then the lower armour id. A piece of an armour that the rules lack is left out.
std::vector<Row> rows(const SharedList<model::ArmorInfo>& pieces, const RecordMap<ArmorData>& armors, int slot,
                      int marshalLevel);

/// The key of a piece of that armour that is still held, or empty.
std::string keyOf(const SharedList<model::ArmorInfo>& pieces, int armorId);

} // namespace SelectArmorRules

} // namespace qm
