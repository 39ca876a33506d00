/*
 * Opens and closes the alliance map and holds the rules that turn world positions into map pixels.
 * Opening shows a wait dialog, fixes the cell size and the atlas name, and builds the view at once
 * if the atlas is cached; otherwise it loads the atlas description, its picture and the ground
 * bitmap, and makes the texture first. A failure on the way ends in onLoadError(). Closing may
 * come at any of these stages, so the late callbacks are tied to _loading, which is cleared then.
 */
#include "view/scenes/alliance/alliance_world.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/events/alliance_territory.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/logger.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/managers/alliance/alliance_manager.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/runtime/timer.hpp"
#include "view/graphics/animation/animation_manager.hpp"
#include "view/graphics/animation/skin.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/alliance/alliance_ground.hpp"
#include "view/scenes/alliance/alliance_map_constants.hpp"
#include "view/scenes/alliance/alliance_view.hpp"
#include "view/scenes/world/map_atlas.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

constexpr std::string_view TEXTURE_NOT_FOUND = "alliance texture not found, name = ";

std::string texturePath() {
    return FileList::allianceAtlasTexture() + GameUtils::getExtension(GameProxy::settings().quality());
}

} // namespace

// The rules of the map.

void AllianceWorld::setCellSize(std::string_view network) {
    // These three networks have cells half as wide and half as high, so the same world position
    // lands on another hex there. This must be set before positions are converted.
    const bool phone = network == "facebook" || network == "ios" || network == "android";
    cellDiametrX = phone ? 50 : 100;
    cellDiametrY = phone ? 25 : 50;
}

Point AllianceWorld::worldCoordsToPixels(int worldX, int worldY) {
    // Taken as doubles so that the divisions below keep their fractions.
    const double cx = cellDiametrX, cy = cellDiametrY;
    // With cells of 100 x 50, the world position (200, 100) gives x = 250 / 100 = 2.5 hex widths
    // and y = 100 / 50 = 2 hex heights, plus half a hex each way.
    return {(worldX + cx / 2) / cx * GEX_WIDTH + GEX_WIDTH_HALF, worldY / cy * GEX_HEIGHT + GEX_HEIGHT_HALF};
}

Rect AllianceWorld::mapPixels() {
    // The territory's rectangle is counted in hexes; multiplying by a hex's size gives pixels.
    const auto& box = AllianceManager::rectangle();
    return {GEX_WIDTH * box.x, GEX_HEIGHT * box.y, GEX_WIDTH * box.width, GEX_HEIGHT * box.height};
}

bool AllianceWorld::insideMap(Point pixel) {
    return mapPixels().contains(pixel);
}

Texture AllianceWorld::getTexture(std::string_view name) {
    return atlasTexture(AllianceMapConstants::atlasTexture, name, TEXTURE_NOT_FOUND);
}

// Opening and closing.

void AllianceWorld::initialize() {
    if (std::exchange(_initialized, true)) return;
    _view = make<AllianceView>();
    PanelManager::open(Panels::CITY_WAIT_RESPONSE_DIALOG);
    _waiting = true;
    // Comes before the cached path below, because buildView() converts the start position with it.
    setCellSize(UserProxy::network());

    AllianceMapConstants::atlasTexture =
        std::string(AllianceMapConstants::ATLAS_NAME) + GameUtils::getExtension(GameProxy::settings().quality());
    // With the atlas still cached nothing is loaded, and the ground bitmap kept from the last load
    // serves again.
    if (TextureManager::isTextureAtlas(AllianceMapConstants::atlasTexture)) {
        buildView();
        return;
    }

    _load = ResourceManager::global().loadFileList({content::ResourceInfo(FileList::allianceAtlasXml()),
                                                    content::ResourceInfo(texturePath()),
                                                    content::ResourceInfo(FileList::allianceBitBuffer())},
                                                   false);
    listen(_load->completeLoaded, &AllianceWorld::onFilesLoaded);
    listen(_load->errorLoad, &AllianceWorld::onLoadError);
    _load->load();
}

