#include "platform/kit/reveal.hpp"

#include "platform/kit/scroller.hpp"

namespace qm {

namespace {

/// How far a view from `first` to `last` must move so that it holds `from` to `to`, or as much of its start as fits.
double shiftToShow(double from, double to, double first, double last) {
    double shift = std::max(0.0, to - last);
    if (from - shift < first) shift = from - first;
    return shift;
}

} // namespace

void reveal(const DisplayObject& object) {
    // The view of a scroller is the clip of its viewport, the child of it through which the object was reached.
    const DisplayObject* below = &object;
    for (Sprite* holder = object.parent(); holder; below = holder, holder = holder->parent()) {
        auto* scroller = dynamic_cast<Scroller*>(holder);
        if (!scroller) continue;
        scroller->maxScrollPosition(); // lays the content out
        const auto clip = below->clipRect();
        const Rect view = clip ? below->transformTo(scroller).apply(*clip) : scroller->localBounds();
        const Rect area = object.boundsIn(scroller);
        const Point shift{shiftToShow(area.x, area.right(), view.x, view.right()),
                          shiftToShow(area.y, area.bottom(), view.y, view.bottom())};
        if (shift != Point{}) scroller->scrollTo(scroller->scrollPosition() + shift);
    }
}

} // namespace qm
