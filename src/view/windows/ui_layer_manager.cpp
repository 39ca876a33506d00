#include "view/windows/ui_layer_manager.hpp"

#include "game/core/logger.hpp"
#include "platform/display/display.hpp"
#include "view/windows/base_dialog.hpp"
#include "view/windows/view_manager.hpp"

#include <algorithm>

namespace qm {

void UILayerManager::onCreate() {
    Sprite::onCreate();
    for (auto& layer : _layers) layer = add<Sprite>();
    _instance = this;
    // After the frame's changes and their layout, so that no picture leaves out a scene whose dialog has gone.
    constexpr int AFTER_THE_LAYOUT = -1;
    display().beforeDraw.connect(
        scope(), [this] { coverScenes(); }, AFTER_THE_LAYOUT);
}

void UILayerManager::coverScenes() {
    bool covered = false;
    if (stage() && visible()) {
        // Asked before every picture: from the top, where a dialog over the whole screen mostly is, and one is enough.
        const auto& dialogs = _layers[CENTER_LAYER]->children();
        covered = std::any_of(dialogs.rbegin(), dialogs.rend(), [](const auto& child) {
            const auto* dialog = dynamic_cast<const BaseDialog*>(child.get());
            return dialog && !dialog->disposed() && dialog->coversScene();
        });
    }
    for (Sprite* scene : {ViewManager::view(), ViewManager::world()}) {
        if (scene) scene->setCovered(covered);
    }
    // The interface beneath is hidden as well, but goes on: its timers, stocks and toasts keep time and place.
    display().setUnseen(*_layers[BACK_LAYER], covered);
}

void UILayerManager::addToLayer(Ref<DisplayObject> object, int layerIndex) {
    if (layerIndex < BACK_LAYER || layerIndex > TOP_LAYER) {
        Logger::addMsg("UILayerManager was not initialized!");
        return;
    }
    _layers[layerIndex]->addChild(std::move(object));
}

void UILayerManager::removeFromLayer(DisplayPtr object, int layerIndex) {
    for (int index = BACK_LAYER; index <= TOP_LAYER; ++index) {
        if (layerIndex == -1 || layerIndex == index) _layers[index]->removeChild(object);
    }
}

void UILayerManager::scaleLayers(double scale) {
    for (const auto& layer : _layers) layer->setScale(scale);
}

void UILayerManager::clear() {
    for (const auto& layer : _layers) layer->disposeChildren();
}

} // namespace qm
