#pragma once

#include "platform/display/display_object.hpp"

namespace qm {

/// What something is placed against: another object, wherever it is in the tree, or a rectangle in the coordinates of
/// the placed object's parent.
class Anchor {
public:
    Anchor(const Rect& area) : _area(area) {}
    template <std::convertible_to<DisplayPtr> T>
    Anchor(T&& object) : _object(DisplayPtr(std::forward<T>(object)).get()) {}

    Rect areaFor(const DisplayObject& placed) const;

private:
    Rect _area;
    const DisplayObject* _object = nullptr;
};

/// Moves an object by the edges of its bounds, so that pivots, mirroring and scale need no thought:
///
///     place(title).below(frame, 20).centerHorizontally(frame);
///     place(button).alignRight(Rect(0, 0, WIDTH, 0), MARGIN).centerVertically(line);
///
/// Each step changes one axis and leaves the other. Centring rounds down to a whole number, which keeps pictures sharp.
class Placement {
public:
    explicit Placement(DisplayObject& object) : _object(object) {}

    Placement& x(double x);
    Placement& y(double y);
    Placement& at(double x, double y) { return this->x(x).y(y); }
    Placement& movedBy(double dx, double dy) { return at(_object.x() + dx, _object.y() + dy); }

    /// Outside the anchor, `gap` away from it.
    Placement& below(const Anchor& anchor, double gap = 0);
    Placement& above(const Anchor& anchor, double gap = 0);
    Placement& rightOf(const Anchor& anchor, double gap = 0);
    Placement& leftOf(const Anchor& anchor, double gap = 0);

    /// Inside the anchor, `margin` from that edge.
    Placement& alignLeft(const Anchor& anchor, double margin = 0);
    Placement& alignRight(const Anchor& anchor, double margin = 0);
    Placement& alignTop(const Anchor& anchor, double margin = 0);
    Placement& alignBottom(const Anchor& anchor, double margin = 0);

    Placement& centerHorizontally(const Anchor& anchor, double offset = 0);
    Placement& centerVertically(const Anchor& anchor, double offset = 0);
    Placement& centerIn(const Anchor& anchor) { return centerHorizontally(anchor).centerVertically(anchor); }

    /// Takes the anchor's place and size.
    Placement& cover(const Anchor& anchor);
    /// Scales it down evenly, never up, until it fits.
    Placement& shrinkToFit(double width, double height = std::numeric_limits<double>::infinity());

private:
    Placement& moveLeftEdgeTo(double x);
    Placement& moveTopEdgeTo(double y);

    DisplayObject& _object;
};

inline Placement place(DisplayPtr object) {
    return Placement(*object);
}

/// Lines objects up from `start`, skipping null and hidden ones; returns the far edge of the last.
double stackDown(const std::vector<DisplayPtr>& objects, double start, double gap);
double stackRight(const std::vector<DisplayPtr>& objects, double start, double gap);
/// A row that is centred in the anchor both ways, such as an icon with its number.
void centerRow(const std::vector<DisplayPtr>& objects, const Anchor& anchor, double gap);

} // namespace qm
