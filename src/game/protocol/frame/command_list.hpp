#pragma once

#include "platform/base/json.hpp"

namespace qm {

/// A body's size does not bound what it costs: the two bytes of "0," in a list become a record of some hundred. So
/// there are also limits to all its values, and to its list elements and objects taken together.
inline constexpr std::size_t MAX_BODY_VALUES = 1'000'000;
inline constexpr std::size_t MAX_BODY_RECORDS = 200'000;

/// The array that a frame's body holds; an empty one for an empty body, the keepalive. Throws DataError, which quotes
/// nothing of the body, for one that is no JSON array or exceeds the limits.
Json parseCommandList(std::string_view body);

} // namespace qm
