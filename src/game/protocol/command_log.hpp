#pragma once

#include "platform/base/json.hpp"

namespace qm {

/// A command object's compact text for the log, with tokens, the session key, login ids and signed payment requests
/// masked.
std::string loggableText(const Json& command);

} // namespace qm
