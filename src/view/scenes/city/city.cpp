/*
 * Builds the city scene in two stages and keeps it in step with model events. loadSkin fetches the
 * ground; onSkinLoaded then lays the tiles, hands the slots to the building manager and, the first
 * time, has createBuildings make the views. When the building manager announces that the models
 * are in, onBuildingsLoaded updates the walkers and, some frames later, releases the animations.
 * _sceneLoaded divides the stages: until it is set, added buildings are left for createBuildings
 * to find. A later castle update renews the ground under buildings that stay.
 */
#include "view/scenes/city/city.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/scene.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/building_data.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/city/pictures_ahead.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

constexpr Point FIRST_SIGHT{1617, 882};
/// The view reaches this many pixels above the screen, and ends this many logical units above its bottom.
constexpr int TOP_OVERHANG = 60;
constexpr int BOTTOM_BAR = 180;

constexpr Milliseconds SORT_PERIOD{150};
constexpr Milliseconds ZOOM_SAVE_DELAY{300};
constexpr int FRAMES_BEFORE_ANIMATIONS = 15;

/// The notices of buildings name no city.
bool isOnScreen(const std::shared_ptr<model::BuildingInfo>& info) {
    // Compares pointers, not keys: only the very object that the shown city lists counts as on
    // screen.
    const auto buildings = CityProxy::listBuildings();
    return std::find(buildings.begin(), buildings.end(), info) != buildings.end();
}

void releaseAnimations() {
    const bool on = GameProxy::settings().animation();
    AnimationManager::loadAnimation(on);
    // In edit mode the animations are loaded as the settings say but do not play.
    AnimationManager::changePlay(on && !GameProxy::editMode());
}

} // namespace

void City::onCreate() {
    PanelManager::open(Panels::CITY_WAIT_RESPONSE_DIALOG);
    // The city's id is part of the key, so each city keeps its own zoom: city 3 uses "12*3".
    _zoomKey = fmt::format("12*{}", CityProxy::cityId());

    const auto screen = display().stage().size();
    // On a screen 1000 high at scale 1 the view starts at -60 and is 1000 + 60 - 180 = 880 high,
    // so it ends at 820, which is 180 above the bottom.
    const Rect view(0, -TOP_OVERHANG, screen.width,
                    screen.height + TOP_OVERHANG - BOTTOM_BAR * PanelManager::appScale());
    _scene = make<BaseScene>(Size(SCENE_WIDTH, SCENE_HEIGHT), view);
    // Birds and clouds must not keep a tap from the building below them.
    _scene->getLayer(BaseScene::LAYER_TOP)->setTouchable(false);
    if (auto* layer = _sceneLayer.get()) layer->addChild(_scene);
    listen(_scene->camera().cameraMove, [] { dispatch(ManagerStream::CHANGE_FPS, {30, false, ""}); });
    listen(_scene->camera().cameraZoom, &City::onZoom);
    _scene->keepSorted(SORT_PERIOD);

    // Must be made before listenToModel, because its handlers set CityProxy::createMode, which
    // updateWalkers reads on the same events. The skin's handler also needs both managers.
    _buildings = make<CityBuildingManager>(_scene);
    _walkers = make<CharacterManager>(_scene);
    AnimationManager::loadAnimation(false);
    AnimationManager::changePlay(false);
    listenToModel();
    loadSkin();
    // The tiles come one at a time, and the buildings are made only once all are in: meanwhile their models load.
    if (!_sceneLoaded) {
        // If the skin was complete within loadSkin, the buildings exist by now and have started
        // their own loads, so nothing is fetched ahead.
        for (const auto& info : CityProxy::listBuildings()) {
            Building::loadModelAhead(*info, *_modelsAhead.emplace_back(std::make_unique<SkinUse<ObjectSkin>>()));
        }
    }
}

