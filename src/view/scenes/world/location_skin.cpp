/*
 * Shows a location's picture, taken at once from the world atlas or, for a downloaded skin, from a
 * model with its own settings and footprint. `onCreate` picks the way: a skin whose three parts
 * are cached is applied there; otherwise a placeholder is shown while the files load, then
 * `onLoaded` parses them and `addTexture` swaps in the model. `_size` and `_settings` must be
 * filled before the model is shown, as its placing and its clips depend on them.
 */
#include "view/scenes/world/location_skin.hpp"

#include "game/rules/codes/location_codes.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/protocol/records/user.hpp"
#include "platform/base/numbers.hpp"
#include "view/graphics/animation/skin.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/world_constants_2d.hpp"

#include <cmath>

namespace qm {
bool LocationSkin::isDownloaded(const LocationDataObject& record) {
    return record.skinId > 0 || record.type == LocationCodes::TYPE_TEMPLE_POWER;
}

// The same strings serve as download names and as keys of the texture cache, the two config maps
// and the loaded file list, so a change here moves them all together.
LocationSkin::Paths LocationSkin::pathsOf(std::string_view name) {
    const std::string folder = std::string(FileList::worldSkinPath()) + std::string(name) + "/";
    return {withTextureExtension(folder + "model"), folder + "model.anim", folder + "size.json"};
}

std::optional<std::pair<Json, Size>> LocationSkin::parseSkinFiles(std::string_view placements, std::string_view size) {
    auto settings = Json::tryParse(placements);
    const auto footprint = Json::tryParse(size);
    if (!settings || !settings->isObject() || !footprint || !footprint->isObject()) return std::nullopt;
    const auto& width = (*footprint)["width"];
    const auto& height = (*footprint)["height"];
    if (!width.isNumber() || !height.isNumber()) return std::nullopt;
    const Size box(width.toNumber(), height.toNumber());
    // Zero, negative and NaN sides fail the first two tests, so a parsed size is positive and no
    // larger than a texture may be.
    const bool usable =
        box.width > 0 && box.height > 0 && box.width <= Texture::MAX_SIDE && box.height <= Texture::MAX_SIDE;
    if (!usable) return std::nullopt;
    return std::pair{std::move(*settings), box};
}

void LocationSkin::onCreate() {
    Image::onCreate();
    _downloaded = _record && isDownloaded(*_record);
    if (_downloaded) {
        _paths = pathsOf(_name);
        const auto settings = WorldConstants2D::SETTINGS_CONFIGS.find(_paths.placements);
        const auto size = WorldConstants2D::SIZE_CONFIGS.find(_paths.size);
        // If even one of the three is absent, all three files are loaded again.
        if (TextureManager::isTexture(_paths.model) && settings != WorldConstants2D::SETTINGS_CONFIGS.end() &&
            size != WorldConstants2D::SIZE_CONFIGS.end()) {
            _settings = settings->second;
            _size = size->second;
            _holdsModel = true;
            _applied = true;
            showPicture(TextureManager::getTexture(_paths.model));
        } else {
            showPicture(MapTile::getTexture(WorldConstants2D::PLACEHOLDER));
            startLoad();
        }
    } else {
        showPicture(MapTile::getTexture(_name == WorldConstants2D::EMPTY ? WorldConstants2D::PLACEHOLDER : _name));
    }
    if (auto* container = _container.get()) {
        container->addChildAt(ref(this), 0);
        container->setVisible(_name != WorldConstants2D::EMPTY);
    }
    if (_applied) creatSettings();
}

void LocationSkin::showPicture(Texture texture) {
    setTexture(std::move(texture));
    readjustSize();
    const Size natural = naturalSize();
    if (_size) {
        setHitArea(Rect({0, 0}, *_size));
        setPosition(-toInt(_size->width / 2), -toInt(_size->height / 2));
    } else {
        setPosition(toInt(natural.width * -0.5), toInt(natural.height * -0.5));
    }
    if (_mirror) {
        // A negative scale draws the picture to the left of its x, so x moves right by the full
        // width. With no `_size` and a width of 200, x is -100 and the flipped picture would cover
        // -300 to -100; at x = 100 it covers -100 to 100. The position is set afresh on each call,
        // so the shift does not add up when the model replaces the placeholder.
        setScaleX(-1);
        setX(x() + natural.width);
    }
}

void LocationSkin::startLoad() {
    _load = ResourceManager::global().loadFileList({content::ResourceInfo(_paths.model),
                                                    content::ResourceInfo(_paths.placements),
                                                    content::ResourceInfo(_paths.size)},
                                                   false);
    listen(_load->completeLoaded, &LocationSkin::onLoaded);
    listen(_load->errorLoad, &LocationSkin::onFailed);
    _load->load();
}

void LocationSkin::onLoaded() {
    if (!_load) return;
    const auto& files = _load->listLoadedFile();
    // A file that is absent or null gives empty text. The views point into the load's files, so
    // they must be parsed before `_load` is discarded.
    const auto text = [&](const std::string& path) {
        const auto found = files.find(path);
        return found != files.end() && found->second ? found->second->text() : std::string_view();
    };
    auto parsed = parseSkinFiles(text(_paths.placements), text(_paths.size));
    if (!parsed) return onFailed();
    _settings = std::move(parsed->first);
    _size = parsed->second;

    // The model may have reached the cache during the load, for instance through another location
    // with the same skin; no second texture is made then.
    if (TextureManager::isTexture(_paths.model)) {
        discard(_load);
        return addTexture();
    }
    WorldConstants2D::SETTINGS_CONFIGS.insert_or_assign(_paths.placements, _settings);
    WorldConstants2D::SIZE_CONFIGS.insert_or_assign(_paths.size, *_size);
    const auto model = files.find(_paths.model);
    // `files` refers into `_load`, so the bytes are moved out before the discard.
    Bytes bytes = model != files.end() && model->second ? model->second->takeContent() : Bytes();
    discard(_load);
    TextureManager::createTexture(_paths.model, false, std::move(bytes), "", TextureManager::PRIORITY_MEDIUM,
                                  Callback<>(scope(), [this] { addTexture(); }),
                                  Callback<>(scope(), [this] { onFailed(); }));
}

// Reached from a failed load, unusable JSON or a failed texture. The placeholder stays on, and
// `_failed` limits the report to one for each skin object.
void LocationSkin::onFailed() {
    discard(_load);
    if (std::exchange(_failed, true)) return;
    reportContentError("loadErrorHandler skin");
}

void LocationSkin::addTexture() {
    if (disposed() || _applied || !TextureManager::isTexture(_paths.model)) return;
    _holdsModel = true;
    _applied = true;
    showPicture(TextureManager::getTexture(_paths.model));
    creatSettings();
    _onComplete();
}

void LocationSkin::creatSettings() {
    _animations.clear();
    _configs = _settings.has("list") ? CollectionAnimation::placeAll(_settings["list"].items())
                                     : std::vector<AnimationConfig>();
    auto* container = _container.get();
    if (!container) return;
    for (const auto& config : _configs) {
        // The offset is the picture's own position, mirror shift included, so this has to run
        // after `showPicture`.
        _animations.push_back(make<AnimationConteiner>(
            config, container, HolderOptions{.offset = position(), .requiredLoad = config.requiredLoad}));
    }
}

void LocationSkin::onDispose() {
    discard(_load);
    _animations.clear();
    setColorMatrix(std::nullopt);
    // The use is given back once, and only if the model was taken: a skin disposed while its
    // placeholder is up releases nothing.
    if (std::exchange(_holdsModel, false)) TextureManager::removeTexture(_paths.model);
    Image::onDispose();
}

} // namespace qm
