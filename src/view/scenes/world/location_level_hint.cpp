/*
 * Builds the plate that slides out from behind a location's level badge, and the small square
 * pictures on it. An ArmsImage shows either a texture it is handed, at its own size, or a bitmap
 * fetched through the resource manager; its container exists from the start, so it can be placed
 * before the picture arrives. The hint first settles its texts and avatar from the record, then
 * stacks the display objects and starts opening. From then on slide() moves two nested sprites
 * together, and close() tells the owner when the movement ends.
 */
#include "view/scenes/world/location_level_hint.hpp"

#include "game/model/game_utils.hpp"
#include "game/rules/codes/location_codes.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/location_data.hpp"
#include "platform/base/numbers.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/world_constants_2d.hpp"
#include "view/widgets/classic/text_field_utils.hpp"

#include <cmath>

namespace qm {
namespace {

// Lies in the coordinates of _outer and travels with it: when open, the left edge stands at 32 -
// 145 = -113 from the hint's origin.
constexpr Rect PLATE_WINDOW{32, -5, 400, 60};
constexpr double SLIDE_SECONDS = 0.5;
constexpr double OUTER_OPEN = -145;
constexpr double PLATE_OPEN = 32;
// When closed, a point of the plate falls inside the window from 32 + 283 = 315 on; the emblem, at
// 252 and 38 wide, ends at 290 and is hidden.
constexpr double PLATE_CLOSED = -283;
constexpr Point STATUS_SHIFT{-20, -20};
constexpr int HINT_X = -27;

constexpr Point AVATAR_AT{14, 8};
constexpr Point OWNER_AT{58, -6};
constexpr Point CITY_AT{58, 28};
constexpr Point EMBLEM_AT{252, 8};
/// Light on the plate's dark cloth.
constexpr Color OWNER_INK = 0xF3E6C4;
constexpr Color CITY_INK = 0xC9D6E8;
constexpr double LETTER_SPACING = 0.4;
/// The measuring field keeps two pixels beside the dots.
constexpr double DOTS_MARGIN = 2;

// Shared by the measuring in cutToWidth and the field that draws the owner line: if the two
// differed in size, weight or spacing, the cut would no longer match.
VectorStyle ownerStyle() {
    return {.face = "PT Sans",
            .size = 12,
            .color = OWNER_INK,
            .bold = true,
            .verticalAlign = VerticalAlign::CENTER,
            .wordWrap = false,
            .multiline = false,
            .letterSpacing = LETTER_SPACING};
}

} // namespace

Ref<ArmsImage> ArmsImage::load(std::string address, int size) {
    return make<ArmsImage>(std::move(address), size, Texture());
}

Ref<ArmsImage> ArmsImage::create(Texture texture) {
    return make<ArmsImage>("", NATURAL, std::move(texture));
}

void ArmsImage::onCreate() {
    Object::onCreate();
    if (_texture) {
        _picture = _container->addImage(_texture);
        return;
    }
    if (_address.empty()) return;
    _loader = ResourceManager::global().loadFile(content::ResourceInfo(_address, content::ResourceInfo::IMAGE_TYPE));
    listen(_loader->completeLoaded, &ArmsImage::onLoaded);
    listen(_loader->errorLoad, [this] { discard(_loader); });
    _loader->load();
}

void ArmsImage::onLoaded() {
    // Taking the loader out of the field keeps it alive for this call and leaves onDispose nothing
    // to drop.
    const auto loader = std::exchange(_loader, nullptr);
    const auto& bitmap = loader ? loader->bitmap() : nullptr;
    if (!bitmap || bitmap->empty()) return;
    const double side = _size == NATURAL ? bitmap->width() : _size;
    // The larger ratio fills the square and lets the longer side overflow: 100 by 50 at size 38
    // gives 0.38 and 0.76, so a 50 by 50 region is drawn at 0.76.
    const double scale = std::max(side / bitmap->width(), side / bitmap->height());
    if (!(side > 0) || !std::isfinite(scale)) return;
    // Drawn from the top left into a square: what overflows to the right or below is cut away.
    const auto whole = Texture::fromBitmap(*bitmap);
    _picture = _container->addImage(whole.region(Rect(0, 0, side / scale, side / scale)));
    _picture->setScale(scale);
    loader->unload();
}

void ArmsImage::onDispose() {
    discard(_loader);
    _picture.reset();
    discard(_container);
    Object::onDispose();
}

void LocationLevelHint::onCreate() {
    Sprite::onCreate();
    setTouchable(false);
    if (auto* parent = _parent.get()) parent->addChild(ref(this));
    const auto& record = *_record;
    const auto& owner = record.user;
    if (record.type == LocationCodes::TYPE_CITY) {
        _levelText = std::to_string(record.level);
        const auto& alliance = owner ? owner->alliance : nullptr;
        // An alliance with id 0 counts as none. With the tag ABC the line starts with "[ABC] "
        // before the name; a city without an owner keeps it empty.
        if (alliance && alliance->id > 0) _ownerText = "[" + alliance->tag + "] ";
        if (owner) _ownerText += GameUtils::fullName(owner->firstName, owner->lastName);
        _cityText = record.name;
        // An empty address still yields an image with an empty container, which the layout below
        // adds without a check for null.
        _avatar = ArmsImage::load(owner ? owner->photo() : "", AVA_WIDTH);
    } else {
        const bool infinite =
            record.type == LocationCodes::TYPE_TEMPLE_POWER || record.type == LocationCodes::TYPE_OBELUS;
        _levelText = infinite ? "∞" : std::to_string(record.level);
        _ownerText = LocationData::nameStatic(record.type, -1, HelperUserInfo::runningEventType());
        if (owner && !owner->photo().empty()) {
            _avatar = ArmsImage::load(owner->photo(), AVA_WIDTH);
        } else {
            _avatar = ArmsImage::create(MapTile::getTexture(
                LocationData::iconNameWorldMap(record.type, record.subtype, HelperUserInfo::runningEventType())));
        }
    }

    _outer = addChild(make<Sprite>());
    _clipped = _outer->addChild(make<Sprite>());
    _clipped->setClipRect(PLATE_WINDOW);
    _plate = _clipped->addChild(make<Sprite>());
    _plate->addImage(MapTile::getTexture(WorldConstants2D::BACK_INFO_TOWN));
    const auto ownerField =
        _plate->add<TextFieldPlugin>(188, 40, MathEX::cutToWidth(_ownerText, OWNER_WIDTH, ownerStyle(), DOTS_MARGIN));
    ownerField->setStyle(ownerStyle());
    ownerField->setPosition(OWNER_AT);
    auto cityStyle = ownerStyle();
    cityStyle.bold = false;
    cityStyle.color = CITY_INK;
    const auto cityField = _plate->add<TextFieldPlugin>(192, 18, _cityText);
    cityField->setStyle(cityStyle);
    cityField->setPosition(CITY_AT);
    _plate->addChild(_avatar->container());
    _avatar->moveTo(AVATAR_AT.x, AVATAR_AT.y);

    // The place's own alliance comes first, provided it has arms, and then the owner's. That one
    // may lack arms too, hence the test that follows.
    const auto& holder = record.allianceOwner && !record.allianceOwner->arms.empty() ? record.allianceOwner
                         : owner && owner->alliance                                  ? owner->alliance
                                                                                     : nullptr;
    if (holder && !holder->arms.empty()) {
        _emblem = ArmsImage::load(FileList::contentArmsPath() + holder->arms, AVA_WIDTH);
        _plate->addChild(_emblem->container());
        _emblem->moveTo(EMBLEM_AT.x, EMBLEM_AT.y);
    }

    const auto badge = _outer->addImage(MapTile::getTexture(WorldConstants2D::LOCATION_LEVEL));
    const auto level = _outer->add<TextFieldPlugin>(68, 34, _levelText, "PT Sans", 19, WHITE, true);
    level->setPosition(toInt((badge->naturalSize().width - 68) / 2), toInt((badge->naturalSize().height - 34) / 2));

    setPosition(HINT_X, WorldConstants2D::getLevelHintY(record.type, record.skinId, record.level, record.subtype,
                                                        HelperUserInfo::runningEventType()));
    // With _outer still at 0, this is the state that close() ends in, so a first opening and a
    // later one cover the same distance.
    _plate->setX(PLATE_CLOSED);
    slide(OUTER_OPEN, PLATE_OPEN);
}

// Old tweens are killed first, so that turning round half way leaves none pulling at the same x.
// The callback hangs on the plate's tween alone and so comes once for the pair.
void LocationLevelHint::slide(double outer, double plate, std::function<void()> then) {
    Tween::kill(_outer.get());
    Tween::kill(_plate.get());
    tween(_outer, SLIDE_SECONDS, {.x = outer});
    tween(_plate, SLIDE_SECONDS, {.x = plate, .onComplete = std::move(then)});
}

void LocationLevelHint::reOpen() {
    slide(OUTER_OPEN, PLATE_OPEN);
}

void LocationLevelHint::close() {
    slide(0, PLATE_CLOSED, [this] { _onClosed(); });
}

void LocationLevelHint::addAlliance(Texture texture) {
    removeAlliance();
    _status = ArmsImage::create(std::move(texture));
    // Just above the plate and below the badge: the clipped plate is at index 0, the icon takes 1
    // and the badge moves up to 2.
    _outer->addChildAt(_status->container(), _outer->childIndex(_clipped) + 1);
    _status->moveTo(STATUS_SHIFT.x, STATUS_SHIFT.y);
}

void LocationLevelHint::removeAlliance() {
    // The field is emptied before the destruction, and an empty one is skipped: addAlliance and
    // onDispose both call this without knowing whether an icon is set.
    if (const auto gone = std::exchange(_status, nullptr)) gone->destroy();
}

void LocationLevelHint::onDispose() {
    removeAlliance();
    for (auto* part : {&_avatar, &_emblem}) {
        if (const auto gone = std::exchange(*part, nullptr)) gone->destroy();
    }
    _plate.reset();
    _clipped.reset();
    _outer.reset();
    Sprite::onDispose();
}

} // namespace qm