void City::onDispose() {
    releaseTilesAhead();
    _modelsAhead.clear();
    _buildings->dispose();
    _walkers->dispose();
    _ambient.clear();
    _skin.release();
    _scene->dispose();
    // onCreate switched the animations off through AnimationManager, not just for this object, so
    // they are given back even when the city goes before its buildings have loaded.
    releaseAnimations();
    if (!_sceneLoaded) PanelManager::close(Panels::CITY_WAIT_RESPONSE_DIALOG);
}

void City::listenToModel() {
    using Info = std::shared_ptr<model::BuildingInfo>;
    listen(ManagerStream::BUILDING_ADD, [this](const Info& info) {
        // Until the scene is loaded there are no slots, and the first creation will find it in the model.
        if (_sceneLoaded && isOnScreen(info)) addBuilding(info);
    });
    listen(ManagerStream::BUILDING_DELETE, [this](const std::string& key) {
        const auto* building = _buildings->find(key);
        // The notice carries only a key. If the view's own info is still in the shown city's list,
        // the deletion was not of this building, and the view stays.
        if (!building || isOnScreen(building->info())) return;
        _buildings->deleteBuilding(key);
        _walkers->removeBuilding(key);
    });
    listen(ManagerStream::BUILDING_UPDATE, [this](const Info& info) {
        // The castle's level chooses the ground's file, so a castle update asks for the skin
        // again.
        if (BuildingData::isCastle(info->type()) && isOnScreen(info)) loadSkin();
    });
    listen(ManagerStream::USER_SETTINGS_UPDATE, [this] {
        updateWalkers();
        addAmbientAnimations();
    });
    listen(ManagerStream::GAME_CAMERA_LOOK_AT, [this](Point point) { _scene->lookAt(point); });
    listen(ManagerStream::CITY_LOAD_BUILDINGS_COMPLETE, &City::onBuildingsLoaded);

    // The building manager has heard these two first.
    listen(UserActionStream::BUILDING_ADD_CITY_VIEW, &City::updateWalkers);
    listen(UserActionStream::CLICK_STOP_ADD_BUILDING, &City::updateWalkers);
}

void City::loadSkin() {
    const auto castle = HelperUserInfo::getCastleBuildingForCity(CityProxy::cityId());
    const auto folder = fmt::format("{}city{}/", FileList::scenePath(), CityProxy::cityId());
    // A castle at level 4 gives "s_4.jex"; a city without one takes the ground of level 1.
    const auto file = fmt::format("s_{}.jex", castle ? castle->level : 1);
    _skin.take(folder + file, folder, file);
    _skin.await(&CitySkin::loadImageComplete, [this] { onSkinLoaded(); });
    _skin.await(&CitySkin::loadError, [] { reportContentError("loadErrorAnimationHandler"); });
    // Tiles still loading for the former ground are let go before the new list is known.
    releaseTilesAhead();
    // Connected before initialize, so that a configuration that arrives during that call is not
    // missed.
    _skin->loadConfigComplete.connect(_tilesListening, [this] {
        _tilesListening.clear();
        const auto paths = _skin->texturePaths();
        for (std::size_t tile = 1; tile < paths.size(); ++tile) {
            _tilesAhead.emplace_back(make<BaseSkin>(paths[tile]))
                ->loadTexture(paths[tile], TextureManager::PRIORITY_HIGH);
        }
    });
    _skin->initialize();
}

void City::releaseTilesAhead() {
    _tilesListening.clear();
    // The member is emptied before the first dispose, so a call back into this object finds no
    // half-disposed list.
    for (const auto& skin : std::exchange(_tilesAhead, {})) skin->dispose();
}

