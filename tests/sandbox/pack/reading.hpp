#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// What a reader of the texts finds, for the tests of the tables and of their fills.
namespace qm::pack {

/// What French typography misses in `text`: the no-break space (U+00A0, or the narrow U+202F) before ":", ";", "!",
/// "?", "%" and "»" and after "«", which keeps the sign on its word's line where a line breaks. An ordinary space
/// there is a fault too: a line may break at it. A sign between two figures ("12:05"), the signs of an address
/// ("https://a.b/?p=1"), an entity's semicolon ("&amp;") and a smiley (";-)", ":)") need none. Two coordinates are no
/// exception: French writes them "(12 ; -4)" as every other semicolon.
std::vector<std::string> frenchFaults(std::string_view text);

/// Where a level word of Russian, German or French and its number stand apart by an ordinary blank, at which a line
/// may break between them: "Stufe 4", "Ausbaustufe 4", "ур. 5", "к уровню 5", "niv. <b>3</b>", "Niveaux 1-3", and the
/// number before its word, "4-го уровня", "10 ур.", "5. Stufe", "3ᵉ niveau". Each is given as it stands in `text`; a
/// number is its figures or a placeholder, "{1}". A no-break space (U+00A0 or U+202F) holds them together.
std::vector<std::string> levelBlanks(std::string_view language, std::string_view text);

/// A language file's texts by member, "id82" or "id82.few".
std::map<std::string, std::string> textsIn(std::string_view file);

/// Faults as a reader mends them: each on a line of its own, with its row and its text as they stand.
std::string eachOnALine(const std::vector<std::string>& faults);

} // namespace qm::pack
