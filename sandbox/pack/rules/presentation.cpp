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

/// Thousands apart by a blank, as the client writes every sum.
std::string grouped(double value) {
    std::string digits = fmt::format("{}", value);
    for (auto end = std::min(digits.find('.'), digits.size()); end > 3; end -= 3) {
        digits.insert(end - 3, " ");
    }
    return digits;
}

/// In the largest unit that measures it exactly: "8 hours".
std::string duration(double seconds) {
    constexpr std::pair<int, std::string_view> UNITS[] = {
        {86400, "day"}, {3600, "hour"}, {60, "minute"}, {1, "second"}};
    const int whole = static_cast<int>(seconds);
    const auto [size, word] = *std::ranges::find_if(UNITS, [&](const auto& unit) { return whole % unit.first == 0; });
    // A no-break space, so that a line never parts the number from its unit.
    return fmt::format("{}\u00A0{}{}", whole / size, word, whole == size ? "" : "s");
}

/// Fills the $variables of a template from one record.
class Filler {
public:
    Filler(const Rulebook& book, const Record& record, const Row& rule) : _book(book), _record(record), _rule(rule) {}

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
            return _record.text(name);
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
            return name == "span" || name == "time" ? duration(*field) : grouped(*field);
        }
        if (!_rule.has("otherwise")) {
            _record.fail(fmt::format("the record has no ${}", name));
        }
        return _rule.text("otherwise");
    }

    /// "the Dagger and the War Axe": the equipment whose price names the material.
    std::string usesOf(const std::string& material) const {
        std::vector<std::string> names;
        for (const Record& armor : _book.records("armors")) {
            const auto price = armor.terms("price");
            if (std::ranges::any_of(price, [&](const Term& term) { return term.name == material; }))
                names.push_back("the " + armor.text("name"));
        }
        if (names.empty()) return "no equipment yet";
        std::string text = names.front();
        for (std::size_t index = 1; index < names.size(); ++index)
            text += (index + 1 == names.size() ? " and " : ", ") + names[index];
        return text;
    }

    const Rulebook& _book;
    const Record& _record;
    const Row& _rule;
};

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
            const std::string text = Filler(book, record, rule).fill(rule.text("template"));
            texts.setEntry(record.where(), rule.text("getter"), record.id, text);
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
