#pragma once

#include "game/core/fwd.hpp"
#include "platform/display/image.hpp"
#include "view/graphics/animation/animation_conteiner.hpp"

#include <memory>
#include <optional>

namespace qm {

class CompositeLoad;

/// The picture of one world location, at the bottom of the location's picture container, centred on its point. It
/// is a picture of the world atlas, or, for a city with a skin and for the temple, a skin downloaded from its folder
/// of "world/skins/": the model, the clips that "model.anim" places on it, and the footprint of "size.json", by which
/// it is centred and takes touches. Until a skin is in, the atlas's "citadel_1" stands in for it.
class LocationSkin : public Image {
public:
    /// `onComplete` is called once a downloaded model is shown; an atlas picture is ready at once.
    LocationSkin(std::string name, std::shared_ptr<const LocationDataObject> record, bool mirror,
                 Weak<Sprite> container, Callback<> onComplete)
        : _name(std::move(name)),
          _record(std::move(record)),
          _mirror(mirror),
          _container(std::move(container)),
          _onComplete(std::move(onComplete)) {}

    /// Whether a location of this record takes a downloaded skin.
    static bool isDownloaded(const LocationDataObject& record);
    /// The three files of a skin folder.
    struct Paths {
        std::string model;
        std::string placements;
        std::string size;
    };
    static Paths pathsOf(std::string_view name);
    /// Reads "model.anim" and "size.json"; none when either is no JSON object or the size has no positive numbers.
    static std::optional<std::pair<Json, Size>> parseSkinFiles(std::string_view placements, std::string_view size);

    const std::string& name() const { return _name; }
    /// It always has a texture: the model, or the stand-in while the model loads.
    bool isTextureReady() const { return bool(texture()); }
    /// Whether the downloaded model is shown.
    bool isApplied() const { return _applied; }
    const std::vector<AnimationConfig>& listAnimationConfig() const { return _configs; }
    std::optional<Size> size() const { return _size; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void showPicture(Texture texture);
    void startLoad();
    void onLoaded();
    void onFailed();
    void addTexture();
    void creatSettings();

    std::string _name;
    std::shared_ptr<const LocationDataObject> _record;
    bool _mirror;
    Weak<Sprite> _container;
    Callback<> _onComplete;

    Paths _paths;
    bool _downloaded = false;
    bool _applied = false;
    bool _holdsModel = false; ///< a use of the model texture, given back at the end
    bool _failed = false;
    Ref<CompositeLoad> _load;
    Json _settings;
    std::optional<Size> _size;
    std::vector<AnimationConfig> _configs;
    std::vector<Ref<AnimationConteiner>> _animations;
};

} // namespace qm
