#pragma once

#include "platform/runtime/timer.hpp"
#include "view/scenes/camera/camera.hpp"

#include <array>
#include <optional>

namespace qm {

namespace ZSorting {

/// By `depthKey`, which is y unless a class says otherwise; and by the bottom edge. Any other kind sorts nothing.
enum Kind { SORT_ON_Y = 1, SORT_ON_DISTNCE = 2 };

void sortChildrens(Sprite& container, Kind sortType);

} // namespace ZSorting

/// The surface of the city and of both maps: four layers under a camera. It is its own sprite, which the camera moves
/// and scales; disposing it disposes what the layers still hold.
///
///     _scene = sceneLayer.add<BaseScene>(Size(3072, 2048), view);
///     _scene->addToLayer(tile, BaseScene::LAYER_BACKGROUND);
///     listen(_scene->camera().cameraZoom, &City::onZoom);
class BaseScene : public Sprite {
public:
    /// From the bottom up.
    enum Layer { LAYER_BACKGROUND = 1, LAYER_GRID, LAYER_MAIN, LAYER_TOP };

    // For each touch. A click is any end that follows a beginning, however far the finger went.
    static constexpr LocalEvent<Touch> SCENE_DOWN{"sceneDown"};
    static constexpr LocalEvent<Touch> SCENE_UP{"sceneUp"};
    static constexpr LocalEvent<Touch> SCENE_CLICK{"sceneClick"};

    /// The arguments are the camera's.
    BaseScene(Size sceneSize, const Rect& view, bool unlimited = false)
        : _sceneSize(sceneSize), _view(view), _unlimited(unlimited) {}

    Camera& camera() const { return *_camera; }
    /// Null for a number that names no layer.
    const Ref<Sprite>& getLayer(int layer) const;

    /// A number that names no layer means the top one.
    template <class T>
    Ref<T> addToLayer(Ref<T> child, int layer) {
        return (getLayer(layer) ? getLayer(layer) : getLayer(LAYER_TOP))->addChild(std::move(child));
    }
    void clearLayer(int layer) {
        if (const auto& found = getLayer(layer)) found->removeChildren();
    }
    /// Lets go of every object of every layer, none disposed, each layer unflattened first.
    void removeAllObjects();
    /// Nothing sorts a layer but this. While the scene is left out of the pictures, as under a dialog over the whole
    /// screen, the order serves neither a picture nor a touch: the sort waits, and is done before the scene shows
    /// again.
    void updateZSorting(int layer = LAYER_MAIN, ZSorting::Kind sortType = ZSorting::SORT_ON_Y);
    /// Sorts the main layer by y at that period and at each of the game's seconds, for as long as the scene lasts.
    /// Under a dialog over the whole screen neither runs: the first of them that finds the scene covered or left out
    /// stops both, and they start again as it shows, after the sort that waited for it.
    void keepSorted(Milliseconds period);

    /// Both are normalised.
    void setZoom(double zoom) { _camera->setScale(zoom); }
    double getZoom() const { return _camera->getZoom(); }

    double getAbsoluteZoom() const { return _camera->getAbsoluteZoom(); }
    /// With an absolute scale.
    void lookAt(Point point, double zoom = -1) { _camera->lookAt(point, zoom); }
    Rect getShowRectangle() const { return _camera->getShowRectangle(); }

protected:
    void onCreate() override;
    void onDispose() override;
    void onSeen() override;

private:
    void onTouches(const TouchEvent& event);
    void startSorting();

    Size _sceneSize;
    Rect _view;
    bool _unlimited;
    std::array<Ref<Sprite>, 4> _layers;
    /// Of each layer, the kind of sort that waits for the scene to show.
    std::array<std::optional<ZSorting::Kind>, 4> _waitingSorts;
    std::optional<Milliseconds> _sortPeriod; ///< of `keepSorted`
    Token _sortTimer, _sortSecond;
    Ref<Camera> _camera;
    bool _touchDown = false;
};

} // namespace qm
