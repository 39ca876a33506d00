/*
 * Gives code that walks the texts constant access to one table of getters, and ties LAST_KEY to
 * that table at compile time.
 */
#include "game/language/text_table.hpp"

#include <algorithm>

namespace qm::Language {
namespace {

// Defines KEYS, and GETTERS over it.
#include "game/language/text_table.inc"

static_assert(*std::max_element(std::begin(KEYS), std::end(KEYS)) == LAST_KEY);

} // namespace

std::span<const Getter> getters() {
    return GETTERS;
}

const Getter* findGetter(std::string_view topic, std::string_view name) {
    // A linear scan that needs an exact match of both fields.
    const auto found = std::find_if(std::begin(GETTERS), std::end(GETTERS),
                                    [&](const Getter& getter) { return getter.name == name && getter.topic == topic; });
    return found == std::end(GETTERS) ? nullptr : found;
}

} // namespace qm::Language
