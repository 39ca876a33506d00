/*
 * Places display objects relative to an anchor, which is either another object or a plain
 * rectangle. The anchor's area is first brought into the coordinates of the placed object's
 * parent; the alignment methods work out an edge from it and hand that to `moveLeftEdgeTo` or
 * `moveTopEdgeTo`. Each placement takes effect at once, so chained calls see the results of those
 * before them. The stacking functions place lists of objects this way and pass over null and
 * hidden ones.
 */
#include "platform/display/layout.hpp"

#include "platform/display/sprite.hpp"

namespace qm {
namespace {

/// Its bounds, with the size that its class reports.
Rect frameOf(const DisplayObject& object) {
    const Size size = object.size(); // first, since a control lays itself out when it is asked
    return {object.bounds().origin(), size};
}

bool takesRoom(DisplayPtr object) {
    return object && object->visible();
}

} // namespace

Rect Anchor::areaFor(const DisplayObject& placed) const {
    // A plain rectangle is taken to be in the coordinates of the placed object's parent already.
    if (!_object) return _area;
    const Sprite* space = placed.parent();
    // The parent's local bounds are in its children's coordinates, so they need no transform.
    if (_object == space) return _object->localBounds();
    // Without a parent on either side there is nothing to convert between, and the frame is used
    // as it is.
    if (!space || !_object->parent()) return frameOf(*_object);
    return _object->parent()->transformTo(space).apply(frameOf(*_object));
}

Placement& Placement::x(double x) {
    _object.setX(x);
    return *this;
}

Placement& Placement::y(double y) {
    _object.setY(y);
    return *this;
}

// An object's x need not be its left edge. With x at 50 and the edge at 40, moving the edge to 100
// sets x to 110.
Placement& Placement::moveLeftEdgeTo(double x) {
    return this->x(x - (frameOf(_object).x - _object.x()));
}

Placement& Placement::moveTopEdgeTo(double y) {
    return this->y(y - (frameOf(_object).y - _object.y()));
}

Placement& Placement::below(const Anchor& anchor, double gap) {
    return moveTopEdgeTo(anchor.areaFor(_object).bottom() + gap);
}

Placement& Placement::above(const Anchor& anchor, double gap) {
    return moveTopEdgeTo(anchor.areaFor(_object).y - gap - _object.height());
}

Placement& Placement::rightOf(const Anchor& anchor, double gap) {
    return moveLeftEdgeTo(anchor.areaFor(_object).right() + gap);
}

Placement& Placement::leftOf(const Anchor& anchor, double gap) {
    return moveLeftEdgeTo(anchor.areaFor(_object).x - gap - _object.width());
}

Placement& Placement::alignLeft(const Anchor& anchor, double margin) {
    return moveLeftEdgeTo(anchor.areaFor(_object).x + margin);
}

Placement& Placement::alignRight(const Anchor& anchor, double margin) {
    return moveLeftEdgeTo(anchor.areaFor(_object).right() - margin - _object.width());
}

Placement& Placement::alignTop(const Anchor& anchor, double margin) {
    return moveTopEdgeTo(anchor.areaFor(_object).y + margin);
}

Placement& Placement::alignBottom(const Anchor& anchor, double margin) {
    return moveTopEdgeTo(anchor.areaFor(_object).bottom() - margin - _object.height());
}

Placement& Placement::centerHorizontally(const Anchor& anchor, double offset) {
    const Rect area = anchor.areaFor(_object);
    // Rounding down keeps the offset from the area whole: 50 in a width of 101 starts 25 in, not
    // 25.5. An object wider than the area gets a negative offset and sticks out on both sides.
    return moveLeftEdgeTo(area.x + std::floor((area.width - _object.width()) / 2) + offset);
}

Placement& Placement::centerVertically(const Anchor& anchor, double offset) {
    const Rect area = anchor.areaFor(_object);
    return moveTopEdgeTo(area.y + std::floor((area.height - _object.height()) / 2) + offset);
}

Placement& Placement::cover(const Anchor& anchor) {
    const Rect area = anchor.areaFor(_object);
    // Resize first: the moves below measure the distance from position to edge when called, and a
    // new size can change it.
    _object.setSize(area.size());
    return moveLeftEdgeTo(area.x).moveTopEdgeTo(area.y);
}

Placement& Placement::shrinkToFit(double width, double height) {
    // The 1.0 prevents enlarging, and one factor for both axes keeps the proportions. A 400 by 100
    // object in 200 by 80 gets 0.5 and ends as 200 by 50.
    const double factor = std::min({1.0, width / _object.width(), height / _object.height()});
    _object.setScale(_object.scaleX() * factor, _object.scaleY() * factor);
    return *this;
}

// Returns the last bottom edge without a gap after it, or `start` if nothing took room. Heights of
// 20 and 30 from 10 with a gap of 5 begin at 10 and 35, and the result is 65.
double stackDown(const std::vector<DisplayPtr>& objects, double start, double gap) {
    double end = start;
    for (const DisplayPtr object : objects) {
        if (!takesRoom(object)) continue;
        place(object).alignTop(Rect(), start);
        end = start + object->height();
        start = end + gap;
    }
    return end;
}

double stackRight(const std::vector<DisplayPtr>& objects, double start, double gap) {
    double end = start;
    for (const DisplayPtr object : objects) {
        if (!takesRoom(object)) continue;
        place(object).alignLeft(Rect(), start);
        end = start + object->width();
        start = end + gap;
    }
    return end;
}

// Stacks twice, once to measure the row and once to set it in its final place. Widths of 30 and 50
// with a gap of 20 make 100, which starts 50 into an area of 200. The area is worked out for the
// first object that takes room and used for the others too, so they should share a parent.
void centerRow(const std::vector<DisplayPtr>& objects, const Anchor& anchor, double gap) {
    const auto first = std::ranges::find_if(objects, takesRoom);
    if (first == objects.end()) return;
    const Rect area = anchor.areaFor(**first);
    const double width = stackRight(objects, area.x, gap) - area.x;
    stackRight(objects, area.x + std::floor((area.width - width) / 2), gap);
    for (const DisplayPtr object : objects) {
        // Uses the area measured before anything moved, so every object is centred on the same
        // line.
        if (takesRoom(object)) place(object).centerVertically(area);
    }
}

} // namespace qm
