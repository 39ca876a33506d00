/*
 * Builds the detail page for one shop item or one builder and keeps it in step with what the
 * player holds. The layout is made once, filled through update and updateItemCount, and only then
 * subscribed to the notices. update writes the price, while updateItemCount writes the owned text
 * and decides whether the button can be pressed. Both use the price bar without a null check, so
 * they may run only after the layout. A press on the button goes to buy, which dispatches a
 * request and changes nothing on the page itself.
 */
#include "view/dialogs/event/shop/event_shop_item_view.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/item.hpp"
#include "game/core/events/task.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/builders_tab.hpp"
#include "game/language/common.hpp"
#include "game/language/general_staff_dialog.hpp"
#include "game/language/shop_item_dialog.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/event_info.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/city_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/rules/item_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/containers.hpp"
#include "view/components/image_containers.hpp"
#include "view/dialogs/event/event_money_bar.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/flow.hpp"

namespace qm {

namespace {

constexpr double MARGIN = 24;
constexpr double GAP = 16;
/// The labels' line boxes reach below their letters; this sets the letters in the middle of their wells.
constexpr double LABEL_LIFT = 14;

// Numbers count from 1, so builder 2 is the entry at index 1. A missing city, or a number outside
// 1 to the table's size, gives null. The result holds a copy of the entry, not a pointer into the
// city's table.
std::shared_ptr<const BuildersData> builderAt(int number) {
    const auto city = DictionaryInfo::cities()[CityProxy::cityId()];
    if (!city || number < 1 || number > static_cast<int>(city->builders.size())) return nullptr;
    return std::make_shared<const BuildersData>(city->builders[static_cast<std::size_t>(number - 1)]);
}

} // namespace

void EventShopItemView::visualize() {
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    setVerticalScrollPolicy(ScrollPolicy::AUTO);
    setSize(_contentWidth, _contentHeight);
    _event = HelperUserInfo::runningEvent();
    _picture =
        addAt(make<PreviewFrame>(isBuilder() ? std::string(FileList::bigIconBuilder()) : _itemData->previewSource()),
              {MARGIN, 0});
    if (_itemData && _itemData->skinId > 0) {
        const auto magnifier = addImage("ico_search_btn");
        magnifier->setName("skinPreview");
        place(magnifier).alignRight(*_picture, 8).alignBottom(*_picture, 8);
        onTap(magnifier, [id = _itemData->id] {
            PanelManager::openNewGui(Panels::PREVIEW_SKIN_DIALOG, {.id = id}, {.isFromQueue = true});
            AnaliticsManager::uiWindow("event_shop_tab", "info_skin");
        });
    }

    const double right = _contentWidth - MARGIN;
    _ownedPanel = add<View>();
    const auto ownedBack = _ownedPanel->addImage("item_count_back");
    _ownedLabel = _ownedPanel->addLabel({}, TextStyle::white(28).centered().boxed(ownedBack->width() - 20));
    place(_ownedLabel).centerIn(*ownedBack);
    _ownedLabel->setY(_ownedLabel->y() - LABEL_LIFT);
    _ownedLabel->setName("ownedLabel");
    place(_ownedPanel).x(right - ownedBack->width()).y(10);

    _priceBar = add<EventMoneyBar>();
    _priceBar->setButtonLabelText(isBuilder() ? Language::generalStaffDialog::addGeneralBtn()
                                              : Language::common::btnBuyNowCaption());
    listen(_priceBar, StylizedActionBarEvent::BUTTON_CLICK, &EventShopItemView::buy);
    _priceBar->button()->setName("eventBuyButton");
    place(_priceBar).x(right - _priceBar->width()).alignBottom(*_picture, 40);

    const std::string description = isBuilder() ? Language::buildersTab::caption()
                                                : StringUtils::format(_itemData->description(), _itemData->value);
    // Everything below the picture stacks through the flow, so a description that wraps onto more
    // lines pushes the note down, and the page scrolls when the whole is taller than the view.
    Flow flow(_picture->bottom());
    _description =
        addLabel(description, TextStyle::narrow(28, INK).wrapped(_contentWidth - 2 * MARGIN).withLeading(-2));
    flow.next(_description, GAP).x(MARGIN);
    if (_itemData && !_itemData->smallDescription().empty()) {
        const auto note = add<View>();
        const auto star = note->addImage("gold_star");
        // Only the notes of city skins are formatted with the item's value; other notes are shown
        // as written.
        const std::string text = qm::contains(ItemData::CITY_SKINS, _itemData->id)
                                     ? StringUtils::format(_itemData->smallDescription(), _itemData->value)
                                     : _itemData->smallDescription();
        const auto line = note->addLabel(text, TextStyle::narrow(26, INK).wrapped(_contentWidth - 2 * MARGIN - 60));
        place(line).rightOf(*star, 10).centerVertically(*star);
        flow.next(note, GAP).x(MARGIN);
    }
    flow.next(add<Spacer>(20), 0);

    // Whether a builder's panel shows is decided once; its label and the button follow the hires.
    if (isBuilder()) _ownedPanel->setVisible(_targetBuilderId - 1 <= CityProxy::builders());
    // The first fill is done by hand, since the listeners below act only when a notice arrives.
    update();
    updateItemCount();
    using namespace ManagerStream;
    listen(UNITS_UPDATE, &EventShopItemView::update);
    // Tasks of other types leave the price alone, and a notice without a task is ignored.
    listen(TASK_UPDATE, [this](const std::shared_ptr<model::Task>& task) {
        if (task && task->type() == model::Task::GLOBAL_EVENT) update();
    });
    listen(ITEM_UPDATE, &EventShopItemView::updateItemCount);
    listen(UNITS_ACCESS_UPDATE, &EventShopItemView::updateItemCount);
    listen(CITY_BUILDERS_ADD, [this] {
        update();
        updateItemCount();
    });
}

bool EventShopItemView::isCitySkin() const {
    return _itemData && qm::contains(ItemData::CITY_SKINS, _itemData->id);
}

// Gives 0 when the city or the builder's entry is not found. A builder's price is looked up in the
// city that is current at the time of the call, not the one at construction.
int EventShopItemView::price() const {
    if (_itemData) return _itemData->eventMoney;
    // The price is that of the entry whose id is the number; the manager decides by the entry at that position.
    const auto city = DictionaryInfo::cities()[CityProxy::cityId()];
    if (!city) return 0;
    const auto* entry = findIf(city->builders, [&](const BuildersData& each) { return each.id == _targetBuilderId; });
    return entry ? entry->eventMoney : 0;
}

// For a builder the button's visibility is set here as well as in updateItemCount, because a units
// or task notice runs this method alone. The two conditions have to stay the same.
void EventShopItemView::update() {
    _priceBar->setLabelText(MathEX::numberToString(price()));
    if (isBuilder()) _priceBar->button()->setVisible(_targetBuilderId - 1 <= CityProxy::builders());
}

void EventShopItemView::updateItemCount() {
    if (isBuilder()) {
        const int builders = CityProxy::builders();
        _ownedLabel->setText(builders >= _targetBuilderId ? Language::buildersTab::workerHired()
                                                          : Language::buildersTab::workerNotHired());
        // The button shows once the builders before this one are hired, and can be pressed only
        // when this one is next. For builder 3: with 1 builder it is hidden, since 2 <= 1 fails;
        // with 2 it shows and is enabled; with 3 it shows but is disabled, and the label reads as
        // hired.
        _priceBar->button()->setVisible(_targetBuilderId - 1 <= builders);
        _priceBar->setButtonDisabled(builders != _targetBuilderId - 1);
        return;
    }
    const int count = UserProxy::getItemValue(_itemData->id);
    // A city skin is bought once, so any count other than 0 disables the button. Other items can
    // be bought again, so their button stays enabled whatever the count.
    if (isCitySkin()) {
        _ownedLabel->setText(count > 0 ? Language::shopItemDialog::castleBuy()
                                       : Language::shopItemDialog::castleNotBuy());
        _priceBar->setButtonDisabled(count != 0);
    } else {
        _ownedLabel->setText(Language::shopItemDialog::ownedHint() + Language::common::doubleDot() + " " +
                             MathEX::numberToString(count));
        _priceBar->setButtonDisabled(false);
    }
    _priceBar->button()->setVisible(true);
}

// A builder's request carries its table entry, which is null if the number has no place in the
// current city's table; an item's request carries only the id.
void EventShopItemView::buy() {
    if (isBuilder()) {
        dispatch(UserActionStream::USER_BUY_BUILDER,
                 {.data = builderAt(_targetBuilderId), .lastTabId = -1, .real = false});
    } else {
        dispatch(UserActionStream::ITEMS_BUY, {.id = _itemData->id, .real = false});
    }
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

std::string EventShopItemView::ownedText() const {
    return _ownedLabel ? _ownedLabel->text() : std::string();
}

std::string EventShopItemView::priceText() const {
    return _priceBar ? _priceBar->labelText() : std::string();
}

Button* EventShopItemView::buyButton() const {
    return _priceBar ? _priceBar->button() : nullptr;
}

// False before the build too, so a true result means that the panel exists and is visible.
bool EventShopItemView::ownedShown() const {
    return _ownedPanel && _ownedPanel->visible();
}

} // namespace qm
