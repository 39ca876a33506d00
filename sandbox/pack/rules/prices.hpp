#pragma once

#include "platform/base/json.hpp"
#include "sandbox/pack/rules/rulebook.hpp"

namespace qm::pack {

/// 1 for "food" up to 5 for "mana"; 0 for any other name.
int resourceId(std::string_view name);

/// What something costs and needs.
struct Cost {
    int time = 0;
    std::vector<Term> price;
    std::vector<Term> needs;
    int city = 1; ///< whose buildings `needs` names

    /// From a record's columns `time`, `price` and `needs`, those that it has.
    static Cost of(const Record& record, Rung rung);

    /// The sum of the resources in the price.
    double resources() const;
};

/// Both paths of a cost, in the configuration's form. Crystals ("gems") and onyx go on the real path; without a
/// price in crystals, one is worked out from the time and all else that the virtual path costs.
/// Amounts and levels below 1 are left out, and a level is held at the highest that its subject has.
Json makeObtains(const Rulebook& book, const Cost& cost, const Where& where);

Json makePresent(const Rulebook& book, const Term& term, const Where& where);
Json makePresents(const Rulebook& book, const std::vector<Term>& terms, const Where& where);

} // namespace qm::pack
