/*
 * Initializes a page when it is shown and tells it when it is activated or left. Activation and
 * building may come in either order, so both are remembered, and `onActivate` waits until both
 * hold.
 */
#include "view/windows/section.hpp"

namespace qm {

void Section::onCreate() {
    TexturizedScrollContainer::onCreate();
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    listen(this, TexturizedObjectEvent::VISUALIZED, [this](const DisplayEvent& event) {
        // Another object's event, such as a child's, does not count as this page's build.
        if (&event.target() != this) return;
        _built = true;
        if (_activate) onActivate();
    });
}

void Section::initializeForShowing() {
    if (!isInitialized()) {
        ensureInitialized();
    } else if (!initialized()) {
        initialize();
    }
}

void Section::setActivate(bool active) {
    if (std::exchange(_activate, active) == active || !_built) return;
    active ? onActivate() : onDeactivate();
}

void Section::setPanel(BasePanel& panel) {
    _panel = &panel;
    _dialogData = panel.panelData();
}

void Section::setContentWidth(int width) {
    // A negative width becomes 0.
    _contentWidth = std::max(width, 0);
    setWidth(_contentWidth);
}

void Section::setContentHeight(int height) {
    _contentHeight = std::max(height, 0);
    setHeight(_contentHeight);
}

} // namespace qm
