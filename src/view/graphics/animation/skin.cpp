/*
 * Loads a resource's settings text and textures one file at a time, and shares the resource
 * between views by key and use count. A request goes through `fetch` and ends in `finish`; a
 * texture passes through `hold` on the way, which gets it from the texture cache. `AtlasSkin`
 * chains the steps by running `proceed` again after each `loadComplete`. The last `removeSkin`
 * disposes the skin, which then returns its textures to the cache.
 */
#include "view/graphics/animation/skin.hpp"

#include "game/content/resource_manager.hpp"
#include "game/core/events/server/connection.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/new_error.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "view/graphics/texture_manager.hpp"

namespace qm {
namespace {

struct CachedSkin {
    Ref<BaseSkin> skin;
    int useSkin = 0;
};

auto& cachedSkins() {
    static auto* const skins = new std::map<std::string, CachedSkin, std::less<>>;
    return *skins;
}

bool isCached(const std::string& alias, bool atlas) {
    return atlas ? TextureManager::isTextureAtlas(alias) : TextureManager::isTexture(alias);
}

} // namespace

void BaseSkin::onDispose() {
    _loader.reset();
    for (const auto& [alias, atlas] : std::exchange(_held, {})) {
        // `hold` may have run several times for one alias, and each entry gives back one use; an
        // alias the cache no longer has is skipped.
        if (isCached(alias, atlas)) (atlas ? TextureManager::removeTextureAtlas : TextureManager::removeTexture)(alias);
    }
    _texture = {};
    _atlas.reset();
}

void BaseSkin::loadSettings(const std::string& path) {
    if (_isLoad) throw std::logic_error("Now loading file");
    fetch(path, [this] {
        _config = _loader->text();
        finish(loadComplete);
    });
}

void BaseSkin::loadTexture(const std::string& path, int priority, bool atlas) {
    if (_isLoad) throw std::logic_error("now loading file");
    if (isCached(path, atlas)) return hold(path, atlas);

    fetch(path, [=, this] {
        auto data = _loader->bitmap() ? TextureSource(_loader->bitmap()) : TextureSource(_loader->takeContent());
        // The data has been taken out by now, so the loader can go; `_isLoad` stays true until the
        // texture is made, which keeps a second load from starting in between.
        _loader.reset();
        TextureManager::createTexture(path, atlas, std::move(data), atlas ? _config.value_or("") : "", priority,
                                      {scope(), [=, this] { hold(path, atlas); }},
                                      {scope(), [this] { finish(loadError); }});
    });
}

void BaseSkin::fetch(const std::string& path, std::function<void()> onLoaded) {
    _isLoad = true;
    _loader = ResourceManager::global().loadFile(path);
    listen(_loader->completeLoaded, std::move(onLoaded));
    listen(_loader->errorLoad, [this] { finish(loadError); });
    _loader->load();
}

void BaseSkin::hold(const std::string& alias, bool atlas) {
    _held.push_back({alias, atlas});
    if (atlas) {
        _atlas = TextureManager::getTextureAtlas(alias);
    } else {
        _texture = TextureManager::getTexture(alias);
    }
    finish(loadComplete);
}

void BaseSkin::finish(const Signal<>& outcome) {
    _loader.reset();
    // Cleared before the signal, because a listener may start the next load at once:
    // `AtlasSkin::proceed` asks for the texture from inside the settings' `loadComplete`, and
    // `loadTexture` would throw.
    _isLoad = false;
    outcome.emit();
}

void AtlasSkin::initialize(int priority) {
    // A load under way picks up a raised priority if its texture is not yet requested: 1, then 3
    // while the settings load, requests it with 3.
    _priority = std::max(_priority, priority);
    if (!isLoad()) proceed();
}

void AtlasSkin::proceed() {
    if (atlas()) {
        loadImageComplete.emit();
    } else if (isConfig() || TextureManager::isTextureAtlas(_pathTexture)) {
        loadTexture(_pathTexture, _priority, true);
    } else {
        loadSettings(_pathXml);
    }
}

bool CollectionSkin::isSkin(std::string_view key) {
    return cachedSkins().contains(key);
}

void CollectionSkin::addSkin(Ref<BaseSkin> skin) {
    auto key = skin->key();
    if (!cachedSkins().emplace(std::move(key), CachedSkin{std::move(skin)}).second)
        throw std::logic_error("This skin already added");
}

Ref<BaseSkin> CollectionSkin::getSkin(std::string_view key) {
    const auto found = cachedSkins().find(key);
    if (found == cachedSkins().end()) return nullptr;
    ++found->second.useSkin;
    return found->second.skin;
}

void CollectionSkin::removeSkin(const BaseSkin& skin) {
    const auto found = cachedSkins().find(skin.key());
    // With two users the count goes from 2 to 1 and then to 0, and only the second call gets past
    // this line.
    if (found == cachedSkins().end() || --found->second.useSkin > 0) return;
    // It leaves the map before it is disposed, so a lookup made meanwhile cannot find it.
    cachedSkins().extract(found).mapped().skin->dispose();
}

std::string withTextureExtension(const std::string& path) {
    return path + GameUtils::getExtension(GameProxy::settings().quality());
}

void reportContentError(std::string_view message) {
    dispatch(ServerStream::ERROR, CONTENT_ERROR_CODE);
    NewError::add(message);
}

} // namespace qm
