/*
 * Runs the exchange page: it follows the market task's offer and keeps two amount fields and a
 * slider in step. Typing, sliding and picking a resource all end in setAmount, which limits the
 * amount given, works out the amount received and writes all three controls. Those writes can
 * raise the same change events as the player's edits, so _writing is set around them and the
 * handlers return at once. An exchange is dispatched as a user action, and the page resets when
 * the success event arrives.
 */
#include "view/dialogs/building/market/market_tab.hpp"

#include "game/core/events/dialog.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/market.hpp"
#include "game/core/events/task.hpp"
#include "game/core/panels/building.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/game_market.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/city_proxy.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

namespace {

// The largest number of eight digits, 99,999,999, fits in an int, so the typed text can be turned
// into an amount without overflow.
constexpr std::size_t MAX_DIGITS = 8;

/// How much may still be given before the offer is renewed.
int offerCount() {
    // No task, or a task whose queue is not a market's, counts as an offer of 0.
    const auto task = CityProxy::getTaskMarket();
    const auto entry = task ? task->queueAs<model::QueueMarket>() : nullptr;
    return entry ? entry->count : 0;
}

} // namespace

void MarketTab::visualize() {
    _emptyUi = add<EmptyUI>(Language::gameMarket::noMarket(), contentWidth(), contentHeight(), "", Point(0, -70),
                            make<Image>(guiTexture("construct_empty")));
    _template = add<MarketTabTemplateIF>();
    update();

    // Each handler copies the pointer to its side, so one loop serves both halves and onTyped can
    // tell which field was edited.
    for (MarketSide* side : {_template->give.get(), _template->receive.get()}) {
        listen(side->field, Events::CHANGE, [this, side] { onTyped(*side); });
        listen(side->selectedIcon, Events::TOUCH, [this, side](const TouchEvent& event) {
            if (event.touch(side->selectedIcon, TouchPhase::BEGAN)) openPicker(_template->give == side);
        });
    }
    listen(_template->scrollBar, Events::CHANGE, [this] { setAmount(toInt(_template->scrollBar->value())); });
    onTrigger(_template->btnChange, &MarketTab::exchange);

    using namespace ManagerStream;
    listen(TASK_ADD, &MarketTab::update);
    listen(TASK_UPDATE, &MarketTab::update);
    listen(TASK_REMOVE, &MarketTab::update);
    listen(UPDATE_TIME, &MarketTab::update);
    listen(MARKET_SUCCESS_EXCHANGE, &MarketTab::onExchanged);
}

void MarketTab::onActivate() {
    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = Language::gameMarket::helpDescription(),
                                              .name = std::string(Panels::BUILDING_DIALOG.name),
                                              .type = BuildingCodes::TYPE_MARKET});
}

MarketRate MarketTab::rate() const {
    // Without a rate the course is 0, which makes both received and needed return 0.
    return MarketRate::between(_template->give->resourceId(), _template->receive->resourceId()).value_or(MarketRate());
}

int MarketTab::limit() const {
    if (!bothChosen()) return 0;
    // The smaller of stock and offer: with 5000 in stock and 1200 on offer, 1200.
    return toInt(clampTo(CityProxy::getResourceValue(_template->give->resourceId()), 0, offerCount()));
}

// Also runs on each time event, so it must not disturb what the player is doing: it rewrites the
// amount only when that has risen above the limit.
void MarketTab::update() {
    const auto task = CityProxy::getTaskMarket();
    _emptyUi->setVisible(!task);
    _template->setVisible(bool(task));
    if (!task) return;

    auto& page = *_template;
    const int count = offerCount();
    page.showOffer(task->timeLeftSecond(), count);
    page.give->setDimmed(count == 0);
    // The right slot stays dimmed and closed to taps until the left one is filled, because the
    // rates shown in the picker depend on the resource given.
    page.receive->setDimmed(count == 0 || page.give->resourceId() == 0);
    page.give->field->setTouchable(bothChosen());
    page.receive->field->setTouchable(bothChosen());

    const int most = limit();
    // The stock or the offer may have shrunk since the amount was entered.
    if (page.give->amount() > most) setAmount(most);
    page.scrollBar->setRange(0, most);
    page.scrollBar->setEnabled(most > 0);
    page.btnChange->setEnabled(most > 0);
}

void MarketTab::openPicker(bool isLeft) {
    // The picker is a separate panel and may outlive this page, so it holds a weak reference and
    // the pick is dropped if the page is gone.
    const auto callback = [page = weak(this)](bool left, int resourceId) {
        if (page) page.get()->selectResource(left, resourceId);
    };
    PanelManager::open(Panels::MARKET_RESOURCE_SELECT_DIALOG,
                       {.superData = dialogData<std::shared_ptr<model::BuildingInfo>>(),
                        .isLeft = isLeft,
                        .selected1 = _template->give->resourceId(),
                        .selected2 = _template->receive->resourceId(),
                        .callback = callback});
    SoundData::playSound("main_click");
}

void MarketTab::selectResource(bool isLeft, int resourceId) {
    // Keeps the two slots different: choosing the received resource as the one to give empties the
    // right slot.
    if (isLeft && resourceId == _template->receive->resourceId()) _template->receive->setResource(0);
    (isLeft ? _template->give : _template->receive)->setResource(resourceId);
    // Comes after the slots are set, since the limit and the rate are read from them.
    setAmount(0);
    update();
}

void MarketTab::onTyped(MarketSide& side) {
    if (_writing) return;
    if (const auto digits = side.digits(); digits.size() > MAX_DIGITS) {
        // Cutting the text changes the field again; the flag stops that change from coming back in
        // here.
        _writing = true;
        side.field->setText(digits.substr(0, MAX_DIGITS));
        _writing = false;
        return;
    }
    // An amount typed on the right is turned into what must be given, and setAmount then writes
    // back what that really yields. At a course of 2, typing 5 needs 3, and the field becomes 6.
    setAmount(_template->give == &side ? side.amount() : rate().needed(side.amount(), limit()));
}

void MarketTab::setAmount(int given) {
    if (_writing) return;
    given = std::min(given, limit());
    const int received = rate().received(given);

    _writing = true;
    _template->give->setAmount(given);
    _template->receive->setAmount(received);
    // The range goes first, so that the value is set against the current limit and not an earlier
    // one.
    _template->scrollBar->setRange(0, limit());
    _template->scrollBar->setValue(given);
    _writing = false;
}

void MarketTab::exchange() {
    using namespace Language::alertDialogDescription;
    SoundData::playSound("main_click");
    const int given = _template->give->amount();
    // The right side is checked too, because a small amount can yield nothing: 3 at a course of
    // 0.3 is 0.9, cut to 0.
    if (given <= 0 || _template->receive->amount() <= 0) return Alerts::tell(notEnoughResourcesForChange());
    if (given > offerCount()) return Alerts::tell(resourcesLimitOverflow());

    AnaliticsManager::uiClick("market_change_click");
    dispatch(UserActionStream::MARKET_EXCHANGE,
             {.idR1 = _template->give->resourceId(), .idR2 = _template->receive->resourceId(), .value = given});
}

void MarketTab::onExchanged() {
    setAmount(0);
    // With some of the offer left the chosen resources stay, ready for another exchange; a used-up
    // offer clears both slots.
    if (offerCount() == 0) {
        _template->give->setResource(0);
        _template->receive->setResource(0);
    }
    update();
}

} // namespace qm
