#pragma once

#include "game/core/app_settings.hpp"
#include "game/core/buses.hpp"

#include <optional>
#include <string>
#include <vector>

namespace qm {

struct HSEvent;

/// The login server's answer.
struct LoginAnswer {
    std::vector<ServerAddress> host; ///< The game servers.
    int serverId = 0;
    int userId = 0;
    std::string token;
    std::optional<std::string> firstname; ///< Replaces the profile's.
};

namespace ServerStream {

/// The client's own code of "error" for a game connection that failed or is taken for lost.
inline constexpr int NO_CONNECTION = 402;

inline constexpr Event<Bus> CONNECTED{"connected"};
/// The connection failed or the peer closed it. A frame that cannot be read raises it twice.
inline constexpr Event<Bus, HSEvent> ERROR_CONNECTION{"errorConnection"};
inline constexpr Event<Bus, LoginAnswer> LOGIN_SERVER_AUTHENTICATE_SUCCES{"loginServerAuthenticateSucces"};
/// A code to show to the player: the server's, or the client's own 402 (no connection), 403 (a content file failed
/// to load) or 501 (the start data failed to load).
inline constexpr Event<Bus, int> ERROR{"error"};

} // namespace ServerStream

} // namespace qm
