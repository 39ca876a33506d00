#pragma once

#include "game/model/holdings.hpp"
#include "game/rules/item_data.hpp"

/// Which items the shops and dialogs list, and in what order.
namespace qm::ShopManager {

using Items = SharedList<const ItemData>;

/// What the shop sells in that item group and, with `hit`, every featured item too.
Items getItemsForCategories(int category, bool hit = false);
/// The ids of the items of that type and sell type, each with a count of 0.
std::map<int, int> getItemsForTypeSubType(int type = 0, int sellType = 0);
/// Those of these types that are sold or owned, by rising id.
Items getItems(const std::vector<int>& types);
/// By group, then `sortId`, then id.
Items sortItemsBySortId(Items items);

/// The speed-ups to offer for `time` seconds: the one that just covers it, the smaller ones, the larger ones that the
/// player owns, and then those made for that type of task.
Items getSpeedUpSequence(int time, int taskType = 0);

/// By rune type, then falling level, then id; the stack of `current` comes first.
SharedList<model::RuneInfo> sortRune(SharedList<model::RuneInfo> runes, const model::RuneInfo* current = nullptr);

} // namespace qm::ShopManager
