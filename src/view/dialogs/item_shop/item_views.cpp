/*
 * Builds the scrolling card of one item: picture, count box, texts and the controls that the
 * subclass adds beside the picture. A new item is only stored until visualize has run; after that
 * each new item rebuilds the whole card through fill, which calls the subclass hooks addActions
 * and then, by way of updateButtons, showCount. A change of inventory or city skin needs
 * updateButtons alone, which rewrites the count and the button states without a rebuild. Buying
 * and using are dispatched as user actions, so nothing here changes the stock itself.
 */
#include "view/dialogs/item_shop/item_views.hpp"

#include "game/core/events/item.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/common.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/shop_item_dialog.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "view/components/image_containers.hpp"

namespace qm {

namespace {

namespace words = Language::shopItemDialog;

constexpr int WIDTH = 720;

/// What is opened as soon as it is bought, or counted elsewhere, has no stock worth showing.
bool hidesCount(const ItemData& item) {
    // The pack test is a range, so it relies on the ids from FISHKA_PACK_1 to FISHKA_PACK_3
    // belonging to packs alone.
    return item.itemGroup == ItemData::GROUP_CHEST || item.itemGroup == ItemData::GROUP_ARSENAL ||
           item.type == ItemData::TYPE_CHEST ||
           (item.id >= ItemData::FISHKA_PACK_1 && item.id <= ItemData::FISHKA_PACK_3);
}

} // namespace

void BaseItemUI::setNewData(std::shared_ptr<const ItemData> item) {
    _data = std::move(item);
    if (_built) fill();
}

// An item must have been set before this runs, because fill reads _data without checking it.
void BaseItemUI::visualize() {
    _built = true;
    setSize(_size);
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    fill();
}

// The order matters: the texts and actions are placed against the picture and the count box, and
// showCount writes to controls that addActions creates. The final scroll brings a card left
// scrolled down by the previous item back to its top.
void BaseItemUI::fill() {
    disposeChildren();
    _picture = addAt(make<PreviewFrame>(_data->previewSource()), {OFFSET, 6});
    _countBox = addImage("item_count_back");
    place(_countBox).alignRight(Rect({}, _size), OFFSET).alignTop(_picture, 44);
    _countLabel = add<FittedLabel>(TextStyle::of("titles_gold", 34).centered(), _countBox->bounds().inflated(-15, 0));
    addTexts();
    addActions();
    updateButtons();
    scrollTo({});
}

void BaseItemUI::addTexts() {
    const auto prose = TextStyle::narrow(29, INK).centered().wrapped(WIDTH).withLeading(-3);
    const auto title = addLabel(_data->name(), TextStyle::of("titles_dark", 42).centered().wrapped(WIDTH));
    place(title).x(OFFSET).below(_picture, 12);
    const auto description = addLabel(_data->description(), prose);
    place(description).x(OFFSET).below(title, 6);

    const auto& gain = _data->smallDescription();
    // For a skin the short description is a pattern that takes the item's value; for other items
    // it is shown as it stands.
    const auto award = addLabel(isSkin() ? StringUtils::format(gain, _data->value) : gain,
                                TextStyle::of("titles_dark_green", 31).atMost(WIDTH - 50).wrapped());
    // The row is at least 44 high and grows with an award that wraps, which pushes the separator
    // and the text below it down.
    const Rect line(OFFSET, description->bottom() + 12, WIDTH, std::max(44.0, award->height()));
    centerRow({addImage("level_icon"), award}, line, 10);

    const auto separator = addImage("resource_helper_separator", {OFFSET, line.bottom() + 10});
    place(addLabel(_data->howGetDescription(), prose.sized(27))).x(OFFSET).below(separator, 10);
}

void BaseItemUI::updateButtons() {
    if (_built) showCount(UserProxy::getItemValue(_data->id));
}

bool BaseItemUI::isSkin() const {
    return qm::contains(ItemData::CITY_SKINS, _data->id);
}

std::string BaseItemUI::ownedText(int count) {
    return words::ownedHint() + Language::common::doubleDot() + " " + MathEX::numberToString(count);
}

void ShopItemUI::addActions() {
    _purchaseBar = add<PurchaseBar>(PurchaseBar::CENTER, false);
    _purchaseBar->setLabelText(MathEX::numberToString(_data->money));
    _purchaseBar->setButtonLabelText(Language::common::buyCaption());
    place(_purchaseBar).alignLeft(_countBox).below(_countBox, 32);
    listen(_purchaseBar, StylizedActionBarEvent::BUTTON_CLICK,
           [this] { dispatch(UserActionStream::ITEMS_BUY, {.id = _data->id}); });

    // The box and label are hidden, not left out, so the bar keeps its left edge from the box and
    // showCount can still write to the label.
    if (!hidesCount(*_data)) return;
    _countBox->setVisible(false);
    _countLabel->setVisible(false);
    place(_purchaseBar).centerVertically(_picture);
}

void ShopItemUI::showCount(int count) {
    // A skin can be bought once, so owning one disables the button; other items stay on sale
    // whatever the count.
    _purchaseBar->setButtonDisabled(isSkin() && count > 0);
    _countLabel->setText(!isSkin() ? ownedText(count) : count > 0 ? words::castleBuy() : words::castleNotBuy());
}

// The button and the hint share one place under the count box; showCount sees to it that at most
// one of them is visible.
void MyItemUI::addActions() {
    _useButton = addButton<GreenRegularButton>(words::btnUse(), &MyItemUI::use);
    place(_useButton).centerHorizontally(_countBox).below(_countBox, 32);
    _useLabel =
        addLabel(words::notUseInShopHint(), TextStyle::of("titles_white", 31).centered().wrapped(_countBox->width()));
    place(_useLabel).alignLeft(_countBox).centerVertically(_useButton);

    if (!isSkin()) return;
    const auto magnifier = addImage("ico_search_btn");
    place(magnifier).alignLeft(_picture, 15).alignBottom(_picture, 15);
    onTap(magnifier,
          [this] { PanelManager::openNewGui(Panels::PREVIEW_SKIN_DIALOG, {_data->id}, {.isFromQueue = true}); });
}

void MyItemUI::showCount(int count) {
    // With 3 of an ordinary item the button shows if isUseShop is set and the hint if not; with 0
    // neither shows. A skin has the button in either case, even at a count of 0.
    _useButton->setVisible(isSkin() || (count > 0 && _data->isUseShop));
    _useLabel->setVisible(!isSkin() && count > 0 && !_data->isUseShop);
    if (!isSkin()) return _countLabel->setText(ownedText(count));

    const bool installed = isInstalled();
    _countLabel->setText(installed ? words::castleSetup() : words::castleNotSetup());
    _useButton->setLook(installed ? ButtonLook::RED : ButtonLook::GREEN);
    _useButton->setLabel(installed ? Language::locationViewDialog::abandoneBtn() : words::setup());
}

bool MyItemUI::isInstalled() const {
    return isSkin() && _data->skinId == CityProxy::skinId();
}

void MyItemUI::use() {
    // Taking a skin off means using the default skin in its place, so both directions go out as
    // the same action with a different id.
    const int id = isInstalled() ? ItemData::DEFAULT_SKIN_ID : _data->id;
    dispatch(UserActionStream::ITEMS_USE, {.id = id, .useShop = true, .cityId = CityProxy::cityId()});
}

} // namespace qm
