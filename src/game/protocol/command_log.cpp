#include "game/protocol/command_log.hpp"

#include "game/protocol/server.hpp"
#include "platform/base/containers.hpp"

namespace qm {

namespace {

constexpr std::string_view MASK = "***";

// By command, because elsewhere "lid" is a location's type. Here it is a device player's only credential.
constexpr std::string_view SECRET_COMMANDS[] = {"scl.atn", "usr.atn", "fbc.sca", "fbc.ara", "fbc.apa", "fbc.rtd"};
constexpr std::string_view SECRET_KEYS[] = {"tn", "lss", "lid"};

} // namespace

std::string loggableText(const Json& command) {
    if (!contains(SECRET_COMMANDS, command[Server::CMD].text())) return command.dump();
    Json::Members members = command.members();
    for (auto& [key, value] : members) {
        if (contains(SECRET_KEYS, key)) value = MASK;
    }
    return Json(std::move(members)).dump();
}

} // namespace qm
