#pragma once

#include "platform/base/object.hpp"
#include "platform/display/texture.hpp"

namespace qm {

class LoaderBaseEX;

/// A visual resource that several views share by its key: at most one settings text, and textures in the texture
/// cache. It holds one use of each texture that it has loaded, and gives them all back when it is disposed.
class BaseSkin : public Object {
public:
    explicit BaseSkin(std::string key) : _key(std::move(key)) {}

    /// One of the two ends each `loadSettings` and `loadTexture`.
    Signal<> loadComplete;
    Signal<> loadError;

    const std::string& key() const { return _key; }
    /// A file is on its way. Asking for another meanwhile throws std::logic_error.
    bool isLoad() const { return _isLoad; }
    bool isConfig() const { return _config.has_value(); }
    const std::optional<std::string>& config() const { return _config; }

    /// What `loadTexture` brought last; empty or null before.
    const Texture& texture() const { return _texture; }
    const TextureAtlas* atlas() const { return _atlas.get(); }

    void loadSettings(const std::string& path);
    /// The settings text describes an atlas. What the cache holds already completes inside the call.
    void loadTexture(const std::string& path, int priority, bool atlas = false);

protected:
    void onDispose() override;

private:
    struct Held {
        std::string alias;
        bool atlas;
    };

    void fetch(const std::string& path, std::function<void()> onLoaded);
    void hold(const std::string& alias, bool atlas);
    void finish(const Signal<>& outcome);

    std::string _key;
    bool _isLoad = false;
    Ref<LoaderBaseEX> _loader;
    std::optional<std::string> _config;
    Texture _texture;
    std::shared_ptr<const TextureAtlas> _atlas;
    std::vector<Held> _held;
};

/// An atlas: first its description, then its texture.
class AtlasSkin : public BaseSkin {
public:
    AtlasSkin(std::string key, std::string pathXml, std::string pathTexture)
        : BaseSkin(std::move(key)), _pathXml(std::move(pathXml)), _pathTexture(std::move(pathTexture)) {}

    Signal<> loadImageComplete;

    /// Ends in `loadImageComplete`, inside the call if the atlas is in, or in `loadError`. It joins a load under way.
    void initialize(int priority);

protected:
    void onCreate() override { listen(loadComplete, &AtlasSkin::proceed); }

private:
    void proceed();

    std::string _pathXml;
    std::string _pathTexture;
    int _priority = 0;
};

/// The skins in use, each with its number of users. The last to let go disposes it. Views go through `SkinUse`.
namespace CollectionSkin {

bool isSkin(std::string_view key);
/// Counts no use. Throws std::logic_error for a key that is taken.
void addSkin(Ref<BaseSkin> skin);
/// Counts a use; null for a key that is not cached.
Ref<BaseSkin> getSkin(std::string_view key);
/// Gives a use back. A skin that is not cached is left alone.
void removeSkin(const BaseSkin& skin);

} // namespace CollectionSkin

/// One view's use of a shared skin, with the listeners that the view has on it.
///
///     _skin.take(key, key, pathXml, pathTexture);
///     _skin.await(&AtlasSkin::loadImageComplete, [this] { show(*_skin->atlas()); });
///     _skin->initialize(priority);
template <class Skin>
class SkinUse {
public:
    SkinUse() = default;
    SkinUse(const SkinUse&) = delete;
    SkinUse& operator=(const SkinUse&) = delete;
    ~SkinUse() { release(); }

    /// The arguments make the skin if it is not cached. The former one goes afterwards, in case it is the same.
    template <class... Args>
    void take(const std::string& key, Args&&... args) {
        if (!CollectionSkin::isSkin(key)) CollectionSkin::addSkin(make<Skin>(std::forward<Args>(args)...));
        auto skin = CollectionSkin::getSkin(key).template as<Skin>();
        release();
        _skin = std::move(skin);
    }
    void release() {
        _listeners.clear();
        if (const auto skin = std::exchange(_skin, nullptr)) CollectionSkin::removeSkin(*skin);
    }

    /// Hears the outcome of a load. The first to come ends the wait for all, since the skin repeats its signals for
    /// every later user.
    void await(Signal<> Skin::*outcome, std::function<void()> action) {
        ((*_skin).*outcome).connect(_listeners, [this, action = std::move(action)] {
            _listeners.clear();
            action();
        });
    }

    explicit operator bool() const { return bool(_skin); }
    Skin* operator->() const { return _skin.get(); }

private:
    Ref<Skin> _skin;
    Scope _listeners;
};

/// The path with the texture extension of the present graphics quality.
std::string withTextureExtension(const std::string& path);

/// The server bus's error code for a content file that cannot be had.
inline constexpr int CONTENT_ERROR_CODE = 403;

/// Raises that error and then the soft assertion.
void reportContentError(std::string_view message);

} // namespace qm
