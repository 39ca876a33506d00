/*
 * Runs a sandbox server and a bare client connection in one process, on one main loop. start()
 * must come first, then logIn() or connect(), since requests need both a server and a wire. A
 * request is written to the wire, the loop is pumped until the server is quiet, and whatever has
 * arrived by then counts as the answer.
 */
#include "sandbox/server/sandbox_fixture.hpp"

#include "platform/base/crypto.hpp"
#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/network.hpp"
#include "sandbox/server/content.hpp"
#include "support/sample_pack/sample_pack.hpp"

namespace qm::sandbox {

Names Heard::names() const {
    Names all;
    for (const Json& command : commands) all.push_back(command["e"].text());
    return all;
}

// Searches from the back, so a later command of the same name wins.
Json Heard::operator[](std::string_view name) const {
    const auto last =
        std::find_if(commands.rbegin(), commands.rend(), [&](const Json& each) { return each["e"] == name; });
    return last == commands.rend() ? Json() : *last;
}

std::optional<Refusal> Heard::refusal() const {
    const Json error = (*this)["act.err"];
    return error.isNull() ? std::nullopt : std::optional(static_cast<Refusal>(error["eid"].toInt()));
}

Wire::Wire(int port) {
    // Listening begins before connecting, so that no early bytes are missed.
    socket->received.connect(_scope, [this](ByteView bytes) { receive(bytes); });
    socket->connect("127.0.0.1", port);
}

void Wire::receive(ByteView bytes) {
    _reader.append(bytes);
    // Bytes arrive in arbitrary pieces: one may hold several frames or only part of one, and the
    // reader keeps the rest for the next call.
    while (const auto frame = _reader.next()) {
        _decoders->push(asText(frame->message));
        for (const Json& command : test::commands(asText(frame->message))) {
            EXPECT_TRUE(contains(_decoders->commandNames(), command["e"].text())) << command;
            _heard.push_back(command);
        }
    }
}

// `secrets` is read from a path in `options`, which must therefore stay declared before it.
SandboxTest::SandboxTest()
    : options{.pack = test::samplePack().folder(), .clock = unixTimeMs}, secrets(readJson(options.settingsFile)) {}

void SandboxTest::start(PlayerKind kind) {
    options.player = kind;
    // The old connection goes before emplace() destroys the server it was made to.
    wire.reset();
    server.emplace(mainLoop().io(), options);
}

Json SandboxTest::loginRequest(const std::string& loginId) const {
    // For the login "ann" the hash is taken of prefix, "ann" and salt, joined by underscores.
    const auto token = crypto::md5Hex(secrets["authPrefix"].text() + "_" + loginId + "_" + secrets["authSalt"].text());
    return command("scl.atn", {{"v", 3}, {"nid", "AN"}, {"lid", loginId}, {"tn", token}, {"fn", "Ann"}});
}

void SandboxTest::connect() {
    wire = std::make_unique<Wire>(server->gamePort());
    rest();
}

Heard SandboxTest::logIn(const std::string& loginId) {
    connect();
    const Json reply = ask(loginRequest(loginId))["scl.atn"];
    EXPECT_EQ(reply["sct"][0]["port"].toInt(), server->gamePort());
    // The login reply's id and token are presented on a fresh connection, which replaces the
    // first.
    connect();
    return ask("usr.atn", {{"uid", reply["uid"]}, {"tn", reply["tn"]}});
}

void SandboxTest::rest() {
    pumpUntil([this] { return server->isQuiet(networkActivity()); });
}

Heard SandboxTest::ask(const Json& request) {
    wire->send(request);
    rest();
    return wire->take();
}

Heard SandboxTest::wait(Time seconds) {
    // Adds to the present time, so wait(29) and then wait(1) move it by 30 seconds.
    mainLoop().clock().setUnixTime(Milliseconds(unixTimeMs() + seconds * 1000));
    return ask("act.gch");
}

HttpReply SandboxTest::fetch(const std::string& path, std::optional<std::string> body) {
    HttpReply result;
    Scope owner;
    Http::send({server->configUrl() + path, std::move(body)}, {owner, [&](const HttpReply& reply) { result = reply; }});
    // The reply is written into a local, so it must come before this returns; if none does, the
    // result stays a default HttpReply.
    rest();
    return result;
}

Building SandboxTest::building(int id) const {
    const auto* first = findIf(city().buildings, [&](const Building& each) { return each.id == id; });
    return first ? *first : Building();
}

Json SandboxTest::buildRequest(int id, bool premium) {
    Json request = command("act.bda", {{"cid", 1}, {"bid", id}, {"r", 1}, {"m", premium}});
    // Used to reach the rules; nothing in the realm is changed. The loop does not stop at a match,
    // so the last free slot of the right zone is taken, and without one the request has no
    // position.
    server->change([&](Turn& turn) {
        for (const Slot& slot : turn.rules.slots(MAIN_CITY)) {
            const auto standsThere = [&](const Building& each) { return each.x == slot.x && each.y == slot.y; };
            if (slot.zone != turn.rules.building(id)["zone"].toInt() || findIf(city().buildings, standsThere)) continue;
            request.set("x", slot.x).set("y", slot.y).set("z", slot.zone);
        }
    });
    return request;
}

} // namespace qm::sandbox
