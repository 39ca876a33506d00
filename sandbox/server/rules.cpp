/*
 * Reads the pack's configuration once and builds indexes over it, so that later look-ups need no
 * walk through the lists. The indexes hold pointers into `_config`, which therefore has to be
 * complete before they are built and must not change afterwards. Look-ups by id that find nothing
 * give a shared null instead of failing, whereas `slots` throws for an unknown city. The slots of
 * the cities and the bad words come from files of their own in the pack.
 */
#include "sandbox/server/rules.hpp"

#include "platform/base/compression.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/text.hpp"
#include "sandbox/server/content.hpp"

namespace qm::sandbox {
namespace {

// 32 MiB, the limit handed to `decompress`.
constexpr std::size_t MAX_CONFIG_SIZE = 32 << 20;

// The null is static, so the reference that is returned outlives the call.
const Json& orNull(const Json* value) {
    static const Json null;
    return value ? *value : null;
}

// For files that the rules cannot do without: a missing one throws, and the server does not start.
std::string readPath(const Content& content, const std::string& path) {
    auto bytes = content.read(content.hashName(path));
    if (!bytes) throw std::runtime_error("the pack has no " + path);
    return std::move(*bytes);
}

/// The slots are the same at every level of the castle.
std::vector<Slot> readSlots(const Content& content, int cityId) {
    const Json scene = Json::parse(readPath(content, fmt::format("assets/city/city{}/s_1.jex", cityId)));
    std::vector<Slot> slots;
    for (const Json& entry : scene["grid"].items()) {
        // The scene's "z" is the slot's zone, not a height.
        Slot& slot = slots.emplace_back(Slot{entry["x"].toInt(), entry["y"].toInt(), entry["z"].toInt()});
        for (const Json& type : entry["types"].items()) slot.types.push_back(type.toInt());
    }
    return slots;
}

} // namespace

Rules::Rules(const Content& content)
    : _config(Json::parse(asText(decompress(readPath(content, "settings/config.bin"), MAX_CONFIG_SIZE)))) {
    for (const Json& city : _config["common"]["cities"].items()) {
        _slots[city["id"].toInt()] = readSlots(content, city["id"].toInt());
    }
    _buildings = Index(_config["buildings"], "id");
    _items = Index(_config["items"]);
    _researches = Index(_config["researches"], "id");
    _units = Index(_config["units"], "levelId");
    _quests = Index(_config["quests"]);
    _cities = Index(_config["common"]["cities"]);
    for (const Json& building : _config["buildings"].items()) {
        // `try_emplace` leaves an earlier entry alone, so the first record of an id wins, as it
        // does in `Index`.
        _buildingTypes.try_emplace(building["id"].toInt(), building["type"].toInt());
        _buildingsOfType.try_emplace({building["cityId"].toInt(), building["type"].toInt()}, &building);
    }
    // A pack without the list filters nothing, as the client does.
    if (const auto list = content.read(content.hashName("assets/bad_words/words.lst"))) {
        for (const auto& entry : text::split(text::replaceAll(*list, "\r\n", "\n"), "\n")) {
            if (const auto word = text::toLower(text::trim(entry)); !word.empty()) _badWords.push_back(word);
        }
    }
}

// Splits the text into words and looks for each entry among them. With the entry "bad", "So BAD!"
// gives "so" and "bad" and is caught, while "badge" is not.
bool Rules::hasBadWord(std::string_view text) const {
    const std::string lower = text::toLower(text);
    std::vector<std::string> words;
    std::string word;
    for (const char32_t c : text::toUtf32(lower)) {
        // Code points from 0x80 on count as letters, whatever they are. Testing them first also
        // keeps them from `std::isalnum`, which is undefined for values beyond a byte.
        const bool letter = c == '\'' || c >= 0x80 || std::isalnum(static_cast<int>(c)) != 0;
        if (letter) {
            text::append(word, c);
        } else if (!word.empty()) {
            words.push_back(std::exchange(word, {}));
        }
    }
    // The loop stores a word only at the separator after it, so one that ends the text is still
    // waiting here.
    if (!word.empty()) words.push_back(word);
    return std::ranges::any_of(_badWords, [&](const std::string& bad) {
        // A phrase can never equal a single word, so it is sought in the whole text; "one two" is
        // thus found in "one twofold" as well.
        if (text::contains(bad, " ")) return text::contains(lower, bad);
        return std::ranges::find(words, bad) != words.end();
    });
}

const Json& Rules::buildingOfType(int cityId, int type) const {
    return orNull(valueAt(_buildingsOfType, std::pair(cityId, type), nullptr));
}

const std::vector<Slot>& Rules::slots(int cityId) const {
    return _slots.at(cityId);
}

const Json& Rules::ofNetwork(std::string_view section, std::string_view list, int networkId) const {
    for (const Json& entry : _config[section].items()) {
        // Some lists name the network "id", others "_id"; "id" goes first where both are present.
        if ((entry.has("id") ? entry["id"] : entry["_id"]).toInt() == networkId) return entry[list];
    }
    return ofNetwork(section, list);
}

Rules::Index::Index(const Json& list, std::string_view levelKey) {
    for (const Json& record : list.items()) _records.try_emplace(record["id"].toInt(), &record);
    if (levelKey.empty()) return;
    // Goes through the indexed records and not the list, so a later duplicate of an id adds no
    // levels.
    for (const auto& [id, record] : _records) {
        for (const Json& level : (*record)["levels"].items()) {
            _levels.try_emplace(keyOf(id, level[levelKey].toInt()), &level);
        }
    }
}

const Json& Rules::Index::find(int id) const {
    const auto found = _records.find(id);
    return orNull(found == _records.end() ? nullptr : found->second);
}

const Json& Rules::Index::level(int id, int number) const {
    return orNull(valueAt(_levels, keyOf(id, number), nullptr));
}

// Walks the list from its start on each call; for lists that have no index.
const Json& Rules::record(const Json& list, int id, std::string_view idKey) {
    return orNull(findIf(list.items(), [&](const Json& each) { return each[idKey].toInt() == id; }));
}

} // namespace qm::sandbox
