#pragma once

#include <string_view>
#include <vector>

namespace qm {

/// The characters that may be typed, from a pattern of characters and ranges: "0-9", "A-Za-z ". Each "^" switches
/// between allowing and forbidding ("a-z^q"; "^<>" allows all but two), and "\" takes the next character as it is.
/// An empty pattern allows everything.
class CharacterFilter {
public:
    explicit CharacterFilter(std::string_view pattern = {});

    bool allows(char32_t character) const;

private:
    struct Range {
        char32_t first, last;
        bool allowed;
    };

    std::vector<Range> _ranges; ///< later ones win
    bool _allowsOthers;
};

} // namespace qm
