#pragma once

#include "view/graphics/animation/collection_animation.hpp"
#include "view/graphics/animation/skin.hpp"

namespace qm {

/// A JSON settings file, and the textures of its folder that it names. Its key is the file's path.
class FolderSkin : public BaseSkin {
public:
    /// The folder ends in "/".
    FolderSkin(const std::string& pathObject, const std::string& pathSettings)
        : BaseSkin(pathObject + pathSettings), _folder(pathObject) {}

    Signal<> loadConfigComplete;
    Signal<> loadImageComplete;

    /// Ends in both signals, inside the call if all is in, or in `loadError`, also for a file that makes no sense.
    /// It joins a load under way.
    void initialize();

    /// From the file's "animations".
    const std::vector<AnimationConfig>& listAnimationConfig() const { return _animations; }
    /// Of the textures that the file names, in its order, once it has been read; empty before.
    std::vector<std::string> texturePaths() const;

protected:
    void onCreate() override { listen(loadComplete, &FolderSkin::onFileLoaded); }

    /// Gives the names of the textures, without extension; nothing when the settings are of no use.
    virtual std::optional<std::vector<std::string>> parse(const Json& settings) = 0;
    virtual int priority() const = 0;

    std::string texturePath(const std::string& name) const { return withTextureExtension(_folder + name); }
    /// Those that are in, in the order of their names. They load one at a time.
    const std::vector<Texture>& textures() const { return _textures; }

private:
    void onFileLoaded();
    void loadNextTexture();

    std::string _folder;
    std::optional<std::vector<std::string>> _textureNames;
    std::vector<Texture> _textures;
    std::vector<AnimationConfig> _animations;
};

/// A place for a building, in scene pixels.
struct CitySlot {
    Point position;
    int zone = 0;
};

/// A background tile.
struct CityTextureObject {
    Point position;
    Texture texture;
};

/// The scene of one city at one castle level.
class CitySkin : public FolderSkin {
public:
    using FolderSkin::FolderSkin;

    Size stageSize() const { return _stageSize; }
    const std::vector<CitySlot>& grid() const { return _grid; }
    /// In drawing order.
    std::vector<CityTextureObject> listTexture() const;

private:
    std::optional<std::vector<std::string>> parse(const Json& settings) override;
    int priority() const override;

    Size _stageSize;
    std::vector<CitySlot> _grid;
    std::vector<Point> _tilePositions;
};

/// What a building's model file says. Points are in model pixels.
struct ObjectModel {
    struct Timeline {
        int id = 0; ///< in the catalogue of effects
        Point position;
        bool requiredLoad = false;
    };

    Point position; ///< of the picture
    Point anchor;   ///< the point that stands on the building's slot
    Size size;
    Point label;
    std::vector<Point> hitTestPoint;
    std::vector<Timeline> timelines;
    std::map<std::string, Timeline, std::less<>> effects; ///< by type, such as "upgradeStart"

    // The still picture that stands in for the animations; its name is empty when there is none.
    std::string dummyName;
    Point dummyPosition;
    bool dummyOnTop = false;
};

/// The model of one building at one level; `texture` is its picture.
class ObjectSkin : public FolderSkin {
public:
    using FolderSkin::FolderSkin;

    /// Null until the file has been read.
    const std::shared_ptr<const ObjectModel>& model() const { return _model; }

    /// Calls back with the still picture, or at once with an empty texture when there is none. After a failure the
    /// callback waits for the next request to succeed.
    void loadTextureDummy(Callback<Texture> callback);

private:
    void onDispose() override;
    std::optional<std::vector<std::string>> parse(const Json& settings) override;
    int priority() const override;
    void serveDummy();

    std::shared_ptr<const ObjectModel> _model;
    Ref<BaseSkin> _dummy;
    std::vector<Callback<Texture>> _dummyCallbacks;
};

} // namespace qm
