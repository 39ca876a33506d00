#include "sandbox/pack/rules/presentation.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace qm::pack {
namespace {

constexpr int ILLUSTRATION_WIDTH = 695;
constexpr int ILLUSTRATION_HEIGHT = 192;

/// Where the client looks for the illustration of an ordinary quest that is about one record.
struct QuestFolder {
    int type;
    std::string_view folder;
    std::string_view sky;
};
constexpr QuestFolder QUEST_FOLDERS[] = {
    {1, "building_build", "dawn"},   {18, "building_build", "dawn"}, {2, "building_upgrade", "day"},
    {19, "building_upgrade", "day"}, {4, "units", "dusk"},           {7, "battle", "storm"},
    {8, "battle", "storm"},          {10, "battle", "storm"},        {12, "items_use", "night"},
    {13, "items_buy", "night"},
};

/// Thousands apart, as the client writes every sum, by a no-break space: a line that wraps inside "1 000 food" would
/// leave "1" at its end and begin the next with a number of its own.
std::string grouped(double value) {
    std::string digits = fmt::format("{}", value);
    for (auto end = std::min(digits.find('.'), digits.size()); end > 3; end -= 3) {
        digits.insert(end - 3, "\u00A0");
    }
    return digits;
}

/// The languages that the settings offer, each of which words every record. The others show the English texts.
constexpr std::string_view WORDED[] = {"en", "ru", "de", "fr"};

/// A duration's unit in one language: the forms for one, few (Russian's 2 to 4) and many.
struct UnitWords {
    std::string_view one, few, many;
};

struct DurationWords {
    std::string_view language;
    UnitWords day, hour, minute, second;
};

constexpr DurationWords DURATION_WORDS[] = {
    {"en",
     {"day", "days", "days"},
     {"hour", "hours", "hours"},
     {"minute", "minutes", "minutes"},
     {"second", "seconds", "seconds"}},
    {"ru",
     {"день", "дня", "дней"},
     {"час", "часа", "часов"},
     {"минута", "минуты", "минут"},
     {"секунда", "секунды", "секунд"}},
    {"de",
     {"Tag", "Tage", "Tage"},
     {"Stunde", "Stunden", "Stunden"},
     {"Minute", "Minuten", "Minuten"},
     {"Sekunde", "Sekunden", "Sekunden"}},
    {"fr",
     {"jour", "jours", "jours"},
     {"heure", "heures", "heures"},
     {"minute", "minutes", "minutes"},
     {"seconde", "secondes", "secondes"}},
};

/// The form of a counted word, as each language's rule picks it.
std::string_view counted(const UnitWords& words, int count, std::string_view language) {
    if (language == "ru") {
        const int last = count % 10;
        const int tens = count % 100;
        if (last == 1 && tens != 11) return words.one;
        return last >= 2 && last <= 4 && (tens < 12 || tens > 14) ? words.few : words.many;
    }
    return count == 1 || (language == "fr" && count == 0) ? words.one : words.many;
}

/// In the largest unit that measures it exactly: "8 hours", "8 часов".
std::string duration(double seconds, std::string_view language) {
    const auto& words = *std::ranges::find(DURATION_WORDS, language, &DurationWords::language);
    const std::pair<int, const UnitWords*> units[] = {
        {86400, &words.day}, {3600, &words.hour}, {60, &words.minute}, {1, &words.second}};
    const int whole = static_cast<int>(seconds);
    const auto [size, unit] = *std::ranges::find_if(units, [&](const auto& each) { return whole % each.first == 0; });
    // A no-break space, so that a line never parts the number from its unit.
    return fmt::format("{}\u00A0{}", whole / size, counted(*unit, whole / size, language));
}

/// How a language lists things: "A, B and C".
struct ListWords {
    std::string_view language, last, none;
};

constexpr ListWords LIST_WORDS[] = {
    {"en", " and ", "no equipment yet"},
    {"ru", " и ", "пока ни для чего"},
    {"de", " und ", "noch keine Ausrüstung"},
    {"fr", " et ", "aucun équipement pour l'instant"},
};

/// Fills the $variables of a template from one record.
class Filler {
public:
    Filler(const Rulebook& book, const Record& record, const Row& rule, std::string_view language = "en")
        : _book(book), _record(record), _rule(rule), _language(language) {}

    std::string fill(std::string_view text, int depth = 0) const {
        if (depth > MAX_DEPTH) {
            _record.fail("a variable refers to itself");
        }
        std::string result;
        for (auto dollar = text.find('$'); dollar != std::string_view::npos; dollar = text.find('$')) {
            const auto end = std::find_if_not(text.begin() + dollar + 1, text.end(),
                                              [](unsigned char c) { return std::isalpha(c); });
            result += text.substr(0, dollar);
            result += fill(value({text.begin() + dollar + 1, end}), depth + 1);
            text = {end, text.end()};
        }
        return result.append(text);
    }

private:
    static constexpr int MAX_DEPTH = 4;

    std::string value(std::string_view name) const {
        if (name == "id") {
            return std::to_string(_record.id);
        }
        if (_record.has(name)) {
            return textOf(_record, name);
        }
        if (name == "tint") {
            return _book.equipmentClass(_record.integer("class"), _record.where()).text("colour");
        }
        if (name == "uses") {
            return usesOf(_record.text("key"));
        }
        if (name == "count" && _record.has("holds")) {
            return grouped(_record.terms("holds").front().value);
        }
        if (const auto field = _record.term("fields", name == "span" ? "value" : name)) {
            return name == "span" || name == "time" ? duration(*field, _language) : grouped(*field);
        }
        if (!_rule.has("otherwise")) {
            _record.fail(fmt::format("the record has no ${}", name));
        }
        return _rule.text("otherwise");
    }

