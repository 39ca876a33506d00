#pragma once

#include "game/protocol/server.hpp"

namespace qm::test {

/// An initialized `Server` without a socket. Commands go in as JSON and through the real decoders; requests come out
/// as JSON:
///
///     auto server = make<OfflineServer>();
///     server->push(R"({"e":"usr.mny","mny":250})");
///     server->game().checkMoney();
///     EXPECT_EQ(server->takeSent(), commands(R"({"e":"act.pmn"})"));
class OfflineServer : public Server {
public:
    using Server::Server;

    /// Handles a command object, or an array of them, as one frame.
    void push(std::string_view json);

    /// The command objects sent since the last call.
    Json::Items takeSent() { return std::exchange(_sent, {}); }

protected:
    void onCreate() override;
    void send(const Json& command, int pluginId) override;

private:
    Json::Items _sent;
};

/// Parses a command object or an array of them; throws on a typing error. Key order plays no part in comparisons.
Json::Items commands(std::string_view json);

} // namespace qm::test
