/*
 * Compares a price with the city's stock and offers packs until the stock suffices. refresh() runs
 * at the start, on each resource update and on each time update: it shows what is needed, then
 * either closes the dialog or has showOffer() fill the list. A tap on a tile comes back as a
 * stream event, which onUse() or onBuy() turns into a user action.
 */
#include "view/dialogs/speed_up/fast_items_dialog.hpp"

#include "game/core/events/city.hpp"
#include "game/core/events/item.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/language/common.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/speed_up_dialog.hpp"
#include "game/model/city_proxy.hpp"
#include "view/dialogs/speed_up/fast_items_offer.hpp"
#include "view/graphics/gui_constants.hpp"

namespace qm {

void FastItemsDialog::initialize() {
    drawImageBackground();
    setCaption(Language::speedUpDialog::buyResoursesCaption());
    addResourceHelper(0, GuiConstants::TOP_RESOURCE_PANEL_SHIFT_IPHONE);
}

void FastItemsDialog::visualize() {
    const auto caption = Language::commonMobile::requirement() + Language::common::doubleDot();
    _needs = addAt(make<ResourceHelper>(caption, true), {0, 158});
    _needs->showSeparator(true);
    const double top = _needs->bottom();
    // The tiles' own click is off because afterTap() plays the sound for a tap.
    _list = add<SpeedUpTileList>(Rect(0, top, contentWidth(), contentHeight() - top),
                                 SpeedUpTile::Options{.descriptionWidth = 580, .clicks = false});

    listen(ManagerStream::TILE_USE_CLICK, &FastItemsDialog::onUse);
    listen(ManagerStream::TILE_BUY_CLICK, &FastItemsDialog::onBuy);
    listen(ManagerStream::CITY_UPDATE_RESOURCE, &FastItemsDialog::refresh);
    listen(ManagerStream::UPDATE_TIME, &FastItemsDialog::refresh);
    refresh();
}

// A single short resource keeps the dialog open, while a price without resources closes it at
// once. A price of 3000 taken 4 times needs 12000, so a stock of 9000 is short and one of exactly
// 12000 is enough.
void FastItemsDialog::refresh() {
    bool covered = true;
    for (const auto& price : obtains().path(false).price) {
        if (price.type != Condition::RESOURCE) continue;
        const double needed = double(price.value) * multiplier();
        const bool isShort = CityProxy::getResourceValue(price.id) < needed;
        // The helper's keys are one below the resource ids.
        _needs->updateSingleByKey(price.id - 1, needed, isShort);
        covered = covered && !isShort;
    }
    covered ? PanelManager::close(name()) : showOffer();
}

void FastItemsDialog::showOffer() {
    const FastItemsOffer offer(obtains(), multiplier());
    _list->show(offer.items, offer.recommendedIds);
}

void FastItemsDialog::onUse(const ById& item) {
    dispatch(UserActionStream::ITEMS_USE,
             {.id = item.id, .useShop = true, .cityId = CityProxy::cityId(), .useNotOpenCityDialog = true});
    afterTap();
}

void FastItemsDialog::onBuy(const ById& item) {
    dispatch(UserActionStream::ITEMS_BUY,
             {.id = item.id, .useAfterBuy = true, .cityId = CityProxy::cityId(), .useNotOpenCityDialog = true});
    afterTap();
}

void FastItemsDialog::afterTap() {
    SoundData::playSound("accelerator_button", 1, 0, true);
    // The action may already have filled the stock, and refresh() then closed the dialog, so the
    // list is touched only if the dialog still lives.
    if (!disposed()) showOffer();
}

} // namespace qm