void AllianceWorld::onFilesLoaded() {
    const auto& files = _load->listLoadedFile();
    // The loaded files are found by path, so these must be the same paths as in the request. One
    // missing file fails the whole load.
    const auto loader = [&](const std::string& path) -> LoaderBaseEX* {
        const auto found = files.find(path);
        return found == files.end() ? nullptr : found->second.get();
    };
    auto* xml = loader(FileList::allianceAtlasXml());
    auto* picture = loader(texturePath());
    auto* ground = loader(FileList::allianceBitBuffer());
    if (!xml || !picture || !ground) return onLoadError();

    try {
        // The loader may have decoded the bitmap already; if not, it is decoded here, which throws
        // for a broken file.
        AllianceMapConstants::bitBuffer = ground->bitmap() ? ground->bitmap() : AllianceGround::read(ground->content());
    } catch (const DataError& error) {
        Logger::addMsg(fmt::format("The alliance map's ground bitmap is unreadable: {}", error.what()));
        return onLoadError();
    }
    if (const auto& bitmap = AllianceMapConstants::bitBuffer;
        bitmap->width() != AllianceGround::SIDE || bitmap->height() != AllianceGround::SIDE) {
        Logger::addMsg(fmt::format("The alliance map's ground bitmap is {} x {} rather than {} x {}", bitmap->width(),
                                   bitmap->height(), AllianceGround::SIDE, AllianceGround::SIDE));
    }

    auto data = picture->bitmap() ? TextureSource(picture->bitmap()) : TextureSource(picture->takeContent());
    // The picture's data and the description are taken out before the loader is finalised and let
    // go.
    std::string description(xml->text());
    _load->finalize();
    _load.reset();
    TextureManager::createTexture(AllianceMapConstants::atlasTexture, true, std::move(data), std::move(description),
                                  TextureManager::PRIORITY_HIGH, {_loading, [this] { buildView(); }},
                                  {_loading, [this] { onLoadError(); }});
}

void AllianceWorld::onLoadError() {
    // Tells finalize() that the wait dialog belongs to the error now and must be left open.
    _failed = true;
    _loading.clear();
    if (_load) {
        _load->finalize();
        _load.reset();
    }
    // The wait dialog stays until the error dialog's restart.
    reportContentError("loadErrorHandler alliance");
}

void AllianceWorld::buildView() {
    if (!_view) return;
    // Noted so that finalize() removes the atlas just when the map really had it.
    _holdsAtlas = TextureManager::getTextureAtlas(AllianceMapConstants::atlasTexture) != nullptr;
    Point position = _position;
    // A start position outside the territory is replaced by world position (0, 0).
    if (!insideMap(worldCoordsToPixels(int(position.x), int(position.y)))) position = {};
    _view->initialize(position, _root);
    dispatch(ManagerStream::ALLIANCE_WORLD_LOADED);
    AnimationManager::loadAnimation(GameProxy::settings().animation());
    // The wait dialog closes a frame after the view is built. Until then _waiting stays set, so
    // leaving within that frame still closes it through finalize().
    nextFrame(_loading, [this] {
        _waiting = false;
        PanelManager::close(Panels::CITY_WAIT_RESPONSE_DIALOG.name);
        PanelManager::close(Panels::CITY_WAIT_RESPONSE_DIALOG.name);
    });
}

void AllianceWorld::finalize() {
    if (!std::exchange(_initialized, false)) return;
    if (_view) {
        // The view goes before the atlas is removed further down, because its pictures are cut
        // from that atlas.
        _view->finalize();
        discard(_view);
    }
    _loading.clear();
    if (_load) {
        _load->finalize();
        _load.reset();
    }
    if (std::exchange(_holdsAtlas, false)) TextureManager::removeTextureAtlas(AllianceMapConstants::atlasTexture);
    // Left before it showed: nothing else will close the wait dialog now. After a failure it stays for the error's
    // restart.
    if (std::exchange(_waiting, false) && !_failed) PanelManager::close(Panels::CITY_WAIT_RESPONSE_DIALOG.name);
}

} // namespace qm
