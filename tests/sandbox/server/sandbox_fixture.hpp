#pragma once

#include "game/protocol/frame/frame.hpp"
#include "platform/base/containers.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/socket.hpp"
#include "sandbox/server/sandbox_server.hpp"
#include "sandbox/server/turn.hpp"
#include "support/offline_server/offline_server.hpp"
#include "support/runtime/runtime_test.hpp"

#include <gmock/gmock.h>

namespace qm::sandbox {

using Names = std::vector<std::string>;

/// What arrived in one exchange.
struct Heard {
    Json::Items commands;

    Names names() const;
    /// The last command of that name, or null.
    Json operator[](std::string_view name) const;
    /// The code of an "act.err", or nothing.
    std::optional<Refusal> refusal() const;
};

/// A bare socket. Whatever arrives on it must be known to the client's decoders and pass them without a report.
class Wire {
public:
    explicit Wire(int port);

    void send(const Json& request) { socket->write(encodeFrame(1, Json::array().push(request).dump())); }
    Heard take() { return {std::exchange(_heard, {})}; }

    const Ref<Socket> socket = make<Socket>();

private:
    void receive(ByteView bytes);

    const Ref<test::OfflineServer> _decoders = make<test::OfflineServer>();
    FrameReader _reader;
    Json::Items _heard;
    Scope _scope;
};

/// A sandbox on the sample pack and the virtual clock, and one player's connection to it.
class SandboxTest : public test::RuntimeTest {
protected:
    SandboxTest();

    /// Starts the server anew, with `options`.
    void start(PlayerKind kind = PlayerKind::NEW);
    /// Through the login server into the game. Gives the whole state.
    Heard logIn(const std::string& loginId = "ann");
    Heard play(PlayerKind kind) {
        start(kind);
        return logIn();
    }
    Json loginRequest(const std::string& loginId) const;
    void connect();

    void rest();
    Heard ask(const Json& request);
    Heard ask(std::string_view name, Json::Members fields = {}) { return ask(command(name, std::move(fields))); }
    Heard ask(const char* name, Json::Members fields = {}) { return ask(std::string_view(name), std::move(fields)); }
    /// Moves the calendar on and asks for what has come due.
    Heard wait(Time seconds);
    HttpReply fetch(const std::string& path, std::optional<std::string> body = {});

    const Player& player() const { return server->player(); }
    const City& city() const { return player().cities.at(MAIN_CITY); }
    /// The first with this id in the rules, which in the first city is its type but for the market's.
    Building building(int id) const;
    /// The request to build it on a free slot.
    Json buildRequest(int id, bool premium = false);

    ServerOptions options;
    Json secrets;
    std::optional<SandboxServer> server;
    std::unique_ptr<Wire> wire;
};

} // namespace qm::sandbox
