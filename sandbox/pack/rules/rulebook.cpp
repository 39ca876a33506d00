/*
 * Reads the tables of the rules into records and answers lookups by name, key or number. The
 * Rulebook constructor passes each table through expand, which makes records from its rows, adds
 * the twins and then rejects repeated ids. No method changes the tables after that, so the
 * references and pointers handed out by the lookups hold for as long as the Rulebook lives. A
 * lookup that finds nothing throws a SourceError.
 */
#include "sandbox/pack/rules/rulebook.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace qm::pack {
namespace {

constexpr int TWIN_ID_OFFSET = 13;
constexpr std::string_view CHOICE_MARK = " / ";

/// The tables whose keys may be used as names.
constexpr std::string_view NAMED_TABLES[] = {"buildings", "researches", "units", "items", "materials", "locations"};

std::string chosen(const Row& row, const std::string& cell, Rung rung) {
    // Only a slash with a space on each side marks choices, so a cell such as "a/b" goes to each
    // member unchanged. For the ids 25-26, "Dash / Forced March" gives "Dash" to 25 and "Forced
    // March" to 26. A single id has a rung count of 1, so a cell with two choices fails there.
    if (cell.find(CHOICE_MARK) == std::string::npos) {
        return cell;
    }
    const auto choices = splitList(cell, '/');
    if (std::ssize(choices) != rung.count) {
        row.fail(fmt::format("\"{}\" needs {} choices", cell, rung.count));
    }
    return choices[static_cast<std::size_t>(rung.number - 1)];
}

void addFamily(const Row& row, std::vector<Record>& records) {
    const auto range = row.list("id", '-');
    if (range.empty()) {
        row.fail("the id is missing");
    }
    // A single id is a list of one, so front and back are the same and the family has one member.
    // "25-34" gives rungs 1 to 10 of 10.
    const int first = parseInteger(range.front(), row.where());
    const int last = parseInteger(range.back(), row.where());
    for (int id = first; id <= last; ++id) {
        Record record{row, id, {id - first + 1, last - first + 1}};
        for (const std::string& column : row.columns()) {
            record = record.with(column, chosen(row, row.text(column), record.rung));
        }
        records.push_back(std::move(record));
    }
}

void addBuildings(const Row& row, std::vector<Record>& records) {
    int city = 0;
    for (const std::string& id : row.list("ids")) {
        // Counted before the check, so that a dash keeps its city's place: the entries 10, - and
        // 30 make building 10 in city 1 and building 30 in city 3.
        ++city;
        if (id != "-") {
            records.push_back(Record{row, parseInteger(id, row.where()), {}}.with("city", std::to_string(city)));
        }
    }
}

/// Twins belong to city 1, which every player has: the client looks a unit's level up in its city.
void addTwins(std::vector<Record>& units) {
    // Runs over a copy, because push_back may move the records, and because a twin keeps its
    // "twin" cell and would get a twin in turn.
    for (const Record& unit : std::vector(units)) {
        if (unit.has("twin")) {
            Record twin = unit.with("key", "").with("name", unit.text("twin")).with("owner", "2").with("city", "1");
            // Its name in each language, which the unit's own column gives as "twin.de".
            for (const std::string& column : unit.columns()) {
                // Dropping the first four letters of "twin.de" leaves ".de", which makes the
                // column "name.de".
                if (column.starts_with("twin.")) twin = twin.with("name" + column.substr(4), unit.text(column));
            }
            twin = twin.with("home", "castle").with("colour", "iron");
            twin.id += TWIN_ID_OFFSET;
            units.push_back(std::move(twin));
        }
    }
}

std::vector<Record> expand(const Table& table) {
    std::vector<Record> records;
    for (const Row& row : table) {
        if (row.has("ids")) {
            addBuildings(row, records);
        } else if (row.columns().front() == "id") {
            addFamily(row, records);
        } else {
            // Rows without an id are numbered from 1 by the records made so far, so a row put in
            // between shifts the ids after it.
            records.push_back({row, static_cast<int>(records.size()) + 1, {}});
        }
    }
    // Twins are added before the check, so that a twin's id, 13 above its unit's, is also compared
    // with the rest.
    addTwins(records);

    std::set<int> ids;
    for (const Record& record : records) {
        if (!ids.insert(record.id).second) {
            record.fail(fmt::format("the id {} is used twice", record.id));
        }
    }
    return records;
}

bool isKeep(const Record& building) {
    const int type = building.integer("type");
    return type == 1 || type == 28 || type == 33;
}

} // namespace

