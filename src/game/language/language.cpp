#include "game/language/language.hpp"

#include <charconv>
#include <optional>
#include <set>

#include "game/core/events/server/connection.hpp"
#include "game/core/logger.hpp"
#include "game/language/text_table.hpp"
#include "platform/base/json.hpp"

namespace qm::Language {
namespace {

constexpr int START_DATA_ERROR = 501;

/// Slots are only ever assigned to, which is what keeps the readers' references valid.
struct Table {
    struct Slot {
        std::string text;
        bool isPresent = false;
    };

    std::vector<Slot> slots = std::vector<Slot>(LAST_KEY + 1);
    std::set<Key> missed;
    bool isLoaded = false;
};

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

} // namespace

bool initialize(std::string_view content) {
    const std::optional<Json> file = Json::tryParse(content);
    if (!file || !file->isObject()) {
        Logger::addMsg("ERROR: the language file is no JSON object");
        dispatch(ServerStream::ERROR, START_DATA_ERROR);
        return false;
    }

    reset();
    for (const auto& [member, value] : file->members()) {
        if (const auto key = keyOf(member)) table().slots[*key] = {value.toString(), !value.isNull()};
    }
    table().isLoaded = true;
    return true;
}

bool isLoaded() {
    return table().isLoaded;
}

void reset() {
    for (Table::Slot& slot : table().slots) slot = {};
    table().missed.clear();
    table().isLoaded = false;
}

const std::string& textOf(Key key) {
    if (key > LAST_KEY) return noText();
    const Table::Slot& slot = table().slots[key];
    if (!slot.isPresent) table().missed.insert(key);
    return slot.text;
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
