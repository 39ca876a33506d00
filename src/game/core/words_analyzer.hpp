#pragma once

#include <string>
#include <string_view>

/// The profanity filter. It sees through capitals, Latin look-alikes in Cyrillic words, and words typed letter by
/// letter. A listed word counts only as a whole word, a listed phrase anywhere.
namespace qm::WordsAnalyzer {

/// Takes the bad-words file: lower-case entries separated by "\r\n", a phrase being one with a blank. The first list
/// stays for the life of the process; until it is in, every text is clean.
void createList(std::string_view badWords);

/// Forgets the list, for tests.
void reset();

bool checkString(std::string_view text);

/// The first bad word, in lower case and without the gaps it was typed with; else the first phrase; else "".
std::string getbadWordString(std::string_view text);

/// The text with "***" over each find, and with single blanks for runs of them. A word typed letter by letter loses its
/// first two letters.
std::string validateString(std::string_view text);

} // namespace qm::WordsAnalyzer
