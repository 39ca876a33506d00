/*
 * Puts the alliance map together on one camera scene and keeps it matched to the camera. A frame
 * handler compares the scene's scale with the last good one in _scale: a change resizes the
 * ground, and either way the ground and the hexes are told the present offset so they can refresh
 * what is visible. Centring uses the same _scale, so it has to be current before lookAt() is
 * called.
 */
#include "view/scenes/alliance/alliance_view.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/scene.hpp"
#include "game/core/game_settings.hpp"
#include "game/model/game_proxy.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"
#include "platform/runtime/timer.hpp"
#include "view/scenes/alliance/alliance_emblems.hpp"
#include "view/scenes/alliance/alliance_marsh.hpp"
#include "view/scenes/alliance/alliance_world.hpp"
#include "view/scenes/alliance/background_map.hpp"
#include "view/scenes/alliance/cities_map.hpp"
#include "view/scenes/alliance/gexagone.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/world/world_marsh_manager.hpp"

#include <cmath>

namespace qm {
namespace {

constexpr Milliseconds ZOOM_SAVE_DELAY{300};

} // namespace

Size AllianceView::screen() const {
    return display().stage().size();
}

void AllianceView::initialize(Point position, Weak<Sprite> root) {
    if (std::exchange(_initialized, true)) return;
    auto* mapRoot = root.get();
    if (!mapRoot) return;

    const auto size = screen();
    _scene = make<BaseScene>(size, Rect(0, 0, size.width, size.height), true);
    _emblems = make<AllianceEmblems>();
    _ground = make<BackgroundMap>(root, _scene);
    _gexagones = make<GexagoneMap>(_scene, _emblems);
    _cities = make<CitiesMap>(_scene);
    mapRoot->addChild(_scene);
    listen(_scene->camera().cameraMove, [] { dispatch(ManagerStream::CHANGE_FPS, {30, false, ""}); });
    listen(_scene->camera().cameraZoom, &AllianceView::onZoom);

    _marches = make<WorldMarshManager>(_scene, &AllianceMarsh::create);

    const auto remembered = GameProxy::settings().getParamsDampMemory(ZOOM_PARAM);
    // A missing setting becomes NaN, so it falls into the same branch as an unusable number, and
    // the zoom starts at 1.
    const double zoom = remembered ? parseNumber(*remembered) : std::nan("");
    _scene->setZoom(std::isfinite(zoom) ? zoom : 1);
    // Read back after setZoom(), because lookAt() below multiplies by it.
    _scale = _scene->scaleX();

    _scene->addToLayer(_cities, BaseScene::LAYER_MAIN);
    lookAt(position);

    everyFrame(scope(), [this] { onFrame(); });
    display().stage().on(scope(), Events::RESIZE, [this] { onScaleChange(); });
    dispatch(ManagerStream::GAME_SCENE_ZOOM, _scene->getZoom());
    onScaleChange();
}

void AllianceView::lookAt(Point position) {
    if (!_scene) return;
    const auto point = AllianceWorld::worldCoordsToPixels(int(position.x), int(position.y));
    const auto size = screen();
    // Puts the point in the middle of the screen. On a screen of 1000 x 700 at scale 0.5, the
    // point (800, 600) gives -400 + 500 = 100 and -300 + 350 = 50.
    _scene->setPosition(std::trunc(-point.x * _scale + size.width / 2),
                        std::trunc(-point.y * _scale + size.height / 2));
    refreshVisibleArea();
    if (_marches) _marches->updateLine();
}

void AllianceView::onFrame() {
    const double scale = _scene->scaleX();
    // NaN differs from every number, so without the second test a broken scale would count as a
    // change on each frame.
    if (scale != _scale && std::isfinite(scale)) {
        onScaleChange();
    } else {
        refreshVisibleArea();
    }
}

void AllianceView::onScaleChange() {
    const double scale = _scene->scaleX();
    // A scale that is not finite or not above 0 is ignored, and the last good one stays in use.
    if (std::isfinite(scale) && scale > 0) _scale = scale;
    const auto size = screen();
    _ground->updateSise(size.width, size.height, _scale);
    refreshVisibleArea();
}

void AllianceView::refreshVisibleArea() {
    // The ground and the hexes get the same scale and offset, which keeps them aligned.
    _ground->checkSector(false, _scale, _scene->x(), _scene->y());
    _gexagones->checkSector(false, _scale, _scene->x(), _scene->y());
}

void AllianceView::onZoom() {
    dispatch(ManagerStream::GAME_SCENE_ZOOM, _scene->getZoom());
    // While the zoom goes on changing, the waiting save is put off again, so one gesture ends in
    // one write, 300 ms after its last step.
    _zoomSave.cancel();
    _zoomSave = after(scope(), ZOOM_SAVE_DELAY,
                      [this] { GameProxy::settings().setParamsDampMemory(ZOOM_PARAM, numberText(_scene->getZoom())); });
}

void AllianceView::finalize() {
    if (!std::exchange(_initialized, false)) return;
    // The frame, resize and camera handlers go first, since they use the parts taken down below.
    // The parts then go before the scene they were built on, and the emblems after the hexes that
    // were given them.
    scope().clear();
    if (_marches) _marches->finalise();
    if (_gexagones) _gexagones->finalise();
    if (_ground) _ground->finalise();
    if (_cities) _cities->finalise();
    discard(_marches);
    discard(_gexagones);
    discard(_ground);
    discard(_cities);
    if (_scene) _scene->removeAllObjects();
    discard(_scene);
    discard(_emblems);
}

} // namespace qm
