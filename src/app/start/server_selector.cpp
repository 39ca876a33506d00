/*
 * Walks through two stages with the same code: `begin` picks a stage and its first entry,
 * `connect` tries an entry, and the connection's events lead to the next entry or to the
 * authentication. `_kind` tells the handlers which stage they are in. The login answer supplies
 * the list of game servers and the identity needed for the second stage, so that stage can begin
 * only after it. `_answerDue` runs from each successful connection until an answer, a failure or
 * its deadline.
 */
#include "app/start/server_selector.hpp"

#include "game/core/events/server/connection.hpp"
#include "game/core/events/server/game.hpp"
#include "game/core/logger.hpp"
#include "game/core/panels/system.hpp"
#include "game/protocol/server.hpp"
#include "game/protocol/transport/hs_connection.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/runtime/storage.hpp"

namespace qm {

namespace {

constexpr std::string_view ID_FIELD = "id";

constexpr std::pair<std::string_view, std::string_view> NETWORK_CODES[]{
    {"vkontakte", "VK"}, {"mailru", "MR"},  {"odnoklassniki", "OD"}, {"facebook", "FB"},
    {"local", "IO"},     {"android", "AN"}, {"ios", "IO"},
};

} // namespace

/// Where the list and the choice of one kind of server are kept, and how its connections are reported.
struct ServerSelector::Kind {
    // The members below are references into `AppSettings`, not copies: GAME is built before its
    // list is known, and sees the one that `onLoginAnswer` stores there later.
    std::string_view sharedObject;
    const std::vector<ServerAddress>& list;
    std::string& host;
    int& port;
    int& id;
    void (*reportConnection)(std::string_view host, int port);
    void (*reportFailure)(std::string_view host, int port);

