#pragma once

#include "platform/display/events.hpp"
#include "view/components/requirement_slot.hpp"

/// The player's taps on a view of a building.
namespace qm::InfoTabEvent {

inline constexpr LocalEvent<> BUY{"infoTabBuy"};
inline constexpr LocalEvent<> UPGRADE{"infoTabUpgrade"};
inline constexpr LocalEvent<> SPEED_UP{"infoTabSpeedUp"};
inline constexpr LocalEvent<> SPEED_UP_FREE{"infoTabSpeedUpFree"};
inline constexpr LocalEvent<> DESTROY{"infoTabDestroy"};
inline constexpr LocalEvent<> CANCEL{"infoTabCancel"};
inline constexpr LocalEvent<RequirementSlot> REQUIREMENT{"infoTabRequirement"};

// On a price that is short.
inline constexpr LocalEvent<> PRICE{"infoTabPrice"};
/// Carries the item's id.
inline constexpr LocalEvent<int> ITEM{"infoTabItem"};
inline constexpr LocalEvent<> POPULATION{"infoTabPopulation"};

inline constexpr LocalEvent<> OPEN_TRAIN_TAB{"infoTabOpenTrainTab"};
inline constexpr LocalEvent<> CHANGE_TYPE{"infoTabChangeType"};

} // namespace qm::InfoTabEvent
