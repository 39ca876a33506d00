/*
 * Runs a panel's life on two flags: `initialize` stores name, data and size, reaching the stage
 * runs the hooks, and `finalize` resets both flags.
 */
#include "view/windows/panel.hpp"

namespace qm {

void Panel::initialize(std::string_view name, PanelData data, int width, int height) {
    if (std::exchange(_initialized, true)) return;
    setName(std::string(name));
    _data = std::move(data);
    _width = width;
    _height = height;
    _awaitsStage = true;
}

void Panel::onAddedToStage() {
    Sprite::onAddedToStage();
    // The flag is spent here, so a later return to the stage does not run `open` again.
    if (!std::exchange(_awaitsStage, false)) return;
    // A hook may close the panel.
    open();
    if (_initialized) updatePosition(_width, _height);
    if (_initialized) updateLanguage();
    _startPosX = x();
}

void Panel::finalize() {
    if (!std::exchange(_initialized, false)) return;
    _awaitsStage = false;
    guarded([this] { close(); });
    // Cleared after `close`, which therefore still runs with the panel's listeners in place.
    scope().clear();
}

void Panel::updateSizeInternal(int width, int height) {
    _width = width;
    _height = height;
    updatePosition(width, height);
}

void PopupPanel::drawBackground(int width, int height, double alpha) {
    addChildAt(_background, 0);
    _background->setNaturalSize({width, height});
    _background->setAlpha(alpha);
}

} // namespace qm
