/*
 * Has a view's textures loaded, then builds the view. An arrival on a stage goes straight to
 * `validate` if they are in; otherwise it requests the listed names, and the completion ends in
 * the same `validate`. The complex provider holds that step back until no observed descendant is
 * pending, which it learns from their VISUALIZED and FAILED events.
 */
#include "view/widgets/texture_provider.hpp"

#include "platform/display/sprite.hpp"

#include <fmt/format.h>

namespace qm {

void TextureProvider::onAddedToStage() {
    if (_object.disposed()) return;
    if (_isAvailable) return validate();

    _names = _view.listTextureNames();
    if (_names.empty()) {
        reportNotice(fmt::format("Warning! The list of names of textures is empty. You must fill the list in the "
                                 "method of \"listTextureNames\" of the class {}",
                                 typeid(_object).name()));
        return _object.raise(TexturizedObjectEvent::FAILED);
    }
    const Callback<> completion(_object.scope(), [this] {
        _request.cancel();
        _isAvailable = true;
        validate();
    });
    // The token is stored before the check starts: a completion that ran inside the check would
    // otherwise cancel nothing, and `inProgress` would stay true afterwards.
    std::exchange(_request, completion.token()).cancel();
    TextureManager::checkTextureAtlasReady(_names, completion);
}

void TextureProvider::validate() {
    if (!_object.stage() || _object.disposed() || !_isAvailable || _isVisualized) return;
    _isVisualized = true;
    // `_isUsed` outlasts a departure, so a view that isn't reusable counts as visualized on its
    // second arrival but is neither rebuilt nor reported.
    if (std::exchange(_isUsed, true) && !_view.isReusable()) return;
    _view.visualize();
    _object.raise(TexturizedObjectEvent::VISUALIZED);
}

// Observing a view that will never report would hold its parent back for good.
bool TextureProvider::willReport(const ITexturizedObject& view) {
    return !view._provider->_isUsed || view.isReusable();
}

std::vector<Texture> ITexturizedObject::textures() const {
    std::vector<Texture> result;
    for (const auto& name : _provider->_names) result.push_back(getTextureByName(name));
    return result;
}

Texture ITexturizedObject::getTextureByName(std::string_view name) const {
    return isAvailable() ? TextureManager::getGuiTexture(name) : Texture();
}

TextureComplexProvider::TextureComplexProvider(DisplayObject& object, ITexturizedObject& view,
                                               ITexturizedComplexObject& hooks)
    : TextureProvider(object, view), _hooks(hooks) {
    object.on(object.scope(), Events::ADDED, [this](const DisplayEvent& event) {
        auto& child = event.target();
        const auto* texturized = dynamic_cast<ITexturizedObject*>(&child);
        if (texturized && &child != &_object && willReport(*texturized)) _observed.emplace_back(&child);
    });
    object.on(object.scope(), Events::REMOVED, [this](const DisplayEvent& event) {
        if (&event.target() == &_object) return;
        if (const auto* leaver = dynamic_cast<Sprite*>(&event.target())) {
            std::erase_if(_observed, [&](const auto& child) { return !child || leaver->contains(child.get()); });
            validate();
        }
    });
    for (const auto& report : {TexturizedObjectEvent::VISUALIZED, TexturizedObjectEvent::FAILED}) {
        object.on(object.scope(), report, [this](const DisplayEvent& event) { stopObserving(event.target()); });
    }
}

// The hook runs while `_mayBuild` is false. If the first of two children reported at once, the
// list would be empty and the view would be built before the second was added.
void TextureComplexProvider::onAddedToStage() {
    _hooks.addTexturizedChildren();
    _mayBuild = true;
    TextureProvider::onAddedToStage();
}

void TextureComplexProvider::onRemovedFromStage() {
    _mayBuild = false;
    _hooks.removeTexturizedChildren();
    TextureProvider::onRemovedFromStage();
}

void TextureComplexProvider::validate() {
    std::erase_if(_observed, [](const auto& child) { return !child; });
    if (_mayBuild && _observed.empty()) TextureProvider::validate();
}

// The object's own VISUALIZED arrives here too; `_isVisualized` is set by then, so `validate`
// doesn't build twice.
void TextureComplexProvider::stopObserving(const DisplayObject& child) {
    std::erase_if(_observed, [&](const auto& observed) { return observed == &child; });
    validate();
}

} // namespace qm
