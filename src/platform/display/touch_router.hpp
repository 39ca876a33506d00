#pragma once

#include "platform/display/stage.hpp"

#include <deque>

namespace qm {

/// Turns the pointers' raw input into the touch, mouse and wheel events of the two roots.
class TouchRouter {
public:
    TouchRouter(Stage& stage, Stage& overlay) : _stage(stage), _overlay(overlay) {}

    /// Touches wait for the frame, so that fingers which move together arrive in one event.
    void enqueue(const PointerInput& input);
    void deliverQueued();
    bool hasQueued() const { return !_queue.empty(); }
    void onWheel(const WheelInput& wheel);
    void onPointerLeft();

    DisplayObject& hitTest(Point position) const;
    Point position() const { return _position; }
    bool pressed() const { return !_held.empty(); }
    void setDefaultCursor(Cursor cursor);

private:
    using Path = std::vector<Weak<DisplayObject>>;

    Path pathAt(Point position) const;
    bool inOverlay(const Path& path) const { return !path.empty() && path.back() == &_overlay; }
    std::optional<Touch> apply(const PointerInput& input);
    void deliverRound(const std::vector<Touch>& changed);
    void deliverAlong(const Path& path, const std::vector<Touch>& touches, std::vector<DisplayObject*>& told);
    void sendMouseEvents(const Touch& touch);
    void rollTo(Path path, Point position);
    void showCursorOf(const Path& path) const;

    Stage& _stage;
    Stage& _overlay;
    std::deque<PointerInput> _queue;
    std::vector<Touch> _held;
    Path _mousePath;  ///< who last heard of the mouse
    Path _rolledOver; ///< of the overlay, who is under the pointer
    Point _position;
    Cursor _defaultCursor = Cursor::ARROW;
};

} // namespace qm
