/*
 * Filters the item dictionary into the lists that shops and dialogs show, and puts them in order.
 * Most lists pass through `itemsWhere` with a test on sale, ownership, type or group. The speed-up
 * sequence builds on `getItems` and arranges its result around the time to be covered. Nothing
 * here changes an item or the inventory.
 */
#include "game/managers/item/shop_manager.hpp"

#include "game/core/game_constants.hpp"
#include "game/model/shared_lists.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/rune_data.hpp"

namespace qm::ShopManager {

using namespace model;

namespace {

template <class Predicate>
Items itemsWhere(Predicate matches) {
    Items found;
    for (const auto& [id, item] : DictionaryInfo::items()) {
        if (matches(*item)) found.push_back(item);
    }
    return found;
}

bool isSold(const ItemData& item) {
    return item.sellType == GameConstants::SELL_TYPE_SHOP;
}

bool isOwned(const ItemData& item) {
    return UserProxy::getItemValue(item.id) > 0;
}

void append(Items& list, const Items& more) {
    list.insert(list.end(), more.begin(), more.end());
}

// Take `time` 300 and values 60, 120, 300, 900 and 3600, of which only 3600 is owned. The first to
// cover it is 300, then come 120 and 60, and last 3600; 900 is left out because it is larger and
// not owned.
Items generalSpeedUps(int time) {
    auto rest = getItems({ItemData::TYPE_SPEEDUP});
    if (rest.empty()) return {};
    sortBy(rest, &ItemData::value);

    auto first = firstWhere(rest, [&](const ItemData& item) { return item.value >= time; });
    // No single item covers the time, so the largest one leads and the smaller ones follow in
    // falling order.
    if (!first) first = rest.back();
    // Taken out so that it is not listed twice. Another item of the same value stays, and appears
    // in the last part if it is owned.
    std::erase(rest, first);

    auto sequence = allWhere(rest, [&](const ItemData& item) { return item.value < first->value; });
    sequence.push_back(first);
    std::ranges::reverse(sequence);
    append(sequence, allWhere(rest, [&](const ItemData& item) { return item.value >= first->value && isOwned(item); }));
    return sequence;
}

} // namespace

// One test covers both reasons for listing, so a featured item of this group appears once.
// Featured items are taken whatever their group or sell type.
Items getItemsForCategories(int category, bool hit) {
    return itemsWhere(
        [&](const ItemData& item) { return (isSold(item) && item.itemGroup == category) || (hit && item.hit); });
}

std::map<int, int> getItemsForTypeSubType(int type, int sellType) {
    std::map<int, int> counts;
    // A negative sell type matches nothing, even if an item should carry it.
    if (sellType < 0) return counts;
    for (const auto& [id, item] : DictionaryInfo::items()) {
        if (item->type == type && item->sellType == sellType) counts[id] = 0;
    }
    return counts;
}

Items getItems(const std::vector<int>& types) {
    return itemsWhere(
        [&](const ItemData& item) { return contains(types, item.type) && (isSold(item) || isOwned(item)); });
}

Items sortItemsBySortId(Items items) {
    sortBy(items, [](const ItemData& item) { return std::tuple(item.itemGroup, item.sortId, item.id); });
    return items;
}

// The items for a special task follow even when there are no general ones. They keep the order of
// `getItems` and are not arranged by `time`.
Items getSpeedUpSequence(int time, int taskType) {
    auto sequence = generalSpeedUps(time);
    if (taskType == Task::TRAINING) append(sequence, getItems({ItemData::TYPE_SPEEDUP_TRAINING}));
    if (taskType == Task::MARCH) append(sequence, getItems({ItemData::TYPE_SPEEDUP_MARCH}));
    return sequence;
}

SharedList<RuneInfo> sortRune(SharedList<RuneInfo> runes, const RuneInfo* current) {
    sortBy(runes, [&](const RuneInfo& rune) {
        // False sorts before true, so negating this puts the current stack first. Without
        // `current` the key is the same for all and has no effect.
        const bool isCurrent = current && rune.id == current->id && rune.level == current->level;
        // Negating the level makes it fall: level 7 gives -7 and precedes level 3 with -3. It is
        // widened first because the lowest int has no positive counterpart.
        return std::tuple(!isCurrent, DictionaryInfo::runes().orEmpty(rune.id).type, -std::int64_t{rune.level},
                          rune.id);
    });
    return runes;
}

} // namespace qm::ShopManager
