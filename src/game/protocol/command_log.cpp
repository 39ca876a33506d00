#include "game/protocol/command_log.hpp"

#include "game/protocol/server.hpp"
#include "platform/base/containers.hpp"

namespace qm {

namespace {

constexpr std::string_view MASK = "***";

constexpr std::string_view LOGIN_COMMANDS[] = {"scl.atn", "usr.atn", "fbc.sca", "fbc.ara", "fbc.apa", "fbc.rtd"};
constexpr std::string_view LOGIN_KEYS[] = {"tn", "lss", "lid"};
/// A payment's signed request, which a peer could replay.
constexpr std::string_view PAYMENT_COMMAND = "act.fbp";
constexpr std::string_view PAYMENT_KEYS[] = {"sid"};

/// A device player's only credential, which any player's record may carry. As a number, "lid" is a location's type.
bool isLoginId(const Json::Member& member) {
    return member.value.isString() && member.key == "lid";
}

bool holdsLoginId(const Json& json) {
    if (json.isArray()) return std::ranges::any_of(json.items(), holdsLoginId);
    return json.isObject() && std::ranges::any_of(json.members(), [](const Json::Member& member) {
               return isLoginId(member) || holdsLoginId(member.value);
           });
}

/// `secrets` are the keys that the command's kind holds its secrets under.
Json masked(const Json& json, std::span<const std::string_view> secrets) {
    if (!json.isArray() && !json.isObject()) return json;
    Json copy = json.isArray() ? Json::array() : Json::object();
    for (const Json& item : json.items()) copy.push(masked(item, secrets));
    for (const Json::Member& member : json.members()) {
        const bool isSecret = isLoginId(member) || contains(secrets, member.key);
        copy.add(member.key, isSecret ? Json(MASK) : masked(member.value, secrets));
    }
    return copy;
}

} // namespace

std::string loggableText(const Json& command) {
    const std::string& name = command[Server::CMD].text();
    std::span<const std::string_view> secrets;
    if (contains(LOGIN_COMMANDS, name)) secrets = LOGIN_KEYS;
    if (name == PAYMENT_COMMAND) secrets = PAYMENT_KEYS;
    return !secrets.empty() || holdsLoginId(command) ? masked(command, secrets).dump() : command.dump();
}

} // namespace qm
