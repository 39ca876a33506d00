/*
 * Draws the hexes of the alliance map from the cells that AllianceProxy holds. GexagoneMap gives
 * BackgroundMap's loop the hex grid and the hexes; each hex fetches its cell at creation and
 * updates itself when a change message contains its key. An update compares the cell with what was
 * last drawn, part by part, and replaces only what differs. Emblems and truce effects stand on two
 * shared layers above the hexes, so a hex must place and discard them itself. Wonders and obelisks
 * also follow the clock, to ask for their new state when a timed one ends.
 */
#include "view/scenes/alliance/gexagone.hpp"

#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/world.hpp"
#include "game/managers/alliance/alliance_manager.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/world_proxy.hpp"
#include "game/protocol/records/alliance.hpp"
#include "platform/base/numbers.hpp"
#include "platform/runtime/timer.hpp"
#include "view/graphics/animation/collection_animation.hpp"
#include "view/graphics/animation/timeline_container.hpp"
#include "view/scenes/alliance/alliance_emblems.hpp"
#include "view/scenes/alliance/alliance_map_constants.hpp"
#include "view/scenes/alliance/alliance_world.hpp"
#include "view/scenes/alliance/gexagone_hint.hpp"
#include "view/scenes/camera/base_scene.hpp"

#include <cmath>

