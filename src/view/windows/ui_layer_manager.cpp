#include "view/windows/ui_layer_manager.hpp"

#include "game/core/logger.hpp"

namespace qm {

void UILayerManager::onCreate() {
    Sprite::onCreate();
    for (auto& layer : _layers) layer = add<Sprite>();
    _instance = this;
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
