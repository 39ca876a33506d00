#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Who the player is on a social network or a device.
struct LoginRequest {
    std::string networkCode; ///< "VK", "MR", "OD", "FB", "IO" or "AN".
    std::string loginId;
    std::string token;
    std::string firstName;
    std::string lastName;
    std::string photo;
    int sex = -1; ///< 1 male, 0 female, -1 not given.
    int dictionaryVersion = 0;
    std::optional<std::string> sessionKey;
    std::string referrerId;
    std::string language = "ru_RU";
};

/// The two steps of every start: the login server trades the player's identity for a token, which the game server
/// takes.
class AuthenticatePlugin final : public BasePlugin {
public:
    void userLoginServer(const LoginRequest& request);
    void userGameServer(int userId, const std::string& token);

private:
    Routes routes() const override;
};

} // namespace qm
