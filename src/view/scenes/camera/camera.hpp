#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

/// Pans and zooms a scene's sprite by drags with inertia, pinches, double taps, the wheel and the arrow keys.
///
/// Zoom has two forms: the absolute scale, and the normalised zoom from 0 at the smallest scale to 1 at the largest.
class Camera : public Object {
public:
    // Every new camera sets these for the screen's width.
    static inline double MAX_ZOOM = 1;
    static inline double MIN_ZOOM = 0.6;
    static inline double MIN_UNLIM_SCALE = 0.58;

    /// `view` is the part of the screen that shows the scene; its corner is the limit of the scene's top left corner.
    /// A scene that is not `unlimited` always fills it.
    Camera(Sprite& map, Size sceneSize, const Rect& view, bool unlimited)
        : _map(&map), _sceneSize(sceneSize), _view(view), _unlimited(unlimited) {}

    /// After every change of scale.
    Signal<> cameraZoom;
    /// After every step of a drag or a glide, but not after `lookAt` or a key.
    Signal<> cameraMove;

    /// What is in view, in scene pixels.
    Rect getShowRectangle() const;
    /// Brings a point of the scene to the centre of the view; at that absolute scale, unless it is negative or NaN.
    void lookAt(Point point, double zoom = -1);

    double getAbsoluteZoom() const { return _scale; }
    /// An absolute scale, cut to hundredths.
    void setZoom(double coeff);

    /// Both are normalised.
    double getZoom() const;
    void setScale(double zoom);

protected:
    void onCreate() override;

private:
    Point viewCenter() const { return {_view.width / 2, _view.height / 2}; }
    Point bounded(Point position) const;
    void moveTo(Point position);
    void updateMinScale();
    double scaleAt(double zoom) const { return _minScale + zoom * (MAX_ZOOM - _minScale); }
    /// What lies `pull` pixels from the view's centre stays in place.
    void zoomTo(double scale, Point pull = {});
    void tweenScale(double scale, double seconds, Point pull);

    void onTouches(const std::vector<Touch>& all);
    void onFinger(const Touch& touch);
    bool isDoubleTap(const Touch& touch);
    void glide();
    void onWheel(const WheelInput& wheel);
    void onKey(const KeyInput& key);
    void onResize();

    Sprite* _map; ///< its owner
    Size _sceneSize;
    Rect _view;
    bool _unlimited;
    double _scale = 1;
    double _minScale = 1;

    bool _dragging = false;
    Point _lastMovement;
    Point _speed; ///< of the glide, in pixels a frame
    Token _glide;
    std::optional<std::int64_t> _firstTapTime;
    std::optional<Point> _lastTap;
};

} // namespace qm
