/*
 * Runs the window of a global event: a strip with the event's balance, a tab bar and the pages
 * under it. The running event is looked up again wherever it is needed, so a change of stage shows
 * without reopening. The description page is made at the start; shop and leaders join once the
 * event's status allows them, at once or on a later time tick. Titles and pages are added in the
 * same order, because applyTab uses one index for both. While the shop page is active, the
 * header's close button steps back inside the window.
 */
#include "view/dialogs/event/event_dialog.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/task.hpp"
#include "game/core/logger.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/common.hpp"
#include "game/language/event_tab_description.hpp"
#include "game/language/event_tab_leaders.hpp"
#include "game/language/event_tab_shop.hpp"
#include "game/language/global_event.hpp"
#include "game/model/event_info.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "view/dialogs/event/event_page_data.hpp"
#include "view/dialogs/event/info/event_info_tab.hpp"
#include "view/dialogs/event/rating/event_rating_tab.hpp"
#include "view/dialogs/event/shop/event_shop_tab.hpp"

namespace qm {

namespace {

using model::BaseEventInfo;

constexpr Point STRIP_AT{24, 105};
constexpr double ROW_GAP = 4;
constexpr double LABEL_DROP = 3;
constexpr Color GOLD = 0xC69946;

/// Whether the shop and the leaders belong to the event's stage.
bool hasEventPages(const model::IBaseGlobalEventInfo* event) {
    // No event counts as no pages, so callers may pass the pointer unchecked.
    return event &&
           (event->status == BaseEventInfo::STATUS_ACTIVATE || event->status == BaseEventInfo::STATUS_COMPLETE);
}

} // namespace

void EventDialogEfirBorder::visualize() {
    const auto event = HelperUserInfo::runningEvent();
    const auto looks = event ? event->dataTrelliq() : nullptr;
    _background = addImage("resource_helper_border");
    // Without looks, or with an empty icon name in them, the general icon stands in.
    _icon = addImage(looks && !looks->icon.empty() ? looks->icon : "efir_icon");
    const std::string caption = looks ? looks->moneyCaption() : std::string();
    _caption = addLabel(caption + Language::common::doubleDot(), TextStyle::of("titles_gold_narrow", 30, GOLD));
    _amount = addLabel({}, TextStyle::of("titles_gold", 30, GOLD));
    _amount->setName("eventMoney");
    _separator = addImage("resource_helper_separator");
    place(_separator).centerHorizontally(*_background).y(_background->bottom() + 10);
    // Applies a showSeparator call that came before the separator existed.
    _separator->setVisible(_showSeparator);
    refresh();

    using namespace ManagerStream;
    listen(UPDATE_TIME, &EventDialogEfirBorder::refresh);
    // Task notices can change the balance between two time ticks, so they refresh the strip too.
    for (const auto& notice : {TASK_ADD, TASK_UPDATE, TASK_REMOVE}) listen(notice, &EventDialogEfirBorder::refresh);
}

void EventDialogEfirBorder::refresh() {
    // A new stage brings a new record: the balance is read from the event that runs now, and stays while none does.
    if (const auto event = HelperUserInfo::runningEvent()) _amount->setText(MathEX::numberToString(event->money));
    // A new amount can have another width, which shifts the whole row.
    layOutRow();
}

void EventDialogEfirBorder::layOutRow() {
    // Centres icon, caption and amount as one row. With widths 40, 120 and 60 the row is 228; on a
    // background 400 wide at x 0 it starts at 86, the caption at 130 and the amount at 254, which
    // leaves 86 free on the right.
    const double row = _icon->width() + _caption->width() + _amount->width() + 2 * ROW_GAP;
    const double left = _background->x() + (_background->width() - row) / 2;
    const Rect back = _background->bounds();
    place(_icon).x(left).centerVertically(back);
    place(_caption).rightOf(*_icon, ROW_GAP).centerVertically(back);
    // The drop is added after centring, which sets y anew on each call, so repeated refreshes
    // don't push the label further down.
    _caption->setY(_caption->y() + LABEL_DROP);
    place(_amount).rightOf(*_caption, ROW_GAP).centerVertically(back);
    _amount->setY(_amount->y() + LABEL_DROP);
}

void EventDialogEfirBorder::showSeparator(bool value) {
    // Remembered even when the strip isn't built yet; visualize reads it then.
    _showSeparator = value;
    if (_separator) _separator->setVisible(value);
}

std::string EventDialogEfirBorder::amountText() const {
    return _amount ? _amount->text() : std::string();
}

void EventDialog::initialize() {
    AnaliticsManager::questWindowOpen("global");
    const auto event = HelperUserInfo::runningEvent();
    // The title, the strip and the pages rely on the event and its data, so the window closes here
    // before any part of it is made.
    if (!event || !event->data() || !event->dataTrelliq()) {
        Logger::addMsg(event ? "the event dialog was opened for an event of an unknown kind " +
                                   std::to_string(event->type)
                             : std::string("the event dialog was opened while no event runs"));
        return close();
    }
    initHeaderTitle(Language::globalEvent::shortName(event->type));
    drawImageBackground();
    hideResources();

    _strip = addAt(make<EventDialogEfirBorder>(), STRIP_AT);
    // The order of the titles must match the order in which createPages and createEventPages fill
    // _pages.
    std::vector<std::string> titles{Language::eventTabDescription::name()};
    if (hasEventPages(event.get())) {
        titles.push_back(Language::eventTabShop::name());
        titles.push_back(Language::eventTabLeaders::name());
    }
    _tabs = addAt(make<DialogTabsBar>(std::move(titles), DialogTabsBar::HORIZONTAL),
                  {STRIP_AT.x, STRIP_AT.y + EventDialogEfirBorder::HEIGHT});
    listen(_tabs, TabBarEvent::TAB_SELECTED, &EventDialog::tabs_tabSelected);

    createPages();
    listen(ManagerStream::UPDATE_TIME, &EventDialog::onTick);
}

void EventDialog::initHeaderTitle(const std::string& title) {
    setCaption(GameUtils::toUp(title));
}

void EventDialog::createPages() {
    _pages.clear();
    _labels.clear();
    _infoTab = addAt(make<EventInfoTab>(PanelData::of(EventPageData{Language::eventTabDescription::name()}), _labels),
                     {0, PAGE_TOP});
    _infoTab->initialize(contentWidth(), contentHeight());
    _pages.push_back(_infoTab);
    if (hasEventPages(HelperUserInfo::runningEvent().get())) createEventPages();
    // The tab bar stays over the pages, whose columns may scroll under it.
    setChildIndex(_tabs, numChildren() - 1);
    applyTab(0);
}

void EventDialog::createEventPages() {
    // Set before the pages are made and not reset here, so onTick can't add the tabs and pages
    // twice.
    _eventPages = true;
    _shopTab =
        addAt(make<EventShopTab>(PanelData::of(EventPageData{Language::eventTabShop::name()}), _labels), {0, PAGE_TOP});
    // Lets the shop page put its own title into the window's header.
    _shopTab->setCaptionhandler([this](const std::string& title) { initHeaderTitle(title); });
    listen(_shopTab, EventShopTab::TILE_SELECTED_EVENT, &EventDialog::unit_selectedHandler);
    _shopTab->initialize(contentWidth(), contentHeight());
    _pages.push_back(_shopTab);

    _ratingTab = addAt(make<EventRatingTab>(PanelData::of(EventPageData{Language::eventTabLeaders::name()}), _labels),
                       {0, PAGE_TOP});
    _ratingTab->initialize(contentWidth(), contentHeight() - PAGE_TOP);
    _pages.push_back(_ratingTab);
}

void EventDialog::onTick() {
    // Does its work once: when the window was opened before the stage of the shop and the leaders,
    // and the event reaches it while the window is open.
    if (_eventPages || !hasEventPages(HelperUserInfo::runningEvent().get())) return;
    _tabs->addTab(Language::eventTabShop::name());
    _tabs->addTab(Language::eventTabLeaders::name());
    createEventPages();
    // Pages added later would lie over the tab bar, so it is raised again.
    setChildIndex(_tabs, numChildren() - 1);
    // Brings the player back to the description, whichever page was open.
    applyTab(0);
}

void EventDialog::applyTab(int index) {
    // An index outside the tabs is ignored and the current page stays.
    if (index < 0 || index >= tabCount()) return;
    SoundData::playSound("tab_switch");
    _active = index;
    // Hiding all pages first means that the one shown below is the only visible one.
    for (const auto& page : _pages) page->setVisible(false);
    const auto& page = _pages[index];
    page->setVisible(true);
    // A page is initialized at most once here; later visits only show it again.
    if (!page->initialized()) page->initialize(contentWidth(), contentHeight());
    page->updateCaption();
    _tabs->selectTab(index);
}

void EventDialog::unit_selectedHandler(const ShopSelection& selection, const DisplayEvent& event) {
    event.stopPropagation();
    _tabs->setVisible(false);
    // With the tab bar hidden, the shop page moves up by the bar's height to take its room.
    _shopTab->setY(PAGE_TOP - _tabs->height());
    _shopTab->updateInfo(selection.unit, selection.data, selection.builderId);
    _strip->showSeparator(true);
}

void EventDialog::header_dialogCloseHandler() {
    // _shopTab is empty until the event pages exist, and the index is checked before it is used on
    // _pages.
    if (_shopTab && _active < tabCount() && _pages[_active] == _shopTab) {
        if (const auto event = HelperUserInfo::runningEvent(); event && event->data())
            initHeaderTitle(event->data()->name());
        // Undoes what unit_selectedHandler did: the tab bar returns, the separator goes and the
        // page moves back down before the shop itself steps back.
        _tabs->setVisible(true);
        _strip->showSeparator(false);
        _shopTab->setY(PAGE_TOP);
        _shopTab->clickBackHandler();
        return;
    }
    BaseDialog::header_dialogCloseHandler();
}

} // namespace qm
