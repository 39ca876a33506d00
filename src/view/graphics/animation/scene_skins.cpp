#include "view/graphics/animation/scene_skins.hpp"

#include "game/core/logger.hpp"
#include "view/graphics/texture_manager.hpp"

namespace qm {
namespace {

Point pointOf(const Json& object, std::string_view x = "x", std::string_view y = "y") {
    return {object[x].toInt(), object[y].toInt()};
}

ObjectModel::Timeline timelineOf(const Json& entry) {
    return {entry["id"].toInt(), pointOf(entry), entry["requiredLoad"].toBool()};
}

} // namespace

void FolderSkin::initialize() {
    // The load under way will emit the signals for this caller too.
    if (isLoad()) return;
    // Once the file is in, `onFileLoaded` calls this method again, and it then gets past this
    // line.
    if (!isConfig()) return loadSettings(key());

    if (!_textureNames) {
        // Broken JSON becomes an empty value, which both subclasses reject, so it ends in
        // `loadError` as well.
        const auto settings = Json::tryParse(*config()).value_or(Json());
        _textureNames = parse(settings);
        if (!_textureNames) {
            Logger::addMsg("Error: cannot read " + key());
            return loadError.emit();
        }
        _animations = CollectionAnimation::placeAll(settings["animations"]["list"].items());
    }
    loadConfigComplete.emit();
    // A listener to the signal may have disposed the skin or called `initialize()` again and so
    // started the next texture; loading here too would interfere.
    if (!isLoad() && !disposed()) loadNextTexture();
}

std::vector<std::string> FolderSkin::texturePaths() const {
    std::vector<std::string> paths;
    for (const auto& name : _textureNames.value_or(std::vector<std::string>())) paths.push_back(texturePath(name));
    return paths;
}

void FolderSkin::onFileLoaded() {
    if (!_textureNames) return initialize();
    _textures.push_back(texture());
    loadNextTexture();
}

void FolderSkin::loadNextTexture() {
    // The number of textures that are in is also the index of the next name: with 2 of 3 loaded,
    // name 2 is next. An empty list is complete at once.
    if (_textures.size() == _textureNames->size()) return loadImageComplete.emit();
    loadTexture(texturePath((*_textureNames)[_textures.size()]), priority());
}

std::optional<std::vector<std::string>> CitySkin::parse(const Json& settings) {
    if (!settings["grid"].isArray()) return std::nullopt;
    _stageSize = {settings["stageWidth"].toInt(), settings["stageHeight"].toInt()};
    for (const auto& slot : settings["grid"].items()) _grid.push_back({pointOf(slot), slot["z"].toInt()});

    std::vector<std::string> names;
    for (const auto& tile : settings["material"].items()) {
        // Position and name are added together, so tile and texture share an index;
        // `listTexture()` relies on this.
        _tilePositions.push_back(pointOf(tile));
        names.push_back(tile["path"].toString());
    }
    return names;
}

int CitySkin::priority() const {
    return TextureManager::PRIORITY_HIGH;
}

std::vector<CityTextureObject> CitySkin::listTexture() const {
    std::vector<CityTextureObject> tiles;
    // `tiles.size()` is read before the tile is added, so it is the index of the current texture.
    // Tiles still loading are left out.
    for (const auto& texture : textures()) tiles.push_back({_tilePositions[tiles.size()], texture});
    return tiles;
}

std::optional<std::vector<std::string>> ObjectSkin::parse(const Json& settings) {
    const auto& properties = settings["properties"];
    if (!properties.isObject()) return std::nullopt;

    ObjectModel model;
    model.position = pointOf(properties);
    model.anchor = pointOf(properties, "cx", "cy");
    model.size = {properties["width"].toInt(), properties["height"].toInt()};
    model.label = pointOf(settings["point"], "X", "Y");
    model.dummyName = properties["animDummy"].toString();
    model.dummyPosition = pointOf(properties, "dummyX", "dummyY");
    model.dummyOnTop = properties["dummyBg"].toInt() != 0;

    for (const auto& corner : settings["grid"].items()) model.hitTestPoint.push_back(pointOf(corner));
    for (const auto& [type, entry] : settings["effects"].members()) model.effects[type] = timelineOf(entry);
    for (const auto& entry : settings["timeline"]["list"].items()) {
        // The effects catalogue must be filled before a model is parsed, or each timeline is
        // logged and dropped. The entries of "effects" above are taken unchecked.
        if (CollectionAnimation::configTimelineAnimation()[entry["id"].toInt()]) {
            model.timelines.push_back(timelineOf(entry));
        } else {
            Logger::addMsg("Error: animation not found");
        }
    }
    // The model is shared as constant and only when complete, so whoever holds it can keep it
    // beyond the skin's life.
    _model = std::make_shared<const ObjectModel>(std::move(model));
    return std::vector{properties["model"].toString()};
}

int ObjectSkin::priority() const {
    return TextureManager::PRIORITY_MEDIUM;
}

void ObjectSkin::loadTextureDummy(Callback<Texture> callback) {
    if (!_model || _model->dummyName.empty()) return callback.finish({});

    // Queued before the checks below, so that a picture already in serves this callback as well,
    // and a load under way serves all that wait.
    _dummyCallbacks.push_back(std::move(callback));
    if (!_dummy) {
        _dummy = make<BaseSkin>(texturePath(_model->dummyName));
        listen(_dummy->loadComplete, &ObjectSkin::serveDummy);
    }
    if (_dummy->texture()) return serveDummy();
    if (!_dummy->isLoad()) _dummy->loadTexture(_dummy->key(), priority());
}

void ObjectSkin::serveDummy() {
    const auto texture = _dummy->texture();
    // The list is emptied before the calls, so a callback that asks again adds to a fresh list and
    // does not disturb this loop.
    for (const auto& callback : std::exchange(_dummyCallbacks, {})) callback.finish(texture);
}

void ObjectSkin::onDispose() {
    _dummy.reset();
    FolderSkin::onDispose();
}

} // namespace qm
