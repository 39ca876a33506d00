#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/pack/rules/curve.hpp"
#include "sandbox/pack/table.hpp"

namespace qm::pack {

/// One record of the rules. A row whose id is a range ("25-34") is a family and makes a record for each id: a cell
/// may then give one choice for each member ("Dash / Forced March"), and its curves run over the members.
struct Record : Row {
    int id = 0;
    Rung rung; ///< in its family

    std::vector<Term> terms(std::string_view column) const { return terms(column, rung); }
    std::vector<Term> terms(std::string_view column, Rung at) const;
    std::optional<double> term(std::string_view column, std::string_view name) const;

    /// The cell as a curve, rounded down; 0 for an empty cell.
    int whole(std::string_view column) const { return whole(column, rung); }
    int whole(std::string_view column, Rung at) const;

    /// "yes" or "no".
    bool flag(std::string_view column) const;

    /// A copy with this cell replaced or added.
    Record with(const std::string& column, std::string cell) const;
};

/// What a name in a price, a requirement or a reward stands for.
struct Subject {
    std::string_view table;
    const Record* record = nullptr;
    int materialClass = 0;
};

/// The tables of rules/, with every family, every city's buildings and every unit's twin made into records.
class Rulebook {
public:
    explicit Rulebook(const Sources& sources);

    /// In the order of the source.
    const std::vector<Record>& records(std::string_view table, const Where& where = {"rules"}) const;

    /// The record of a table by its `key`.
    const Record& entry(std::string_view table, std::string_view key) const;

    /// Finds "swordsman", "hourglass.2" (the second of its family) or "steel.3" (a material in its third class).
    /// A building is that of `city`, whose main building is also called "keep".
    Subject find(std::string_view name, int city, const Where& where) const;

    /// The row of [armor_classes].
    const Record& equipmentClass(int number, const Where& where) const;

private:
    std::map<std::string, std::vector<Record>, std::less<>> _tables;
};

} // namespace qm::pack