    LocalStore& memory() const { return storage().sharedObject(sharedObject); }
};

const ServerSelector::Kind ServerSelector::LOGIN{"loginServer",
                                                 AppSettings::loginServer,
                                                 AppSettings::loginHost,
                                                 AppSettings::loginPort,
                                                 AppSettings::loginId,
                                                 AnaliticsManager::connectLoginSever,
                                                 AnaliticsManager::connectErrorsLoginSever};

const ServerSelector::Kind ServerSelector::GAME{"gameServer",
                                                AppSettings::gameServer,
                                                AppSettings::gameHost,
                                                AppSettings::gamePort,
                                                AppSettings::gameId,
                                                AnaliticsManager::connectGameSever,
                                                AnaliticsManager::connectErrorsGameSever};

ServerSelector::ServerSelector(Ref<model::Game> game, Ref<Server> server)
    : _game(std::move(game)),
      _server(std::move(server)),
      _answerDue(scope(), WaitDialogData::DEADLINE, Timer::ONCE, [this] { onAnswerOverdue(); }) {}

std::string_view ServerSelector::networkCode(std::string_view network) {
    // The names must match exactly, and two of them, "local" and "ios", share a code. The codes
    // are views of literals, so the result stays valid.
    for (const auto& [name, code] : NETWORK_CODES) {
        if (name == network) return code;
    }
    return {};
}

void ServerSelector::start() {
    // The listeners are in place before `begin` makes the first connection, whose outcome they
    // handle.
    listen(ServerStream::CONNECTED, &ServerSelector::onConnected);
    listen(ServerStream::ERROR_CONNECTION, &ServerSelector::onFailed);
    listen(ServerStream::LOGIN_SERVER_AUTHENTICATE_SUCCES, &ServerSelector::onLoginAnswer);
    // This event is the game server's sign of life after the authentication, as the login answer
    // is for the login server; without it the deadline would end a good connection.
    listen(ServerStream::GAME_PLUGIN_INITIALIZE_PROFILE, [this](int) { _answerDue.stop(); });
    begin(LOGIN);
}

void ServerSelector::begin(const Kind& kind) {
    _kind = &kind;
    const auto remembered = kind.memory().get(ID_FIELD);
    // An id that is not in the list, or none remembered, starts at entry 0. An empty list also
    // gives 0, which `connect` takes as the list's end.
    const auto found =
        std::ranges::find_if(kind.list, [&](const auto& entry) { return std::to_string(entry.id) == remembered; });
    connect(found == kind.list.end() ? 0 : found - kind.list.begin());
}

void ServerSelector::connect(std::size_t index) {
    _index = index;
    // There is no return to the entries before the remembered one: with three entries and the
    // second remembered, the indexes 1 and 2 are tried and 3 ends here. Forgetting the id lets the
    // next `begin` start at entry 0. The host and port reported are still those of the last entry
    // tried.
    if (index >= _kind->list.size()) {
        _kind->memory().clear();
        scope().clear();
        dispatch(ServerStream::ERROR, ServerStream::NO_CONNECTION);
        return _kind->reportFailure(_kind->host, _kind->port);
    }
    const ServerAddress& entry = _kind->list[index];
    _kind->host = entry.host;
    _kind->port = entry.port;
    _kind->id = entry.id;
    // Stored before the outcome is known. When the connection fails, the next entry overwrites it,
    // so what remains is the last one tried.
    _kind->memory().set(ID_FIELD, std::to_string(entry.id));
    _server->connect(entry.host, entry.port);
}

void ServerSelector::onConnected() {
    _answerDue.restart();
    if (_kind == &LOGIN) {
        authenticateLoginServer();
    } else {
        Logger::addMsg("authenticateGameServer");
        _server->authenticate().userGameServer(_game->user.profile.id, _game->user.profile.token);
    }
    _kind->reportConnection(_kind->host, _kind->port);
}

void ServerSelector::onFailed() {
    _answerDue.stop();
    // Moving on to another server is for the start alone. Once the game runs, a lost connection is
    // reported as an error.
    if (!_game->gameStart) return connect(_index + 1);
    dispatch(ServerStream::ERROR, ServerStream::NO_CONNECTION);
    _kind->reportFailure(_kind->host, _kind->port);
}

void ServerSelector::authenticateLoginServer() {
    Logger::addMsg("authenticateLoginServer");
    const auto& profile = _game->user.profile;
    LoginRequest request{.networkCode = std::string(networkCode(profile.network)),
                         .loginId = profile.loginId,
                         .token = profile.loginToken,
                         .firstName = profile.firstName,
                         .lastName = profile.lastName,
                         .photo = profile.photosUrl(),
                         .sex = profile.sex,
                         .dictionaryVersion = DictionaryInfo::version(),
                         .referrerId = profile.referrerId,
                         .language = profile.socialLang};
    // Left unset when the profile has none, rather than sent as an empty key.
    if (!profile.sessionKey.empty()) request.sessionKey = profile.sessionKey;
    _server->authenticate().userLoginServer(request);
}

// An answer that a server lost or garbled leaves the start on the preloader for good; its error's refresh begins again.
void ServerSelector::onAnswerOverdue() {
    Logger::addMsg(fmt::format("no answer to the authentication in {} s: the connection is taken for lost",
                               WaitDialogData::DEADLINE.count()));
    // Unlike a failed connection during the start, a silent server does not lead to the next
    // entry: the connection is closed and the error shown.
    _server->disconnect();
    dispatch(ServerStream::ERROR, ServerStream::NO_CONNECTION);
    _kind->reportFailure(_kind->host, _kind->port);
}

void ServerSelector::onLoginAnswer(const LoginAnswer& answer) {
    _answerDue.stop();
    // The answer is taken once. Another one would overwrite the profile and begin the game stage
    // again in the middle of it.
    unlisten(ServerStream::LOGIN_SERVER_AUTHENTICATE_SUCCES, &ServerSelector::onLoginAnswer);
    AppSettings::gameServer = answer.host;
    auto& profile = _game->user.profile;
    profile.id = answer.userId;
    profile.token = answer.token;
    if (answer.firstname) profile.firstName = *answer.firstname;
    _game->serverId = answer.serverId;
    Logger::addMsg(fmt::format("_________________server_conected, uid = {}", answer.userId));
    // This comes last because the game stage reads what was just stored: `begin` the list, and
    // `onConnected` the user's id and token.
    begin(GAME);
}

} // namespace qm
