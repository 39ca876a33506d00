#include "game/protocol/command_log.hpp"

#include "game/protocol/server.hpp"
#include "platform/base/containers.hpp"

namespace qm {

namespace {

constexpr std::string_view MASK = "***";

constexpr std::string_view LOGIN_COMMANDS[] = {"scl.atn", "usr.atn", "fbc.sca", "fbc.ara", "fbc.apa", "fbc.rtd"};
constexpr std::string_view LOGIN_KEYS[] = {"tn", "lss", "lid"};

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

Json masked(const Json& json, bool isLogin) {
    if (!json.isArray() && !json.isObject()) return json;
    Json copy = json.isArray() ? Json::array() : Json::object();
    for (const Json& item : json.items()) copy.push(masked(item, isLogin));
    for (const Json::Member& member : json.members()) {
        const bool isSecret = isLoginId(member) || (isLogin && contains(LOGIN_KEYS, member.key));
        copy.add(member.key, isSecret ? Json(MASK) : masked(member.value, isLogin));
    }
    return copy;
}

} // namespace

std::string loggableText(const Json& command) {
    const bool isLogin = contains(LOGIN_COMMANDS, command[Server::CMD].text());
    return isLogin || holdsLoginId(command) ? masked(command, isLogin).dump() : command.dump();
}

} // namespace qm
