#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The general part of `StringUtils`. Lengths count 16-bit units; a word character is a Latin letter, a digit or "_".
namespace qm::StringUtils {

// Each of these is empty when a separator is missing.
std::string afterFirst(std::string_view text, std::string_view separator);
std::string afterLast(std::string_view text, std::string_view separator);
std::string beforeFirst(std::string_view text, std::string_view separator);
std::string beforeLast(std::string_view text, std::string_view separator);
std::string between(std::string_view text, std::string_view start, std::string_view end);

bool beginsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view part);
int countOf(std::string_view text, std::string_view part, bool caseSensitive = true);
std::string remove(std::string_view text, std::string_view part, bool caseSensitive = true);

/// Pieces of at most `length` that end with the delimiter. A stretch without one is truncated and followed by an empty
/// piece; a text without one gives no pieces.
std::vector<std::string> block(std::string_view text, int length, std::string_view delimiter = ".");

/// Drops leading white space and upper-cases the first word, or all of them.
std::string capitalize(std::string_view text, bool all = false);

/// Lower case, but for the words of the first sentence and the first lone "i".
std::string properCase(std::string_view text);

/// Swaps the case of the first word character.
std::string swapCase(std::string_view text);

/// The Levenshtein distance.
int editDistance(std::string_view source, std::string_view target);

/// From 0 to 100.
double similarity(std::string_view source, std::string_view target);

bool hasText(std::string_view text);
bool isEmpty(std::string_view text);

/// Whether the whole text is a decimal number, with optional sign, fraction and exponent.
bool isNumeric(std::string_view text);

std::string padLeft(std::string_view text, std::string_view pad, int length);
std::string padRight(std::string_view text, std::string_view pad, int length);

/// In double quotes, with backslash escapes.
std::string quote(std::string_view text);

std::string removeExtraWhitespace(std::string_view text);
std::string reverse(std::string_view text);

/// The words from last to first, with nothing between them.
std::string reverseWords(std::string_view text);

std::string stripTags(std::string_view text);

std::string trim(std::string_view text);
std::string trimLeft(std::string_view text);
std::string trimRight(std::string_view text);

int wordCount(std::string_view text);

/// At most `length` with the suffix, and without the word that the cut broke.
std::string truncate(std::string_view text, int length, std::string_view suffix = "...");

} // namespace qm::StringUtils