// Runs for the first ground and again for each later one; only the first time does it go on to
// make the buildings.
void City::onSkinLoaded() {
    releaseTilesAhead();
    _scene->clearLayer(BaseScene::LAYER_BACKGROUND);
    for (const auto& tile : _skin->listTexture()) {
        _scene->getLayer(BaseScene::LAYER_BACKGROUND)->addImage(tile.texture, tile.position);
    }
    // The slots have to be in the grid before createBuildings, since each added building marks its
    // own as taken.
    _buildings->reloadGrid(_skin->grid());

    // Has to be emptied first, as addAmbientAnimations does nothing while any are left.
    _ambient.clear();
    _ambientConfigs = _skin->listAnimationConfig();
    addAmbientAnimations();
    if (!_sceneLoaded) createBuildings();
}

void City::createBuildings() {
    auto infos = CityProxy::listBuildings();
    std::stable_sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    for (const auto& info : infos) addBuilding(info);
    // Each building has asked for its own model by now, so the holds taken ahead can go without
    // the loads being wasted.
    _modelsAhead.clear();

    const auto remembered = GameProxy::settings().getParamsDampMemory(_zoomKey);
    _scene->lookAt(FIRST_SIGHT, remembered ? parseNumber(*remembered) : -1);
    // From here BUILDING_ADD makes views directly, and a later skin no longer calls
    // createBuildings.
    _sceneLoaded = true;
    PanelManager::close(Panels::CITY_WAIT_RESPONSE_DIALOG);
    dispatch(ManagerStream::GAME_SCENE_ZOOM, _scene->getZoom());
    // Comes last because a waiting request starts placing at once and may move the camera to a
    // slot; the first look above would undo that.
    _buildings->setReady();
}

void City::addBuilding(const std::shared_ptr<model::BuildingInfo>& info) {
    const auto building = Building::create(info);
    _buildings->addBuilding(building);
    _walkers->addBuilding({info->key, info->type(), building->position()});
}

void City::addAmbientAnimations() {
    // Also called on each settings change: existing animations are not doubled, and the kept
    // configurations let them be made when the setting is turned on later.
    if (!_ambient.empty() || !GameProxy::settings().animation()) return;
    for (const auto& config : _ambientConfigs) {
        const auto& layer = _scene->getLayer(config.layerUp ? BaseScene::LAYER_TOP : BaseScene::LAYER_GRID);
        _ambient.push_back(make<AnimationConteiner>(config, layer));
    }
}

void City::onBuildingsLoaded() {
    // The building manager raises this again after later loads, such as a level change, but the
    // steps below belong to the first time only.
    unlisten(ManagerStream::CITY_LOAD_BUILDINGS_COMPLETE, &City::onBuildingsLoaded);
    // A start opens the main city. What it shows is kept for the next start in a turn with nothing else to do, not in
    // the one before the frame that shows it.
    if (CityProxy::cityId() == model::MAIN_CITY) {
        auto pictures = _skin->texturePaths();
        for (const auto& building : _buildings->buildings()) {
            for (auto& picture : building->modelPictures()) pictures.push_back(std::move(picture));
        }
        whenIdle(scope(), [pictures = std::move(pictures)] { CityPicturesAhead::remember(pictures); });
    }
    updateWalkers();
    _countdown = everyFrame(scope(), [this, left = FRAMES_BEFORE_ANIMATIONS]() mutable {
        // With 15 to start from, fourteen frames return here and the fifteenth releases the
        // animations.
        if (--left > 0) return;
        _countdown.cancel();
        releaseAnimations();
    });
}

void City::updateWalkers() {
    if (GameProxy::settings().walker() && !CityProxy::createMode) {
        _walkers->on();
    } else {
        _walkers->off();
    }
}

void City::onZoom() {
    dispatch(ManagerStream::GAME_SCENE_ZOOM, _scene->getZoom());
    // Each zoom step puts the save off again: steps at 0 and 100 ms give one save, at about 400
    // ms. createBuildings reads the value back when the city is next opened.
    _zoomSave.cancel();
    _zoomSave = after(scope(), ZOOM_SAVE_DELAY, [this] {
        GameProxy::settings().setParamsDampMemory(_zoomKey, numberText(_scene->getAbsoluteZoom()));
    });
}

} // namespace qm
