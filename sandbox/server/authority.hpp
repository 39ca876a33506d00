#pragma once

#include "sandbox/server/sandbox_server.hpp"
#include "sandbox/server/view.hpp"

namespace qm::sandbox {

class Networks;

/// The login and game server without its sockets: it owns the realm, and knows each connection by a number.
class Authority {
public:
    using Send = std::function<void(int link, const Json::Items& commands)>;
    using Work = std::function<void(Turn&)>;
    /// Asks to be called back through `saveIfDue` after that long.
    using Remind = std::function<void(std::chrono::milliseconds)>;

    /// Gives the realm a world if it has none.
    Authority(const ServerOptions& options, const Content& content, Send send, Remind remind);
    /// Saves what is not saved yet.
    ~Authority();

    const Realm& realm() const { return _realm; }
    /// Of the player who logged in last, or 0.
    int latestPlayer() const { return _latestPlayer; }
    /// What the login reply names as the game server's.
    void setPort(int port) { _port = port; }
    /// Of the web side, which pictures' addresses begin with.
    void setAddress(std::string address) {
        _realm.webAddress = std::move(address);
        changedOutsideTurns();
    }

    void handle(int link, const Json& request);
    /// The connection has closed. When it was the player's last, the others see him go.
    void forget(int link);
    /// Runs a turn that no request asked for. Throws what `work` throws.
    void change(int playerId, const Work& work);
    void push(const Json::Items& commands);
    /// The validation service's reply to a receipt.
    Json validatePurchase(const Json& request);
    /// The web networks, whose tokens log their players in and whose signed requests pay.
    void setNetworks(const Networks* networks) { _networks = networks; }
    /// Credits a web network's order to its player, once an order id, when the price is his network's; the crystals
    /// credited, or none when it is refused.
    std::optional<int> creditNetworkOrder(const std::string& code, const std::string& loginId,
                                          const std::string& productId, double price, const std::string& orderId);

    /// Finishes every job that has come due by the clock, in whoever's turn it is, and tells all whom it concerns.
    void wake();
    /// When the next job falls due, or 0 when there is none.
    Time nextDue() const;
    /// Writes the state file unless it was written less than a second ago, in which case it asks to be reminded.
    void saveIfDue();

private:
    struct Session {
        int playerId = 0;
        Snapshot told;
        Json::Items outbox;
        Watched watched;
    };

    Time now() const;
    /// A web network's players are its own: `code` ("VK") must be theirs too.
    const Player* findPlayer(const std::string& loginId, const std::string& code = "") const;
    bool checkToken(const Json& request) const;
    void payByFacebook(Turn& turn, const Json& request);
    void logIn(int link, const Json& request);
    int createPlayer(const Json& request);
    void enterGame(int link, const Json& request);
    void serve(int link, const Json& request);
    void catchUp(int playerId);
    void changedOutsideTurns() {
        _untold = true;
        _caughtUp = 0;
    }
    /// All or nothing. What there is to tell waits in the outboxes; `asker` also gets the turn's answer.
    void play(int playerId, const Work& work, Session* asker = nullptr);
    /// The turns of several players, one after the other on one draft, as one play: each connection is told what they
    /// changed at once. All or nothing.
    void playAll(const std::vector<int>& playerIds, const Work& work);
    /// What a play tells the connection that asked.
    struct Reply {
        Session* asker = nullptr;
        Json::Items answer{};
        bool answerFirst = false;
        /// The asker follows a list from now on that he did not before.
        bool watchesMore = false;
    };
    /// Makes the draft the realm, and tells each connection what it sees changed, the notices of its own player's
    /// turns, and the map's changed cells.
    void commit(Realm draft, const std::map<int, Json::Items>& notices, const Reply& reply);
    void flush();

    void save();

    const ServerOptions& _options;
    Rules _rules;
    Json _secrets;
    Send _send;
    Realm _realm;
    /// What the plays since the last `flush` replaced.
    std::vector<Realm> _replaced;
    std::map<int, Session> _sessions;
    /// What the login server has issued, by player.
    std::map<int, std::string> _tokens;
    int _port = 0;
    int _latestPlayer = 0;
    const Networks* _networks = nullptr;
    Remind _remind;
    std::chrono::steady_clock::time_point _lastSave{};
    bool _unsaved = false;
    bool _reminded = false;
    /// The text last written, so that a turn that changed nothing writes nothing.
    std::string _saved;
    /// The realm has changed outside a turn since the sessions' views were last worked out.
    bool _untold = false;
    /// The player whose turn was the last to change the realm, or 0 when it has changed outside a turn since.
    int _caughtUp = 0;
};

} // namespace qm::sandbox
