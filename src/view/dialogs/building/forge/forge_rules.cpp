/*
 * Computes what the forge's pages list and in what order, along with shortened descriptions and
 * crafting times. The functions keep no state: they work from their arguments, the dictionary, the
 * player's holdings and the city's forge as these stand at the call. A page therefore calls them
 * again to refresh a list. The recipe sort works in place, while the other list functions return a
 * new list.
 */
#include "view/dialogs/building/forge/forge_rules.hpp"

#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"

#include <algorithm>
#include <cmath>

namespace qm::ForgeRules {

namespace {

constexpr std::size_t DESCRIPTION_UNITS = 70;

int classOf(int armorId) {
    const auto& record = DictionaryInfo::armors()[armorId];
    return record ? record->classId() : 0;
}

// An unknown armour gives slot 0 here and class 0 above, which puts its row before slots 1 to 3 in
// armorRows().
int slotOf(int armorId) {
    const auto& record = DictionaryInfo::armors()[armorId];
    return record ? record->protectionId : 0;
}

} // namespace

std::string cutDescription(std::string_view text, int dropped) {
    if (text::length(text) <= DESCRIPTION_UNITS) return std::string(text);
    // With `dropped` at 5 a text of 80 units keeps 65 and gets the ellipsis. A negative value
    // drops nothing, and one above 70 leaves the ellipsis alone, so the subtraction cannot wrap.
    const auto kept = DESCRIPTION_UNITS - std::min<std::size_t>(std::max(dropped, 0), DESCRIPTION_UNITS);
    return text::substr(text, 0, kept) + "…";
}

int craftTime(int baseSeconds, int bonusPercent) {
    // In this order: a bonus of 42 on 100 s gives a product a little above 58, and so 59 s.
    const double shown = (1 - bonusPercent * 0.01) * baseSeconds;
    // A bonus of 25 on 90 s gives 67.5, shown as 68 s.
    return toInt(std::ceil(shown));
}

int craftTimeInCity(const Obtains& obtains) {
    const int base = obtains.time();
    const auto forge = HelperUserInfo::getCityBuildingInfoMaxLevel(CityProxy::cityId(), BuildingData::TYPE_FORGE);
    // Level 0 counts as no forge, and a level without a record below also leaves the base time.
    if (!forge || forge->level <= 0) return base;
    const auto record = forge->data();
    const auto& level = record ? record->levels[forge->level] : nullptr;
    return level ? craftTime(base, level->craftTimeBonus) : base;
}

std::vector<std::shared_ptr<const ArmorData>> recipes(int protectionId, int classFilter) {
    std::vector<std::shared_ptr<const ArmorData>> found;
    for (const auto& [id, record] : DictionaryInfo::armors()) {
        if (record->accessory != ArmorData::ACCESSORY_USER || record->protectionId != protectionId || !record->enabled)
            continue;
        // A negative filter lets all classes through here, while materialTiles() looks for exactly
        // that class.
        if (classFilter > 0 && record->classId() != classFilter) continue;
        found.push_back(record);
    }
    sortRecipes(found);
    return found;
}

void sortRecipes(std::vector<std::shared_ptr<const ArmorData>>& records) {
    std::ranges::stable_sort(records, [](const auto& left, const auto& right) {
        return std::pair(left->minGeneralLevel(), left->id) < std::pair(right->minGeneralLevel(), right->id);
    });
}

std::vector<CombineTileInfo> materialTiles(const SharedList<model::MaterialInfo>& materials, int classFilter) {
    std::vector<CombineTileInfo> tiles;
    for (const auto& material : materials) {
        for (const auto& [classId, count] : material->classes) {
            if (count <= 0 || (classFilter != 0 && classId != classFilter)) continue;
            tiles.push_back({classId, material->id, count});
        }
    }
    // The most first, then the highest class: compared the other way round, since a server's class may be the least
    // `int`, which has no negation.
    std::ranges::stable_sort(tiles, [](const CombineTileInfo& left, const CombineTileInfo& right) {
        // Count and class stand crosswise, the id does not: at equal counts class 3 comes before
        // class 2, and at equal classes id 4 before id 9.
        return std::tuple(right.count, right.classId, left.id) < std::tuple(left.count, left.classId, right.id);
    });
    return tiles;
}

SharedList<model::ArmorInfo> armorRows(const SharedList<model::ArmorInfo>& pieces) {
    SharedList<model::ArmorInfo> rows;
    for (const auto& piece : pieces) {
        // The piece that stays is the one whose key the inventory card later sends to be
        // destroyed.
        if (!findIf(rows, [&](const auto& row) { return row->id == piece->id; })) rows.push_back(piece);
    }
    const auto order = [](const std::shared_ptr<model::ArmorInfo>& row) {
        return std::tuple(slotOf(row->id), -classOf(row->id), -HelperUserInfo::getArmorCount(row->id), row->id);
    };
    std::ranges::stable_sort(rows, [&](const auto& left, const auto& right) { return order(left) < order(right); });
    return rows;
}

} // namespace qm::ForgeRules
