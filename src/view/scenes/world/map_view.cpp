#include "view/scenes/world/map_view.hpp"

#include "game/core/events/hud.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/scene.hpp"
#include "game/core/events/world.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/hud.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/view_background.hpp"
#include "view/scenes/world/world_constants_2d.hpp"
#include "view/scenes/world/world_marsh.hpp"
#include "view/scenes/world/world_marsh_manager.hpp"
#include "view/windows/view_manager.hpp"

#include <array>
#include <cmath>

namespace qm {
namespace {

constexpr double POINTER_SIDE = 150;
constexpr double POINTER_TOP = 185;
constexpr double POINTER_TOP_FULL = 100;
constexpr double POINTER_BOTTOM = 320;
constexpr double POINTER_BOTTOM_FULL = 150;
constexpr double POINTER_FULL_SHIFT = 65;
/// Of a point on an edge of the pointer's frame, in logical pixels.
constexpr double EDGE_TOLERANCE = 0.001;

} // namespace

Size MapView::screen() const {
    return display().stage().size();
}

void MapView::initialize(Point position, Weak<Sprite> layer) {
    if (std::exchange(_initialized, true)) return;
    const auto size = screen();
    _scene = make<BaseScene>(size, Rect({0, 0}, size), true);
    _scene->setName("worldMap");
    // The sectors' ground and decor change only as sectors come and go: each layer is drawn from its kept quads. So is
    // the places' layer, which keeps places for their clips: one batch for a hundred places and more at a far zoom,
    // rather than one each, until a place changes or comes or goes.
    for (const int layer : {BaseScene::LAYER_BACKGROUND, BaseScene::LAYER_GRID, BaseScene::LAYER_MAIN}) {
        if (const auto& found = _scene->getLayer(layer)) found->flatten();
    }
    _ground = make<ViewBackground>(MapTile::getTexture(WorldConstants2D::MAP_GROUND));
    if (auto* world = layer.get()) {
        world->addChild(_ground);
        world->addChild(_scene);
    }
    listen(_scene->camera().cameraMove, [this] {
        dispatch(ManagerStream::CHANGE_FPS, {30, false, ""});
        placeHomePointer();
    });
    listen(_scene->camera().cameraZoom, &MapView::onZoom);
    _scene->on(scope(), Events::TOUCH, [this](const TouchEvent& event) {
        for (const auto& touch : event.touches) {
            if (touch.phase == TouchPhase::MOVED) return hintsHide();
        }
    });

    const auto remembered = GameProxy::settings().getParamsDampMemory(ZOOM_KEY);
    const double zoom = remembered ? parseNumber(*remembered) : std::nan("");
    _scene->setZoom(std::isfinite(zoom) ? zoom : 1);
    _scale = _scene->scaleX();

    listen(ManagerStream::MAP_TILE_UPDATED, [this] { _sort.restart(); });
    listen(ManagerStream::WORLD_UPDATE_LOCATION, [this] { _cellsArrived = true; });
    _marches = make<WorldMarshManager>(_scene, &WorldMarsh::create);
    lookAt(position);
    // Until the tutorial is over the map opens fully zoomed in.
    if (!GameProxy::tutorialComplete()) _scene->setZoom(1);

    everyFrame(scope(), [this] { onFrame(); });
    display().stage().on(scope(), Events::RESIZE, [this] { onResize(); });
    _fullScreen = GameProxy::worldFullScreen();
    listen(ManagerStream::UPDATE_WORLD_PANELS, [this](bool fullScreen) {
        _fullScreen = fullScreen;
        placeHomePointer();
    });
    onZoom();
    onResize();
}

void MapView::lookAt(Point position) {
    if (!_scene) return;
    const auto anchor = MapTile::getTilePosition(position);
    const auto size = screen();
    _scene->setPosition(toInt(-anchor.x * _scale + size.width / 2), toInt(-anchor.y * _scale + size.height / 2));
    checkSectors(true);
    if (_marches) _marches->updateLine();
    placeHomePointer();
}

int MapView::checkSectors(bool all, int budget) {
    if (!_scene) return budget;
    const auto range = visibleTileRange(TileGrid{.tile = {MapTile::WIDTH_SIZE, MapTile::HEIGHT_SIZE}}, _scale,
                                        _scene->position(), screen());
    if (_rangeKnown && range == _range) return budget;
    _range = range;
    constexpr int SECTOR_LOCATIONS = MapTile::SECTOR_SIZE * MapTile::SECTOR_SIZE;

    for (const auto& [key, sector] : _sectors) sector->hide();
    int made = 0;
    bool complete = true;
    for (int column = range.firstColumn; column < range.endColumn; ++column) {
        for (int row = range.firstRow; row < range.endRow; ++row) {
            const auto key = GameUtils::getKeyXY(column, row);
            auto& sector = _sectors[key];
            if (!sector) {
                // Back in view before it was ended.
                if (auto leaving = _leaving.extract(key)) sector = std::move(leaving.mapped());
            }
            if (sector) {
                sector->show();
            } else if (all || (made < SECTORS_A_FRAME && budget >= SECTOR_LOCATIONS)) {
                ++made;
                budget -= all ? 0 : SECTOR_LOCATIONS;
                sector = make<MapTile>(column, row, _scene);
                listen(sector->viewReady, [this] {
                    PanelManager::close(Panels::LOADING_MAP_PANEL);
                    placeHomePointer();
                });
                sector->setPosition(toInt(column * double(MapTile::WIDTH_SIZE)),
                                    toInt(row * double(MapTile::HEIGHT_SIZE)));
                _scene->addToLayer(sector, BaseScene::LAYER_BACKGROUND);
            } else {
                // The rest come in the next frames, so that a pan into a new column has no frame that stands out.
                _sectors.erase(key);
                complete = false;
                continue;
            }
            sector->initialize();
        }
    }
    for (auto it = _sectors.begin(); it != _sectors.end();) {
        if (it->second->isShow()) {
            ++it;
            continue;
        }
        // Out of sight already: while the map pans it is ended in a later frame.
        _leaving.insert_or_assign(it->first, std::move(it->second));
        it = _sectors.erase(it);
    }
    if (all) endLeaving(int(_leaving.size()));
    _rangeKnown = complete;
    return budget;
}

void MapView::endLeaving(int count) {
    for (; count > 0 && !_leaving.empty(); --count) {
        auto leaving = _leaving.extract(_leaving.begin());
        leaving.mapped()->finalize();
        leaving.mapped()->dispose();
    }
}

void MapView::onFrame() {
    if (!_scene) return;
    const bool rests = std::exchange(_cellsArrived, false) && !_restedLast;
    _restedLast = rests;
    int budget = rests ? 0 : LOCATIONS_A_FRAME;
    const double scale = _scene->scaleX();
    if (scale != _scale) {
        if (!std::isfinite(scale)) return;
        _scale = scale;
        onResize();
    } else {
        budget = checkSectors(false, budget);
    }
    for (const auto& [key, sector] : _sectors) {
        if (sector->hasPending()) budget = sector->applyPending(budget);
    }
    endLeaving(SECTORS_ENDED_A_FRAME);
}

void MapView::onResize() {
    if (!_scene || !_ground) return;
    const auto size = screen();
    _ground->updateSise(size.width, size.height, _scale);
    checkSectors(true);
}

void MapView::onZoom() {
    if (!_scene) return;
    dispatch(ManagerStream::GAME_SCENE_ZOOM, _scene->getZoom());
    hintsHide();
    placeHomePointer();
    _zoomSave.restart();
}

void MapView::saveZoom() {
    if (!_scene) return;
    GameProxy::settings().setParamsDampMemory(ZOOM_KEY, numberText(_scene->getZoom()));
}

void MapView::sortNow() {
    if (_scene) _scene->updateZSorting(BaseScene::LAYER_MAIN);
}

void MapView::hintsHide() {
    for (const auto& [key, sector] : _sectors) sector->hintsHide();
    for (const auto& [key, sector] : _leaving) sector->hintsHide();
}

void MapView::placeHomePointer() {
    if (!_scene || !PanelManager::isOpen(Panels::WORLD_HOME_POINTER_RPANEL)) return;
    const double scale = _scale;
    const double appScale = PanelManager::appScale();
    const Rect view = _scene->getShowRectangle();
    // The middle of the screen in map pixels: the stage's logical size counts in device pixels here, as the margins
    // do, or on a screen wider than the stage the coordinates would be those of a cell up and left of the middle.
    const Point centre(view.x + ViewManager::stageWidth() * appScale / 2.0 / scale,
                       view.y + ViewManager::stageHeight() * appScale / 2.0 / scale);
    const auto cityPosition = CityProxy::position();
    const auto home = MapTile::getTilePosition(cityPosition);

    const double side = POINTER_SIDE / scale * appScale;
    const double top = (_fullScreen ? POINTER_TOP_FULL : POINTER_TOP) / scale * appScale;
    const double bottom = (_fullScreen ? POINTER_BOTTOM_FULL : POINTER_BOTTOM) / scale * appScale;

    const auto toCell = [&](double pixels, double city) {
        const double value = pixels / MapTile::LOCATION_PIXELS + city;
        return appScale >= 1 ? std::ceil(value) : std::floor(value);
    };
    dispatch(ManagerStream::WORLD_LOCATON_POSITION,
             Point(toCell(centre.x - home.x, cityPosition.x), toCell(centre.y - home.y, cityPosition.y)));

    const Point topLeft(view.x + side, view.y + top);
    const Point topRight(view.right() - side, view.y + top);
    const Point bottomRight(view.right() - side, view.bottom() - bottom);
    const Point bottomLeft(view.x + side, view.bottom() - bottom);
    const std::array<std::pair<Point, Point>, 4> edges{
        {{topLeft, topRight}, {topRight, bottomRight}, {bottomRight, bottomLeft}, {bottomLeft, topLeft}}};
    for (const auto& [from, to] : edges) {
        if (!MathEX::lineCross(centre, home, from, to)) continue;
        Point at;
        if (from.x == to.x) {
            at = {from.x, std::clamp(home.y, std::min(from.y, to.y), std::max(from.y, to.y))};
        } else {
            at = {std::clamp(home.x, std::min(from.x, to.x), std::max(from.x, to.x)), from.y};
        }
        Point onScreen = (at - view.origin()) * scale / appScale;
        const double angle = toDegrees(std::atan2(at.y - home.y, at.x - home.x));
        // On the top edge's left half it steps below the top bar's keys. The point is in the screen's logical pixels,
        // so are the edge's height and the screen's half width that it is held against.
        const double topOnScreen = POINTER_TOP_FULL + EDGE_TOLERANCE;
        if (_fullScreen && onScreen.y <= topOnScreen && onScreen.x < ViewManager::stageWidth() / 2.0) {
            onScreen.y += POINTER_FULL_SHIFT;
        }
        dispatch(ManagerStream::HOME_POINTER_PLACE,
                 {.point = onScreen, .distance = distance(at, home) / MapTile::LOCATION_PIXELS, .angle = angle});
        return;
    }
    dispatch(ManagerStream::HOME_POINTER_HIDE);
}

void MapView::finalize() {
    if (!std::exchange(_initialized, false)) return;
    scope().clear();
    if (_marches) {
        _marches->finalise();
        discard(_marches);
    }
    for (const auto& [key, sector] : std::exchange(_sectors, {})) {
        sector->finalize();
        sector->dispose();
    }
    endLeaving(int(_leaving.size()));
    if (_scene) {
        _scene->removeAllObjects();
        discard(_scene);
    }
    if (_ground) {
        _ground->finalise();
        discard(_ground);
    }
}

} // namespace qm
