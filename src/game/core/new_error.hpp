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

/// On until the game server announces that it is not a development server. A restart leaves it as it is.
inline bool debugMode = true;

/// Takes the message followed by the call stack. It outlives every run, so it is a plain function.
inline void (*callback)(std::string_view report) = nullptr;

/// Throws in debug mode. Otherwise it reports to `callback` and returns, and the caller decides how to go on.
void add(std::string_view msg);

} // namespace NewError

} // namespace qm
