#pragma once

#include "platform/base/json.hpp"

namespace qm {

/// A command object's compact text for the log, with tokens, the session key, login ids and signed payment requests
/// masked. Unless the log keeps long lines, a text beyond `Logger::LONG_LINE` bytes is cut there and marked so, and
/// the rest is not written at all.
std::string loggableText(const Json& command);
/// Appends what loggableText() returns to `out`. Where the text's length is known about, as `expected`, room for it and
/// for a line break after it is made at once, rather than by the doublings of a growing text.
void appendLoggableText(std::string& out, const Json& command, std::size_t expected = 0);

} // namespace qm
