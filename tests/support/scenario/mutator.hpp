#pragma once

#include "platform/base/json.hpp"

#include <cstdint>
#include <random>

namespace qm::test {

/// What a server might send that no decoder expects.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : _dice(seed) {}

    /// One node of the command changed: a key gone, another type, an unknown id, an extreme number, a huge list, or
    /// markup in a text.
    Json mutate(const Json& command);

    std::size_t below(std::size_t count) { return count == 0 ? 0 : _dice() % count; }

private:
    static std::size_t count(const Json& value);
    Json rebuild(const Json& value);
    Json replace(const Json& value);

    std::mt19937 _dice;
    std::size_t _target = 0;
};

} // namespace qm::test
