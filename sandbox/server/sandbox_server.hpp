#pragma once

#include "platform/base/json.hpp"
#include "sandbox/server/realm.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace boost::asio {
class io_context;
}

namespace qm {
struct NetworkActivity;
}

namespace qm::sandbox {

class Networks;

class Turn;

/// sandbox/client-settings.json of this source tree.
std::filesystem::path sampleSettingsFile();

struct ServerOptions {
    /// The folder that quillmoor-pack wrote.
    std::filesystem::path pack;
    /// Where the realm is kept between runs; empty keeps it in memory.
    std::filesystem::path stateFile;
    /// The client's settings, for the secrets that both ends know: `authPrefix`, `authSalt`, `storePublicKey`.
    std::filesystem::path settingsFile = sampleSettingsFile();
    /// What a login id becomes that the realm has not seen before.
    PlayerKind player = PlayerKind::NEW;
    /// The web server's; 0 takes a free one, as the game server always does.
    int port = 0;
    /// 1 development, 2 QA, 3 release. A release server refuses the console's commands.
    int serverType = 1;
    std::uint32_t seed = 1;
    /// How many login servers that refuse connections the configuration lists before the real one.
    int deadLoginServers = 0;
    /// Milliseconds since the epoch; empty is the system's clock. In a test it is `unixTimeMs`, and the server wakes
    /// for the jobs that fall due only when the test calls `wake`; on the system's clock it wakes by itself.
    std::function<std::int64_t()> clock;
    /// Changes each newly made player before the client sees anything.
    std::function<void(Turn&)> prepare;
};

/// What a test can make happen to a request or a file.
struct Mishap {
    enum Kind {
        REFUSE,  ///< "act.err" with `code`; for a file, status 500
        HOLD,    ///< waits for `release`
        DROP,    ///< a request is never answered; a file's connection is closed
        HANG_UP, ///< the connection is closed
        GARBLE,  ///< a file comes with a body that no reader takes; not for a request
    };
    static constexpr int ALWAYS = -1;

    Kind kind = REFUSE;
    int times = 1;
    int code = 1090;
};

/// The web, login and game server of a local realm, on loopback (docs/sandbox.md). It has no thread: it works while
/// `io` runs, catches up with the clock whenever it is asked something, and wakes when a job falls due. It must end
/// before `io` does.
class SandboxServer {
public:
    /// Throws when the pack, the settings or the state file cannot be read, or the port is taken.
    SandboxServer(boost::asio::io_context& io, ServerOptions options);
    ~SandboxServer();

    /// The client's `configUrl`. It ends in "/".
    std::string configUrl() const;
    /// Of the login and the game server.
    int gamePort() const;

    const Realm& realm() const;
    /// The web networks' side: their accounts, and what their APIs were told.
    Networks& networks();
    /// The player who logged in last. Throws when nobody has; the reference lasts until the next request.
    const Player& player() const;
    /// Runs `work` as a turn of that player and tells the client what has changed.
    void change(const std::function<void(Turn&)>& work);
    /// The same for another player of the realm, a ruler say, whose changes reach every session that they concern.
    void change(int playerId, const std::function<void(Turn&)>& work);
    /// Finishes every job that has come due, and tells whom it concerns, without a request.
    void wake();
    /// Sends a command object, or an array of them, as it stands to everybody who is in the game.
    void push(const Json& commands);
    /// The command objects received since the last call.
    Json::Items takeRequests();
    /// The command objects sent to the clients since the last call: answers, pushes and changes alike.
    Json::Items takeAnswers();
    /// The batches that the analytics sink received since the last call.
    Json::Items takeAnalytics();
    /// How many command objects the game server has received so far.
    std::uint64_t commandsReceived() const;
    /// The names of the last of them after the first `count`, each with what a mishap did to it ("act.bdu dropped"),
    /// so that a wait can be told from what it waits for; at most the last 16. Unlike `takeRequests` it takes nothing.
    std::vector<std::string> commandsSince(std::uint64_t count) const;

    /// The name that `disturb` takes for whatever request comes next.
    static constexpr std::string_view ANY_REQUEST = "*";

    /// For the next requests of that name ("act.bdu", "scl.atn"), or of any name.
    void disturb(const std::string& command, Mishap mishap);
    /// For the next fetches of a logical path ("settings/config.bin") or of a service ("config_android.json",
    /// "version", "payment_ios/googlepayment.ashx").
    void disturbFile(const std::string& path, Mishap mishap);
    /// Forgets all mishaps and answers what was held.
    void release();
    /// Forgets the mishap of that name ("act.bdu", or `ANY_REQUEST`), and answers the held requests of that name, in
    /// the order they came; those held by `ANY_REQUEST` too.
    void release(const std::string& command);
    /// Changes each command object that the login and the game server send from now on, as a server that is not to be
    /// trusted would; `takeAnswers` gets them as they went. Empty sends them as they are.
    void rewrite(std::function<Json(const Json&)> change);
    /// While false, the game port refuses connections.
    void setAccepting(bool accepting);
    /// Closes every game connection.
    void hangUp();

    /// Whether a client in this process and the server have each handled all that the other wrote, and no connect,
    /// close or fetch is outstanding but for those that are held. Pass `networkActivity()`.
    bool isQuiet(const NetworkActivity& client) const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace qm::sandbox
