#include "game/language/language.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "game/core/events/server/connection.hpp"
#include "game/core/logger.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/common.hpp"
#include "game/language/text_table.hpp"
#include "platform/base/json.hpp"

namespace qm::Language {
namespace {

constexpr int START_DATA_ERROR = 501;

/// Slots are only ever assigned to, which is what keeps the readers' references valid.
struct Table {
    using Slot = TextFile::Text;

    std::vector<Slot> slots = std::vector<Slot>(LAST_KEY + 1);
    /// The plural forms of the keys that have them, by `Plural`; a key is never erased, only emptied, so that a
    /// reference to a form stays valid as a text's does.
    std::map<Key, std::array<std::string, 4>> forms;
    std::string pluralRule;
    std::set<Key> missed;
    bool isLoaded = false;
};

constexpr std::array<std::string_view, 4> FORM_NAMES{"one", "few", "many", "other"};

Table& table() {
    static Table instance;
    return instance;
}

const std::string& noText() {
    static const std::string empty;
    return empty;
}

/// "id17" is 17; "id017", "id17x" and a number past the table are nobody's key.
std::optional<Key> keyOf(std::string_view member) {
    if (!member.starts_with("id")) return std::nullopt;
    const std::string_view digits = member.substr(2);
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;

    Key key = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), key);
    if (error != std::errc{} || end != digits.data() + digits.size() || key > LAST_KEY) return std::nullopt;
    return key;
}

/// "id17.few" is the form FEW of 17.
std::optional<std::pair<Key, Plural>> formOf(std::string_view member) {
    const auto dot = member.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const auto key = keyOf(member.substr(0, dot));
    const auto name = std::find(FORM_NAMES.begin(), FORM_NAMES.end(), member.substr(dot + 1));
    if (!key || name == FORM_NAMES.end()) return std::nullopt;
    return std::pair{*key, static_cast<Plural>(name - FORM_NAMES.begin())};
}

} // namespace

std::optional<TextFile> read(std::string_view content) {
    const std::optional<Json> file = Json::tryParse(content);
    if (!file || !file->isObject()) return std::nullopt;

    TextFile texts{.texts = std::vector<TextFile::Text>(LAST_KEY + 1)};
    for (const auto& [member, value] : file->members()) {
        if (const auto key = keyOf(member)) {
            texts.texts[*key] = {value.toString(), !value.isNull()};
        } else if (const auto form = formOf(member)) {
            texts.forms[form->first][static_cast<std::size_t>(form->second)] = value.toString();
        } else if (member == "plural") {
            texts.pluralRule = value.toString();
        }
    }
    return texts;
}

bool initialize(std::string_view content) {
    return initialize(read(content));
}

bool initialize(std::optional<TextFile> file) {
    if (!file) {
        Logger::addMsg("ERROR: the language file is no JSON object");
        dispatch(ServerStream::ERROR, START_DATA_ERROR);
        return false;
    }

    reset();
    // Into the slots that readers hold references to, not in their place.
    for (std::size_t key = 0; key < table().slots.size() && key < file->texts.size(); ++key) {
        table().slots[key] = std::move(file->texts[key]);
    }
    for (auto& [key, forms] : file->forms) table().forms[key] = std::move(forms);
    table().pluralRule = std::move(file->pluralRule);
    // The lists of three forms follow the same language.
    StringUtils::setNumeralLanguage(table().pluralRule);
    // And every number with a fraction its decimal sign, read where it is shown.
    MathEX::useDecimalSign(&common::decimalSign);
    table().isLoaded = true;
    return true;
}

const std::string& languageOfTexts() {
    return table().pluralRule;
}

bool isLoaded() {
    return table().isLoaded;
}

void reset() {
    for (Table::Slot& slot : table().slots) slot = {};
    for (auto& [key, forms] : table().forms) forms = {};
    table().pluralRule.clear();
    StringUtils::setNumeralLanguage({});
    table().missed.clear();
    table().isLoaded = false;
}

const std::string& textOf(Key key) {
    if (key > LAST_KEY) return noText();
    const Table::Slot& slot = table().slots[key];
    if (!slot.isPresent) table().missed.insert(key);
    return slot.text;
}

Plural pluralFormOf(std::string_view language, double count) {
    // French counts every amount below two as one: "0 point", "1,5 kilomètre".
    if (language == "fr") return std::abs(count) < 2 ? Plural::ONE : Plural::OTHER;
    const double whole = std::floor(std::abs(count));
    if (whole != std::abs(count) || whole > 1e15) return Plural::OTHER;
    const auto n = static_cast<long long>(whole);
    if (language == "ru") {
        if (n % 10 == 1 && n % 100 != 11) return Plural::ONE;
        if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return Plural::FEW;
        return Plural::MANY;
    }
    return n == 1 ? Plural::ONE : Plural::OTHER;
}

const std::string& pluralOf(Key key, double count) {
    const auto found = table().forms.find(key);
    if (found != table().forms.end()) {
        const auto& forms = found->second;
        const auto form = static_cast<std::size_t>(pluralFormOf(table().pluralRule, count));
        // A file that lacks the form that the count asks for falls back to the general one.
        for (const std::size_t choice : {form, std::size_t{3}, std::size_t{2}}) {
            if (!forms[choice].empty()) return forms[choice];
        }
    }
    return textOf(key);
}

const std::string& byName(std::string_view topic, std::string_view getter) {
    const Getter* found = findGetter(topic, getter);
    return found && !found->isList ? textOf(found->keys.front()) : noText();
}

std::vector<Key> missedKeys() {
    return {table().missed.begin(), table().missed.end()};
}

const std::string& TextList::operator()(int position) const {
    return position >= 0 && position < size() ? textOf(_keys[static_cast<std::size_t>(position)]) : noText();
}

std::vector<std::string> TextList::all() const {
    std::vector<std::string> texts;
    texts.reserve(_keys.size());
    // Not through textOf: most lists have unused positions, and copying one does not show that it is missed.
    for (const Key key : _keys) texts.push_back(table().slots[key].text);
    return texts;
}

} // namespace qm::Language
