/*
 * Runs the sandbox's game port and web port on one `io_context`, in front of an `Authority` that
 * owns the realm. A command goes from the game port through `onCommand`, where a mishap may
 * refuse, hold, drop or cut it off, to the authority, whose answers come back through `send`. A
 * fetch goes through `onFetch` in the same way and is answered by `replyTo`. Along the way
 * requests, answers and analytics are recorded for a test to take, and two timers let the
 * authority save and do its due jobs. The public methods at the end are thin handles on `Parts`,
 * which holds the whole state.
 */
#include "sandbox/server/sandbox_server.hpp"

#include "platform/base/compression.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/numbers.hpp"
#include "platform/runtime/network.hpp"
#include "sandbox/server/authority.hpp"
#include "sandbox/server/content.hpp"
#include "sandbox/server/features/emblems.hpp"
#include "sandbox/server/net/game_port.hpp"
#include "sandbox/server/net/web_port.hpp"
#include "sandbox/server/networks/networks.hpp"

#include <boost/asio/steady_timer.hpp>

#include <array>
#include <deque>

namespace qm::sandbox {
namespace {

/// Nobody takes the records of a server that runs for days.
constexpr std::size_t MAX_RECORDED = 10'000;

using Mishaps = std::map<std::string, Mishap>;

// Looks for a mishap under the name itself, then under `ANY_REQUEST`, and uses up one of its
// times. A mishap set for 2 times strikes twice; its entry then stays with 0, which counts as
// none, so the general one applies again.
std::optional<Mishap> takeMishap(Mishaps& mishaps, const std::string& name) {
    Mishap* mishap = findValue(mishaps, name);
    if (!mishap || mishap->times == 0) mishap = findValue(mishaps, std::string(SandboxServer::ANY_REQUEST));
    if (!mishap || mishap->times == 0) return std::nullopt;
    // `ALWAYS` is a mark and not a count, so it must not be decremented.
    if (mishap->times != Mishap::ALWAYS) --mishap->times;
    return *mishap;
}

/// The oldest go first, at no cost to the rest.
using Records = std::deque<Json>;

void record(Records& records, Json entry) {
    // The 10,001st entry pushes out the first, so the size never passes the limit.
    if (records.size() == MAX_RECORDED) records.pop_front();
    records.push_back(std::move(entry));
}

Json::Items takeAll(Records& records) {
    Json::Items taken(std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    // Moving from the elements leaves them in the deque, so it has to be emptied as well.
    records.clear();
    return taken;
}

} // namespace

// The members are built in the order of their declaration, which matters: the authority is given
// the options and the content, the networks a pointer to the authority. The callbacks bind `this`
// before the ports exist, so they must not be called until construction is done.
struct SandboxServer::Parts {
    Parts(boost::asio::io_context& io, ServerOptions given)
        : options(std::move(given)),
          content(options.pack),
          savingTimer(io),
          wakingTimer(io),
          authority(options, content, std::bind_front(&Parts::send, this), std::bind_front(&Parts::remind, this)),
          networks(QM_NETWORKS_TABLE, std::bind_front(&Authority::creditNetworkOrder, &authority)),
          game(io, {std::bind_front(&Parts::onCommand, this), std::bind_front(&Parts::onClosed, this)}),
          web(io, options.port, std::bind_front(&Parts::onFetch, this)) {
        // Only now are both ports open and their numbers known; `address` asks the web port for
        // its own.
        authority.setPort(game.port());
        authority.setAddress(address());
        networks.setAddress(address());
        authority.setNetworks(&networks);
        // A test's clock is moved by the test, which wakes the server when it likes.
        if (!options.clock) awaitNextJob();
    }

    std::string address() const { return fmt::format("http://127.0.0.1:{}/", web.port()); }

    void onCommand(int link, const Json& request) {
        // Recorded before the mishap is chosen, so a command that is refused, held or dropped
        // still shows among the requests.
        record(requests, request);
        const auto mishap = takeMishap(commandMishaps, request["e"].text());
        remember(request["e"].text(), mishap);
        if (!mishap) return authority.handle(link, request);
        switch (mishap->kind) {
        // Sent straight through the port, so this refusal is neither rewritten nor recorded among
        // the answers.
        case Mishap::REFUSE: return game.send(link, Json::Items(1, command("act.err", {{"eid", mishap->code}})));
        // The authority learns of a held command only when `release` hands it over.
        case Mishap::HOLD: return heldCommands.push_back({link, request});
        case Mishap::DROP: return;
        case Mishap::HANG_UP: return game.close(link);
        case Mishap::GARBLE: break; // refused by `disturb`
        }
    }

