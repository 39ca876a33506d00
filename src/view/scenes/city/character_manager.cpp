/*
 * Sends walkers out one at a time: each timer tick picks a character that the present buildings
 * and walkers allow, finds it a path and hands both to the move manager, whose list then limits
 * the next tick.
 */
#include "view/scenes/city/character_manager.hpp"

#include "game/rules/dictionary_info.hpp"
#include "platform/runtime/random.hpp"

namespace qm {

void CharacterManager::onCreate() {
    _moveManager = make<CharacterMoveManager>(_scene->getLayer(BaseScene::LAYER_MAIN));
}

void CharacterManager::off() {
    _timer.stop();
    _moveManager->removeAll();
}

void CharacterManager::removeBuilding(std::string_view key) {
    std::erase_if(_buildings, [=](const auto& building) { return building.key == key; });
}

void CharacterManager::tryCreate() {
    using namespace CharacterConstants;
    if (std::ssize(listCharacter()) >= MAX_CHARACTER_CREATE) return;

    std::vector<int> ids;
    for (const int type : {TYPE_CHARACTER_CIVIL, TYPE_CHARACTER_RESOURCE, TYPE_CHARACTER_HOMELESS}) {
        // Each type yields at most one candidate, so with two ids found the draw below gives
        // either an even chance.
        const int id = CharacterBalancer::getCharacterId(_buildings, listCharacter(), type);
        if (id != NOT_FOUND) ids.push_back(id);
    }
    if (ids.empty()) return;

    const auto& record = DictionaryInfo::character()[ids[Random::below(static_cast<int>(ids.size()))]];
    const int pathId = CharacterFindPath::getPathId(_buildings, record->typeBuilding, record->type, listCharacter());
    // Without a path the tick is given up before a key is used.
    if (pathId == NOT_FOUND) return;

    _moveManager->add(make<Character>(record, _newKeyCharacter++),
                      DictionaryInfo::characterPathData().getPathForId(pathId, record->type));
    _scene->updateZSorting();
}

} // namespace qm
