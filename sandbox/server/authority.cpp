#include "sandbox/server/authority.hpp"

#include "platform/base/crypto.hpp"
#include "platform/base/fault.hpp"
#include "platform/base/text.hpp"
#include "sandbox/server/content.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/bank.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/emblems.hpp"
#include "sandbox/server/features/founding.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/networks/networks.hpp"
#include "sandbox/server/realm_file.hpp"

namespace qm::sandbox {
namespace {

constexpr int PROTOCOL_VERSION = 3;
constexpr int SERVER_ID = 1;
constexpr int RELEASE_SERVER = 3;
constexpr std::chrono::seconds SAVING_PAUSE{1};
constexpr std::size_t MAX_NETWORK = 8;

bool isConsole(const Json& request) {
    return request["e"].text().starts_with("adm.");
}

Json refusalOf(const Json& request, Refusal reason) {
    return isConsole(request) ? command("adm.fil") : command("act.err", {{"eid", reason}});
}

void appendAll(Json::Items& to, const Json::Items& commands) {
    to.insert(to.end(), commands.begin(), commands.end());
}

void appendAll(Json::Items& to, Json::Items&& commands) {
    to.insert(to.end(), std::make_move_iterator(commands.begin()), std::make_move_iterator(commands.end()));
}

/// The fields that most turns change are looked at first.
bool sameRealm(const Realm& one, const Realm& other) {
    return one.lastKey == other.lastKey && one.dice == other.dice && one == other;
}

std::string newToken() {
    return toHex(crypto::randomBytes(16));
}

} // namespace

Authority::Authority(const ServerOptions& options, const Content& content, Send send, Remind remind)
    : _options(options),
      _rules(content),
      _secrets(readJson(options.settingsFile)),
      _send(std::move(send)),
      _remind(std::move(remind)) {
    _realm.dice = options.seed;
    if (std::filesystem::exists(options.stateFile)) {
        _realm = loadRealm(options.stateFile);
        settleOnSlots(_rules, _realm);
        _saved = readWhole(options.stateFile);
    }
    makeWorld(_rules, _realm, options.seed, now());
    composeSeededEmblems(content, _realm);
}

Authority::~Authority() {
    if (_unsaved) save();
}

Time Authority::now() const {
    using namespace std::chrono;
    if (_options.clock) return _options.clock() / 1000;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

const Player* Authority::findPlayer(const std::string& loginId, const std::string& code) const {
    const bool web = Networks::networkId(code) != 0;
    const auto* entry = findIf(_realm.players, [&](const auto& each) {
        const bool webPlayer = Networks::networkId(each.second.network) != 0;
        return each.second.loginId == loginId && webPlayer == web && (!web || each.second.network == code);
    });
    return entry && !loginId.empty() ? &entry->second : nullptr;
}

bool Authority::checkToken(const Json& request) const {
    const std::string& code = request["nid"].text();
    const std::string& loginId = request["lid"].text();
    if (Networks::networkId(code) != 0) return _networks && _networks->checkLogin(code, loginId, request["tn"].text());
    const auto token =
        crypto::md5Hex(fmt::format("{}_{}_{}", _secrets["authPrefix"].text(), loginId, _secrets["authSalt"].text()));
    return crypto::equalInConstantTime(token, request["tn"].text());
}

std::optional<int> Authority::creditNetworkOrder(const std::string& code, const std::string& loginId,
                                                 const std::string& productId, double price,
                                                 const std::string& orderId) {
    const Player* player = findPlayer(loginId, code);
    if (!player) return std::nullopt;
    const Json& product = Rules::record(_rules.ofNetwork("payments", "payments", Networks::networkId(code)),
                                        toInt(parseNumber(productId)), "productId");
    if (product.isNull() || product["socialMoney"].toNumber() != price) return std::nullopt;
    int credited = 0;
    change(player->id, [&](Turn& turn) {
        credited = creditOrder(turn, Json::object({{"productId", productId}, {"orderId", orderId}}));
    });
    return credited;
}

void Authority::payByFacebook(Turn& turn, const Json& request) {
    // The signed request of a payment that this player made, credited once.
    const auto payment = _networks ? _networks->readSignedRequest(request["sid"].text()) : std::nullopt;
    require(payment && turn.player.network == "FB" && (*payment)["user_id"].toString() == turn.player.loginId,
            Refusal::PAYMENT_REFUSED);
    const Json& product = Rules::record(turn.rules.ofNetwork("payments", "payments", Networks::networkId("FB")),
                                        toInt(parseNumber((*payment)["product"].toString())), "productId");
    require(!product.isNull(), Refusal::PAYMENT_REFUSED);
    const int money = creditOrder(turn, Json::object({{"productId", (*payment)["product"].toString()},
                                                      {"orderId", "fb:" + (*payment)["payment_id"].toString()}}));
    require(money > 0, Refusal::PAYMENT_REFUSED);
}

void Authority::handle(int link, const Json& request) {
    std::optional<Refusal> refusal;
    try {
        const std::string& name = request["e"].text();
        if (name == "scl.atn") {
            logIn(link, request);
        } else if (name == "usr.atn") {
            enterGame(link, request);
        } else {
            serve(link, request);
        }
    } catch (const Refused& refused) {
        refusal = refused.reason;
    } catch (...) {
        reportCurrentException();
        refusal = Refusal::SERVER_FAULT;
    }
    flush();
    if (refusal) _send(link, Json::Items(1, refusalOf(request, *refusal)));
}

void Authority::logIn(int link, const Json& request) {
    const std::string& loginId = request["lid"].text();
    require(request["v"].toInt() == PROTOCOL_VERSION && !loginId.empty() && checkToken(request), Refusal::BAD_LOGIN);

    const Player* known = findPlayer(loginId, request["nid"].text());
    Player& player = _realm.players.at(known ? known->id : createPlayer(request));
    require(!player.banned, Refusal::BANNED);
    player.network = text::substr(request["nid"].text(), 0, MAX_NETWORK);
    learnLanguage(player, request);
    _latestPlayer = player.id;
    _realm.language = languageOf(player);
    changedOutsideTurns();
    const Json server = Json::object({{"id", SERVER_ID}, {"host", "127.0.0.1"}, {"port", _port}});
    const Json reply = command("scl.atn", {{"sct", Json::array().push(server)},
                                           {"sid", SERVER_ID},
                                           {"uid", player.id},
                                           {"tn", _tokens[player.id] = newToken()},
                                           {"fn", player.firstName}});
    _send(link, Json::Items(1, reply));
}

int Authority::createPlayer(const Json& request) {
    // People are numbered below the server's own rulers.
    const auto last = _realm.players.lower_bound(FIRST_RULER);
    const int id = last == _realm.players.begin() ? 1 : std::prev(last)->first + 1;
    require(id < FIRST_RULER, Refusal::SERVER_FAULT);
    _realm.players[id] = {.id = id, .updated = now()};
    changedOutsideTurns();
    try {
        play(id, [&](Turn& turn) {
            foundPlayer(turn, _options.player, request);
            if (_options.prepare) _options.prepare(turn);
        });
    } catch (...) {
        _realm.players.erase(id);
        throw;
    }
    return id;
}

void Authority::enterGame(int link, const Json& request) {
    const int id = request["uid"].toInt();
    const std::string& token = found(findValue(_tokens, id), Refusal::BAD_LOGIN);
    require(crypto::equalInConstantTime(token, request["tn"].text()) && !_sessions.contains(link), Refusal::BAD_LOGIN);

    // Before the session exists: what happened while the player was away shows in the state, without pop-ups. The
    // others see him come; he starts without the lists that he asked for in his last session. One turn for both, as
    // each turn copies the realm and compares the whole of it with what it was.
    play(id, [this](Turn& turn) {
        advance(turn, now());
        turn.player.online = true;
        turn.player.following.clear();
    });
    Session& session = _sessions[link] = {id, snapshotOf(_rules, _realm, _realm.players.at(id))};
    session.outbox = {command("srv.tim", {{"t", now()}}), command("srv.sid", {{"sid", newToken()}})};
    appendAll(session.outbox, session.told.changesSince({}, now()));
    session.outbox.push_back(mapBounds(_realm.players.at(id).network));
    session.outbox.push_back(command("gam.stt", {{"t", _options.serverType}}));
}

void Authority::serve(int link, const Json& request) {
    Session& session = found(findValue(_sessions, link), Refusal::NOT_LOGGED_IN);
    const std::string& name = request["e"].text();
    std::function<void(Turn&, const Json&)> handler = handlerOf(name);
    if (name == "act.fbp") handler = [this](Turn& turn, const Json& paid) { payByFacebook(turn, paid); };
    if (!handler) reportNotice("sandbox: refused the unknown request " + Json(name.substr(0, 32)).dump());
    require(handler && !(isConsole(request) && _options.serverType == RELEASE_SERVER));

    catchUp(session.playerId);
    const auto work = [&](Turn& turn) {
        turn.answer = command(isConsole(request) ? "adm.scc" : name);
        handler(turn, request);
    };
    play(session.playerId, work, &session);
}

void Authority::change(int playerId, const Work& work) {
    catchUp(playerId);
    play(playerId, work);
    flush();
}

void Authority::push(const Json::Items& commands) {
    for (const auto& [link, session] : _sessions) _send(link, commands);
}

void Authority::forget(int link) {
    const auto session = _sessions.find(link);
    if (session == _sessions.end()) return;
    const int id = session->second.playerId;
    _sessions.erase(session);
    if (std::ranges::any_of(_sessions, [&](const auto& each) { return each.second.playerId == id; })) return;
    try {
        play(id, [this](Turn& turn) {
            turn.player.online = false;
            turn.player.lastSeen = now();
        });
        flush();
    } catch (...) {
        reportCurrentException();
    }
}

Json Authority::validatePurchase(const Json& request) {
    try {
        const Player& player = found(findPlayer(request["loginId"].text()), Refusal::BAD_LOGIN);
        const Bytes receipt = fromBase64(request["receipt"].text()).value_or(Bytes());
        const auto signature = toBase64(crypto::hmacSha256(_secrets["storePublicKey"].text(), receipt));
        require(crypto::equalInConstantTime(signature, request["signature"].text()), Refusal::BAD_RECEIPT);

        const Json order = Json::tryParse(asText(receipt)).value_or(Json());
        int credited = 0;
        change(player.id, [&](Turn& turn) { credited = creditOrder(turn, order); });
        return command("google.pms", {{"mny", credited}, {"pid", order["productId"]}});
    } catch (const Refused& refused) {
        return command("google.pme", {{"eid", refused.reason}});
    }
}

void Authority::catchUp(int playerId) {
    // The last turn was his own and ended in this second, and nobody has changed the realm since: there is nothing to
    // catch up unless that turn began a job that is already due.
    const Player& player = _realm.players.at(playerId);
    const Time time = now();
    if (_caughtUp == playerId && player.updated == time &&
        std::ranges::none_of(player.jobs, [&](const Job& job) { return job.ends <= time; })) {
        return;
    }
    play(playerId, [this](Turn& turn) { advance(turn, now()); });
}

void Authority::play(int playerId, const Work& work, Session* asker) {
    Realm draft = _realm;
    Turn turn(_rules, draft, draft.players.at(playerId));
    work(turn);
    advance(turn, turn.now());
    // What a connection watches from now on is part of what it sees.
    const bool watchesMore =
        asker && std::ranges::any_of(turn.watched, [&](const auto& list) { return !asker->watched.contains(list); });
    if (asker) asker->watched.insert(turn.watched.begin(), turn.watched.end());
    const Json::Items answer(turn.answer.isNull() ? 0 : 1, turn.answer);
    const std::map<int, Json::Items> notices{{playerId, std::move(turn.notices)}};
    commit(std::move(draft), notices,
           {.asker = asker, .answer = answer, .answerFirst = turn.answerFirst, .watchesMore = watchesMore});
    _caughtUp = playerId;
}

void Authority::playAll(const std::vector<int>& playerIds, const Work& work) {
    Realm draft = _realm;
    std::map<int, Json::Items> notices;
    for (const int id : playerIds) {
        Turn turn(_rules, draft, draft.players.at(id));
        work(turn);
        advance(turn, turn.now());
        appendAll(notices[id], turn.notices);
    }
    commit(std::move(draft), notices, {});
    // A later turn of them may have changed an earlier player.
    _caughtUp = 0;
}

void Authority::commit(Realm draft, const std::map<int, Json::Items>& notices, const Reply& reply) {
    // A play that changed nothing, as a catch-up within the same second or a read mark of what is read, leaves every
    // view as it was told: what each connection knows still holds, and there is no map to redraw. The views are
    // costly, and a client that sends a request for each of many messages asks for such plays by the thousand.
    const bool unchanged = !_untold && !reply.watchesMore && sameRealm(draft, _realm);
    // What shows on the map, to all who may be looking at it, with the landmarks' names in each reader's language.
    std::map<std::string, Json, std::less<>> cellsIn;
    if (!unchanged && !_sessions.empty()) {
        // A city's card carries its owner's might, and a turn changes each of its player's cities.
        const MightKept might;
        const std::vector<Site> sites = changedCells(_rules, _realm, draft);
        for (const auto& [link, session] : _sessions) {
            const std::string language = languageOf(draft.players.at(session.playerId));
            if (sites.empty() || cellsIn.contains(language)) continue;
            Json& cells = cellsIn[language] = Json::array();
            for (const Site site : sites) cells.push(cellRecord(_rules, draft, site, now(), language));
        }
    }
    // Let go of once the news is sent: freeing a realm takes longer than sending it.
    _replaced.push_back(std::exchange(_realm, std::move(draft)));
    if (!unchanged) _untold = false;

    for (auto& [link, session] : _sessions) {
        Json::Items changes;
        if (!unchanged) {
            Snapshot current = snapshotOf(_rules, _realm, _realm.players.at(session.playerId), session.watched);
            changes = current.changesSince(session.told, now());
            session.told = std::move(current);
        }

        const Json::Items answer = &session == reply.asker ? reply.answer : Json::Items();
        appendAll(session.outbox, reply.answerFirst ? answer : changes);
        appendAll(session.outbox, valueAt(notices, session.playerId, Json::Items()));
        appendAll(session.outbox, reply.answerFirst ? changes : answer);
        const auto cells = cellsIn.find(languageOf(_realm.players.at(session.playerId)));
        if (cells != cellsIn.end()) session.outbox.push_back(command("wld.upd", {{"cs", cells->second}}));
    }
}

void Authority::flush() {
    // The news first, and what nobody waits for after it.
    for (auto& [link, session] : _sessions) {
        if (!session.outbox.empty()) _send(link, std::exchange(session.outbox, {}));
    }
    _replaced.clear();
    if (!_options.stateFile.empty()) {
        _unsaved = true;
        saveIfDue();
    }
}

void Authority::saveIfDue() {
    _reminded = false;
    if (!_unsaved) return;
    const auto since = std::chrono::steady_clock::now() - _lastSave;
    if (since >= SAVING_PAUSE) return save();
    _reminded = true;
    _remind(std::chrono::ceil<std::chrono::milliseconds>(SAVING_PAUSE - since));
}

void Authority::save() {
    _unsaved = false;
    std::string text = stateText(_realm);
    if (text == _saved) return;
    _lastSave = std::chrono::steady_clock::now();
    if (!storeState(_options.stateFile, text))
        return reportFault("sandbox: cannot write " + _options.stateFile.string());
    _saved = std::move(text);
}

Time Authority::nextDue() const {
    Time next = 0;
    for (const auto& [id, player] : _realm.players) {
        for (const Job& job : player.jobs) {
            if (next == 0 || job.ends < next) next = job.ends;
        }
    }
    return next;
}

void Authority::wake() {
    const Time time = now();
    std::vector<int> due;
    for (const auto& [id, player] : _realm.players) {
        if (std::ranges::any_of(player.jobs, [&](const Job& job) { return job.ends <= time; })) due.push_back(id);
    }
    if (due.empty()) return;
    try {
        // In one play, since each play describes to every connection all that it sees: a day that the device slept,
        // caught up one ruler after the other, described the whole realm once for each.
        playAll(due, [this](Turn& turn) { advance(turn, now()); });
    } catch (...) {
        // Nothing of it stands. One by one, the same turns go as far as they go: one that fails takes only itself and
        // those after it, and is reported then.
        try {
            for (const int id : due) catchUp(id);
        } catch (...) {
            reportCurrentException();
        }
    }
    flush();
}

} // namespace qm::sandbox
