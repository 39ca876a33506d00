#pragma once

#include <random>

namespace qm::pack {

/// Chance that is the same on every run and with every standard library. Roll once in a call's arguments, or in braces:
/// compilers evaluate arguments in different orders.
class Dice {
public:
    explicit Dice(unsigned seed) : _engine(seed) {}

    double between(double low, double high) { return low + (high - low) * (static_cast<double>(_engine()) / 0x1p32); }
    double spread(double reach) { return between(-reach, reach); }
    std::size_t below(std::size_t count) { return _engine() % count; }

private:
    std::mt19937 _engine;
};

} // namespace qm::pack
