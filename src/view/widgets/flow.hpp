#pragma once

#include "platform/display/layout.hpp"
#include "platform/display/sprite.hpp"

namespace qm {

/// Lays out a page from the top down, so that a part can be left out without the next one knowing:
///
///     Flow flow;
///     flow.next(addLabel(title, style)).centerHorizontally(column);
///     if (canDemolish) flow.next(add<DemolishBar>(), 50).x(MARGIN);
class Flow {
public:
    explicit Flow(double top = 0) : _bottom(top) {}

    /// Puts it `gap` below the part before; the placement is for its other axis.
    Placement next(DisplayPtr part, double gap = 0) {
        auto placement = place(part).below(Rect(0, _bottom, 0, 0), gap);
        _bottom = part->bounds().bottom();
        return placement;
    }
    double bottom() const { return _bottom; }

private:
    double _bottom;
};

/// Empty room, such as that under the last part of a page that scrolls.
class Spacer : public Sprite {
public:
    explicit Spacer(double height) : _height(height) {}

    Rect localBounds() const override { return {0, 0, 1, _height}; }

private:
    double _height;
};

} // namespace qm
