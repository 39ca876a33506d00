/*
 * Parses the pattern once into an ordered list of ranges, which each lookup then runs through to
 * its end.
 */
#include "platform/kit/character_filter.hpp"

#include "platform/base/text.hpp"

namespace qm {

CharacterFilter::CharacterFilter(std::string_view pattern) : _allowsOthers(pattern.empty() || pattern.front() == '^') {
    const std::u32string characters = text::toUtf32(pattern);
    std::size_t position = 0;
    const auto take = [&] {
        if (characters[position] == '\\' && position + 1 < characters.size()) ++position;
        return characters[position++];
    };
    for (bool allowed = true; position < characters.size();) {
        if (characters[position] == '^') {
            allowed = !allowed;
            ++position;
            continue;
        }
        const char32_t first = take();
        // A hyphen with nothing after it is an ordinary character: "a-" allows the letter and the
        // hyphen.
        const bool isRange = position + 1 < characters.size() && characters[position] == '-';
        if (isRange) ++position;
        _ranges.push_back({first, isRange ? take() : first, allowed});
    }
}

bool CharacterFilter::allows(char32_t character) const {
    bool allowed = _allowsOthers;
    for (const Range& range : _ranges) {
        // No early exit, as a later range may overrule: in "a-z^q", q is allowed by the first and
        // forbidden by the second.
        if (character >= range.first && character <= range.last) allowed = range.allowed;
    }
    return allowed;
}

} // namespace qm
