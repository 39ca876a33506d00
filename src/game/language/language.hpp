#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The texts of the chosen language. The build turns text_table.txt into one header a topic:
///
///     #include "game/language/common.hpp"        Language::common::btnClose()
///     #include "game/language/items_mr.hpp"      Language::itemsMR::name(itemId)
///
/// A text that the language file lacks is empty, and so is every text before the first file is loaded. A reference to
/// a text never dangles; after the next `initialize` it reads the new language.
namespace qm::Language {

/// The N of a language file's member "idN".
using Key = std::uint16_t;

/// A language file as read, not yet in use. Reading it touches nothing shared, so it may be done on any thread.
struct TextFile {
    struct Text {
        std::string text;
        bool isPresent = false;
    };

    std::vector<Text> texts;                         ///< by key, all of them
    std::map<Key, std::array<std::string, 4>> forms; ///< by `Plural`
    std::string pluralRule;
};

/// Empty for content that is no JSON object.
std::optional<TextFile> read(std::string_view content);

/// Replaces every text by those of a language file. Content that is no JSON object leaves the table as it was, raises
/// the start-data error 501 on the server bus and gives false: the start must not go on.
[[nodiscard]] bool initialize(std::string_view content);
/// The same for a file read before; empty is content that was no JSON object.
[[nodiscard]] bool initialize(std::optional<TextFile> file);

/// False until a file is loaded. A restart of the client keeps the table.
bool isLoaded();

/// Unloads the table, as at the start of the program.
void reset();

const std::string& textOf(Key key);

/// The text of `key` for `count` things: the language file's plural form for that count ("idN.one", "idN.few",
/// "idN.many", "idN.other") by the rule of the language that the file names in "plural", else the plain text. A getter
/// of the table's shape "count" reads it: `Language::common::thingcut(3)`.
const std::string& pluralOf(Key key, double count);

/// The plural forms a language tells apart, as the language files name them.
enum class Plural { ONE, FEW, MANY, OTHER };
/// The form of `count` in `language` ("en", "ru", ...): Russian has three; English, German and the rest one and other,
/// with only 1 as one; French one and other, with 0 and 1 as one and every amount below two.
Plural pluralFormOf(std::string_view language, double count);

/// The language that the loaded file names for its plural forms ("en", "ru", ...): the language its texts speak.
/// Empty before a file that names one.
const std::string& languageOfTexts();

/// A text getter whose name is composed at run time: `byName("alertDialogCaptions", "notification_" + code)`.
/// Empty when the topic has no such text.
const std::string& byName(std::string_view topic, std::string_view getter);

/// The keys that were read since the last load and that its file lacks, in rising order.
std::vector<Key> missedKeys();

/// A list getter: called with a position, usually a record's id or type.
class TextList {
public:
    constexpr explicit TextList(std::span<const Key> keys) : _keys(keys) {}

    /// Empty outside the list.
    const std::string& operator()(int position) const;

    constexpr int size() const { return static_cast<int>(_keys.size()); }

    /// A copy of the whole list, which keeps its texts over a change of language.
    std::vector<std::string> all() const;

private:
    std::span<const Key> _keys;
};

} // namespace qm::Language
