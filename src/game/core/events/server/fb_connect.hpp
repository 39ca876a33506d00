/*
 * Names the events of the FB connect feature. The three association results and a successful
 * restore carry an FBConnectDataPlugin; the add, the new id and the plain restore carry nothing,
 * so their listeners get no details with them.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

struct FBConnectDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus> FB_CONNECT_ADD{"fbConnectAdd"};
inline constexpr Event<Bus, FBConnectDataPlugin> FB_CONNECT_ASSOCIATION_SUCCESS{"fbConnectAssociationSuccess"};
inline constexpr Event<Bus, FBConnectDataPlugin> FB_CONNECT_ALREADY_ASSOCIATED{"fbConnectAlreadyAssociated"};
inline constexpr Event<Bus, FBConnectDataPlugin> FB_CONNECT_OTHER_ASSOCIATED{"fbConnectOtherAssociated"};
inline constexpr Event<Bus> FB_CONNECT_NEW_FB_ID{"fbConnectNewFbId"};
inline constexpr Event<Bus> FB_CONNECT_RESTORE{"fbConnectRestore"};
inline constexpr Event<Bus, FBConnectDataPlugin> FB_CONNECT_RESTORE_SUCCESS{"fbConnectRestoreSuccess"};

} // namespace ServerStream

} // namespace qm
