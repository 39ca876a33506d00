/*
 * Groups the player's pieces into sorted rows, one for each fitting armour, and finds a piece that
 * can replace one that has gone.
 */
#include "view/dialogs/select_armor/select_armor_rules.hpp"

#include "game/rules/armor_data.hpp"
#include "platform/base/containers.hpp"

#include <algorithm>
#include <tuple>

namespace qm::SelectArmorRules {

std::vector<Row> rows(const SharedList<model::ArmorInfo>& pieces, const RecordMap<ArmorData>& armors, int slot,
                      int marshalLevel) {
    std::vector<Row> rows;
    for (const auto& piece : pieces) {
        if (!piece) continue;
        // A further piece of a listed armour only raises the count; the key stays that of the
        // first piece.
        if (Row* row = findIf(rows, [&](const Row& each) { return each.armor->id == piece->id; })) {
            ++row->count;
            continue;
        }
        const auto& armor = armors[piece->id];
        if (!armor || armor->protectionId != slot || armor->minGeneralLevel() > marshalLevel) continue;
        rows.push_back({armor, piece->key, 1});
    }
    // Class and level are negated so that an ascending sort puts the higher first: classes 5 and 3
    // become -5 and -3. The id breaks ties, which makes the order independent of the inventory's.
    const auto order = [](const Row& row) {
        return std::tuple(-row.armor->classId(), -row.armor->minGeneralLevel(), row.armor->id);
    };
    std::ranges::sort(rows, [&](const Row& left, const Row& right) { return order(left) < order(right); });
    return rows;
}

std::string keyOf(const SharedList<model::ArmorInfo>& pieces, int armorId) {
    for (const auto& piece : pieces)
        if (piece && piece->id == armorId) return piece->key;
    return {};
}

} // namespace qm::SelectArmorRules
