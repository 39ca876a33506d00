/*
 * Names the events for marshals, for their armor and for the queue that removes it, with
 * payload-less confirmations of marshal requests. Some constants speak of armor where the texts
 * and the confirmations speak of a rune, so search by both words.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct MarshalDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, MarshalDataPlugin> MARSHAL_PLUGIN_ADD{"marshalPluginAdd"};
inline constexpr Event<Bus, MarshalDataPlugin> MARSHAL_PLUGIN_UPDATE{"marshalPluginUpdate"};
inline constexpr Event<Bus, MarshalDataPlugin> MARSHAL_PLUGIN_DELETE{"marshalPluginDelete"};
// The text drops the armor part: marshalPluginAddQueue already stands for the removal queue, so a
// second marshal queue would need another text.
inline constexpr Event<Bus, MarshalDataPlugin> MARSHAL_PLUGIN_REMOVE_ARMOR_ADD_QUEUE{"marshalPluginAddQueue"};
inline constexpr Event<Bus, MarshalDataPlugin> MARSHAL_PLUGIN_REMOVE_ARMOR_UPDATE_QUEUE{"marshalPluginUpdateQueue"};
inline constexpr Event<Bus, MarshalDataPlugin> MARSHAL_PLUGIN_REMOVE_ARMOR_DELETE_QUEUE{"marshalPluginDeleteQueue"};
inline constexpr Event<Bus, MarshalDataPlugin> MARSHAL_PLUGIN_UPDATE_ARMOR{"marshalPluginUpdateRune"};

inline constexpr Event<Bus> MARSHAL_PLUGIN_SUCCESS_BUY{"marshalPluginSuccessBuy"};
inline constexpr Event<Bus> MARSHAL_PLUGIN_SUCCESS_RESET_RUNE{"marshalPluginSuccessResetRune"};
inline constexpr Event<Bus> MARSHAL_PLUGIN_SUCCESS_CANCEL_RESET_RUNE{"marshalPluginSuccessCancelResetRune"};
inline constexpr Event<Bus> MARSHAL_PLUGIN_SUCCESS_SPEED_UP_RESET_RUNE{"marshalPluginSuccessSpeedUpResetRune"};
inline constexpr Event<Bus> MARSHAL_PLUGIN_SUCCESS_ADD_RUNE{"marshalPluginSuccessAddRune"};

} // namespace ServerStream

} // namespace qm
