#pragma once

#include "view/graphics/animation/character_choice.hpp"
#include "view/graphics/animation/character_move_manager.hpp"
#include "view/scenes/camera/base_scene.hpp"

namespace qm {

/// While it is on, tries every three seconds to send a walker into the scene's main layer.
class CharacterManager : public Object {
public:
    explicit CharacterManager(Ref<BaseScene> scene) : _scene(std::move(scene)) {}

    void on() { _timer.start(); }
    /// Removes every walker at once.
    void off();

    /// Neither changes anything for the walkers that are out.
    void addBuilding(CharacterBuildingData building) { _buildings.push_back(std::move(building)); }
    void removeBuilding(std::string_view key);

    const CharacterList& listCharacter() const { return _moveManager->listCharacter(); }

protected:
    void onCreate() override;
    void onDispose() override { _moveManager->dispose(); }

private:
    void tryCreate();

    Ref<BaseScene> _scene;
    Ref<CharacterMoveManager> _moveManager;
    std::vector<CharacterBuildingData> _buildings;
    int _newKeyCharacter = 1;
    Timer _timer{scope(), CharacterConstants::CHARACTER_CREATE_TIME, Timer::REPEAT, [this] { tryCreate(); }};
};

} // namespace qm