std::vector<Term> Record::terms(std::string_view column, Rung at) const {
    return has(column) ? termsAt(text(column), at, where()) : std::vector<Term>{};
}

std::optional<double> Record::term(std::string_view column, std::string_view name) const {
    for (const Term& term : terms(column)) {
        if (term.name == name) {
            return term.value;
        }
    }
    return std::nullopt;
}

int Record::whole(std::string_view column, Rung at) const {
    return has(column) ? wholeAt(text(column), at, where()) : 0;
}

bool Record::flag(std::string_view column) const {
    // There is no default: an empty cell fails too, so a forgotten one does not pass for "no".
    if (text(column) != "yes" && text(column) != "no") {
        fail(fmt::format("{} must be yes or no", column));
    }
    return text(column) == "yes";
}

Record Record::with(const std::string& column, std::string cell) const {
    return {withCell(column, std::move(cell)), id, rung};
}

Rulebook::Rulebook(const Sources& sources) {
    for (const std::string& path : sources.list("rules")) {
        for (const Table& table : sources.tables(path)) {
            // Table names have to be unique over all the rule files, not just within one.
            if (!_tables.emplace(table.name, expand(table)).second) {
                throw SourceError({path}, fmt::format("there is another table [{}]", table.name));
            }
        }
    }
}

const std::vector<Record>& Rulebook::records(std::string_view table, const Where& where) const {
    const auto found = _tables.find(table);
    if (found == _tables.end()) {
        throw SourceError(where, fmt::format("there is no table [{}]", table));
    }
    return found->second;
}

const Record& Rulebook::entry(std::string_view table, std::string_view key) const {
    for (const Record& record : records(table)) {
        if (record.text("key") == key) {
            return record;
        }
    }
    throw SourceError({"rules"}, fmt::format("[{}] has no row \"{}\"", table, key));
}

Subject Rulebook::find(std::string_view name, int city, const Where& where) const {
    const auto dot = name.find('.');
    const std::string_view key = name.substr(0, dot);
    // Without a dot the number is 1, which means the first member of a family or the first class
    // of a material.
    const int number = dot == std::string_view::npos ? 1 : parseInteger(name.substr(dot + 1), where);

    // The order of NAMED_TABLES decides which record wins when a name occurs in two tables.
    for (const std::string_view table : NAMED_TABLES) {
        for (const Record& record : records(table)) {
            if (table == "buildings") {
                // Buildings are compared with the whole name, since they have no numbered members;
                // "keep" goes by type instead of key.
                if (record.integer("city") == city && (name == "keep" ? isKeep(record) : record.text("key") == name)) {
                    return {table, &record};
                }
            } else if (!record.has("key") || record.text("key") != key) {
                continue;
            } else if (table == "materials") {
                // A material has one record for all its classes, so the class travels in the
                // Subject, and looking it up makes an unknown class fail here.
                return {table, &record, equipmentClass(number, where).id};
            } else if (record.rung.number == number) {
                return {table, &record};
            }
        }
    }
    throw SourceError(where, fmt::format("nothing is called \"{}\" (in city {})", name, city));
}

const Record& Rulebook::equipmentClass(int number, const Where& where) const {
    const auto& classes = records("armor_classes");
    const auto found = std::ranges::find(classes, number, &Record::id);
    if (found == classes.end()) {
        throw SourceError(where, fmt::format("there is no class {}", number));
    }
    return *found;
}

} // namespace qm::pack
