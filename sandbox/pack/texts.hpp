#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/language/text_table.hpp"
#include "sandbox/pack/table.hpp"

namespace qm::pack {

/// The wording of the game, in all its languages. A getter is named "topic.getter", as in the client's text table.
/// An unknown getter, a position outside its list and a text given twice are `SourceError`s.
class Texts {
public:
    static constexpr std::string_view ENGLISH = "en";
    static constexpr std::array<std::string_view, 6> LANGUAGES{"ru", "en", "de", "fr", "it", "sp"};

    /// One position of a list: `setEntry(row.where(), "buildings.name", id, row.text("name"))`.
    void setEntry(const Where& where, std::string_view getter, int position, std::string text,
                  std::string_view language = ENGLISH);

    void setText(const Where& where, std::string_view getter, std::string text, std::string_view language = ENGLISH);

    /// A plural form of a single text, "one", "few", "many" or "other", as the language tells them apart.
    void setForm(const Where& where, std::string_view getter, std::string_view form, std::string text,
                 std::string_view language = ENGLISH);

    /// A table of texts/: it is named after its topic and has the column `getter` ("name", "name 3" for a position
    /// of a list, or "name few" for a plural form) and one for each language that it words.
    void addTable(const Table& table);

    /// Throws for a translation that has no English text or uses a placeholder which the English text lacks.
    void checkTranslations() const;

    /// The forms that a language tells apart: one, few and many in Russian, one and other in the rest.
    static std::span<const std::string_view> formsOf(std::string_view language);

    /// Each text that has English wording and none in `language`, as "file:line" of the English text, and each
    /// plural form that the language tells apart and lacks for a text that English gives forms, as "file:line form".
    /// The language file shows English in their place.
    std::vector<std::string> untranslated(std::string_view language) const;

    /// The getters that a screen reads and that have no text at all.
    std::vector<std::string> unworded() const;

    /// The content of a language file. What the language lacks is English.
    std::string file(std::string_view language) const;

private:
    struct Wording {
        std::string text;
        Where where;
    };
    using ByLanguage = std::map<std::string, Wording, std::less<>>;

    void set(const Where& where, Language::Key key, std::string text, std::string_view language);

    std::map<Language::Key, ByLanguage> _wordings;
    /// By key and language, each language's own forms by name.
    std::map<Language::Key, std::map<std::string, std::map<std::string, Wording>, std::less<>>> _forms;
};

} // namespace qm::pack
