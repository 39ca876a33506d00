#pragma once

#include "sandbox/server/sandbox_server.hpp"
#include "sandbox/server/view.hpp"

namespace qm::sandbox {

/// The login and game server without its sockets: it owns the realm, and knows each connection by a number.
class Authority {
public:
    using Send = std::function<void(int link, const Json::Items& commands)>;
    using Work = std::function<void(Turn&)>;

    Authority(const ServerOptions& options, const Content& content, Send send);

    const Realm& realm() const { return _realm; }
    /// Of the player who logged in last, or 0.
    int latestPlayer() const { return _latestPlayer; }
    /// What the login reply names as the game server's.
    void setPort(int port) { _port = port; }

    void handle(int link, const Json& request);
    void forget(int link) { _sessions.erase(link); }
    /// Runs a turn that no request asked for. Throws what `work` throws.
    void change(int playerId, const Work& work);
    void push(const Json::Items& commands);
    /// The validation service's reply to a receipt.
    Json validatePurchase(const Json& request);

private:
    struct Session {
        int playerId = 0;
        Snapshot told;
        Json::Items outbox;
    };

    Time now() const;
    const Player* findPlayer(const std::string& loginId) const;
    void logIn(int link, const Json& request);
    int createPlayer(const Json& request);
    void enterGame(int link, const Json& request);
    void serve(int link, const Json& request);
    void catchUp(int playerId);
    /// All or nothing. What there is to tell waits in the outboxes; `asker` also gets the turn's answer.
    void play(int playerId, const Work& work, Session* asker = nullptr);
    void flush();

    const ServerOptions& _options;
    Rules _rules;
    Json _secrets;
    Send _send;
    Realm _realm;
    std::map<int, Session> _sessions;
    /// What the login server has issued, by player.
    std::map<int, std::string> _tokens;
    int _port = 0;
    int _latestPlayer = 0;
};

} // namespace qm::sandbox
