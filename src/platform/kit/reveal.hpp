#pragma once

namespace qm {

class DisplayObject;

/// Scrolls every scroller that holds the object, the innermost first, as little as brings all of it into its view;
/// where the object is taller or wider than a view, its top and left edges. For the part that a page is opened for,
/// which must not open below the fold.
void reveal(const DisplayObject& object);

} // namespace qm
