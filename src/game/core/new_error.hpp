#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace qm {

/// What `NewError::add` throws in debug mode.
class AssertionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The soft assertion, for what should not happen: a record that is not found, a key that no decoder knows.
namespace NewError {

/// Who the build is for. A developer's throws from the start, so that a fault stops the code at once. A player's plays
/// on release servers only: until the game server has said what it is, it logs a fault and goes on, as it will once
/// the server has spoken, rather than drop the whole message or step of the start in which the fault came.
enum class Build { DEVELOPER, PLAYER };

#ifdef NDEBUG
inline constexpr Build BUILD = Build::PLAYER;
#else
inline constexpr Build BUILD = Build::DEVELOPER;
#endif

/// The report of a player's build before the game server has spoken: the log.
void logReport(std::string_view report);

/// On while soft assertions throw: from the start in a developer's build, and for good once a development server has
/// said so. A restart leaves it as it is.
inline bool debugMode = BUILD == Build::DEVELOPER;

/// Takes the message followed by the call stack. It outlives every run, so it is a plain function.
inline void (*callback)(std::string_view report) = BUILD == Build::PLAYER ? logReport : nullptr;

/// Back to what the build does before any server has spoken, for a new run.
void startAs(Build build = BUILD);

/// Throws in debug mode. Otherwise it reports to `callback` and returns, and the caller decides how to go on.
void add(std::string_view msg);

} // namespace NewError

} // namespace qm
