#pragma once

#include <cstdint>

/// The game's random source. A seed gives the same sequence on every machine. It is not for secrets.
namespace qm::Random {

/// The runtime seeds it at launch; a test may seed it again.
void seed(std::uint64_t value);

/// A real in [0, 1).
double fraction();

/// A whole number in [0, count), or 0 when `count` is not positive.
int below(int count);

} // namespace qm::Random
