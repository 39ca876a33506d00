#pragma once

#include "game/core/app_settings.hpp"
#include "game/model/game.hpp"
#include "platform/runtime/timer.hpp"

namespace qm {

class Server;
struct LoginAnswer;

/// Takes the run's one connection first to a login server and then to a game server, authenticating at each. Each kind
/// has a list, tried in order from the entry that the device remembers; the end of a list is error 402. A server that
/// has not answered the authentication within a wait dialog's deadline is taken for lost, as a reply is in play.
class ServerSelector : public Object {
public:
    ServerSelector(Ref<model::Game> game, Ref<Server> server);

    /// The two letters by which the login server knows a network; empty for an unknown one.
    static std::string_view networkCode(std::string_view network);

    /// Begins with `AppSettings::loginServer`.
    void start();

private:
    struct Kind;
    static const Kind LOGIN, GAME;

    void begin(const Kind& kind);
    void connect(std::size_t index);
    void onConnected();
    void onFailed();
    void onLoginAnswer(const LoginAnswer& answer);
    void authenticateLoginServer();
    void onAnswerOverdue();

    Ref<model::Game> _game;
    Ref<Server> _server;
    const Kind* _kind = nullptr;
    std::size_t _index = 0;
    /// From an authentication to its answer: the login's, or the game server's word of what kind it is.
    Timer _answerDue;
};

} // namespace qm
