/*
 * Runs the world map from the opening of its panel to its close. `initialize` shows the wait
 * overlay and makes sure the atlas is in the cache, loading picture and XML when it is not; both
 * ways lead to `startView`, which puts the map on its position and starts to listen. `finalize`
 * undoes these steps and drops a load still under way. All three use the atlas name kept in
 * `WorldConstants2D`, which must stay the same while the map is open.
 */
#include "view/scenes/world/world_panel.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/events/city.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/system.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "platform/runtime/timer.hpp"
#include "view/graphics/animation/animation_manager.hpp"
#include "view/graphics/animation/skin.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/world/map_view.hpp"
#include "view/scenes/world/world_constants_2d.hpp"
#include "view/scenes/world/world_fire_manager.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {

void World::initialize() {
    if (std::exchange(_initialized, true)) return;
    _view = make<MapView>();
    WorldFireManager::initialize();
    PanelManager::open(Panels::CITY_WAIT_RESPONSE_DIALOG);
    _waitShown = true;
    WorldConstants2D::buildAnimationDictionary();
    WorldConstants2D::worldAtlasTexture =
        std::string(WorldConstants2D::WORLD_ATLAS) + GameUtils::getExtension(GameProxy::settings().quality());

    const auto& alias = WorldConstants2D::worldAtlasTexture;
    if (TextureManager::isTextureAtlas(alias)) return startView();

    const std::string texturePath = withTextureExtension(FileList::worldAtlasTexture());
    const std::string xmlPath = FileList::worldAtlasXml();
    _loader = ResourceManager::global().loadFileList(
        {content::ResourceInfo(xmlPath), content::ResourceInfo(texturePath)}, false);
    listen(_loader->completeLoaded, [this, texturePath, xmlPath] {
        const auto loader = std::exchange(_loader, nullptr);
        const auto& files = loader->listLoadedFile();
        const auto texture = files.find(texturePath);
        const auto xml = files.find(xmlPath);
        if (texture == files.end() || xml == files.end() || !texture->second || !xml->second) {
            return reportContentError("loadErrorHandler");
        }
        TextureSource data = texture->second->bitmap() ? TextureSource(texture->second->bitmap())
                                                       : TextureSource(texture->second->takeContent());
        // Both callbacks hang on the scope, which `finalize` clears, so a texture that is ready
        // after the map has closed does not start it. On failure `startView` does not run, and the
        // overlay is left for `finalize` to close.
        TextureManager::createTexture(WorldConstants2D::worldAtlasTexture, true, std::move(data),
                                      std::string(xml->second->text()), TextureManager::PRIORITY_HIGH,
                                      Callback<>(scope(), [this] { startView(); }),
                                      Callback<>(scope(), [] { reportContentError("loadErrorHandler"); }));
    });
    listen(_loader->errorLoad, [this] {
        discard(_loader);
        reportContentError("loadErrorHandler");
    });
    _loader->load();
}

void World::startView() {
    // Nothing happens when the map was closed meanwhile, has already started or has no atlas, so
    // `_holdsAtlas` stands for exactly one use.
    if (!_initialized || _viewStarted || !TextureManager::isTextureAtlas(WorldConstants2D::worldAtlasTexture)) return;
    _viewStarted = true;
    // One use for as long as the map is open keeps the atlas from eviction meanwhile.
    TextureManager::getTextureAtlas(WorldConstants2D::worldAtlasTexture);
    _holdsAtlas = true;

    // Without a position in the request the map opens on the city's own.
    const Point position = _target.position.value_or(CityProxy::position());
    _view->initialize(position, _layer);
    nextFrame(scope(), [this] {
        _waitShown = false;
        PanelManager::close(Panels::CITY_WAIT_RESPONSE_DIALOG);
    });
    listen(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, &World::onLookAt);
    listen(ManagerStream::CITY_UPDATE_POSITION, [this] {
        if (_view) _view->lookAt(CityProxy::position());
    });
    dispatch(ManagerStream::WORLD_LOADED);
    // Pop-up and march are each taken out of `_target` as they are sent: a march type of 3 is
    // dispatched once and leaves -1, which fails the test if the map starts again.
    if (std::exchange(_target.showInfo, false)) dispatch(ManagerStream::WORLD_LOCATON_OPEN_INFO, position);
    if (_target.marchType > 0) {
        dispatch(ManagerStream::WORLD_LOCATON_OPEN_ATTACK, {std::exchange(_target.marchType, -1), position});
    }
    AnimationManager::loadAnimation(GameProxy::settings().animation());
}

// A request without a position is dropped whole. Only a march type above 0 opens an attack; 0 is
// turned into -1, and both mean none.
void World::onLookAt(const WorldTarget& target) {
    if (!_view || !target.position) return;
    _view->lookAt(*target.position);
    if (target.showInfo) dispatch(ManagerStream::WORLD_LOCATON_OPEN_INFO, *target.position);
    const int marchType = target.marchType != 0 ? target.marchType : -1;
    if (marchType > 0) dispatch(ManagerStream::WORLD_LOCATON_OPEN_ATTACK, {marchType, *target.position});
}

// Undoes `initialize` once; the later call from disposal finds the flag down and returns. The view
// ends before the fire manager, whose list the map's locations have to leave first.
void World::finalize() {
    if (!std::exchange(_initialized, false)) return;
    if (_view) {
        _view->finalize();
        discard(_view);
    }
    discard(_loader);
    WorldFireManager::finalise();
    // A map that is left before its first frame leaves no overlay behind.
    if (std::exchange(_waitShown, false)) PanelManager::close(Panels::CITY_WAIT_RESPONSE_DIALOG);
    PanelManager::close(Panels::SELECT_LOCATION_PANEL);
    scope().clear();
    // Given back only when `startView` took a use; a map closed during the load has none.
    if (std::exchange(_holdsAtlas, false)) TextureManager::removeTextureAtlas(WorldConstants2D::worldAtlasTexture);
    _viewStarted = false;
}

void WorldPanel::open() {
    const auto* target = panelData().get<WorldTarget>();
    _world = make<World>(target ? *target : WorldTarget{}, Weak<Sprite>(ViewManager::world()));
    _world->initialize();
}

void WorldPanel::close() {
    // Taking `_world` out first makes a second close, as from `onDispose`, do nothing.
    if (const auto gone = std::exchange(_world, nullptr)) gone->finalize();
}

void WorldPanel::updatePosition(int width, int height) {
    if (_world) _world->updateSize(width, height);
}

void WorldPanel::updateLanguage() {
    if (_world) _world->updateLanguage();
}

void WorldPanel::onDispose() {
    close();
    Panel::onDispose();
}

} // namespace qm
