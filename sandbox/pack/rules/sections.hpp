#pragma once

#include "sandbox/pack/rules/prices.hpp"

/// What the makers of the configuration's sections share.
namespace qm::pack {

/// Buildings, researches, units, marshals, items, runes, armours, materials and locations.
void addRecordSections(const Rulebook& book, Json& config);

/// Quests, achievements, titles, events, contests and the roulette.
void addGoalSections(const Rulebook& book, Json& config);

/// What `make` gives for each record of a table.
template <class Make>
Json forRecords(const Rulebook& book, std::string_view table, Make make) {
    Json list = Json::array();
    for (const Record& record : book.records(table)) list.push(make(book, record));
    return list;
}

/// What `make` gives for each of `count` rungs.
template <class Make>
Json forRungs(int count, Make make) {
    Json list = Json::array();
    for (int number = 1; number <= count; ++number) list.push(make(Rung{number, count}));
    return list;
}

/// The object with every term as a member.
inline Json withTerms(Json object, const std::vector<Term>& terms) {
    for (const Term& term : terms) object.set(term.name, term.value);
    return object;
}

/// Terms named by a boost code, as a list of objects.
inline Json makeBoosts(const std::vector<Term>& terms, const std::string& idKey, const std::string& valueKey,
                       const Where& where) {
    Json boosts = Json::array();
    for (const Term& term : terms)
        boosts.push(Json::object({{idKey, parseInteger(term.name, where)}, {valueKey, term.value}}));
    return boosts;
}

/// The steps of a row of [ladders], each an object of its values with its number under `idKey`.
inline Json makeLadder(const Rulebook& book, std::string_view key, const std::string& idKey) {
    const Record& ladder = book.entry("ladders", key);
    return forRungs(ladder.integer("steps"), [&](Rung rung) {
        return withTerms(Json::object({{idKey, rung.number}}), ladder.terms("values", rung));
    });
}

} // namespace qm::pack
