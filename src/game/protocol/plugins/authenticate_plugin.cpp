/*
 * Sends the two login commands and turns the login server's answer into an event. Both go out on
 * the authentication plugin id, not on the game's, so they call the three-argument `send`. The
 * answer to `scl.atn` brings the user id and token that `userGameServer` takes, so the login
 * server must be asked first.
 */
#include "game/protocol/plugins/authenticate_plugin.hpp"

#include "game/core/events/server/connection.hpp"
#include "game/protocol/plugins/route.hpp"
#include "game/protocol/server.hpp"

namespace qm {

namespace {

constexpr int MILESTONE_REGISTERED = 1;

// Keeps the hosts in the order in which `sct` lists them. `firstname` is left at its default when
// `fn` is null.
LoginAnswer readLoginAnswer(const Json& message) {
    LoginAnswer answer{
        .serverId = message["sid"].toInt(), .userId = message["uid"].toInt(), .token = message["tn"].toString()};
    for (const Json& entry : message["sct"].items()) {
        answer.host.push_back({entry["id"].toInt(), entry["host"].toString(), entry["port"].toInt()});
    }
    if (!message["fn"].isNull()) answer.firstname = message["fn"].toString();
    return answer;
}

} // namespace

// The check comes first because the device properties are read through the server, before `send`
// makes its own check.
void AuthenticatePlugin::userLoginServer(const LoginRequest& request) {
    if (!server()) return;
    const auto device = server()->hooks().systemProperties();
    Json::Members fields{
        {"v", Server::PROTOCOL_VERSION},   {"nid", request.networkCode}, {"d", request.dictionaryVersion},
        {"lid", request.loginId},          {"tn", request.token},        {"fn", request.firstName},
        {"ln", request.lastName},          {"ph", request.photo},        {"sx", request.sex},
        {"u", valueAt(device, "UID")},     {"inr", request.referrerId},  {"loc", request.language},
        {"dvc", valueAt(device, "model")},
    };
    // Without a session key the field is left out altogether, not sent empty.
    if (request.sessionKey) fields.push_back({"lss", *request.sessionKey});
    send("scl.atn", std::move(fields), Server::PLUGIN_AUTHENTICATION);
}

void AuthenticatePlugin::userGameServer(int userId, const std::string& token) {
    send("usr.atn", {{"uid", userId}, {"tn", token}}, Server::PLUGIN_AUTHENTICATION);
}

// Call it only between `initialize` and `finalize`, since building the route reads the server's
// hooks.
Routes AuthenticatePlugin::routes() const {
    // The hook is copied because a listener may finalize this plugin.
    const auto loginAuthenticateSucces = [submit = server()->hooks().submitAdXStatistic](const Json& message,
                                                                                         const DecodeContext&) {
        dispatch(ServerStream::LOGIN_SERVER_AUTHENTICATE_SUCCES, readLoginAnswer(message));
        submit(MILESTONE_REGISTERED);
    };
    return {
        {"scl.atn", loginAuthenticateSucces},
    };
}

} // namespace qm
