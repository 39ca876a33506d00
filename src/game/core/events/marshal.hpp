/*
 * Declares the events for buying marshals, changing their runes and hearing of changes to them.
 * Requests go out in UserActionStream, and their confirmations come back in ManagerStream without
 * a payload, so a listener takes the new state from elsewhere.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>

namespace qm {

struct MarshalBuy {
    // Starts as false, so a purchase with premium money has to be asked for explicitly.
    bool real = false;
};

namespace ManagerStream {

inline constexpr Event<Bus> MARSHAL_ADD{"marshalAdd"};
inline constexpr Event<Bus> MARSHAL_UPDATE{"marshalUpdate"};
inline constexpr Event<Bus> MARSHAL_DELETE{"marshalDelete"};
// The only notice here that names its marshal; the plain add, update and delete do not.
inline constexpr Event<Bus, std::shared_ptr<model::MarshalInfo>> MARSHAL_UPDATE_ARMOR{"marshalUpdateArmor"};
inline constexpr Event<Bus> MARSHAL_SUCCESS_BUY{"marshalSuccessBuy"};
inline constexpr Event<Bus> MARSHAL_SUCCESS_ADD_RUNE_HANDLER{"marshalSuccessAddRuneHandler"};
inline constexpr Event<Bus> MARSHAL_SUCCESS_RESET_RUNE_HANDLER{"marshalSuccessResetRuneHandler"};
inline constexpr Event<Bus> MARSHAL_SUCCESS_CANCEL_RESET_RUNE_HANDLER{"marshalSuccessCancelResetRuneHandler"};
inline constexpr Event<Bus> MARSHAL_SUCCESS_SPEED_UP_RESET_RUNE_HANDLER{"marshalSuccessSpeedUpResetRuneHandler"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, MarshalBuy> MARSHAL_BUY{"marshalBuy"};
inline constexpr Event<Bus> MARSHAL_CLICK_SPEED_UP_QUEUE{"marshalClickSpeedUpQueue"};
inline constexpr Event<Bus> MARSHAL_ADD_RUNE{"marshalAddRune"};
// A reset can be cancelled or sped up, and each of the three requests has its own confirmation
// above.
inline constexpr Event<Bus> MARSHAL_RESET_RUNE{"marshalResetRune"};
inline constexpr Event<Bus> MARSHAL_RESET_RUNE_CANCEL{"marshalResetRuneCancel"};
inline constexpr Event<Bus> MARSHAL_RESET_RUNE_SPEED_UP{"marshalResetRuneSpeedUp"};

} // namespace UserActionStream

} // namespace qm