    // Notes the command for `commandsSince`, with what befell it, such as "name held". A command
    // that is released later is not noted a second time.
    void remember(std::string name, const std::optional<Mishap>& mishap) {
        // Picked by the number of the mishap's kind, so the words must stay in the order of that
        // enumeration.
        constexpr std::array DONE{" refused", " held", " dropped", " hung up", ""};
        if (mishap) name += DONE[std::size_t(mishap->kind)];
        if (recentCommands.size() == MAX_RECENT) recentCommands.pop_front();
        recentCommands.push_back(std::move(name));
        ++commandsReceived;
    }

    // Setting the timer anew cancels a wait that is still pending, so a later reminder replaces
    // the earlier one.
    void remind(std::chrono::milliseconds delay) {
        savingTimer.expires_after(delay);
        savingTimer.async_wait([this](const boost::system::error_code& error) {
            // A cancelled wait arrives here with an error. That also happens when the timer is
            // destroyed, and then `this` must not be touched.
            if (!error) authority.saveIfDue();
        });
    }

    /// At the next whole second that a job falls due, or a second from now if that is sooner.
    void awaitNextJob() {
        using namespace std::chrono;
        const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
        const Time due = authority.nextDue();
        // `due` is in seconds and 0 means that no job waits. A job 300 ms away gives 300 ms, one 5
        // s away gives 1000 ms, and one overdue gives 10 ms, so the loop never spins without a
        // pause.
        const auto delay = due == 0 ? 1000ms : std::clamp(milliseconds(due * 1000) - now, 10ms, 1000ms);
        wakingTimer.expires_after(delay);
        wakingTimer.async_wait([this](const boost::system::error_code& error) {
            if (error) return;
            // The jobs are done before the next wait is set, as `nextDue` is read afresh for it.
            authority.wake();
            awaitNextJob();
        });
    }

    /// Kept after they are written, which the client waits for and the records do not.
    void send(int link, const Json::Items& commands) {
        // The authority's commands stay as they are; the client and the records both get the
        // rewritten ones.
        if (rewriting) {
            Json::Items changed;
            for (const Json& command : commands) changed.push_back(rewriting(command));
            game.send(link, changed);
            // The changed list is ours and already sent, so its elements can be moved; the
            // authority's list below has to be copied.
            for (Json& sent : changed) record(answers, std::move(sent));
            return;
        }
        game.send(link, commands);
        for (const Json& sent : commands) record(answers, sent);
    }

    // Held commands go with their link, or a later `release` would hand the authority requests
    // from a client that is gone.
    void onClosed(int link) {
        authority.forget(link);
        std::erase_if(heldCommands, [&](const auto& held) { return held.first == link; });
    }

    // The mishap is looked up by the path alone, without the query. A held fetch keeps its
    // `respond`, which is what lets it be answered later.
    void onFetch(const WebRequest& request, const WebPort::Respond& respond) {
        const auto mishap = takeMishap(fileMishaps, request.path);
        if (!mishap) return respond(replyTo(request));
        if (mishap->kind == Mishap::HOLD) return heldFetches.push_back({request, respond});
        if (mishap->kind == Mishap::GARBLE) return respond({"\x01garbled"});
        // What is left is `REFUSE`, which gives status 500, and `DROP` and `HANG_UP`, which for a
        // file both end the connection.
        respond({.status = mishap->kind == Mishap::REFUSE ? 500 : WebReply::HANG_UP});
    }

    // Tries the fixed addresses first, then the networks, the help, the pack and the pictures; the
    // first that has an answer gives it, and 404 is left for the rest. `release` comes here
    // directly, so a held fetch meets no second mishap.
    WebReply replyTo(const WebRequest& request) {
        // A body that is not JSON counts as null instead of failing the request.
        const auto posted = [&] { return Json::tryParse(request.body).value_or(Json()); };
        if (request.path == "config_android.json") return {configuration().dump()};
        if (request.path == "version" && request.query.starts_with("v=")) {
            // Skips the two characters of "v=" and takes the number after them as the client's
            // version.
            const Json changes = content.changesSince(toUint(parseInt(request.query.substr(2))));
            return {std::string(asText(compress(changes.dump(), Packing::RAW)))};
        }
        if (request.path == "payment_ios/googlepayment.ashx") return {authority.validatePurchase(posted()).dump()};
        if (request.path == "transferhttphandler/tracker.ashx") {
            record(analytics, posted());
            return {};
        }
        if (auto answer = networks.reply(request)) return std::move(*answer);
        if (request.path.starts_with("help/")) {
            if (auto file = content.readHelp(request.path, authority.realm().language)) return {std::move(*file)};
            return {.status = 404};
        }
        if (auto file = content.read(request.path)) return {std::move(*file)};
        // The emblems that alliances were given, then the pack's.
        if (request.path.starts_with("arms/")) {
            // The emblem is looked up without the five characters of "arms/". Where there is none,
            // the picture of the full path is tried below.
            if (auto emblem = emblemFile(authority.realm(), request.path.substr(5))) return {std::move(*emblem)};
        }
        if (request.path.starts_with("arms/") || request.path.starts_with("photos/")) {
            if (auto picture = content.readPicture(request.path)) return {std::move(*picture)};
        }
        return {.status = 404};
    }

