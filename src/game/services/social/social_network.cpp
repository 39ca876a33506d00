/*
 * Keeps the connected flag and the callback queues that the back ends share. `connect` queues its
 * callback and starts `identify`, and `connectionComplete` later sets the flag, raises `CONNECTED`
 * and empties the queue.
 */
#include "game/services/social/social_network.hpp"

namespace qm {

void SocialNetworkBase::connect(Callback<> callback) {
    // Queued before the check, so that when already connected `checkConnected` runs it at once.
    addCallback(CONNECT, std::move(callback));
    if (!checkConnected(CONNECT)) identify();
}

void SocialNetworkBase::addCallback(std::string_view type, Callback<> callback) {
    if (type.empty() || !callback) return;
    _callbacks[std::string(type)].emplace_back([callback = std::move(callback)](const SocialProfiles&) { callback(); });
}

void SocialNetworkBase::addCallback(std::string_view type, ProfilesCallback callback) {
    if (!type.empty() && callback) _callbacks[std::string(type)].emplace_back(std::move(callback));
}

void SocialNetworkBase::clearCallbacks(std::string_view type) {
    _callbacks.erase(std::string(type));
}

void SocialNetworkBase::callCallbacks(std::string_view type, const SocialProfiles& profiles) {
    const auto found = _callbacks.find(std::string(type));
    if (found == _callbacks.end()) return;
    // Iterates over a copy, because a callback may add to or clear this same queue.
    for (const auto& callback : Queue(found->second)) callback(profiles);
}

bool SocialNetworkBase::checkConnected(std::string_view type) {
    if (_connected) connectionComplete(type);
    return _connected;
}

void SocialNetworkBase::connectionComplete(std::string_view type) {
    // The flag is set before the event goes out, so a listener that calls `connect` completes at
    // once and `CONNECTED` is not raised again.
    if (!std::exchange(_connected, true)) _events.dispatch(SocialEvent::CONNECTED, {});
    // Taken out first, so that one which connects again does not run the others twice.
    if (const auto queued = _callbacks.extract(std::string(type))) {
        for (const auto& callback : queued.mapped()) callback({});
    }
}

} // namespace qm
