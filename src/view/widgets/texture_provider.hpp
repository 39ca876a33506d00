#pragma once

#include "platform/display/display_object.hpp"
#include "view/graphics/gui_tiles_atlas.hpp"
#include "view/graphics/texture_manager.hpp"

namespace qm {

namespace TexturizedObjectEvent {

/// The target has just been built.
inline constexpr BubblingEvent<> VISUALIZED{"visualized"};
/// The target lists no texture, and so is never built.
inline constexpr BubblingEvent<> FAILED{"failed"};

} // namespace TexturizedObjectEvent

class ITexturizedObject;

/// Has a view's textures loaded, and builds the view once it stands on a stage with them.
class TextureProvider {
public:
    TextureProvider(DisplayObject& object, ITexturizedObject& view) : _object(object), _view(view) {}
    virtual ~TextureProvider() = default;

    virtual void onAddedToStage();
    virtual void onRemovedFromStage() { _isVisualized = false; }

protected:
    /// Builds the view if nothing is missing.
    virtual void validate();
    /// Whether its next arrival on a stage, or the present one, will end in VISUALIZED or FAILED.
    static bool willReport(const ITexturizedObject& view);

    DisplayObject& _object;

private:
    friend class ITexturizedObject;

    ITexturizedObject& _view;
    TextureNames _names;
    Token _request;
    bool _isAvailable = false;
    bool _isVisualized = false;
    bool _isUsed = false;
};

/// A view that is built from GUI textures. `Texturized` mixes it into a display object.
class ITexturizedObject {
public:
    /// It is waiting for its textures; it has them; it has been built and stands on a stage.
    bool inProgress() const { return _provider->_request.active(); }
    bool isAvailable() const { return _provider->_isAvailable; }
    bool isVisualized() const { return _provider->_isVisualized; }

    /// A reusable view is built at every arrival on a stage, and so drops its parts when it leaves. Any other is built
    /// once in its life.
    bool isReusable() const { return _isReusable; }
    void setReusable(bool reusable) { _isReusable = reusable; }

    /// What the view waits for: every GUI atlas, so that it may draw anything. Only a view that must show sooner
    /// (a spinner) names its textures, and then all that it draws.
    virtual TextureNames listTextureNames() const { return GuiTilesAtlas::oneOfEachAtlas(); }
    /// Those that it has listed; empty ones while it waits.
    std::vector<Texture> textures() const;
    /// Any texture that it has waited for; empty until then.
    Texture getTextureByName(std::string_view name) const;

protected:
    ~ITexturizedObject() = default;

    /// Makes the view's parts. With the textures at hand, as they nearly always are, it runs while the view is being
    /// added to the stage.
    virtual void visualize() {}

    std::unique_ptr<TextureProvider> _provider;

private:
    friend class TextureProvider;

    bool _isReusable = false;
};

/// A view that is built only after the texturized views that are added anywhere below it.
class ITexturizedComplexObject {
protected:
    ~ITexturizedComplexObject() = default;

    /// At every arrival on a stage, before the view's own textures are asked for; and at every departure.
    virtual void addTexturizedChildren() {}
    virtual void removeTexturizedChildren() {}

private:
    friend class TextureComplexProvider;
};

class TextureComplexProvider : public TextureProvider {
public:
    TextureComplexProvider(DisplayObject& object, ITexturizedObject& view, ITexturizedComplexObject& hooks);

    void onAddedToStage() override;
    void onRemovedFromStage() override;

private:
    void validate() override;
    void stopObserving(const DisplayObject& child);

    ITexturizedComplexObject& _hooks;
    std::vector<Weak<DisplayObject>> _observed;
    bool _mayBuild = false; ///< false while the hooks are still changing the children
};

} // namespace qm
