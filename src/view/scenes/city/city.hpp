#pragma once

#include "view/scenes/city/character_manager.hpp"
#include "view/scenes/city/city_building_manager.hpp"

namespace qm {

/// The screen of the city that `CityProxy` shows, from its creation to its disposal: the ground for the castle's level,
/// the buildings, the walkers and the ambient animations. A wait dialog covers it until the ground is in, and all
/// animations are held back until shortly after the last building's model is.
class City : public Object {
public:
    static constexpr int SCENE_WIDTH = 3072;
    static constexpr int SCENE_HEIGHT = 2048;

    explicit City(Weak<Sprite> sceneLayer) : _sceneLayer(std::move(sceneLayer)) {}

    BaseScene& scene() const { return *_scene; }
    CityBuildingManager& buildingManager() const { return *_buildings; }
    CharacterManager& characterManager() const { return *_walkers; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void listenToModel();
    void loadSkin();
    void onSkinLoaded();
    void releaseTilesAhead();
    void createBuildings();
    void addBuilding(const std::shared_ptr<model::BuildingInfo>& info);
    void addAmbientAnimations();
    void onBuildingsLoaded();
    void updateWalkers();
    void onZoom();

    Weak<Sprite> _sceneLayer;
    std::string _zoomKey; ///< in the settings' memory-only parameters
    Ref<BaseScene> _scene;
    Ref<CityBuildingManager> _buildings;
    Ref<CharacterManager> _walkers;
    SkinUse<CitySkin> _skin;
    /// The scene's tiles but the first, which the skin asks for itself, loading side by side into the texture cache,
    /// where the skin that takes them one at a time finds them; held until it has.
    std::vector<Ref<BaseSkin>> _tilesAhead;
    Scope _tilesListening;
    /// The buildings' models, loading beside the scene's tiles until the buildings are made and take them.
    std::vector<std::unique_ptr<SkinUse<ObjectSkin>>> _modelsAhead;
    std::vector<AnimationConfig> _ambientConfigs;
    std::vector<Ref<AnimationConteiner>> _ambient;
    bool _sceneLoaded = false;
    Token _countdown;
    Token _zoomSave;
};

} // namespace qm
