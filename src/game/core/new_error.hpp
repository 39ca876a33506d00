#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

/// While one lives on a thread, `add` there keeps its reports, each with its call stack, rather than hand them to
/// `callback`, which writes the log: for work on a worker thread, whose reports the loop's thread then passes on with
/// `report`. Whether `add` throws there is the debug mode that the loop's thread gave it, not the one of the moment.
class Deferred {
public:
    explicit Deferred(bool throws);
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;
    ~Deferred();

    /// What was reported since, in order.
    std::vector<std::string> take();

private:
    friend void add(std::string_view msg);

    std::vector<std::string> _reports;
    bool _throws;
    Deferred* _outer;
};

/// Hands reports that a `Deferred` kept to `callback`, as `add` would have.
void report(const std::vector<std::string>& reports);

} // namespace NewError

} // namespace qm