    // Lists the login servers, with the dead ones first so that a client going down the list meets
    // them before the real one. With `deadLoginServers` at 2, ids 1 and 2 point to the closed port
    // and id 3 to the game port; with 0, id 1 is the real one.
    Json configuration() const {
        constexpr int CLOSED_PORT = 1;
        Json logins = Json::array();
        for (int id = 1; id <= options.deadLoginServers + 1; ++id) {
            const int port = id <= options.deadLoginServers ? CLOSED_PORT : game.port();
            logins.push(Json::object({{"id", id}, {"host", "127.0.0.1"}, {"port", port}}));
        }
        return Json::array().push(Json::object({{"cdnUrl", address()},
                                                {"armsCdnUrl", address() + "arms/"},
                                                {"resourseVersionUrl", address() + "version?"},
                                                {"faqUrl", address() + "help/index.html"},
                                                {"contactUrl", address() + "help/contact.html"},
                                                {"serverUrl", logins}}));
    }

    bool isHeld(const std::string& url) const {
        // The client's URL may go on with a query that the held path lacks, so only its beginning
        // is compared.
        return findIf(heldFetches, [&](const auto& held) { return url.starts_with(address() + held.first.path); });
    }

    ServerOptions options;
    Content content;
    boost::asio::steady_timer savingTimer;
    boost::asio::steady_timer wakingTimer;
    Authority authority;
    Networks networks;
    GamePort game;
    WebPort web;

