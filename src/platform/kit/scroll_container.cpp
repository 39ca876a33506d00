/*
 * Passes the handling of children on to the inner content, then sizes that content and, given a
 * layout, positions the children in it. Measuring and laying out draw on the same list of visible
 * sizes, so both arrive at the same content size for the same view.
 */
#include "platform/kit/scroll_container.hpp"

namespace qm {

void ScrollContainer::onCreate() {
    Scroller::onCreate();
    listen(content(), Events::ADDED, &ScrollContainer::invalidate);
    listen(content(), Events::REMOVED, &ScrollContainer::invalidate);
}

void ScrollContainer::insertChild(Ref<DisplayObject> child, int index) {
    if (child) awaitSight(*child);
    content().addChildAt(std::move(child), index);
    invalidate();
}

void ScrollContainer::removeChild(DisplayPtr child) {
    // A direct child of the scroller itself, rather than of its content, goes to the base class;
    // null goes to the content.
    child && child->parent() == this ? Scroller::removeChild(child) : content().removeChild(child);
}

void ScrollContainer::setChildIndex(DisplayPtr child, int index) {
    child && child->parent() == this ? Scroller::setChildIndex(child, index) : content().setChildIndex(child, index);
    invalidate();
}

void ScrollContainer::swapChildren(DisplayPtr first, DisplayPtr second) {
    content().swapChildren(first, second);
    invalidate();
}

std::vector<Size> ScrollContainer::itemSizes() const {
    std::vector<Size> sizes;
    for (const auto& child : children()) {
        if (child->visible()) sizes.push_back(child->size());
    }
    return sizes;
}

Size ScrollContainer::measureContent(Size view) const {
    if (_layout) return Arrangement(*_layout, view, itemSizes()).contentSize();
    // Starts from zero, so children wholly left of and above the origin add nothing.
    Size reach;
    for (const auto& child : children()) {
        if (!child->visible()) continue;
        // By `height` rather than the bounds, since a view may state its own.
        const Point corner = child->bounds().origin();
        reach = {std::max(reach.width, corner.x + child->width()), std::max(reach.height, corner.y + child->height())};
    }
    return reach;
}

void ScrollContainer::layOutContent() {
    if (!_layout) return setContentSize(measureContent(viewSize()));
    const auto sizes = itemSizes();
    const Arrangement arrangement(*_layout, viewSize(), sizes);
    int index = 0;
    for (const auto& child : children()) {
        // `sizes` leaves out hidden children too, so `index` counts visible ones: behind one
        // hidden child, the first visible takes `sizes[0]`.
        if (!child->visible()) continue;
        child->setPosition(arrangement.positionOf(index, sizes[index]));
        ++index;
    }
    setContentSize(arrangement.contentSize());
}

} // namespace qm
