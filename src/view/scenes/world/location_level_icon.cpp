/*
 * Draws a location's level badge: a background from the world atlas, the level in digits through
 * the base class, and an optional alliance icon behind both. Positions come from a virtual getter,
 * so the device variant moves the parts without a layout of its own.
 */
#include "view/scenes/world/location_level_icon.hpp"

#include "game/rules/codes/location_codes.hpp"

#include "game/model/helper_user_info.hpp"
#include "game/protocol/records/user.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/world_constants_2d.hpp"

namespace qm {
void LocationLevelIcon::onCreate() {
    LocationLevel::onCreate();
    // Goes in before the digits, because bgSize() answers an empty size as long as there is no
    // background.
    _background = addImage(MapTile::getTexture(WorldConstants2D::LOCATION_LEVEL));
    const auto& record = *_record;
    const bool infinite = record.type == LocationCodes::TYPE_TEMPLE_POWER || record.type == LocationCodes::TYPE_OBELUS;
    adjustLevelText(infinite ? std::string(WorldConstants2D::DIGIT_INF) : std::to_string(record.level));
    const auto shift = offsets();
    // With the device offsets the badge stands at x -39 and 10 above the height that the
    // location's type, skin and level give.
    setPosition(shift.levelX, WorldConstants2D::getLevelHintY(record.type, record.skinId, record.level, record.subtype,
                                                              HelperUserInfo::runningEventType()) +
                                  shift.levelY);
    // A badge hardly ever changes, and a far zoom shows a hundred of them: each is drawn from its kept quads.
    flatten();
}

void LocationLevelIcon::onDispose() {
    _alliance.reset();
    _background.reset();
    LocationLevel::onDispose();
}

bool LocationLevelIcon::isAtlasReady() const {
    return TextureManager::isTextureAtlas(WorldConstants2D::worldAtlasTexture);
}

Texture LocationLevelIcon::getTexture(const std::string& name) const {
    return MapTile::getTexture(name);
}

void LocationLevelIcon::addAliance(Texture texture) {
    removeAliance();
    const auto shift = offsets();
    // Index 0 puts the icon under the background, and the device offset of -6, -6 lets it stick
    // out at the top left.
    _alliance = addChildAt(make<Image>(std::move(texture)), 0);
    _alliance->setPosition(shift.allianceX, shift.allianceY);
}

void LocationLevelIcon::removeAliance() {
    discard(_alliance);
}

// Drops the icon and the background but does not dispose the badge itself, which stays with its
// owner; bgSize() is empty from here on.
void LocationLevelIcon::destroy() {
    removeAliance();
    discard(_background);
}

void LocationLevelIconIphone::onCreate() {
    LocationLevelIcon::onCreate();
    setTouchable(false);
}

Ref<LocationLevelIcon> makeLocationLevelIcon(std::shared_ptr<const LocationDataObject> record) {
    return make<LocationLevelIconIphone>(std::move(record));
}

} // namespace qm
