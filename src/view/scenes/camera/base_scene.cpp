/*
 * Keeps four layers under one camera, and puts off sorting while nobody can see the result. A sort
 * asked for while the scene is covered or unseen is noted per layer in `_waitingSorts`, and
 * `onSeen` replays it, then restarts the periodic sorting if that had stopped. Touches on the
 * scene are passed on as its own down, up and click events.
 */
#include "view/scenes/camera/base_scene.hpp"

#include "game/core/events/lifecycle.hpp"

namespace qm {

void ZSorting::sortChildrens(Sprite& container, Kind sortType) {
    if (sortType == SORT_ON_Y) return container.sortChildren();
    if (sortType != SORT_ON_DISTNCE) return;
    container.sortChildren([](const DisplayObject& child) { return child.y() + child.localBounds().height; });
}

const Ref<Sprite>& BaseScene::getLayer(int layer) const {
    static const Ref<Sprite> none;
    // Layers count from 1 and the array from 0, so `LAYER_MAIN`, which is 3, is found at index 2.
    return layer >= LAYER_BACKGROUND && layer <= LAYER_TOP ? _layers[layer - LAYER_BACKGROUND] : none;
}

void BaseScene::updateZSorting(int layer, ZSorting::Kind sortType) {
    const auto& found = getLayer(layer);
    if (!found) return;
    if (covered() || unseen()) {
        // One slot per layer: a later request replaces the kind that was waiting.
        _waitingSorts[layer - LAYER_BACKGROUND] = sortType;
        return catchUpWhenSeen();
    }
    ZSorting::sortChildrens(*found, sortType);
}

void BaseScene::onSeen() {
    for (int layer = LAYER_BACKGROUND; layer <= LAYER_TOP; ++layer) {
        // The slot is emptied before the sort, because `updateZSorting` fills it again should the
        // scene still be covered.
        if (const auto kind = std::exchange(_waitingSorts[layer - LAYER_BACKGROUND], std::nullopt)) {
            updateZSorting(layer, *kind);
        }
    }
    if (_sortPeriod && !_sortTimer.active()) startSorting();
}

void BaseScene::keepSorted(Milliseconds period) {
    _sortPeriod = period;
    startSorting();
}

void BaseScene::startSorting() {
    const auto sort = [this] {
        if (covered() || unseen()) {
            _sortTimer.cancel();
            _sortSecond.cancel();
        }
        // This also runs right after the timers were cancelled; it then notes the sort that
        // `onSeen` will catch up on.
        updateZSorting();
    };
    _sortTimer = every(scope(), *_sortPeriod, sort);
    _sortSecond = listen(ManagerStream::UPDATE_TIME, sort);
}

void BaseScene::onCreate() {
    Sprite::onCreate();
    for (auto& layer : _layers) layer = add<Sprite>();
    _camera = make<Camera>(*this, _sceneSize, _view, _unlimited);
    listen(this, Events::TOUCH, &BaseScene::onTouches);
}

void BaseScene::onDispose() {
    _camera->dispose();
    Sprite::onDispose();
}

void BaseScene::removeAllObjects() {
    for (const auto& layer : _layers) {
        for (int left = layer->numChildren(); left > 0; --left) {
            layer->unflatten();
            layer->removeChildAt(0);
        }
    }
}

void BaseScene::onTouches(const TouchEvent& event) {
    for (const auto& touch : event.touches) {
        if (!touch.isTouching(this)) continue;
        if (touch.phase == TouchPhase::BEGAN) {
            raise(SCENE_DOWN, touch);
            _touchDown = true;
        } else if (touch.phase == TouchPhase::ENDED) {
            raise(SCENE_UP, touch);
            // One flag serves all fingers, so of several that went down together only the first to
            // lift makes a click.
            if (std::exchange(_touchDown, false)) raise(SCENE_CLICK, touch);
        }
    }
}

} // namespace qm
