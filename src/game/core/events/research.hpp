/*
 * Declares the events for starting, upgrading, cancelling and speeding up research. Several
 * confirmations use texts that begin with "building", and three of them are shared with the
 * buildings, so a listener cannot tell from the event alone which of the two was meant.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>
#include <string>

namespace qm {

struct ResearchAdd {
    int id = 0;
    bool real = false;
};

// An upgrade names the research by its string key, while ResearchAdd uses a number; the two do not
// stand in for each other.
struct ResearchUpgrade {
    std::string key;
    bool real = false;
};

struct ResearchActiveChange {
    int id = 0;
    bool quickly = false;
};

namespace ManagerStream {

inline constexpr Event<Bus, std::shared_ptr<model::ResearchInfo>> RESEARCH_ADD{"researchAdd"};
inline constexpr Event<Bus> RESEARCH_UPDATE{"researchUpdate"};
inline constexpr Event<Bus> RESEARCH_DELETE{"researchDelete"};
inline constexpr Event<Bus, ResearchActiveChange> RESEARCH_ACTIVE_CHANGE{"researchActiveChange"};
inline constexpr Event<Bus> RESEARCH_SUCCESS_ADD{"researchSuccessAdd"};
/// Not the demolition's event, whose name is one letter shorter.
inline constexpr Event<Bus> RESEARCH_SUCCESS_DELETE{"buildingSuccessDelete"};

// These share their names with the building confirmations, so each side hears both.
inline constexpr Event<Bus> RESEARCH_SUCCESS_UPGRADE{"buildingSuccessUpgrade"};
inline constexpr Event<Bus> RESEARCH_SUCCESS_CANCEL{"buildingSuccessCancel"};
inline constexpr Event<Bus> RESEARCH_SUCCESS_SPEED_UP{"buildingSuccessSpeedUp"};

} // namespace ManagerStream

namespace UserActionStream {

// Has the same name and text as the notice in ManagerStream but another payload, so always write
// the namespace with it.
inline constexpr Event<Bus, ResearchAdd> RESEARCH_ADD{"researchAdd"};
inline constexpr Event<Bus, ResearchUpgrade> RESEARCH_UPGRADE{"researchUpgrade"};
inline constexpr Event<Bus> RESEARCH_CANCEL_QUEUE{"researchCancelUpgrade"};
inline constexpr Event<Bus> RESEARCH_CLICK_SPEED_UP_QUEUE{"researchClickSpeedUp"};
inline constexpr Event<Bus, TaskSpeedUp> RESEARCH_SPEED_UP_QUEUE{"researchSpeedUp"};
inline constexpr Event<Bus, ByTask> RESEARCH_COMPLETE_QUEUE{"researchCompleteQueue"};

} // namespace UserActionStream

} // namespace qm
