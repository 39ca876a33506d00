#pragma once

#include "platform/base/event.hpp"

/// The process-wide buses. Their events are in `events/`, a header a feature:
///
///     dispatch(UserActionStream::BUILDING_UPGRADE, {.key = key, .real = true});
///     listen(UserActionStream::BUILDING_UPGRADE, &BuildingManager::onUpgrade);
///
/// One name on two buses is two unrelated events. A restart empties the server, user-action and manager buses, in that
/// order, of whatever their listeners' scopes have left there.
namespace qm {

/// Notices of the model, and requests between managers, scenes and views.
namespace ManagerStream {

struct Bus : EventBus<Bus> {};

inline void removeAllEventListeners() {
    Bus::dispatcher().clear();
}

/// Whether the owner of that scope hears the event with this member function.
template <class Payload, class Method>
bool hasEventListener(const Event<Bus, Payload>& event, const Scope& owner, Method method) {
    return Bus::dispatcher().find(event.key, owner, ListenerId(method)).active();
}

} // namespace ManagerStream

/// Decoded server messages and the state of the connection.
namespace ServerStream {

struct Bus : EventBus<Bus> {};

inline void removeAllEventListeners() {
    Bus::dispatcher().clear();
}

} // namespace ServerStream

/// What the player wants to do, raised by the interface for the managers.
namespace UserActionStream {

struct Bus : EventBus<Bus> {};

inline void removeAllEventListeners() {
    Bus::dispatcher().clear();
}

} // namespace UserActionStream

/// Two notices of the interface. A restart does not empty it.
namespace EventDispatcherEX {

struct Bus : EventBus<Bus> {};

} // namespace EventDispatcherEX

} // namespace qm
