#pragma once

#include "view/widgets/texture_provider.hpp"
#include "view/widgets/view.hpp"

namespace qm {

/// Whether a control whose textures are at hand is built before or after its own `initialize`.
enum class Build { AFTER_INITIALIZE, BEFORE_INITIALIZE };

/// Makes any container a view that waits for the GUI textures and then builds itself in `visualize`. Whoever overrides
/// `onAddedToStage` or `onRemovedFromStage` calls the base's. See docs/views.md.
template <class Base, Build ORDER = Build::AFTER_INITIALIZE>
class Texturized : public ViewOf<Base>, public ITexturizedObject {
public:
    using ViewOf<Base>::ViewOf;

protected:
    void onCreate() override {
        _provider = initializeProvider();
        Base::onCreate();
    }
    void onAddedToStage() override {
        if (ORDER == Build::AFTER_INITIALIZE) Base::onAddedToStage();
        _provider->onAddedToStage();
        if (ORDER == Build::BEFORE_INITIALIZE) Base::onAddedToStage();
    }
    void onRemovedFromStage() override {
        _provider->onRemovedFromStage();
        Base::onRemovedFromStage();
    }

    virtual std::unique_ptr<TextureProvider> initializeProvider() {
        return std::make_unique<TextureProvider>(*this, *this);
    }
};

/// Also waits for the texturized views that are added below it.
template <class Base>
class TexturizedComplex : public Texturized<Base>, public ITexturizedComplexObject {
public:
    using Texturized<Base>::Texturized;

protected:
    std::unique_ptr<TextureProvider> initializeProvider() override {
        return std::make_unique<TextureComplexProvider>(*this, *this, *this);
    }
};

using TexturizedSprite = Texturized<Sprite>;
using TexturizedComplexSprite = TexturizedComplex<Sprite>;

class TexturizedButton : public Texturized<Button> {
public:
    /// Of the label as it is drawn; -1 without one.
    double labelTextWidth() { return labelRenderer() ? std::min(width(), labelRenderer()->textSize().width) : -1; }
    double labelTextHeight() { return labelRenderer() ? labelRenderer()->textSize().height : -1; }
};

} // namespace qm
