/*
 * Lists what the event's shop sells and swaps the list for a detail view when a row is chosen. The
 * tab looks up the running event's rules and hands them to the container, which turns the matching
 * items, and after them the city's builders, into rows. A tapped row raises one event with its
 * unit, item and builder number; updateInfo takes the same three values and opens the matching
 * view while the list is hidden. clickBackHandler reverses that step, or closes the dialog when no
 * detail view is open.
 */
#include "view/dialogs/event/shop/event_shop_tab.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/item.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/logger.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/builders_tab.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/event_info.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/city_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/containers.hpp"
#include "view/components/image_containers.hpp"
#include "view/dialogs/event/event_dialog.hpp"
#include "view/dialogs/event/shop/event_shop_item_view.hpp"
#include "view/dialogs/event/shop/event_shop_unit_view.hpp"

#include <algorithm>

namespace qm {

namespace {

constexpr int DESCRIPTION_SIZE = 28;
constexpr std::size_t FIRST_OFFERED_BUILDER = 2;

const std::vector<BuildersData>& buildersOfCityOnScreen() {
    static const std::vector<BuildersData> none;
    const auto city = DictionaryInfo::cities()[CityProxy::cityId()];
    return city ? city->builders : none;
}

std::string builderName(int number) {
    return StringUtils::format(Language::buildersTab::panelCaption(), number);
}

} // namespace

// A row.

EventShopTabTile::EventShopTabTile(std::shared_ptr<const ItemData> item, bool addSeparator)
    : EventTabBaseTile(DESCRIPTION_SIZE, true, addSeparator), _data(std::move(item)), _separatorShown(addSeparator) {}

EventShopTabTile::EventShopTabTile(int builderId, bool addSeparator)
    : EventTabBaseTile(DESCRIPTION_SIZE, true, addSeparator), _builderId(builderId), _separatorShown(addSeparator) {}

void EventShopTabTile::visualize() {
    // The unit is looked up before the base class builds the row, because addIcon and addBorder
    // depend on it. If the id is unknown, the row is drawn as a plain item.
    if (_data && _data->unitId > 0) {
        _unitData = DictionaryInfo::units()[_data->unitId];
        if (!_unitData) Logger::addMsg("the event shop offers an unknown unit " + std::to_string(_data->unitId));
    }
    EventTabBaseTile::visualize();
    // A separator is made even for a row that must not show one, so that showSeparator can turn it
    // on later without building anything.
    if (!_separator) {
        _separator = addStretched("resource_helper_separator", {0, iconBottom() + 10, WIDTH, 12});
    }
    _separator->setVisible(_separatorShown);
    if (_data && !isUnit() && _data->itemGroup == ItemData::GROUP_ALLIANCE) showBadge(std::to_string(_data->level));
    checkUnlocked();
    listen(ManagerStream::ITEM_UPDATE, &EventShopTabTile::checkUnlocked);
    listen(ManagerStream::UNITS_ACCESS_UPDATE, &EventShopTabTile::checkUnlocked);
}

void EventShopTabTile::addIcon() {
    std::string url;
    if (_unitData) {
        url = _unitData->iconSource();
    } else if (_builderId > 0) {
        url = FileList::builderIcon();
    } else if (_data) {
        url = _data->iconSource();
    }
    _picture = addAt(make<PictureHolder>(), _backgroundIcon->bounds().center());
    _picture->setUrl(url);
    _icon = _picture;
}

void EventShopTabTile::addBorder() {
    if (!isUnit()) EventTabBaseTile::addBorder();
}

void EventShopTabTile::addUnitNameLabel() {
    EventTabBaseTile::addUnitNameLabel();
    _unitNameLabel->setText(_builderId > 0 ? builderName(_builderId) : _data ? _data->name() : std::string());
}

void EventShopTabTile::addUnitDescriptionLabel() {
    EventTabBaseTile::addUnitDescriptionLabel();
    std::string text;
    if (_builderId > 0) {
        text = Language::buildersTab::caption();
    } else if (_data) {
        // The row fills the placeholder as the item's own view does, rather than showing "{0}".
        text = StringUtils::format(_data->description(), _data->value);
    }
    _unitDescriptionLabel->setText(std::move(text));
}

void EventShopTabTile::showBadge(const std::string& text) {
    addLevelBackground();
    addLevelValue();
    _levelValue->setText(text);
    place(_levelValue).centerIn(*_levelBackground);
}

// Runs once while the row is drawn and again on item and unit access notices. The test of
// _levelValue keeps repeated notices from stacking badges.
void EventShopTabTile::checkUnlocked() {
    // A badge once shown stays.
    if (_unitData && !_levelValue && qm::contains(UserProxy::accesUnits(), _unitData->id)) showBadge("1");
}

void EventShopTabTile::tileSelected() {
    // A unit's row sends its unlocking item as well, so a receiver has to test the unit first, as
    // updateInfo does.
    raise(TILE_SELECTED_EVENT, {.unit = _unitData, .data = _data, .builderId = _builderId});
}

void EventShopTabTile::showSeparator(bool value) {
    _separatorShown = value;
    if (_separator) _separator->setVisible(value);
}

std::string EventShopTabTile::badgeText() const {
    return _levelValue ? _levelValue->text() : std::string();
}

std::string EventShopTabTile::nameText() const {
    return _unitNameLabel ? _unitNameLabel->text() : std::string();
}

std::string EventShopTabTile::descriptionText() const {
    return _unitDescriptionLabel ? _unitDescriptionLabel->text() : std::string();
}

// The list.

std::vector<std::shared_ptr<const ItemData>> EventShopTabTilesContainer::itemsOf(const BaseGlobalEventData* eventData) {
    // An item that is both listed and marked isUseEventShop still gets one row, as the loop visits
    // each dictionary entry once. Without event rules only the marked items remain.
    std::vector<std::shared_ptr<const ItemData>> items;
    for (const auto& [id, item] : DictionaryInfo::items()) {
        if (!item) continue;
        const bool listed = eventData && qm::contains(eventData->listItems, item->id);
        if (item->isUseEventShop || listed) items.push_back(item);
    }
    // Equal sortIds fall back to the id, which keeps the order fixed: the pairs (2, 9), (1, 30),
    // (2, 4) become (1, 30), (2, 4), (2, 9).
    std::ranges::sort(items, [](const auto& one, const auto& other) {
        return std::pair(one->sortId, one->id) < std::pair(other->sortId, other->id);
    });
    return items;
}

// One enabled entry from the second on opens the whole offer, and sale then picks the rows. With
// four builders, the third enabled and the second and fourth on sale, the result is 2 and 4. A
// table with fewer than two entries gives no rows.
std::vector<int> EventShopTabTilesContainer::builderRowsOf(const std::vector<BuildersData>& builders) {
    std::vector<int> rows;
    // The first builder is every city's own; the shop offers those from the second on.
    const auto offered = builders.size() >= FIRST_OFFERED_BUILDER ? std::next(builders.begin()) : builders.end();
    if (std::none_of(offered, builders.end(), [](const BuildersData& entry) { return entry.eventEnabled; }))
        return rows;
    for (auto entry = offered; entry != builders.end(); ++entry) {
        if (entry->sale) rows.push_back(static_cast<int>(entry - builders.begin()) + 1);
    }
    return rows;
}

void EventShopTabTilesContainer::addTexturizedChildren() {
    if (_scroll) return;
    _scroll = addAt(make<ScrollContainer>(), {0, 0});
    _scroll->setSize(_width, _height);
    _scroll->setVerticalScrollPolicy(ScrollPolicy::ON);
    _scroll->setHorizontalScrollPolicy(ScrollPolicy::OFF);
    _scroll->setName("eventShopList");

    const auto items = itemsOf(_eventData.get());
    const auto builders = builderRowsOf(buildersOfCityOnScreen());
    // The total is counted before any row is made, because a row is told at construction whether
    // another follows. With 3 rows in all the tests are 1 < 3, 2 < 3 and 3 < 3, so the last one
    // gets no separator.
    const std::size_t total = items.size() + builders.size();
    const auto addRow = [&](Ref<EventShopTabTile> row) {
        row->setPosition({0, double(_rows.size() * EventTabBaseTile::HEIGHT)});
        _rows.push_back(_scroll->addChild(std::move(row)));
    };
    // Every row but the last has its separator, which a row that draws itself later keeps too.
    for (const auto& item : items) addRow(make<EventShopTabTile>(item, _rows.size() + 1 < total));
    for (const int number : builders) addRow(make<EventShopTabTile>(number, _rows.size() + 1 < total));
}

// Uses _scroll unchecked, so addTexturizedChildren has to have run by now.
void EventShopTabTilesContainer::visualize() {
    if (!_rows.empty()) _rows.back()->showSeparator(false);
    _scroll->invalidate();
}

// The tab.

void EventShopTab::initialize(int contentWidth, int contentHeight) {
    if (initialized()) return;
    BaseItemTab::initialize(contentWidth, contentHeight);
    const auto event = HelperUserInfo::runningEvent();
    // With no running event the type is 0 and the lookup goes ahead with it; itemsOf accepts a
    // null result.
    _type = event ? event->type : 0;
    _eventData = DictionaryInfo::baseGlobalEventTrelliq()[_type];
    _list = addAt(make<EventShopTabTilesContainer>(_eventData, EventTabBaseTile::WIDTH,
                                                   std::max(0, contentHeight - EventDialog::PAGE_TOP - 10)),
                  {24, 10});
}

// The 10 is the y at which updateInfo puts the views, and the clamp keeps a small dialog from
// giving a negative height.
int EventShopTab::detailHeight() const {
    return std::max(0, contentHeight() - EventDialog::PAGE_TOP + DialogTabsBar::TAB_HEIGHT - 10);
}

void EventShopTab::updateInfo(std::shared_ptr<const UnitData> unit, std::shared_ptr<const ItemData> data,
                              int builderId) {
    if (unit) {
        // The previous unit view may still exist, hidden by a step back, so it is disposed before
        // the new one takes its place.
        if (_unitView) _unitView->dispose();
        _unitView =
            addAt(make<EventShopUnitView>(unit, data, 1, EventTabBaseTile::WIDTH + 48, detailHeight()), {0, 10});
        caption(unit->name());
        _list->setVisible(false);
        _unitView->setVisible(true);
        return;
    }
    if (_itemView) discard(_itemView);
    if (!data && builderId <= 0) return;
    _list->setVisible(false);
    caption(data ? data->name() : builderName(builderId));
    // The view starts at x 0 and is 48 wider than the list, which starts at 24, so it reaches 24
    // past the list on both sides.
    _itemView = addAt(
        make<EventShopItemView>(data, data ? -1 : builderId, EventTabBaseTile::WIDTH + 48, detailHeight()), {0, 10});
}

void EventShopTab::clickBackHandler() {
    // Visibility is tested, not just existence, because a unit view is hidden and kept on the way
    // back, while an item view is discarded. A kept but hidden unit view must not swallow the
    // press that should close the dialog.
    if (_unitView && _unitView->visible()) {
        _unitView->setVisible(false);
        _list->setVisible(true);
        return;
    }
    if (_itemView) {
        discard(_itemView);
        _list->setVisible(true);
        return;
    }
    SoundData::playSound("minimize");
    PanelManager::closeNewGui(Panels::EVENTS_DIALOG);
}

void EventShopTab::onDispose() {
    discard(_list);
    discard(_itemView);
    discard(_unitView);
    _eventData = nullptr;
    BaseItemTab::onDispose();
}

} // namespace qm