    /// A text cell in the filler's language: "name" in English, "name.de" in German. Every offered language words
    /// each text of a record, so that no screen mixes two.
    std::string textOf(const Record& record, std::string_view name) const {
        if (_language == Texts::ENGLISH) return record.text(name);
        const std::string own = fmt::format("{}.{}", name, _language);
        if (!record.has(own)) record.fail(fmt::format("the record has no {}", own));
        return record.text(own);
    }

    /// "the Dagger and the War Axe": the equipment whose price names the material.
    std::string usesOf(const std::string& material) const {
        const auto& words = *std::ranges::find(LIST_WORDS, _language, &ListWords::language);
        std::vector<std::string> names;
        for (const Record& armor : _book.records("armors")) {
            const auto price = armor.terms("price");
            if (std::ranges::any_of(price, [&](const Term& term) { return term.name == material; }))
                names.push_back((_language == Texts::ENGLISH ? "the " : "") + textOf(armor, "name"));
        }
        if (names.empty()) return std::string(words.none);
        std::string text = names.front();
        for (std::size_t index = 1; index < names.size(); ++index)
            text += (index + 1 == names.size() ? std::string(words.last) : ", ") + names[index];
        return text;
    }

    const Rulebook& _book;
    const Record& _record;
    const Row& _rule;
    std::string_view _language;
};

/// The row's template in a language: its own "template.de", else the English one where that names variables only.
std::string templateOf(const Row& rule, std::string_view language) {
    const std::string& english = rule.text("template");
    if (language == Texts::ENGLISH) return english;
    const std::string own = fmt::format("template.{}", language);
    if (rule.has(own)) return rule.text(own);
    // What is left of "$name" or "$effect." once the variables are gone holds no words to translate.
    std::string rest;
    for (std::size_t at = 0; at < english.size(); ++at) {
        if (english[at] != '$') {
            rest += english[at];
            continue;
        }
        while (at + 1 < english.size() && std::isalpha(static_cast<unsigned char>(english[at + 1]))) ++at;
    }
    if (std::ranges::any_of(rest, [](unsigned char c) { return std::isalpha(c); }))
        rule.fail(fmt::format("the template has no {}", own));
    return english;
}

/// The records that a row of presentation.tbl is for.
std::vector<Record> selected(const Rulebook& book, const Row& rule) {
    const auto parts = rule.list("records", ':');
    std::vector<Record> records = book.records(parts.empty() ? "" : parts.front(), rule.where());
    if (parts.size() > 1) {
        const auto range = splitList(parts[1], '-');
        const int first = parseInteger(range.at(0), rule.where());
        const int last = parseInteger(range.back(), rule.where());
        std::erase_if(records, [&](const Record& record) { return record.id < first || record.id > last; });
    }
    return records;
}

void addPicture(const Rulebook& book, const Record& record, const Row& rule, const Build& build) {
    const Filler filler(book, record, rule);
    const std::string recipe = filler.fill(rule.text("recipe"));
    build.pack.addPicture("assets/" + filler.fill(rule.text("path")),
                          build.art.draw(rule.integer("width"), rule.integer("height"), recipe, record.where()));
}

/// They hold no words, so both language folders get the same picture. Several quests may ask for one illustration.
void addIllustration(const std::string& name, std::string_view sky, const Record& subject, const Build& build) {
    const std::string path = fmt::format("assets/quests/illustration/{}.jxr", name);
    if (build.pack.contains(path)) {
        return;
    }
    const std::string recipe = fmt::format("scene {} {}:{}", sky, subject.text("icon"),
                                           subject.has("colour") ? subject.text("colour") : "gold");
    build.pack.addPicture(path, build.art.draw(ILLUSTRATION_WIDTH, ILLUSTRATION_HEIGHT, recipe, subject.where()));
    build.pack.addAlias(fmt::format("assets/quests/illustration_en/{}.jxr", name), path);
}

void addQuestIllustrations(const Rulebook& book, const Build& build) {
    for (const Record& picture : book.records("quest_pictures")) {
        addIllustration(picture.text("path"), picture.text("sky"), picture, build);
    }
    for (const Record& quest : book.records("quests")) {
        const auto* rule = std::ranges::find(QUEST_FOLDERS, quest.integer("type"), &QuestFolder::type);
        if (quest.integer("mode") == 2 && rule != std::end(QUEST_FOLDERS)) {
            const Record& subject = *book.find(quest.text("subject"), 1, quest.where()).record;
            addIllustration(fmt::format("{}/{}", rule->folder, subject.id), rule->sky, subject, build);
        }
    }
}

} // namespace

void addRuleTexts(const Rulebook& book, Texts& texts) {
    for (const Record& rule : book.records("texts")) {
        for (const Record& record : selected(book, rule)) {
            for (const std::string_view language : WORDED) {
                const std::string text = Filler(book, record, rule, language).fill(templateOf(rule, language));
                texts.setEntry(record.where(), rule.text("getter"), record.id, text, language);
            }
        }
    }
}

void addRulePictures(const Rulebook& book, const Build& build) {
    for (const Record& rule : book.records("pictures")) {
        const bool byClass = rule.text("path").find("$class") != std::string::npos;
        for (const Record& record : selected(book, rule)) {
            if (!byClass) {
                addPicture(book, record, rule, build);
                continue;
            }
            for (const Record& grade : book.records("armor_classes")) {
                addPicture(book, record.with("class", std::to_string(grade.id)), rule, build);
            }
        }
    }
    addQuestIllustrations(book, build);
}

} // namespace qm::pack
