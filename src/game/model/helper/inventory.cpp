/*
 * Counts the items, runes and armor that the player holds and finds the rules that belong to them:
 * the item for a rune or skin, the pack that covers a count, the outcome of combining runes, the
 * price of VIP time. Holdings are read from the player and everything else from the rules
 * dictionary, mostly by a search that stops at the first match. Runes lie in stacks by id and
 * level, apart from ordinary items, so an item that stands for a rune is first translated through
 * its subType. A search that fails gives null, 0 or -1, depending on the return type.
 */
#include "game/core/new_error.hpp"
#include "game/model/binding.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/shared_lists.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/payment_data.hpp"
#include "game/rules/rune_data.hpp"
#include "game/rules/vip_data.hpp"

namespace qm::HelperUserInfo {

using namespace model;

namespace {

// Without a level, the first stack of that rune is taken, whatever its level.
std::shared_ptr<RuneInfo> runeStack(int id, std::optional<int> level) {
    return firstWhere(helperUser().runes,
                      [&](const RuneInfo& stack) { return stack.id == id && (!level || stack.level == *level); });
}

int countOf(const std::shared_ptr<RuneInfo>& stack) {
    return stack ? stack->count : 0;
}

// Where several items match, the order of the dictionary decides.
std::shared_ptr<const ItemData> firstItem(auto matches) {
    return firstWhere(valuesOf(DictionaryInfo::items()), matches);
}

double vipPoints(int timeId, int vipType) {
    const auto status = getVipStatusData(timeId, vipType);
    return status ? status->vipPoint : 0;
}

} // namespace

// The subType of a rune item is the rune's id, under which its stacks are found. A negative level
// stands for no particular level and gives the count of the first stack found, not a total over
// all levels.
int getItemCount(int itemId, int level) {
    const auto& item = DictionaryInfo::items().orEmpty(itemId);
    if (item.itemGroup != ItemData::GROUP_RUNE) return valueAt(helperUser().items, itemId);
    return countOf(runeStack(item.subType, level < 0 ? std::nullopt : std::optional(level)));
}

// Chooses the item to offer when `count` of item `id` are needed. Items with fixed packs are
// settled in the switch; for the others, the chests that unpack into the item are searched, and
// the id itself is returned if there are none.
int getPackForItem(int id, int count) {
    constexpr int FLUGER_PACK = 65;
    switch (id) {
    case ItemData::FISHKA: return id;
    case ItemData::FLUGER: return count <= 1 ? id : FLUGER_PACK;
    case ItemData::VIP_POINT:
        // The bounds are inclusive: 1000 still fits the smallest pack, 1001 needs the middle one
        // and 5001 the largest.
        if (count > 5000) return ItemData::VIP_POINTS_10000;
        return count > 1000 ? ItemData::VIP_POINTS_5000 : ItemData::VIP_POINTS_1000;
    }

    std::vector<ChestItemData> packs;
    for (const auto& [itemId, item] : DictionaryInfo::items()) {
        if (!item->chestItems) continue;
        std::ranges::copy_if(*item->chestItems, std::back_inserter(packs),
                             [&](const ChestItemData& entry) { return entry.unpuckId == id; });
    }
    if (packs.empty()) return id;
    // Sorting makes the first pack that is big enough also the smallest such pack. With packs of
    // 10, 50 and 100, a need of 30 gives 50, and a need of 500 falls back to 100.
    std::ranges::stable_sort(packs, {}, &ChestItemData::count);
    const auto* enough = findIf(packs, [&](const ChestItemData& pack) { return pack.count >= count; });
    return enough ? enough->id : packs.back().id;
}

// The two tables are keyed differently. Different runes use the level they have now, while equal
// runes use the level they will become: two equal runes of level 3 read entry 4, two different
// ones entry 3. Equal runes at the highest level cannot be combined and give null, as do runes of
// unequal levels, which are also reported.
std::shared_ptr<const Obtains> getRuneObtains(const RuneInfo& rune1, const RuneInfo& rune2) {
    if (rune1.level != rune2.level) {
        NewError::add("rune level !=");
        return nullptr;
    }
    if (rune1.id != rune2.id) return DictionaryInfo::runesRulesCombainRandom()[rune1.level];
    return rune1.level < RuneInfo::MAX_LEVEL ? DictionaryInfo::runesRulesCombain()[rune1.level + 1] : nullptr;
}

// True if the player has a stack of exactly this id and level; the count in the stack is not
// looked at.
bool isRune(int id, int level) {
    return runeStack(id, level) != nullptr;
}

// The level must match exactly. A negative one has no special meaning here, unlike in
// getItemCount.
int getRuneCount(int id, int level) {
    return countOf(runeStack(id, level));
}

// A runeId of 0 accepts any rune of the type. The rune is looked up before the item's type is
// known, but the result counts only for rune items.
std::shared_ptr<const ItemData> getItemForTypeRune(int runeType, int runeId) {
    return firstItem([&](const ItemData& item) {
        const auto& rune = DictionaryInfo::runes()[item.subType];
        return item.type == ItemData::TYPE_RUNE && rune && rune->type == runeType &&
               (runeId == 0 || rune->id == runeId);
    });
}

// Matching the skin id is not enough: the item must also be listed among the city skins.
std::shared_ptr<const ItemData> getItemIdFromSkinId(int skinId) {
    return firstItem(
        [&](const ItemData& item) { return item.skinId == skinId && contains(ItemData::CITY_SKINS, item.id); });
}

// The reverse of the step from item to rune in getItemCount; -1 if no item stands for the rune.
int getItemIdByRune(int runeId) {
    const auto item = firstItem(
        [&](const ItemData& each) { return each.itemGroup == ItemData::GROUP_RUNE && each.subType == runeId; });
    return item ? item->id : -1;
}

// Each piece of armor is an entry of its own in the list, so the count is the number of entries
// with this id.
int getArmorCount(int id) {
    return static_cast<int>(allWith(helperUser().listArmors, &ArmorInfo::id, id).size());
}

int getMaterialItemId(int classId) {
    switch (classId) {
    case ArmorClassData::CLASS_SIMPLE: return ItemData::SECOND_RATE_MATERIAL;
    case ArmorClassData::CLASS_USUAL: return ItemData::USUAL_MATERIAL;
    default: return ItemData::UNUSUAL_MATERIAL;
    }
}

// The returned pointer shares ownership of the whole period while pointing at one status inside
// it, so the status stays valid for as long as the caller holds it.
std::shared_ptr<const VipStatusData> getVipStatusData(int timeId, int vipType) {
    const auto& period = DictionaryInfo::vipTimes()[timeId];
    if (!period) return nullptr;
    const auto* status =
        findIf(period->vipStatuses, [&](const VipStatusData& each) { return each.vipType == vipType; });
    return status ? std::shared_ptr<const VipStatusData>(period, status) : nullptr;
}

// Without a running VIP the full points are charged. Otherwise only the difference between the two
// statuses is, in proportion to the time left in whole hours. If the new one costs 4000 for 28800
// seconds, the running one 400, and the countdown shows 9001, then 9000 seconds round up to 10800
// and the price is 3600 / 28800 * 10800 = 1350.
int getVipPrice(int timeId, int vipType) {
    constexpr double HOUR = 3600;
    const auto task = helperGame().taskManager->findTask(MAIN_CITY, Task::VIP, SINGLE_KEY);
    const auto running = task ? task->queueAs<QueueVip>() : nullptr;
    if (!running) return toInt(vipPoints(timeId, vipType));

    // Less the countdown's second of slack.
    const double remaining = std::ceil((task->timeLeftSecond() - 1) / HOUR) * HOUR;
    const double difference = vipPoints(timeId, vipType) - vipPoints(running->id, running->type);
    return toInt(difference / DictionaryInfo::vipTimes().orEmpty(timeId).time * remaining);
}

// A negative type selects all payments.
SharedList<const PaymentData> getBankPayments(int type) {
    return allWhere(valuesOf(DictionaryInfo::payment()),
                    [&](const PaymentData& payment) { return type < 0 || payment.type == type; });
}

} // namespace qm::HelperUserInfo
