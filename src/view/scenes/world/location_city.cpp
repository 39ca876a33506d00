/*
 * Shows one cell of the world map with all that belongs to it: picture, flags, level badge,
 * titles, shield, clips and arrow. `initialize` builds it once and starts listening; after that
 * `update` swaps in a newer cell and `build` brings each part in line with it, replacing the
 * picture and its clip only when they differ. Requests to open a panel, attack or show the arrow
 * that come while the cell's type is still undefined are kept in `_openInfo`, `_marchType` and
 * `_showArrow`, and `update` carries them out. A tap blinks the picture before the panel opens.
 * `finalise` ends it all and is final: later calls of `initialize` and `update` do nothing.
 */
#include "view/scenes/world/location_city.hpp"
#include "game/rules/codes/location_codes.hpp"

#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/world.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/dignity_data.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/tween.hpp"
#include "view/graphics/animation/collection_animation.hpp"
#include "view/scenes/world/location_level_hint.hpp"
#include "view/scenes/world/location_level_icon.hpp"
#include "view/scenes/world/location_skin.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/world_constants_2d.hpp"

namespace qm {
namespace {

using Type = LocationCodes;

/// A cell that is neither drawn nor tapped.
constexpr int NO_PICTURE = 20;
constexpr int QUEST_ATTACK_LOCATION = 14;
constexpr int QUEST_DONE = 3;

constexpr double FLAG_STEP = 55;
constexpr double FLAG_SHARE = 2.9;
constexpr double FLAG_Y = -30;
constexpr Point ARROW_AT{-35, -250};

// Cells of these four types get neither a touch listener nor a hand cursor from `updateTouth`.
bool takesTaps(int type) {
    return type != Type::TYPE_UNDEFINED && type != Type::TYPE_EMPTY && type != Type::TYPE_LAND && type != NO_PICTURE;
}

// Relies on the numeric order of the codes: any code between food and obelus gets a badge, so a
// new one put in that range gets one too.
bool hasBadge(int type) {
    return type == Type::TYPE_CITY || (type >= Type::TYPE_FOOD && type <= Type::TYPE_OBELUS);
}

bool isAllianceSite(int type) {
    return type == Type::TYPE_WONDER || type == Type::TYPE_OBELUS;
}

// "12#34" gives (12, 34); a key without '#' gives a default point.
Point parseKey(std::string_view key) {
    const auto hash = key.find('#');
    if (hash == std::string_view::npos) return {};
    return {toInt(parseNumber(key.substr(0, hash))), toInt(parseNumber(key.substr(hash + 1)))};
}

// No value means that the type has no pop-up. A city whose record lacks a user counts as someone
// else's.
std::optional<PanelKey<LocationDialogData>> popUpOf(const LocationDataObject& record) {
    using namespace Panels;
    switch (record.type) {
    case Type::TYPE_CITY:
        return record.user && record.user->id == UserProxy::userId() ? MY_LOCATION_VIEW_DIALOG : OTHER_CITY_DIALOG;
    case Type::TYPE_WASTE: return EMPTY_LOCATION_VIEW_DIALOG;
    case Type::TYPE_FOOD:
    case Type::TYPE_METAL:
    case Type::TYPE_WOOD:
    case Type::TYPE_STONE: return RESOURCES_LOCATION_VIEW_DIALOG;
    case Type::TYPE_ENEMY:
    case Type::TYPE_CRAZY: return ENEMY_LOCATION_VIEW_DIALOG;
    // The temple's pop-up only informs, so it serves during the temple event and after it as well.
    case Type::TYPE_TEMPLE_POWER: return TEMPLE_POWER_LOCATION_DIALOG;
    case Type::TYPE_WONDER: return WONDER_LOCATION_DIALOG;
    case Type::TYPE_OBELUS: return OBELUS_LOCATION_DIALOG;
    default: return std::nullopt;
    }
}

} // namespace

Ref<LocationCity> makeLocationCity(std::shared_ptr<model::WorldLocation> cell, Callback<> onViewReady) {
    return make<LocationCity>(std::move(cell), std::move(onViewReady));
}

void LocationCity::onCreate() {
    SpriteSEX::onCreate();
    _key = _cell ? _cell->keyXY : std::string();
    // Taken from the key, as the cell may have no record yet. Later events are matched against
    // this position.
    _position = parseKey(_key);
    setName("location " + _key);
    // The quest manager answers with the arrow for its target, which the objects already on the map hear.
    if (!GameProxy::tutorialComplete()) dispatch(ManagerStream::WORLD_LOADED);
}

// Never null for the callers: without a cell or a record they read one shared empty record. The
// reference into a cell holds only as long as that cell keeps its record, so it is not to be kept
// across `update`.
const LocationDataObject& LocationCity::record() const {
    static const LocationDataObject empty;
    return _cell && _cell->location ? *_cell->location : empty;
}

int LocationCity::locationX() const {
    return record().x;
}

int LocationCity::locationY() const {
    return record().y;
}

int LocationCity::restore() const {
    return record().restore;
}

int LocationCity::locationType() const {
    return record().type;
}

void LocationCity::initialize() {
    // A second call, or one after `finalise`, does nothing; the container and the listeners below
    // exist once.
    if (std::exchange(_initialized, true) || _finalised) return;
    _pictureContainer = addChild(make<Sprite>());
    build();

    listen(ManagerStream::WORLD_LOCATON_OPEN_INFO, [this](Point position) {
        // These events go to every object on the map, so each one picks out its own position.
        if (position != _position) return;
        if (locationType() == Type::TYPE_UNDEFINED) {
            _openInfo = true;
        } else {
            openePanel();
        }
    });
    listen(ManagerStream::WORLD_LOCATON_OPEN_ATTACK, [this](const WorldAttack& attack) {
        if (attack.position != _position || attack.marchType <= 0) return;
        // Remembered before the type is looked at: if the cell is not known yet, `update` opens
        // the attack panel once it is.
        _marchType = attack.marchType;
        if (locationType() > 0) openAttackPanel();
    });
    listen(ManagerStream::WORLD_LOCATON_SHOW_ARROW, [this](const WorldLocationArrow& arrow) {
        if (arrow.position != _position || !arrow.showArrow) return;
        // Set first, since `showArrow` returns early on an undefined cell and the request then
        // waits for `update`; otherwise `showArrow` clears it.
        _showArrow = true;
        showArrow();
    });
    // Joining or leaving an alliance changes the status of every city as much as a change of its relations does.
    listen(ManagerStream::ALLIANCE_UPDATE, &LocationCity::updateAlliance);
    listen(ManagerStream::ALLIANCE_CREATED, &LocationCity::updateAlliance);
    listen(ManagerStream::ALLIANCE_REMOVED, &LocationCity::updateAlliance);
    listen(ManagerStream::QUEST_UPDATE, [this] {
        const auto* help = GameProxy::questHelp();
        // The arrow goes when no quest help is left or when the quest to attack a location is
        // done.
        if (!help || (help->type() == QUEST_ATTACK_LOCATION && help->status() == QUEST_DONE)) removeArrow();
    });
    listen(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, [this](const std::shared_ptr<LocationInfoDataObject>& info) {
        const auto location = _cell ? _cell->location : nullptr;
        if (!info || !location || info->worldX != location->x || info->worldY != location->y) return;
        // The shared record itself is changed, then the shield is set anew, because a truce
        // depends on this state.
        location->locationState = info->state;
        location->statusTime = info->time;
        updateAnimation();
        keepStill();
    });
    listenToTicks();
}

void LocationCity::listenToTicks() {
    // Also called from `update`, since a cell may turn into an alliance site later. The listener
    // is added once and stays; `checkState` looks at the type itself.
    if (_ticking || !isAllianceSite(locationType())) return;
    _ticking = true;
    listen(ManagerStream::UPDATE_TIME, &LocationCity::checkState);
}

void LocationCity::update(std::shared_ptr<model::WorldLocation> cell) {
    if (_finalised || !cell) return;
    // Name and position are not read again, so a newer cell has to be one of the same place.
    // Before `initialize` the cell is only stored and gets built there.
    _cell = std::move(cell);
    if (!_initialized) return;
    listenToTicks();
    // The hint was filled from the older record.
    closeInfoHint();
    build();
    // Still unknown: the requests stay pending for the next update.
    if (locationType() == Type::TYPE_UNDEFINED) return;
    if (std::exchange(_openInfo, false)) openePanel();
    if (_showArrow) showArrow();
    if (_marchType > 0) openAttackPanel();
}

// The order matters. The picture comes first, because the flags are placed by its width and the
// clip by its position. The badge comes before the alliance, whose sign is put on it.
void LocationCity::build() {
    updateImage();
    updateTouth();
    updateFlags();
    updateLevel();
    updateAnimation();
    updateAlliance();
    keepStill();
}

// Compares the wanted state with the present one, so it may be called after any change;
// `_blinking` has to be set before the call.
void LocationCity::keepStill() {
    // A far zoom shows a hundred cells: each is drawn from its kept quads, with places kept in them for its clips,
    // which play on. A blink changes the picture's colours every frame, and would only drop the batch every frame.
    const bool still = !_blinking;
    if (still && !isFlattened()) {
        flatten();
    } else if (!still && isFlattened()) {
        unflatten();
    }
}

void LocationCity::updateImage() {
    const auto& location = record();
    const auto& owner = location.user;
    const auto name = WorldConstants2D::pictureName({.type = location.type,
                                                     .level = location.level,
                                                     .subtype = location.subtype,
                                                     .skinId = location.skinId,
                                                     .ownerCityLevel = owner ? owner->cityLevel : 0,
                                                     .own = owner && owner->id == UserProxy::userId(),
                                                     .runningEventType = HelperUserInfo::runningEventType()});
    // An unchanged name keeps the picture, so that newer records do not load it again. Without a
    // name it goes on only while something is left to take away.
    if (name.value_or("") == _pictureName && (name || !_picture)) return;

    discard(_picture);
    discard(_animation);
    discard(_animationContainer);
    // A bare pointer, used only for comparing. It is cleared along with the picture, so that a
    // later one at the same address is not taken for it.
    _animationPicture = nullptr;
    removeFire();
    _pictureReady = false;
    if (!name) {
        _pictureName.clear();
        return;
    }
    _pictureName = *name;
    // Pictures with "flip" in their name are mirrored in even columns: at x = 4, and not at x = 5.
    const bool mirror = _pictureName.find("flip") != std::string::npos && location.x % 2 == 0;
    _picture = make<LocationSkin>(_pictureName, _cell->location, mirror, _pictureContainer,
                                  Callback<>(scope(), [this] { completeCallback(); }));
    // When the texture is there already, the cell is reported ready within this same call.
    if (_picture->isTextureReady()) completeCallback();
}

void LocationCity::completeCallback() {
    // Placed anew, since their x comes from the picture's width, which may have been different
    // before the texture arrived.
    updateFlags();
    _pictureReady = true;
    _onViewReady();
}

void LocationCity::updateTouth() {
    const bool taps = takesTaps(locationType());
    setTouchable(taps);
    setUseHandCursor(taps);
    // `build` runs at every update; without this check each run would add another listener.
    if (taps == _touchWired) return;
    _touchWired = taps;
    if (taps) {
        listen(*this, TouchEXEvent::TOUCH_CLICK, &LocationCity::touchClickHandler);
    } else {
        unlisten(*this, TouchEXEvent::TOUCH_CLICK, &LocationCity::touchClickHandler);
    }
}

// Made anew each time, the player's own flag first and the bookmark after it. Without a picture
// there is no width to place them by, so none are shown.
void LocationCity::updateFlags() {
    for (const auto& flag : std::exchange(_flags, {})) flag->dispose();
    if (!_picture) return;
    std::vector<std::string_view> names;
    if (_cell->isMyLocation) names.push_back(WorldConstants2D::FLAG_MY_LOCATION);
    if (_cell->isBookmark()) {
        const int type = _cell->bookmarkType();
        // Types 1 to 5 take entries 0 to 4 of the table; any other number falls back to the first
        // bookmark flag.
        names.push_back(type >= 1 && type <= 5 ? WorldConstants2D::BOOKMARK_FLAGS[type - 1]
                                               : WorldConstants2D::FLAG_BOOCKMARCK_1);
    }
    const double width = _picture->naturalSize().width;
    for (std::size_t i = 0; i < names.size(); ++i) {
        _flags.push_back(addChild(MapTile::getImage(names[i])));
        // With a picture 290 wide the first flag stands at 290 / 2.9 = 100 and the second at 155.
        _flags.back()->setPosition(toInt(width / FLAG_SHARE + double(i) * FLAG_STEP), FLAG_Y);
    }
}

void LocationCity::updateLevel() {
    // The member is emptied before the badge is taken down, so nothing reaches a badge that is
    // going.
    if (const auto gone = std::exchange(_badge, nullptr)) {
        gone->destroy();
        gone->dispose();
    }
    // The new badge carries no sign yet. Forgetting the old status makes `updateAlliance` put it
    // on again even if it is the same.
    _allianceName.clear();
    if (!hasBadge(locationType())) return;
    _badge = addChild(makeLocationLevelIcon(_cell->location));
}

// `_shieldAt` keeps its last value after the shield has gone, so the shield itself is asked.
std::optional<Point> LocationCity::shieldPosition() const {
    if (!_shield) return std::nullopt;
    return _shieldAt;
}

void LocationCity::updateAnimation() {
    const auto& location = record();
    for (const auto& icon : std::exchange(_titles, {})) icon->dispose();

    const auto addTitles = [&](const Maybe<std::map<int, int>>& titles, const RecordMap<DignityData>& rules) {
        for (const auto& [id, time] : titles) {
            // A title that the rules do not know is left out and takes no place in the row.
            if (const auto& title = rules[id]) _titles.push_back(addChild(MapTile::getImage(title->atlasIconSource())));
        }
    };
    addTitles(location.listDignityPositiv, DictionaryInfo::positiveDignities());
    addTitles(location.listDignityNegativ, DictionaryInfo::negativeDignities());

    // A peace boost whose value is 0 counts as none.
    const bool peace = location.listBoost.contains(BOOST_PEACE) && location.listBoost.at(BOOST_PEACE) != 0;
    const double titleY = location.skinId == 0 ? -82 : -102;
    // One title stands at x = -24, or at 5 under peace; two stand at -50 and 5, or at -24 and 25
    // under peace. From the third on all stand at 0.
    const std::array<double, 2> firstTwo = _titles.size() == 1
                                               ? std::array<double, 2>{peace ? 5.0 : -24.0, 0}
                                               : std::array<double, 2>{peace ? -24.0 : -50.0, peace ? 25.0 : 5.0};
    for (std::size_t i = 0; i < _titles.size(); ++i) _titles[i]->setPosition(i < 2 ? firstTwo[i] : 0, titleY);

    const bool weakCamp =
        location.type == Type::TYPE_ENEMY && HelperUserInfo::campBelowReach(CityProxy::castleLevel(), location.level);
    const bool truce = isAllianceSite(location.type) && location.locationState == Type::STATE_NON_AGGRESSION;
    // Peace, a camp below the player's reach and a truce at an alliance site share one shield, so
    // it goes only when none of them holds.
    if (peace || weakCamp || truce) {
        // More titles push the shield further left. A city under peace with skin 0 and one title
        // has its shield at (-130, -40) and the title at (5, -82).
        const double x = _titles.empty() ? -106 : _titles.size() == 1 ? -130 : -160;
        const double y = location.type == Type::TYPE_OBELUS   ? -120
                         : location.type == Type::TYPE_WONDER ? (location.subtype == 1 ? -80 : -140)
                         : location.skinId == 0               ? -40
                                                              : -60;
        // A shield that stays in place is left alone, so its clip does not start again with every
        // update.
        if (!_shield || _shieldAt != Point(x, y)) {
            discard(_shield);
            _shieldAt = {x, y};
            _shield = make<TimelineContainer>(CollectionAnimation::configTimelineAnimation()[BOOST_PACT_ANIM_ID], this,
                                              HolderOptions{.offset = _shieldAt});
        }
    } else {
        discard(_shield);
    }

    // The same picture keeps its clip running rather than starting it again at every newer record of the cell.
    const bool sameClip = _animation && _animationPicture == _picture.get();
    if (sameClip) return;
    discard(_animation);
    discard(_animationContainer);
    _animationPicture = nullptr;
    const auto animation = WorldConstants2D::ANIMATED_OBJECTS().find(_pictureName);
    if (_picture && animation != WorldConstants2D::ANIMATED_OBJECTS().end()) {
        _animationPicture = _picture.get();
        _animationContainer = _pictureContainer->addChild(make<Sprite>());
        _animationContainer->setTouchable(false);
        // The clip takes over the picture's place and horizontal scale, so it also fits a mirrored
        // picture.
        _animationContainer->setPosition(_picture->position());
        _animationContainer->setScaleX(_picture->scaleX());
        _animation = make<TimelineContainer>(CollectionAnimation::configTimelineAnimation()[animation->second],
                                             _animationContainer);
    }
}

void LocationCity::updateAlliance() {
    if (!_badge) return;
    const auto& location = record();
    const auto& ownerAlliance = location.user ? location.user->alliance : nullptr;
    const auto mine = UserProxy::alliance();
    std::string status;
    // A status is shown only on a city whose owner has an alliance, and only while the player is
    // in one too. In all other cases it stays empty, which takes the sign away below.
    if (location.type == Type::TYPE_CITY && ownerAlliance && ownerAlliance->id > 0 && mine) {
        // The clamp keeps the index within 0 to 2: a status of 5 reads entry 2, and -1 reads entry
        // 0.
        status = ownerAlliance->id == mine->id ? std::string(WorldConstants2D::ALLIANCE_MEMBER)
                                               : std::string(WorldConstants2D::ALLIANCE_STATUS[std::clamp(
                                                     GameUtils::allianceStatus(ownerAlliance->id), 0, 2)]);
    }
    // Unchanged, so the badge keeps its sign. `updateLevel` has to clear `_allianceName` whenever
    // it makes a new badge.
    if (status == _allianceName) return;
    _badge->removeAliance();
    _allianceName = status;
    if (status.empty()) return;
    const auto texture = MapTile::getTexture(status);
    _badge->addAliance(texture);
    if (_infoHint) _infoHint->addAlliance(texture);
}

// Does nothing if a fire burns already, there is no picture, or the table has no fire for it.
// `updateImage` removes the fire when the picture changes and does not light it again, so that
// takes another call.
void LocationCity::addFire() {
    if (_fire || !_picture) return;
    const auto fire = WorldConstants2D::FIRE_OBJECTS().find(_pictureName);
    if (fire == WorldConstants2D::FIRE_OBJECTS().end()) return;
    _fire = make<TimelineContainer>(CollectionAnimation::configTimelineAnimation()[fire->second], _pictureContainer,
                                    HolderOptions{.offset = _picture->position()});
    keepStill();
}

void LocationCity::removeFire() {
    if (!_fire) return;
    discard(_fire);
    keepStill();
}

void LocationCity::checkState() {
    const auto& location = record();
    if (!isAllianceSite(location.type)) return;
    const int left = secondsBetween(GameProxy::serverTime(), location.statusTime);
    // Asks only while the difference is 0 or -1 seconds, so a status whose time is long past does
    // not send a request at every tick.
    const bool ending = left == 0 || left == -1;
    if (ending &&
        (location.locationState == Type::STATE_COMPETITION || location.locationState == Type::STATE_NON_AGGRESSION)) {
        dispatch(UserActionStream::ALLIANCE_GET_LOCATION_INFO, {location.type, location.x, location.y});
    }
}

void LocationCity::showArrow() {
    // An undefined cell leaves `_showArrow` as it is, so `update` tries again; a second arrow is
    // never laid over the first.
    if (locationType() == Type::TYPE_UNDEFINED || _arrow) return;
    if (const auto config = CollectionAnimation::place(CollectionAnimation::EFFECTS_ARROW_ID)) {
        _arrow = make<AnimationConteiner>(*config, this,
                                          HolderOptions{.offset = ARROW_AT, .requiredLoad = true, .effect = true});
    }
    _showArrow = false;
    keepStill();
}

void LocationCity::removeArrow() {
    // Also drops a request still waiting, or the arrow would appear at a later update.
    _showArrow = false;
    if (!_arrow) return;
    discard(_arrow);
    keepStill();
}

void LocationCity::openAttackPanel() {
    // Reset to -1 as it is sent, so the next `update` does not open the panel again.
    dispatch(UserActionStream::MARCH_PRE_ATTACK, {_cell, std::exchange(_marchType, -1)});
}

void LocationCity::openePanel() {
    // A type without a pop-up opens nothing, yet the hint and the arrow go all the same.
    if (const auto popUp = popUpOf(record())) PanelManager::open(*popUp, {_cell});
    hintHide();
    removeArrow();
}

void LocationCity::touchClickHandler() {
    // A tap during the blink is ignored, so one blink opens one panel.
    if (_blinking || !_picture) return;
    _blinking = true;
    // Comes after the flag is set, so that the cell is unflattened before its colours begin to
    // change.
    keepStill();
    // Up to the peak, back to 0, and only then the panel, which therefore opens after twice
    // BLINK_SECONDS. The picture is checked again at the end because an update may have removed it
    // meanwhile.
    blinkTo(BLINK_PEAK, [this] {
        blinkTo(0, [this] {
            if (_picture) _picture->setColorMatrix(std::nullopt);
            _blinking = false;
            keepStill();
            openePanel();
        });
    });
}

// Starts from the present `_brightness`, so the second half runs down from where the first ended.
// If the picture is replaced midway, the new one carries on with the blink.
void LocationCity::blinkTo(double brightness, std::function<void()> then) {
    const auto apply = [this](double value) {
        _brightness = value;
        if (_picture) _picture->setColorMatrix(ColorMatrix::brightness(value));
    };
    Tween::startValues(scope(), this, BLINK_SECONDS,
                       {.values = {{"brightness", [this] { return _brightness; }, apply, brightness}},
                        .ease = Ease::LINEAR,
                        .onComplete = std::move(then)});
}

void LocationCity::closeInfoHint() {
    if (const auto gone = std::exchange(_infoHint, nullptr)) gone->destroy();
}

void LocationCity::hintHide() {
    closeInfoHint();
}

void LocationCity::finalise() {
    if (std::exchange(_finalised, true)) return;
    // Ends a running blink first, so that its last step cannot open a panel for a cell that is
    // going.
    Tween::killValues(this);
    _blinking = false;
    _onViewReady = {};
    // Drops what is bound to the scope before the parts go, so no event or late texture finds the
    // cell half taken down.
    scope().clear();
    discard(_picture);
    if (const auto gone = std::exchange(_badge, nullptr)) {
        gone->destroy();
        gone->dispose();
    }
    discard(_animation);
    discard(_animationContainer);
    discard(_shield);
    for (const auto& icon : std::exchange(_titles, {})) icon->dispose();
    for (const auto& flag : std::exchange(_flags, {})) flag->dispose();
    removeFire();
    removeArrow();
    closeInfoHint();
    discard(_pictureContainer);
    // From here on `record` gives the empty record.
    _cell.reset();
    dispose();
}

void LocationCity::onDispose() {
    // A disposal that did not come through `finalise` still does the whole teardown here; the flag
    // keeps it from running twice.
    if (!_finalised) finalise();
    SpriteSEX::onDispose();
}

} // namespace qm
