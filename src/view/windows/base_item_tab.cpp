/*
 * Sets an item tab up once, sends item and city skin events to one overridable handler, and passes
 * caption and back requests to the navigation.
 */
#include "view/windows/base_item_tab.hpp"

#include "game/core/events/city.hpp"
#include "game/core/events/item.hpp"

namespace qm {

void BaseItemTab::initialize(int contentWidth, int contentHeight) {
    // Tests and sets the flag in one step: a second call keeps the first sizes and adds no second
    // set of listeners.
    if (std::exchange(_initialized, true)) return;
    _contentWidth = contentWidth;
    _contentHeight = contentHeight;
    listen(ManagerStream::ITEM_UPDATE, &BaseItemTab::updateItemsHandler);
    listen(ManagerStream::ITEM_DELETE, &BaseItemTab::updateItemsHandler);
    listen(ManagerStream::CITY_UPDATE_SKIN_ID, &BaseItemTab::updateItemsHandler);
}

void BaseItemTab::updateCaption() {
    if (_interface) _interface->updateCaption();
}

void BaseItemTab::back() {
    if (_interface) _interface->back();
}

void BaseItemTab::onDispose() {
    if (_interface) _interface->dispose();
    _initialized = false;
    TexturizedSprite::onDispose();
}

} // namespace qm
