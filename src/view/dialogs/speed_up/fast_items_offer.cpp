/*
 * Works out which items to offer for a price that the city cannot pay. For each short resource the
 * constructor picks one recommended pack and sorts the others into groups, which it joins to the
 * list at the end. Stock and owned items are read once, during construction, so a change in either
 * needs a new offer.
 */
#include "view/dialogs/speed_up/fast_items_offer.hpp"

#include "game/model/city_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"

namespace qm {

namespace {

using ShopManager::Items;

/// By rising id, which is how packs are numbered from small to large.
Items packsOf(int resourceId) {
    Items packs;
    for (const auto& [id, count] : ShopManager::getItemsForTypeSubType(resourceId, GameConstants::SELL_TYPE_SHOP))
        packs.push_back(DictionaryInfo::items()[id]);
    return packs;
}

/// The pack that exceeds the deficit while the one before it does not; null when none is large enough.
std::shared_ptr<const ItemData> coveringPack(const Items& packs, double deficit) {
    // Runs from the largest pack down. With packs of 1000, 5000 and 10000, a deficit of 3000 gives
    // 5000, a deficit of 5000 gives 10000 because an exact match does not exceed it, and 20000
    // gives null.
    for (auto index = packs.size(); index-- > 0;)
        if (packs[index]->value > deficit && (index == 0 || packs[index - 1]->value <= deficit)) return packs[index];
    return nullptr;
}

} // namespace

FastItemsOffer::FastItemsOffer(const Obtains& obtains, int multiplier) {
    Items smaller, owned, boosts;
    for (const auto& price : obtains.path(false).price) {
        if (price.type != Condition::RESOURCE || price.id < GameConstants::FOOD || price.id > GameConstants::STONE)
            continue;
        const double deficit = double(price.value) * multiplier - CityProxy::getResourceValue(price.id);
        if (deficit <= 0) continue;

        // Relies on the production types following one another in the same order as the resource
        // ids from food to stone.
        const int boostType = ItemData::TYPE_PRODUCTION_FOOD + price.id - GameConstants::FOOD;
        // Gathered before the check for packs, so the boosts are offered even when the shop has no
        // pack of the resource.
        for (const auto& [id, item] : DictionaryInfo::items())
            if (item->type == boostType) boosts.push_back(item);

        const auto packs = packsOf(price.id);
        if (packs.empty()) continue;
        const auto covering = coveringPack(packs, deficit);
        // When no pack is large enough, the largest is recommended all the same, but it is listed
        // among the smaller ones and not at the head.
        const auto best = covering ? covering : packs.back();
        (covering ? items : smaller).push_back(best);
        recommendedIds.insert(best->id);
        for (const auto& pack : packs) {
            // Smaller packs are offered whether owned or not, those as large as the best or larger
            // only when owned.
            if (pack->value < best->value) {
                smaller.push_back(pack);
            } else if (pack != best && UserProxy::getItemValue(pack->id) > 0) {
                owned.push_back(pack);
            }
        }
    }

    // Largest first, across all short resources; equal values go by subtype, and the stable sort
    // keeps the price's order beyond that. The owned packs below run the other way, from small to
    // large.
    std::ranges::stable_sort(smaller, {},
                             [](const auto& item) { return std::pair(-double(item->value), item->subType); });
    std::ranges::stable_sort(owned, {}, [](const auto& item) { return std::pair(item->value, item->subType); });
    for (const auto* group : {&smaller, &owned, &boosts}) items.insert(items.end(), group->begin(), group->end());
}

} // namespace qm