namespace qm {
namespace {

constexpr int TYPE_TEMPLE = 11;
constexpr int TYPE_WONDER = 12;
constexpr int TYPE_OBELISK = 13;
constexpr int TYPE_NO_ICON = 14;
constexpr int STATE_COMPETITION = 2;
constexpr int STATE_NONAGGRESSION = 3;

constexpr Point EMBLEM_POSITION{78, 13};
constexpr Point TEMPLE_EMBLEM_POSITION{20, 20};
constexpr double TEMPLE_EMBLEM_SCALE = 1.5;
constexpr double TEMPLE_ICON_BASE = ImageGexagone::PICTURE_HEIGHT * 1.5;
constexpr double EFFECT_SCALE = 0.5;
constexpr Point EFFECT_POSITION{15, 0};
/// What the hint is lifted by, beyond the icon's height.
constexpr double HINT_ICON_SPARE = 102;
constexpr double HINT_ICON_TOP = 20;

// An empty name means that the type has no icon, and updateIcon then draws none.
std::string iconName(const model::AllianceLocation& cell) {
    switch (cell.type) {
    case TYPE_TEMPLE: return std::string(AllianceMapConstants::TEMPLE_ICON);
    case TYPE_WONDER: return AllianceMapConstants::wonderIcon(cell.subtype, cell.level);
    case TYPE_OBELISK: return AllianceMapConstants::obeliskIcon(cell.level);
    default: return {};
    }
}

} // namespace

// A hex.

void ImageGexagone::onCreate() {
    SpriteSEX::onCreate();
    _key = GameUtils::getKeyXY(_column, _row);
    // Fetched once and kept: update() reads this same object after a change message, so new data
    // has to be written into it, not put in its place.
    _cell = AllianceProxy::allianceMapGetData(_column, _row);
    setTouchable(false);
    update();

    on(scope(), TouchEXEvent::TOUCH_CLICK, [this](const TouchEvent&) { onClick(); });
    on(scope(), TouchEXEvent::TOUCH_OVER, [this](const TouchEvent&) { showHint(); });
    on(scope(), TouchEXEvent::TOUCH_OUT, [this](const TouchEvent&) { removeHint(); });
    on(scope(), TouchEXEvent::TOUCH_MOVE, [this](const TouchEvent&) { removeHint(); });
    listen(ManagerStream::ALLIANCE_UPDATE_LOCATION, [this](const AllianceMapChanges& changes) {
        if (changes.contains(_key)) update();
    });
    // Every hex hears every answer; onLocationInfo picks its own by the world position.
    listen(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, [this](const std::shared_ptr<LocationInfoDataObject>& info) {
        if (info) onLocationInfo(*info);
    });
}

void ImageGexagone::onDispose() {
    // The hint, the emblem and the effect's holder are children of other layers, so they would not
    // go away with this sprite.
    removeHint();
    removeEmblem();
    discard(_effect);
    discard(_effectHolder);
    SpriteSEX::onDispose();
}

bool ImageGexagone::isAllianceSite() const {
    return _cell->type == TYPE_TEMPLE || _cell->type == TYPE_WONDER || _cell->type == TYPE_OBELISK;
}

void ImageGexagone::update() {
    // The flag keeps repeated updates from adding a second clock listener.
    if ((_cell->type == TYPE_WONDER || _cell->type == TYPE_OBELISK) && !_ticking) {
        _ticking = true;
        listen(ManagerStream::UPDATE_TIME, &ImageGexagone::onStateTick);
    }
    updateFill();
    updateShadow();
    updateBorder();
    // Follows the fill, the shadow and the border, because the icon has to end above whichever of
    // them was just added.
    updateIcon();
    updateEmblem();
    updatePactEffect();

    // Overrides the untouchable state set in onCreate, and follows the cell when it gains or loses
    // a site.
    const bool site = isAllianceSite();
    setTouchable(site);
    setUseHandCursor(site);
}

// A cell of type 0 leaves the drawn fill as it is. Otherwise a new colour id first drops the old
// fill, and an id outside the list, such as -1 after 2, adds none in its place.
void ImageGexagone::updateFill() {
    const auto& cell = *_cell;
    if (cell.colorId == _drawnColor || cell.type == 0) return;
    _drawnColor = cell.colorId;
    discard(_fill);
    if (cell.type > 0 && cell.colorId >= 0 && cell.colorId < int(AllianceMapConstants::COLOR_GEX.size())) {
        _fill = addImage(AllianceWorld::getTexture(AllianceMapConstants::COLOR_GEX[cell.colorId]));
    }
}

void ImageGexagone::updateShadow() {
    const auto& cell = *_cell;
    if (cell.shadowId == _drawnShadow || cell.type == 0) return;
    // Remembered even when no picture follows, so the next update with the same id stops at the
    // check above. The id is also the texture's name in the atlas.
    _drawnShadow = cell.shadowId;
    discard(_shadow);
    if (cell.shadow && !cell.shadowId.empty()) _shadow = addImage(AllianceWorld::getTexture(cell.shadowId));
}

void ImageGexagone::updateBorder() {
    const auto& cell = *_cell;
    if (cell.border == _drawnBorder || cell.type == 0) return;
    _drawnBorder = cell.border;
    // Comes before the check, so that a border which changes to an empty name or to NO_BORDER
    // disappears.
    discard(_border);
    if (!cell.border.empty() && cell.border != AllianceMapConstants::NO_BORDER) {
        _border = addImage(AllianceWorld::getTexture(cell.border));
    }
}

void ImageGexagone::updateIcon() {
    const auto& cell = *_cell;
    if (cell.type <= 0 || cell.type == TYPE_NO_ICON) {
        discard(_icon);
        _drawnIcon.clear();
        _drawnType = 0;
        return;
    }
    // By its name, so that a wonder or an obelisk that changes its level or its subtype changes its picture too.
    auto name = iconName(cell);
    // The same picture is kept and only lifted over ground pictures added since.
    if (_icon && name == _drawnIcon) {
        bringToFront(_icon);
        return;
    }
    _drawnType = cell.type;
    _drawnIcon = std::move(name);
    discard(_icon);
    if (_drawnIcon.empty()) return;
    _icon = addImage(AllianceWorld::getTexture(_drawnIcon));
    const double base = cell.type == TYPE_TEMPLE ? TEMPLE_ICON_BASE : PICTURE_HEIGHT;
    // Centres the icon and stands its bottom on the base line: the picture's height for wonders
    // and obelisks, half a picture lower for temples. An icon taller than its base gets a negative
    // y and rises above the hex.
    _icon->setPosition(std::trunc(PICTURE_HALF_WIDTH - _icon->width() / 2), base - _icon->height());
}

void ImageGexagone::updateEmblem() {
    const auto& alliance = _cell->alliance;
    if (!alliance || alliance->id <= 0) {
        removeEmblem();
        _drawnAllianceId = 0;
        return;
    }
    if (alliance->id == _drawnAllianceId) return;
    // Recorded before the checks below, so an alliance without arms is not looked at again until
    // the id changes.
    _drawnAllianceId = alliance->id;
    removeEmblem();
    if (alliance->arms.empty()) return;
    auto* emblems = _emblems.get();
    if (!emblems) return;
    // A name that is not empty means that a release is owed; removeEmblem releases it and clears
    // it, which pairs each request with one release.
    _emblemName = alliance->arms;
    _emblemWait = emblems->request(_emblemName, {scope(), [this](const Texture& framed) { showEmblem(framed); }});
}

void ImageGexagone::showEmblem(const Texture& framed) {
    discard(_emblem);
    // The picture may arrive after the layer has gone, and is then not shown.
    auto* layer = _overlays.emblems.get();
    if (!layer) return;
    // Where it would stand in the hex: the layer lies at the scene's origin, as the hexes do.
    _emblem = layer->addImage(framed);
    _emblem->setTouchable(false);
    if (_cell->type == TYPE_TEMPLE) {
        // For a hex at (126, 69) a temple's emblem stands at (146, 89), half as large again, and
        // any other emblem at (204, 82).
        _emblem->setPosition(position() + TEMPLE_EMBLEM_POSITION);
        _emblem->setScale(TEMPLE_EMBLEM_SCALE);
        _emblem->setSmoothing(true);
    } else {
        _emblem->setPosition(position() + EMBLEM_POSITION);
    }
}

void ImageGexagone::removeEmblem() {
    // Cancelled first, so that a late answer cannot bring back an emblem just removed.
    _emblemWait.cancel();
    discard(_emblem);
    if (_emblemName.empty()) return;
    if (auto* emblems = _emblems.get()) emblems->release(_emblemName);
    _emblemName.clear();
}

void ImageGexagone::updatePactEffect() {
    const auto& cell = *_cell;
    const bool truce = (cell.type == TYPE_WONDER || cell.type == TYPE_OBELISK) && cell.state == STATE_NONAGGRESSION;
    if (!truce) {
        // The animation goes before the sprite that it plays in.
        discard(_effect);
        discard(_effectHolder);
        return;
    }
    auto* layer = _overlays.effects.get();
    // An effect that already runs is left alone, so that updates during a truce do not restart it.
    if (_effect || !layer) return;
    _effectHolder = layer->add<Sprite>();
    _effectHolder->setPosition(position());
    _effectHolder->setScale(EFFECT_SCALE);
    _effectHolder->setTouchable(false);
    _effect = make<TimelineContainer>(CollectionAnimation::configTimelineAnimation()[PACT_EFFECT], _effectHolder,
                                      HolderOptions{.offset = EFFECT_POSITION});
}

void ImageGexagone::onStateTick() {
    const auto& cell = *_cell;
    if (cell.state != STATE_COMPETITION && cell.state != STATE_NONAGGRESSION) return;
    // Asked on the tick at the end and on the next, in case the first answer still had the old state.
    const int left = secondsBetween(GameProxy::serverTime(), cell.time);
    // With an end at second 1000, the clock at 1000 gives 0 and at 1001 gives -1, and both ask; at
    // 1002 the hex is silent again.
    if (left == 0 || left == -1) {
        dispatch(UserActionStream::ALLIANCE_GET_LOCATION_INFO, {cell.type, cell.worldX, cell.worldY});
    }
}

void ImageGexagone::onLocationInfo(const LocationInfoDataObject& info) {
    // The cache has taken the state and its end in already.
    if (_cell->type == 0 || info.worldX != _cell->worldX || info.worldY != _cell->worldY) return;
    // Of the drawn parts only the effect depends on the state, so the others need no update.
    updatePactEffect();
}

void ImageGexagone::onClick() {
    const auto& cell = *_cell;
    if (cell.type == 0) return;
    // Built from the cell's values at the moment of the tap. Without an alliance its alliance
    // fields keep their defaults.
    GameUtils::LocationSketch sketch{.x = cell.worldX, .y = cell.worldY, .level = cell.level, .type = cell.type};
    if (const auto& alliance = cell.alliance) {
        sketch.allianceId = alliance->id;
        sketch.aName = alliance->name;
        sketch.aTag = alliance->tag;
        sketch.aArms = alliance->arms;
    }
    sketch.locationState = cell.state;
    sketch.statusTime = cell.time;
    sketch.subtype = cell.subtype;
    LocationDialogData data{GameUtils::createWorldLocation(sketch)};

    switch (cell.type) {
    // The temple's pop-up only informs, so it opens in every state of the temple event.
    case TYPE_TEMPLE: PanelManager::open(Panels::TEMPLE_POWER_LOCATION_DIALOG, std::move(data)); break;
    case TYPE_WONDER: PanelManager::open(Panels::WONDER_LOCATION_DIALOG, std::move(data)); break;
    case TYPE_OBELISK: PanelManager::open(Panels::OBELUS_LOCATION_DIALOG, std::move(data)); break;
    default: break;
    }
    removeHint();
}

void ImageGexagone::showHint() {
    if (_hint || !isAllianceSite()) return;
    auto* surface = _scene.get();
    if (!surface) return;
    double lift = 0;
    if (_icon) {
        const double top = _cell->type == TYPE_TEMPLE ? _icon->y() : HINT_ICON_TOP;
        // A wonder's icon 160 high gives (160 - 102 + 20) / 2 = 39, so the hint stands 39 above
        // the hex's y; one 60 high gives -11 and lowers it. A temple's icon has y equal to its
        // base less its height, so the height cancels out and every temple gets the same lift.
        lift = std::trunc((_icon->height() - HINT_ICON_SPARE + top) / 2);
    }
    _hint = surface->addToLayer(
        make<GexagoneHint>(_cell, Callback<>{scope(), [this] { removeHint(); }}, Point(x(), y() - lift)),
        BaseScene::LAYER_TOP);
}

void ImageGexagone::removeHint() {
    if (!_hint) return;
    _hint->destroy();
    discard(_hint);
}

// The layer of hexes.

Point GexagoneMap::calculatePosition(int column, int row) {
    // Even rows are shifted right: (2, 3) gives (252, 207), while (2, 4) gives 252 plus half a
    // picture, and 276. Comparing with 0 also suits negative rows, since -1 % 2 is -1 in C++.
    const int shift = row % 2 == 0 ? ImageGexagone::PICTURE_HALF_WIDTH : 0;
    return {double(AllianceWorld::GEX_WIDTH * column + shift), double(AllianceWorld::GEX_HEIGHT * row)};
}

void GexagoneMap::onCreate() {
    BackgroundMap::onCreate();
    if (auto* surface = scene()) {
        const auto& above = surface->getLayer(BaseScene::LAYER_MAIN);
        // Both go to the bottom of the main layer, effects above emblems, and must exist before
        // the first hex is made, since createTile hands them over.
        _emblemLayer = above->addChildAt(make<Sprite>(), 0);
        _effectLayer = above->addChildAt(make<Sprite>(), 1);
        for (const auto& layer : {_emblemLayer, _effectLayer}) layer->setTouchable(false);
        // Emblems change only as hexes come and go; the effects run on.
        _emblemLayer->flatten();
    }
    listen(ManagerStream::ALLIANCE_UPDATE_LOCATION, [this] { scheduleSort(); });
}

TileGrid GexagoneMap::grid() const {
    // Asked for anew at each checkSector, so a changed rectangle counts from the next check on.
    return {.tile = {AllianceWorld::GEX_WIDTH, AllianceWorld::GEX_HEIGHT},
            .margin = {MARGIN, MARGIN},
            .clamp = AllianceManager::rectangle()};
}

int GexagoneMap::sceneLayer() const {
    return BaseScene::LAYER_GRID;
}

Ref<DisplayObject> GexagoneMap::createTile(int column, int row) {
    auto hex = make<ImageGexagone>(column, row, Weak<BaseScene>(scene()), _emblems,
                                   ImageGexagone::Overlays{_emblemLayer, _effectLayer});
    hex->setPosition(calculatePosition(column, row));
    return hex;
}

void GexagoneMap::scheduleSort() {
    // Several changes within one frame share a single sort in the next.
    if (_sort.active()) return;
    _sort = nextFrame(scope(), [this] {
        if (auto* surface = scene()) surface->updateZSorting(BaseScene::LAYER_GRID, ZSorting::SORT_ON_DISTNCE);
    });
}

void GexagoneMap::finalise() {
    _sort.cancel();
    // The hexes go before the two layers, so that each can still take its emblem and effect off
    // them.
    BackgroundMap::finalise();
    discard(_emblemLayer);
    discard(_effectLayer);
}

ImageGexagone* GexagoneMap::gexagoneAt(int column, int row) const {
    // Null when the hex is not in view, as the cast passes on tileAt's null.
    return dynamic_cast<ImageGexagone*>(tileAt(column, row));
}

} // namespace qm
