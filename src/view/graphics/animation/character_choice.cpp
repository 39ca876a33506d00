/*
 * Picks which walker comes out next and which path it takes, or returns NOT_FOUND when nothing
 * fits. Both choices gather candidates in a LeastUsed, weighed by how many walkers already out use
 * each one, and draw at random among the least used, so that walkers and paths are spread out.
 * `getCharacterId` applies the limit of the walker's type before it looks for candidates;
 * `getPathId` searches the one family of paths that belongs to that type.
 */
#include "view/graphics/animation/character_choice.hpp"

#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/runtime/random.hpp"

namespace qm {

using namespace CharacterConstants;

namespace {

template <class List, class Test>
int countIf(const List& list, Test test) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), test));
}

/// Collects candidates, and keeps those with the fewest uses.
class LeastUsed {
public:
    // A lower count discards what was kept, and an equal one joins it: offers of 7 with 2 uses, 8
    // with 1 and 9 with 1 leave 8 and 9.
    void offer(int candidate, int uses = 0) {
        if (uses < _fewest) _candidates.clear();
        if (uses <= _fewest) _candidates.push_back(candidate);
        _fewest = std::min(_fewest, uses);
    }
    int pick() const {
        return _candidates.empty() ? NOT_FOUND : _candidates[Random::below(static_cast<int>(_candidates.size()))];
    }

private:
    std::vector<int> _candidates;
    int _fewest = std::numeric_limits<int>::max();
};

int limitOf(int walkerType) {
    switch (walkerType) {
    case TYPE_CHARACTER_RESOURCE: return MAX_CHARACTER_CREATE_RESOURCE;
    case TYPE_CHARACTER_CIVIL: return MAX_CHARACTER_CREATE_CIVIL;
    case TYPE_CHARACTER_HOMELESS: return MAX_CHARACTER_CREATE_HOMELESS;
    // A limit of 0 is reached with no walkers out, so an unknown type gets NOT_FOUND.
    default: return 0;
    }
}

std::vector<const CharacterData*> recordsOf(int buildingType) {
    std::vector<const CharacterData*> records;
    for (const auto& [id, record] : DictionaryInfo::character()) {
        if (record->typeBuilding == buildingType) records.push_back(record.get());
    }
    return records;
}

int chooseHomeless(const CharacterList& walkers) {
    LeastUsed ids;
    for (const auto& entry : DictionaryInfo::character()) {
        if (entry.second->type != TYPE_CHARACTER_HOMELESS) continue;
        ids.offer(entry.first, countIf(walkers, [&](const auto& walker) { return walker->id() == entry.first; }));
    }
    return ids.pick();
}

int chooseByBuilding(const std::vector<CharacterBuildingData>& buildings, const CharacterList& walkers, bool resource) {
    LeastUsed types;
    // The roulette and the forge, which follow the market, have no walkers.
    for (int type = BuildingData::TYPE_CASTLE; type <= BuildingData::TYPE_MARKET; ++type) {
        // A true `resource` keeps the types for which `isResidential` holds, a false one the
        // others.
        if (BuildingData::isResidential(type) != resource) continue;
        const auto records = recordsOf(type);
        // The first record speaks for its building type: if it is a homeless walker's, the type is
        // passed over.
        if (records.empty() || records.front()->type == TYPE_CHARACTER_HOMELESS) continue;

        const int out = countIf(walkers, [=](const auto& walker) {
            return walker->record().typeBuilding == type && walker->record().type != TYPE_CHARACTER_HOMELESS;
        });
        // A type is offered only while fewer of its walkers are out than it has buildings: with
        // two markets, a third walker must wait.
        if (out < countIf(
                      buildings, [=](const auto& building) { return building.type == type; })) {
            types.offer(type, out);
        }
    }
    const int type = types.pick();
    if (type == NOT_FOUND) return NOT_FOUND;

    LeastUsed ids;
    // No use counts are passed, so the records of the chosen type have equal chances.
    for (const auto* record : recordsOf(type)) ids.offer(record->id);
    return ids.pick();
}

} // namespace

int CharacterBalancer::getCharacterId(const std::vector<CharacterBuildingData>& listBuilding,
                                      const CharacterList& listCharacter, int needType) {
    const int out = countIf(listCharacter, [=](const auto& walker) { return walker->record().type == needType; });
    if (out >= limitOf(needType)) return NOT_FOUND;
    if (needType == TYPE_CHARACTER_HOMELESS) return chooseHomeless(listCharacter);
    return chooseByBuilding(listBuilding, listCharacter, needType == TYPE_CHARACTER_RESOURCE);
}

int CharacterFindPath::getPathId(const std::vector<CharacterBuildingData>& listBuilding, int typeBuilding,
                                 int typeCharacter, const CharacterList& listCharacter) {
    // The range check also keeps the index `typeCharacter - 1` below within 0 to 2.
    if (typeCharacter < TYPE_CHARACTER_RESOURCE || typeCharacter > TYPE_CHARACTER_HOMELESS) return NOT_FOUND;
    const auto& network = DictionaryInfo::characterPathData();
    const auto& family = *std::array{&network.pathType1, &network.pathType2, &network.pathType3}[typeCharacter - 1];

    const auto beginsAtBuilding = [&](const CharacterPathDataObject& path) {
        // An empty path, or one whose first key has no coordinates, has no start and so serves no
        // building.
        const auto start = path.list.empty() ? std::nullopt : network.getXYForKey(path.list.front());
        return start && std::any_of(listBuilding.begin(), listBuilding.end(), [&](const auto& building) {
                   return building.type == typeBuilding && distance(*start, building.position) < MAX_POINT_SPACE;
               });
    };

    LeastUsed ids;
    for (const auto& entry : family) {
        // Homeless walkers belong to no building, so their whole family of paths is open to them.
        if (typeCharacter != TYPE_CHARACTER_HOMELESS && !beginsAtBuilding(*entry.second)) continue;
        ids.offer(entry.first, countIf(listCharacter, [&](const auto& walker) {
                      return walker->pathDataObject && walker->pathDataObject->id == entry.first;
                  }));
    }
    return ids.pick();
}

} // namespace qm
