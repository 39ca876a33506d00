/*
 * Takes a snapshot of a building for the info page from the city's tasks, the rules and the
 * player's means, and chooses the group of parts to show. A running task outranks the maximum
 * level, and both outrank the check of requirements, which is then skipped along with the slots. A
 * separate function picks the item that the shop offers.
 */
#include "view/dialogs/building/info/info_tab_state.hpp"

#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/codes/item_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "view/components/block_groups.hpp"
#include "view/components/requirement_manager.hpp"

namespace qm {

InfoTabState InfoTabState::of(const model::BuildingInfo& building, const BuildingData& record) {
    const bool atMaximum = building.level >= record.maxLevelUpgrade;
    // Level 0 counts as 1 here, so its next record is that of level 2, though the picture is of
    // level 1. With a maximum of 20, a building at level 20 has 20 for both, and the next figures
    // repeat the current ones.
    const int current = atMaximum ? record.maxLevelUpgrade : std::max(building.level, 1);
    const auto& next = record.levels.orEmpty(atMaximum ? current : current + 1);

    InfoTabState state{.task = CityProxy::getTaskForBuildingKey(building.key),
                       .level = building.level,
                       .atMaximum = atMaximum,
                       .picture = record.getPreviewSourceByLevel(atMaximum ? current : building.level + 1),
                       .power = record.levels.orEmpty(current).power,
                       .obtains = next.obtains,
                       .nextPower = next.power,
                       .experience = next.xp,
                       .upgradeTime = constructionTime(*next.obtains),
                       .realPrice = next.obtains->premiumPrice(),
                       .slots = {}};
    if (state.task || atMaximum) {
        state.group = state.task ? PROGRESS_GROUP : MAX_LEVEL_GROUP;
        return state;
    }

    const bool met = HelperUserInfo::checkRequirement(*next.obtains, false);
    const auto slots = RequirementManager::getIconsRequirements(*next.obtains, FarmRules());
    state.group = met ? UNLOCK_GROUP : LOCK_GROUP;
    state.slots = met ? CostStrip::pricesOf(slots) : slotsOfKind(slots, RequirementSlot::BUILDING);
    return state;
}

int itemToOffer(const Obtains& obtains, int itemId) {
    // With a price of 12, holding 7 leaves 5 missing and gives `SPHERE_5`; holding 8 leaves 4 and
    // gives the item itself.
    constexpr int PACK_SIZE = 5;
    if (itemId != ItemCodes::FLUGER) return itemId;
    const auto* price = findIf(obtains.path(false).price, [&](const BaseRequirement& element) {
        return element.type == Condition::ITEM && element.id == itemId;
    });
    // Wider, since a server's count of the items held may be anything.
    const bool lacksAPack = price && std::int64_t{price->value} - UserProxy::getItemValue(itemId) >= PACK_SIZE;
    return lacksAPack ? ItemCodes::SPHERE_5 : itemId;
}

} // namespace qm
