#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sandbox/pack/table.hpp"

namespace qm::pack {

/// A place on a curve: a level among a record's levels, or a member of a family of records.
struct Rung {
    int number = 1; ///< from 1
    int count = 1;
};

/// The value of a curve, which is one of:
///
///     40          the same on every rung
///     5+2         5 on the first rung and 2 more on each further one
///     20~43200    from the first number to the second by equal factors, kept to two significant digits
///     5/20/35     one number for each rung
double curveAt(std::string_view curve, Rung rung, const Where& where);

/// The same, rounded down.
int wholeAt(std::string_view curve, Rung rung, const Where& where);

struct Term {
    std::string name;
    double value = 0;

    int whole() const;
};

/// The terms of a list such as "food=50~900 people=4+2", in their order.
std::vector<Term> termsAt(std::string_view terms, Rung rung, const Where& where);

} // namespace qm::pack
