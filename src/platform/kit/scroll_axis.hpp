#pragma once

#include <optional>

namespace qm {

/// The motion of a scroller along one axis, in steps of one frame.
class ScrollAxis {
public:
    /// It lies outside 0 to `maximum` while an elastic edge is stretched.
    double position() const { return _position; }
    double maximum() const { return _maximum; }
    /// At rest, the position is held within the new range.
    void setMaximum(double maximum);
    void setElastic(bool elastic) { _elastic = elastic; }
    /// Above 0, a release comes to rest on a multiple of it.
    void setPageLength(double length) { _pageLength = length; }

    void jumpTo(double position);
    void glideTo(double position, int frames);
    /// Follows content that has moved under the view, without disturbing a drag or a throw.
    void shift(double distance);

    /// A finger comes down, moves the content `distance` from where it was grabbed, and lets go.
    void grab();
    void dragTo(double distance);
    void release();

    void step();
    bool isHeld() const { return _held; }
    bool isMoving() const;
    /// Pixels a frame of a throw.
    double speed() const { return _held ? 0 : _velocity; }
    /// Where a glide ends; otherwise the position.
    double destination() const { return _glide ? _glide->to : _position; }

private:
    struct Glide {
        double from, to;
        int frames, done = 0;
    };

    double withinRange(double position) const;
    void stepThrow();

    double _position = 0;
    double _maximum = 0;
    double _pageLength = 0;
    double _velocity = 0;
    double _grabbedAt = 0;
    double _lastFramePosition = 0;
    std::optional<Glide> _glide;
    bool _held = false;
    bool _elastic = true;
};

} // namespace qm
