/*
 * Draws the own city and, when the setting allows, the marks of the other members, all placed
 * through AllianceWorld::worldCoordsToPixels. onCreate adds the marks first and the own city last;
 * later settings updates add or remove the marks and lift the city again. Hovering shows one hint,
 * filled from a cell built at creation, and removeHint is the common way out for leaving,
 * clicking, the hint's own callback and finalise.
 */
#include "view/scenes/alliance/cities_map.hpp"

#include "game/core/events/city.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/game_settings.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/records/alliance.hpp"
#include "view/scenes/alliance/alliance_map_constants.hpp"
#include "view/scenes/alliance/alliance_world.hpp"
#include "view/scenes/alliance/gexagone_hint.hpp"
#include "view/scenes/camera/base_scene.hpp"

#include <cmath>

namespace qm {

namespace {

constexpr int TYPE_CITY = 3;

} // namespace

// A city's mark.

void ImageCity::onCreate() {
    SpriteSEX::onCreate();
    const auto& names = AllianceMapConstants::CITIES_TEXTUERES;
    // Kind 0 and any kind beyond the list fall back to the member's mark.
    const auto name = _type > 0 && _type < int(names.size()) ? names[_type] : AllianceMapConstants::MEMBER;
    _picture = addImage(AllianceWorld::getTexture(name));
    setTouchable(_type == AllianceMapConstants::TYPE_MY_CITY);
    // Has to follow the making of the picture, whose size the centring reads.
    updatePosition(_worldX, _worldY);
}

void ImageCity::updatePosition(int worldX, int worldY) {
    _worldX = worldX;
    _worldY = worldY;
    const auto point = AllianceWorld::worldCoordsToPixels(worldX, worldY);
    // A 32 x 32 picture for the point (500, 300) gets its corner at (484, 284).
    setPosition(point.x - _picture->width() / 2, point.y - _picture->height() / 2);
}

// The layer.

void CitiesMap::onCreate() {
    Sprite::onCreate();
    _shown = GameProxy::settings().citiesAllianceMap();
    if (UserProxy::alliance() && _shown) addMembers();
    buildMyCityCell();

    const auto home = CityProxy::position();
    _myCity = add<ImageCity>(AllianceMapConstants::TYPE_MY_CITY, int(home.x), int(home.y));
    _myCity->setUseHandCursor(true);
    _myCity->on(scope(), TouchEXEvent::TOUCH_CLICK, [this](const TouchEvent&) { onMyCityClick(); });
    _myCity->on(scope(), TouchEXEvent::TOUCH_OVER, [this](const TouchEvent&) { showHint(); });
    _myCity->on(scope(), TouchEXEvent::TOUCH_OUT, [this](const TouchEvent&) { removeHint(); });
    listen(ManagerStream::USER_SETTINGS_UPDATE, &CitiesMap::onSettingsUpdate);
}

// Fills a location record by hand, so that the own city can use the same hint class as the hexes.
// It is taken once, from onCreate, and later changes of level or alliance do not reach it. Without
// an alliance the record still gets an alliance object, which then carries only the description.
void CitiesMap::buildMyCityCell() {
    const auto home = CityProxy::position();
    auto cell = std::make_shared<model::AllianceLocation>(0, 0);
    cell->worldX = int(home.x);
    cell->worldY = int(home.y);
    cell->type = TYPE_CITY;
    cell->level = UserProxy::level();
    auto alliance = std::make_shared<AllianceDataObject>();
    if (const auto own = UserProxy::alliance()) {
        alliance->id = own->id;
        alliance->tag = own->tag;
        alliance->name = own->name;
        alliance->arms = own->armsName;
    }
    // The description holds the player's full name here, not a text of the alliance.
    alliance->description = GameUtils::fullName(UserProxy::firstName(), UserProxy::lastname());
    cell->alliance = std::move(alliance);
    _myCityCell = std::move(cell);
}

// Appends to _members, so it expects the list to be empty. The player is skipped, having a mark of
// their own.
void CitiesMap::addMembers() {
    const auto alliance = UserProxy::alliance();
    if (!alliance) return;
    const auto texture = AllianceWorld::getTexture(AllianceMapConstants::MEMBER);
    for (const auto& member : alliance->listMember) {
        if (!member || member->id == UserProxy::userId()) continue;
        const auto& place = member->location;
        // A member mapped to (400, 200) gets a mark at (384, 184).
        const auto point = AllianceWorld::worldCoordsToPixels(place->x, place->y) + MEMBER_OFFSET;
        auto mark = add<Image>(texture);
        mark->setPosition(point);
        mark->setTouchable(false);
        _members.push_back(std::move(mark));
    }
}

void CitiesMap::removeMembers() {
    for (auto& mark : _members) mark->dispose();
    _members.clear();
}

void CitiesMap::onSettingsUpdate() {
    const bool on = GameProxy::settings().citiesAllianceMap();
    // Acts only on a change against the last seen setting, so an update about something else adds
    // no second set of marks.
    if (!_shown && on) {
        addMembers();
    } else if (_shown && !on) {
        removeMembers();
    }
    _shown = on;
    // Marks added just now would otherwise lie above the own city.
    if (_myCity) bringToFront(_myCity);
}

void CitiesMap::showHint() {
    if (_hint || !_myCity) return;
    auto* scene = _scene.get();
    if (!scene) return;
    const auto corner = _myCity->corner() + HINT_OFFSET;
    _hint = scene->addToLayer(make<GexagoneHint>(_myCityCell, Callback<>{scope(), [this] { removeHint(); }}, corner),
                              BaseScene::LAYER_TOP);
}

void CitiesMap::removeHint() {
    if (!_hint) return;
    _hint->destroy();
    discard(_hint);
}

void CitiesMap::onMyCityClick() {
    removeHint();
    dispatch(ManagerStream::CITY_OPEN, CityProxy::cityId());
}

void CitiesMap::finalise() {
    // The listeners go first, so that no touch or settings event reaches the marks while they are
    // taken down.
    scope().clear();
    removeHint();
    discard(_myCity);
    removeMembers();
}

} // namespace qm
