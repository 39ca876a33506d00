#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qm {

/// The time that passes for what stands still under a cover and is left out of the steps meanwhile: one sum for all
/// that stood at the same time when they were put aside, to which each step adds its seconds once. A sum holds, to the
/// last bit, what each of its members would have counted up itself step by step.
class HeldTime {
public:
    /// A member that has counted up to `seconds`: it joins the sum that stands there already, or starts one.
    std::size_t join(double seconds) {
        std::size_t free = _sums.size();
        for (std::size_t sum = 0; sum < _sums.size(); ++sum) {
            if (_sums[sum].members == 0) {
                free = std::min(free, sum);
            } else if (_sums[sum].seconds == seconds) {
                ++_sums[sum].members;
                return sum;
            }
        }
        if (free == _sums.size()) _sums.emplace_back();
        _sums[free] = {seconds, 1};
        return free;
    }

    /// What its member has counted up to, which it takes along.
    double leave(std::size_t sum) {
        const double seconds = _sums[sum].seconds;
        --_sums[sum].members;
        while (!_sums.empty() && _sums.back().members == 0) _sums.pop_back();
        return seconds;
    }

    double at(std::size_t sum) const { return _sums[sum].seconds; }

    void add(double seconds) {
        for (Sum& sum : _sums) sum.seconds += seconds;
    }

    /// Of all sums.
    std::size_t members() const {
        std::size_t count = 0;
        for (const Sum& sum : _sums) count += sum.members;
        return count;
    }

private:
    struct Sum {
        double seconds = 0;
        std::size_t members = 0;
    };
    std::vector<Sum> _sums;
};

} // namespace qm
