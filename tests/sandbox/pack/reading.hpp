#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// What a reader of the texts finds, for the tests of the tables and of their fills.
namespace qm::pack {

/// What French typography misses in `text`: the no-break space (U+00A0, or the narrow U+202F) before ":", ";", "!",
/// "?", "%" and "»" and after "«", which keeps the sign on its word's line where a line breaks. An ordinary space
/// there is a fault too: a line may break at it. A clock's or an address's colon, and the semicolon between two
/// coordinates, as the client writes them "(12; 34)", need none.
std::vector<std::string> frenchFaults(std::string_view text);

/// A language file's texts by member, "id82" or "id82.few".
std::map<std::string, std::string> textsIn(std::string_view file);

/// Faults as a reader mends them: each on a line of its own, with its row and its text as they stand.
std::string eachOnALine(const std::vector<std::string>& faults);

} // namespace qm::pack
