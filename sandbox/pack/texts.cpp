/*
 * Collects the game's texts by key and language, checks them against each other and writes out one
 * JSON object per language. Rows enter through `addTable`, which hands each cell to a setter for a
 * single text, a list position or a plural form. The setters turn the getter's name into a key and
 * store the text with its place, so that later errors and reports can point to a source line.
 * Checks and output read those same two maps, so they belong after the last table has been added.
 */
#include "sandbox/pack/texts.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "platform/base/json.hpp"

namespace qm::pack {
namespace {

// The name is cut at its first dot. One without a dot ends in the same error as an unknown getter.
const Language::Getter& getterNamed(const Where& where, std::string_view name) {
    const auto dot = name.find('.');
    const Language::Getter* getter =
        dot == std::string_view::npos ? nullptr : Language::findGetter(name.substr(0, dot), name.substr(dot + 1));
    if (!getter) throw SourceError(where, fmt::format("the text table has no getter \"{}\"", name));
    return *getter;
}

} // namespace

void Texts::setEntry(const Where& where, std::string_view getter, int position, std::string text,
                     std::string_view language) {
    const Language::Getter& list = getterNamed(where, getter);
    if (!list.isList) throw SourceError(where, fmt::format("{} is no list", getter));
    // Checked while `position` is still signed, because the cast below would turn -1 into a huge
    // index.
    if (position < 0 || position >= std::ssize(list.keys)) {
        throw SourceError(where, fmt::format("{} has the positions 0 to {}", getter, list.keys.size() - 1));
    }
    set(where, list.keys[static_cast<std::size_t>(position)], std::move(text), language);
}

void Texts::setText(const Where& where, std::string_view getter, std::string text, std::string_view language) {
    const Language::Getter& single = getterNamed(where, getter);
    if (single.isList) throw SourceError(where, fmt::format("{} is a list and needs a position", getter));
    set(where, single.keys.front(), std::move(text), language);
}

void Texts::setForm(const Where& where, std::string_view getter, std::string_view form, std::string text,
                    std::string_view language) {
    constexpr std::array<std::string_view, 4> FORMS{"one", "few", "many", "other"};
    const Language::Getter& single = getterNamed(where, getter);
    if (single.isList) throw SourceError(where, fmt::format("{} is a list, which has no plural forms", getter));
    // All four forms are accepted for every language, without asking `formsOf`: an English "few"
    // is stored and written out too.
    if (std::find(FORMS.begin(), FORMS.end(), form) == FORMS.end()) {
        throw SourceError(where, fmt::format("\"{}\" is no plural form: one, few, many or other", form));
    }
    if (std::find(LANGUAGES.begin(), LANGUAGES.end(), language) == LANGUAGES.end()) {
        throw SourceError(where, fmt::format("\"{}\" is no language of the game", language));
    }
    // The forms hang on the same key that `setText` uses, which lets `file` put "id7.few" beside
    // "id7".
    auto& forms = _forms[single.keys.front()][std::string(language)];
    if (!forms.try_emplace(std::string(form), Wording{std::move(text), where}).second) {
        throw SourceError(where, fmt::format("the form {} of {} is already given", form, getter));
    }
}

void Texts::set(const Where& where, Language::Key key, std::string text, std::string_view language) {
    if (std::find(LANGUAGES.begin(), LANGUAGES.end(), language) == LANGUAGES.end()) {
        throw SourceError(where, fmt::format("\"{}\" is no language of the game", language));
    }
    // `try_emplace` leaves an earlier wording untouched, so its place can be named in the error.
    // Duplicates are found by key, across all tables added so far.
    const auto [wording, isNew] = _wordings[key].try_emplace(std::string(language), Wording{std::move(text), where});
    if (!isNew) {
        const Where& first = wording->second.where;
        throw SourceError(where, fmt::format("this text is already given at {}:{}", first.file, first.line));
    }
}

void Texts::addTable(const Table& table) {
    for (const Row& row : table) {
        // In a table named "buildings", the cell "name 3" becomes the getter "buildings.name" and
        // position 3.
        const std::vector<std::string> words = row.list("getter");
        if (words.empty() || words.size() > 2) row.fail("expected a getter's name, and for a list a position");
        const std::string getter = table.name + "." + words[0];
        // "name 3" is a position of a list, "name few" a plural form of a text.
        const bool isForm = words.size() == 2 && !std::isdigit(static_cast<unsigned char>(words[1].front()));

        // Every column but `getter` is taken for a language. A misspelt heading therefore fails
        // only when a row has a filled cell under it.
        for (const std::string& language : row.columns()) {
            // An empty English cell is an empty text; any other is a text left untranslated.
            if (language == "getter" || (language != ENGLISH && !row.has(language))) continue;
            if (isForm) {
                // A form that a language does not tell apart stays empty, and the others stand in for it.
                if (row.has(language)) setForm(row.where(), getter, words[1], row.text(language), language);
            } else if (words.size() == 1) {
                setText(row.where(), getter, row.text(language), language);
            } else {
                // Only the first character was tested for a digit, so "3a" gets here and
                // `parseInteger` refuses it, while "-1" is taken for a form and refused by
                // `setForm`.
                setEntry(row.where(), getter, parseInteger(words[1], row.where()), row.text(language), language);
            }
        }
    }
}

// With "{0} gold" in English, a translation with "{1}" throws, but one that drops "{0}" passes.
// Plural forms are not looked at. English may come from a later table than its translation, so
// this must wait until all are in.
void Texts::checkTranslations() const {
    for (const auto& [key, wordings] : _wordings) {
        const auto english = wordings.find(ENGLISH);
        for (const auto& [language, wording] : wordings) {
            // Tested inside the loop so that the error can point at the stray translation.
            if (english == wordings.end()) throw SourceError(wording.where, "this translation has no English text");
            for (int argument = 0; argument <= 9; ++argument) {
                const std::string placeholder = fmt::format("{{{}}}", argument);
                if (wording.text.find(placeholder) == std::string::npos) continue;
                if (english->second.text.find(placeholder) != std::string::npos) continue;
                throw SourceError(wording.where, fmt::format("the English text has no {}", placeholder));
            }
        }
    }
}

// The arrays are static because the returned span only refers to them.
std::span<const std::string_view> Texts::formsOf(std::string_view language) {
    static constexpr std::array<std::string_view, 3> RUSSIAN{"one", "few", "many"};
    static constexpr std::array<std::string_view, 2> OTHERS{"one", "other"};
    if (language == "ru") return RUSSIAN;
    return OTHERS;
}

std::vector<std::string> Texts::untranslated(std::string_view language) const {
    std::vector<std::string> places;
    const auto placeOf = [](const Where& where) { return fmt::format("{}:{}", where.file, where.line); };
    for (const auto& [key, wordings] : _wordings) {
        const auto english = wordings.find(ENGLISH);
        // An empty English text needs no translation and is not reported.
        if (english == wordings.end() || english->second.text.empty() || wordings.contains(language)) continue;
        places.push_back(placeOf(english->second.where));
    }
    for (const auto& [key, byLanguage] : _forms) {
        const auto english = byLanguage.find(ENGLISH);
        if (english == byLanguage.end() || english->second.empty()) continue;
        const auto own = byLanguage.find(language);
        for (const std::string_view form : formsOf(language)) {
            if (own != byLanguage.end() && own->second.contains(std::string(form))) continue;
            // English may lack the very form that is missing, as with Russian "few", so the place
            // given is that of English's first form in alphabetical order.
            places.push_back(fmt::format("{} {}", placeOf(english->second.begin()->second.where), form));
        }
    }
    return places;
}

std::vector<std::string> Texts::unworded() const {
    const auto isWorded = [this](Language::Key key) { return _wordings.contains(key); };
    std::vector<std::string> names;
    for (const Language::Getter& getter : Language::getters()) {
        // One worded position is enough for a whole list, and an empty text counts as wording.
        // Plural forms alone do not.
        if (getter.hasReader && std::none_of(getter.keys.begin(), getter.keys.end(), isWorded)) {
            names.push_back(fmt::format("{}.{}", getter.topic, getter.name));
        }
    }
    return names;
}

std::string Texts::file(std::string_view language) const {
    Json file = Json::object();
    for (const auto& [key, wordings] : _wordings) {
        auto wording = wordings.find(language);
        if (wording == wordings.end()) wording = wordings.find(ENGLISH);
        if (wording != wordings.end()) file.add(fmt::format("id{}", key), wording->second.text);
    }
    // A language without forms of its own for a text takes English's only where it takes the English text too.
    for (const auto& [key, byLanguage] : _forms) {
        // If German words a text but gives it no forms, the German file gets none for it, rather
        // than English plurals beside a German text. A language with some forms of its own gets
        // just those, with no English ones filled in.
        const auto own = _wordings.contains(key) && _wordings.at(key).contains(language);
        auto forms = byLanguage.find(language);
        if (forms == byLanguage.end() && !own) forms = byLanguage.find(ENGLISH);
        if (forms == byLanguage.end()) continue;
        for (const auto& [form, wording] : forms->second) file.add(fmt::format("id{}.{}", key, form), wording.text);
    }
    // The rule by which a reader picks the form for a count.
    file.add("plural", std::string(language));
    return file.dump();
}

} // namespace qm::pack
