#pragma once

#include "platform/base/containers.hpp"
#include "platform/base/json.hpp"

#include <map>
#include <unordered_map>
#include <vector>

namespace qm::sandbox {

class Content;

/// The building types that the server knows by name.
enum BuildingType {
    CASTLE = 1,
    ACADEMY,
    GENERAL_STAFF,
    PREFECTURE,
    STASH,
    WATCHTOWER,
    WALL,
    COMMAND_CENTER,
    TRAINING_CAMP,
    PORTAL,
    SWORDSMEN_HALL,
    FAUN_GROVE,
    SUCCUBUS_BOWER,
    PALADIN_CHAPEL,
    SPY_DEN,
    BARRACKS = 18,
    HOUSE = 19,
    /// The four producers, in the order of their resources.
    FARM = 20,
    SAWMILL,
    MINE,
    QUARRY,
    FORTRESS = 28,
    TOWN_HALL = 33,
    MARKET = 39,
    FORGE = 41,
};

/// A place for a building in a city's scene.
struct Slot {
    int x = 0;
    int y = 0;
    int zone = 0;
    /// The building types that it is kept for; none where the player chooses.
    std::vector<int> types;
};

/// The pack's configuration, read as the JSON that it is (docs/content.md). What is missing reads as null, and so as 0.
class Rules {
public:
    explicit Rules(const Content& content);
    // The indexes point into the configuration.
    Rules(const Rules&) = delete;
    Rules& operator=(const Rules&) = delete;

    const Json& operator[](std::string_view section) const { return _config[section]; }

    // The first record of that id, as `record` finds it, but looked up in an index: a server's answer reads them by
    // the thousand.
    const Json& building(int id) const { return _buildings.find(id); }
    /// Its "type", or 0 where there is no such building.
    int buildingType(int id) const { return valueAt(_buildingTypes, id, 0); }
    const Json& buildingOfType(int cityId, int type) const;
    const Json& item(int id) const { return _items.find(id); }
    const Json& research(int id) const { return _researches.find(id); }
    const Json& unit(int id) const { return _units.find(id); }
    const Json& quest(int id) const { return _quests.find(id); }
    const Json& city(int id) const { return _cities.find(id); }
    /// A level of the first record of that id, as `level` finds it, from an index too: a player's might reads one for
    /// each of his buildings, researches and troops, and an answer reads the might of every ruler of the realm.
    const Json& buildingLevel(int id, int number) const { return _buildings.level(id, number); }
    const Json& researchLevel(int id, int number) const { return _researches.level(id, number); }
    /// A unit's levels are known by their "levelId".
    const Json& unitLevel(int id, int levelId) const { return _units.level(id, levelId); }
    /// The list in a section that has one for each network. The sandbox's are all alike.
    const Json& ofNetwork(std::string_view section, std::string_view list) const { return _config[section][0][list]; }
    /// That network's list, or the first where it has none.
    const Json& ofNetwork(std::string_view section, std::string_view list, int networkId) const;
    const std::vector<Slot>& slots(int cityId) const;
    /// Whether the text holds a word of the pack's list of bad words as a whole word, or one of its phrases anywhere,
    /// whatever the case.
    bool hasBadWord(std::string_view text) const;

    /// The element of `list` that has this id.
    static const Json& record(const Json& list, int id, std::string_view idKey = "id");
    static const Json& level(const Json& record, int number) { return Rules::record(record["levels"], number); }

private:
    /// The first record of each id in a list of the configuration.
    class Index {
    public:
        Index() = default;
        /// With a `levelKey`, the first level of each number in the "levels" of each of those records too.
        explicit Index(const Json& list, std::string_view levelKey = {});
        const Json& find(int id) const;
        const Json& level(int id, int number) const;

    private:
        static std::uint64_t keyOf(int id, int number) {
            return std::uint64_t(std::uint32_t(id)) << 32 | std::uint32_t(number);
        }

        std::unordered_map<int, const Json*> _records;
        /// By the record's id and the level's number.
        std::unordered_map<std::uint64_t, const Json*> _levels;
    };

    Json _config;
    Index _buildings, _items, _researches, _units, _quests, _cities;
    std::unordered_map<int, int> _buildingTypes;
    /// The first building of each city and type.
    std::map<std::pair<int, int>, const Json*> _buildingsOfType;
    /// In lower case; a phrase holds a blank.
    std::vector<std::string> _badWords;
    std::map<int, std::vector<Slot>> _slots;
};

} // namespace qm::sandbox
