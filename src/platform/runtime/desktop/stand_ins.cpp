#include "platform/runtime/desktop/stand_ins.hpp"

#include "platform/runtime/timer.hpp"

namespace qm {

void DesktopPushNotifications::registerDevice(const std::string& sender) {
    senderId = sender;
    soon(_scope, [this] {
        registering.emit();
        registered.emit("desktop");
    });
}

void DesktopFacebookSdk::openSession(const std::vector<std::string>& asked) {
    permissions = asked;
    soon(_scope, [this] {
        // `user` is read when the callback runs, not when the session was asked for.
        _sessionOpen = user.has_value();
        _sessionOpen ? sessionOpened.emit(user) : openFailed.emit();
    });
}

void DesktopFacebookSdk::closeSession() {
    // The exchange lets only a close that ends an open session emit.
    if (std::exchange(_sessionOpen, false)) soon(_scope, [this] { sessionClosed.emit(); });
}

Json DesktopPageScript::callClient(const std::string& name, const std::vector<Json>& arguments) {
    Json result;
    // An unknown name gives back a default `Json`.
    if (const auto found = _exposed.find(name); found != _exposed.end()) found->second(arguments, result);
    return result;
}

Json DesktopPageScript::call(const std::string& function, const std::vector<Json>& arguments) {
    if (!available) return {};
    const Call made{function, arguments};
    // With 200 calls held the oldest goes and 199 stay, so the new one makes 200 again.
    if (calls.size() >= KEPT_CALLS) calls.erase(calls.begin(), calls.end() - (KEPT_CALLS - 1));
    calls.push_back(made);
    return page ? page(made) : Json();
}

void DesktopPageScript::expose(const std::string& name, Function function) {
    if (available) _exposed.insert_or_assign(name, std::move(function));
}

} // namespace qm