    Records requests;
    Records answers;
    Records analytics;
    // Empty unless `rewrite` has set it; `send` tests for that.
    std::function<Json(const Json&)> rewriting;
    Mishaps commandMishaps;
    Mishaps fileMishaps;
    // In order of arrival, each with the link that its answer goes to.
    std::vector<std::pair<int, Json>> heldCommands;
    std::vector<std::pair<WebRequest, WebPort::Respond>> heldFetches;
    static constexpr std::size_t MAX_RECENT = 16;
    std::deque<std::string> recentCommands;
    // Counts on past `MAX_RECENT`, so a caller can keep a value of it as a mark for
    // `commandsSince`.
    std::uint64_t commandsReceived = 0;
};

std::filesystem::path sampleSettingsFile() {
    return QM_CLIENT_SETTINGS;
}

SandboxServer::SandboxServer(boost::asio::io_context& io, ServerOptions options)
    : _parts(std::make_unique<Parts>(io, std::move(options))) {}

// Defined here because destroying the `unique_ptr` needs the complete `Parts`, which the header
// does not have.
SandboxServer::~SandboxServer() = default;

std::string SandboxServer::configUrl() const {
    return _parts->address();
}

int SandboxServer::gamePort() const {
    return _parts->game.port();
}

const Realm& SandboxServer::realm() const {
    return _parts->authority.realm();
}

Networks& SandboxServer::networks() {
    return _parts->networks;
}

// The player that the authority names as its latest; throws when the realm holds none such.
const Player& SandboxServer::player() const {
    const Player* latest = findValue(realm().players, _parts->authority.latestPlayer());
    if (!latest) throw std::logic_error("nobody has logged in");
    return *latest;
}

// Works on the latest player, and so throws like `player` when nobody has logged in.
void SandboxServer::change(const std::function<void(Turn&)>& work) {
    _parts->authority.change(player().id, work);
}

void SandboxServer::change(int playerId, const std::function<void(Turn&)>& work) {
    if (!realm().players.contains(playerId)) throw std::invalid_argument("no player " + std::to_string(playerId));
    _parts->authority.change(playerId, work);
}

// Has to be called by whoever gives `options.clock`, as no waking timer runs then.
void SandboxServer::wake() {
    _parts->authority.wake();
}

void SandboxServer::push(const Json& commands) {
    // Not as one conditional expression, whose value would be a copy of the list.
    if (commands.isArray()) return _parts->authority.push(commands.items());
    _parts->authority.push(Json::Items(1, commands));
}

Json::Items SandboxServer::takeRequests() {
    return takeAll(_parts->requests);
}

std::uint64_t SandboxServer::commandsReceived() const {
    return _parts->commandsReceived;
}

// The names of the commands received after the count stood at `count`, oldest first, and at most
// the last 16. With 8 received, a `count` of 5 gives the last three.
std::vector<std::string> SandboxServer::commandsSince(std::uint64_t count) const {
    const auto& recent = _parts->recentCommands;
    // A `count` beyond what was received is cut down to it first, since the unsigned subtraction
    // would otherwise wrap round to a huge number.
    const auto after =
        std::min<std::uint64_t>(_parts->commandsReceived - std::min(count, _parts->commandsReceived), recent.size());
    return {recent.end() - std::ptrdiff_t(after), recent.end()};
}

Json::Items SandboxServer::takeAnswers() {
    return takeAll(_parts->answers);
}

Json::Items SandboxServer::takeAnalytics() {
    return takeAll(_parts->analytics);
}

// Applies from the next `send` on; an empty function turns rewriting off.
void SandboxServer::rewrite(std::function<Json(const Json&)> change) {
    _parts->rewriting = std::move(change);
}

// Replaces a mishap already set for that command, along with its remaining times.
void SandboxServer::disturb(const std::string& command, Mishap mishap) {
    if (mishap.kind == Mishap::GARBLE) throw std::invalid_argument("only a file can be garbled");
    _parts->commandMishaps[command] = mishap;
}

void SandboxServer::disturbFile(const std::string& path, Mishap mishap) {
    const std::string hashName = _parts->content.hashName(path);
    // Requests ask for pack files by their hashed names, so the mishap must be stored under that
    // name. A path without one, such as "config_android.json", is kept as it is.
    _parts->fileMishaps[hashName.empty() ? path : hashName] = mishap;
}

void SandboxServer::release() {
    _parts->commandMishaps.clear();
    _parts->fileMishaps.clear();
    // The list is taken out before the loop, because handling a command can close a link, and
    // `onClosed` then erases from `heldCommands`.
    for (const auto& [link, request] : std::exchange(_parts->heldCommands, {})) _parts->authority.handle(link, request);
    for (const auto& [request, respond] : std::exchange(_parts->heldFetches, {})) respond(_parts->replyTo(request));
}

// Lets go of one command's held requests and leaves held files alone. `ANY_REQUEST` frees the held
// commands of every name, but takes away only the mishap set under that name itself.
void SandboxServer::release(const std::string& command) {
    _parts->commandMishaps.erase(command);
    auto& held = _parts->heldCommands;
    // Stable, so both the commands that stay and those that go keep their order of arrival.
    const auto kept = std::stable_partition(held.begin(), held.end(), [&](const auto& entry) {
        return command != ANY_REQUEST && entry.second["e"].text() != command;
    });
    const std::vector<std::pair<int, Json>> due(std::make_move_iterator(kept), std::make_move_iterator(held.end()));
    // The elements from `kept` on have been moved from; they are removed before the authority
    // runs, which may reach this list through `onClosed`.
    held.erase(kept, held.end());
    for (const auto& [link, request] : due) _parts->authority.handle(link, request);
}

void SandboxServer::setAccepting(bool accepting) {
    _parts->game.setAccepting(accepting);
}

void SandboxServer::hangUp() {
    _parts->game.closeAll();
}

// Whether nothing is under way between client and server: both ends of each socket agree on the
// bytes sent and read, and the client's open requests are just those held here.
bool SandboxServer::isQuiet(const NetworkActivity& client) const {
    const auto traffic = _parts->game.traffic();
    const auto isLevel = [&](const SocketActivity& socket) {
        return socket.state == SocketActivity::State::OPEN && findIf(traffic, [&](const GamePort::Traffic& link) {
                   // The client's local port is what the server sees as the link's port, which
                   // pairs the two ends; one end's written bytes must equal the other's read
                   // bytes, in both directions.
                   return link.clientPort == socket.localPort && link.bytesRead == socket.bytesWritten &&
                          link.bytesWritten == socket.bytesRead;
               });
    };
    // The counts must match too, or a link that the client does not list would go unnoticed.
    return client.sockets.size() == traffic.size() && std::ranges::all_of(client.sockets, isLevel) &&
           std::ranges::all_of(client.requests, [this](const std::string& url) { return _parts->isHeld(url); });
}

} // namespace qm::sandbox
