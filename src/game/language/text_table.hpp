#pragma once

#include "game/language/language.hpp"

/// The rows of text_table.txt, for code that walks the table instead of naming a getter.
namespace qm::Language {

inline constexpr Key LAST_KEY = 8192;

struct Getter {
    std::string_view topic;
    std::string_view name;
    bool isList = false;
    bool hasReader = false;
    /// One for a text; for a list, one a position.
    std::span<const Key> keys;
};

/// Every getter, topic after topic.
std::span<const Getter> getters();

/// Null when there is none of that name.
const Getter* findGetter(std::string_view topic, std::string_view name);

} // namespace qm::Language
