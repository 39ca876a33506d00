/*
 * Offers the next marshal for hire, either for resources or for the premium price, or points to
 * the staff building when its level allows no more. The panel picks the marshal, compares the
 * price with the city's stock and dispatches the purchase; the view only draws and raises click
 * events. Opening builds the view, and closing drops it along with its listeners. A purchase does
 * not close the panel itself: it sets _waiting, and the event that a marshal was added then closes
 * it.
 */
#include "view/dialogs/building/marshal/add_marshal_panel.hpp"

#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/marshal.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/building_info_tab.hpp"
#include "game/language/common.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/general_staff_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/managers/action/tutorial_arrow.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/rules/quest_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/numbers.hpp"
#include "platform/kit/reveal.hpp"
#include "view/components/requirement_manager.hpp"
#include "view/components/tutorial_pointer.hpp"

namespace qm {

namespace {

constexpr int MARGIN = 24;
constexpr int RESOURCE_CELLS = 4;
// In the order of resource ids 1 to 4, because setResources finds a cell by the id minus one.
constexpr std::array<std::string_view, RESOURCE_CELLS> CELL_ICONS{"btn_ico_food_enabled", "btn_ico_wood_enabled",
                                                                  "btn_ico_iron_enabled", "btn_ico_stone_enabled"};
// The caption's height in the two modes of updateRequirements; the portrait and the description
// are placed relative to it.
constexpr double PRICE_CAPTION_Y = 366;
constexpr double LOCK_CAPTION_Y = 306;
constexpr double DESCRIPTION_GAP = 52;
constexpr double PORTRAIT_GAP = 22;

bool guidesHiring() {
    return TutorialArrow::hasGuidance(QuestData::TYPE_TUTORIAL_SERVER_MARCHAL_BUY);
}

// The highest staff building in the current city counts; without one the level is 0.
int staffLevel() {
    const auto staff =
        HelperUserInfo::getCityBuildingInfoMaxLevel(CityProxy::cityId(), BuildingCodes::TYPE_MARSHAL_STAFF);
    return staff ? staff->level : 0;
}

} // namespace

void ResourceRequirementF::onCreate() {
    View::onCreate();
    // Added before the icon and the figure, so it lies beneath them. It is more than decoration: a
    // visible lock is also what makes the cell react to taps.
    lock = addImage("buy_general_resources_lock");
    icon = addAt(make<Sprite>(), {4, 0});
    value = addLabel("", TextStyle::of("titles_gold", 28), {56, 0});
    lock->setVisible(false);
}

void BuyGeneralResources::visualize() {
    back = addImage("buy_general_resources_back");
    caption = addLabel("", TextStyle::of("titles_gold", 34), {MARGIN, 6});
    // Shares the width between the margins evenly: with a back 768 wide and five prices, (768 -
    // 48) / 5 gives 144 each.
    const double cellWidth = (back->width() - 2 * MARGIN) / static_cast<double>(prices.size());
    for (std::size_t index = 0; index < prices.size(); ++index) {
        prices[index] = addAt(make<ResourceRequirementF>(), {MARGIN + static_cast<double>(index) * cellWidth, 48});
        prices[index]->setName(fmt::format("price{}", index));
    }
    btnAdd = add<GreenRegularButton>(Language::generalStaffDialog::addGeneralBtn());
    place(btnAdd).below(*back, 24).centerHorizontally(*back);
    btnBuy = add<PurchaseBar>();
    place(btnBuy).below(*btnAdd, 30).centerHorizontally(*back);
}

void BuyGeneralObteins::visualize() {
    // The bold style is for the required level, which updateRequirements puts in b tags.
    obtainLabel =
        addLabel("", TextStyle::narrow(27, INK).withBold(TextStyle::white(30, INK)).wrapped(720).centered(), {});
    buttonUpgrade = add<GreenRegularButton>(Language::commonMobile::btnGoTo());
    itemIconSlot = add<Sprite>();
}

void BuyGeneralXpBlock::onCreate() {
    View::onCreate();
    addImage("experience_icon");
    xpValue = addLabel("", TextStyle::white(28), {56, 8});
}

// The heights set here are provisional. updateRequirements moves the blocks once it is known
// whether the price or the staff requirement is shown.
void BuyGeneralDialogTemplateIF::visualize() {
    iconSlot = add<ImageContainer243x243>();
    place(iconSlot).centerHorizontally(Rect(0, 0, 768, 0)).y(20);
    captionLabel = addLabel("", TextStyle::white(40, INK).centered().wrapped(720), {MARGIN, PRICE_CAPTION_Y});
    descriptionLabel = addLabel("", TextStyle::narrow(32, INK).wrapped(720), {MARGIN, 0});
    xpBlock = addAt(make<BuyGeneralXpBlock>(), {MARGIN, 0});
    obtains = add<BuyGeneralObteins>();
    resources = add<BuyGeneralResources>();
}

void AddMarshalDialogUi::visualize() {
    _scroll = add<ScrollContainer>();
    _scroll->setSize(_contentWidth, _contentHeight);
    _scroll->scrollOnly(Axis::VERTICAL);
    _scroll->setLayout(ItemLayout::vertical().padded({.bottom = 30}));
    _layout = _scroll->add<BuyGeneralDialogTemplateIF>();
}

// Takes effect once, and only after visualize has built the layout; a null marshal is ignored. The
// guard also keeps the icons and listeners from being added twice.
void AddMarshalDialogUi::initialize(std::shared_ptr<const MarshalData> current) {
    if (_initialized || !current || !_layout) return;
    _initialized = true;
    _current = std::move(current);
    auto& layout = *_layout;
    layout.xpBlock->setVisible(false);
    layout.captionLabel->setText(_current->name());
    layout.descriptionLabel->setText(_current->description());
    layout.descriptionLabel->setTouchable(false);
    listen(layout.obtains->buttonUpgrade, Events::TRIGGERED, [this] {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        raise(NEED_SHTAB_CLICK);
    });
    layout.iconSlot->setPicture(_current->lockSource(), true);

    auto& resources = *layout.resources;
    for (int index = 0; index < RESOURCE_CELLS; ++index) {
        resources.prices[index]->icon->addChild(make<Image>(guiTexture(CELL_ICONS[index])));
        listen(resources.prices[index], Events::TOUCH, [this, index](const TouchEvent& event) {
            const auto& cell = _layout->resources->prices[index];
            // A tap counts only while the lock shows, that is, while the city is short of this
            // resource.
            if (cell->lock->visible() && event.touch(cell, TouchPhase::BEGAN)) raise(NEED_RESOURCES_CLICK);
        });
    }
    // The cell after the four resources gets no icon and no handler, so it is hidden.
    resources.prices[RESOURCE_CELLS]->setVisible(false);
    listen(resources.btnAdd, Events::TRIGGERED, [this] { raise(BUY_CLICK); });
    updateQuestHelp();
    resources.btnBuy->setButtonLabelText(Language::common::buyCaption());
    resources.btnBuy->setTitleText(Language::common::saveResoursesTimeCaption());
    resources.btnBuy->setLabelText("0");
    listen(resources.btnBuy, StylizedActionBarEvent::BUTTON_CLICK, [this] { raise(BUY_REAL_CLICK); });
    updateQuestHelp();
    updateLanguage();
}

// Listeners go first, so none is left for controls about to be dropped. With _layout null, the
// update methods that may still be called return early.
void AddMarshalDialogUi::finalize() {
    scope().clear();
    discard(_scroll);
    _layout = nullptr;
}

void AddMarshalDialogUi::updateLanguage() {
    if (_layout) _layout->resources->caption->setText(Language::buildingInfoTab::costCaptionDD());
}

void AddMarshalDialogUi::updateQuestHelp() {
    // The pointer is meant for the first hire, so it is not offered to a player who already has a
    // marshal.
    if (!_layout || !UserProxy::listMarshals().empty()) return;
    TutorialPointer::offer(_layout->resources->btnAdd, {34, -38}, -151);
}

// Switches between the price with its buttons and the notice about the staff level; exactly one of
// the two blocks is visible. In price mode it also hides every resource cell, so setResources has
// to follow.
void AddMarshalDialogUi::updateRequirements(bool resourcesVisible, int shtabLevel) {
    if (!_layout) return;
    auto& layout = *_layout;
    layout.resources->setVisible(resourcesVisible);
    layout.obtains->setVisible(!resourcesVisible);
    // The portrait keeps its distance from the caption.
    const double captionY = resourcesVisible ? PRICE_CAPTION_Y : LOCK_CAPTION_Y;
    // Worked upward from the caption: for a portrait 243 high, 366 - 22 - 243 puts it at 101 in
    // price mode, and 306 puts it at 41 otherwise.
    place(layout.iconSlot).y(captionY - PORTRAIT_GAP - layout.iconSlot->height());
    place(layout.captionLabel).y(captionY);
    place(layout.descriptionLabel).y(captionY + DESCRIPTION_GAP);
    if (resourcesVisible) {
        // Cells the price does not use stay hidden; setResources shows the others.
        for (int index = 0; index < RESOURCE_CELLS; ++index) layout.resources->prices[index]->setVisible(false);
        place(layout.resources).x(MARGIN).below(*layout.descriptionLabel, 30);
    } else {
        auto& lock = *layout.obtains;
        // Names the level after the current one: 3 asks for 4, and no staff building asks for 1.
        // The sum stops at the largest int instead of overflowing.
        lock.obtainLabel->setText(Language::generalStaffDialog::needGeneralShtabDescription() + " " +
                                  Language::shortLevel(fmt::format("<b>{}</b>", saturatingSum(shtabLevel, 1))));
        // The button hangs below the text, so it is placed after the text is set and its height
        // known.
        place(lock.buttonUpgrade).below(*lock.obtainLabel, 24).centerHorizontally(*lock.obtainLabel);
        place(layout.obtains).x(MARGIN).below(*layout.descriptionLabel, 30);
    }
    // Where the portrait and the words leave too little room, the price and the button to hire come first.
    reveal(resourcesVisible ? static_cast<const DisplayObject&>(*layout.resources) : *layout.obtains);
}

void AddMarshalDialogUi::setResources(const RequirementSlots& slots) {
    if (!_layout) return;
    for (const RequirementSlot& slot : slots) {
        // A cell stands for one of the four resources; other requirements have no place here.
        if (slot.type != RequirementSlot::RESOURCE || slot.subType < 1 || slot.subType > RESOURCE_CELLS) continue;
        auto& cell = *_layout->resources->prices[slot.subType - 1];
        cell.value->setText(MathEX::numberToString(slot.amount));
        place(cell.value).centerVertically(*cell.lock);
        place(cell.icon).centerVertically(*cell.lock);
        // Ties the cell to its resource; cellOf searches by this id when a lock is to be changed.
        cell.resourceId = slot.subType;
        cell.setVisible(true);
        // Starts unlocked. AddMarshalPanel::checkResources runs right after and locks what is
        // short.
        cell.lock->setVisible(false);
    }
}

// Returns null for id 0, for a resource that no cell carries and after finalize, and setLocked
// then does nothing.
ResourceRequirementF* AddMarshalDialogUi::cellOf(int resourceId) const {
    if (!_layout || resourceId == 0) return nullptr;
    for (int index = 0; index < RESOURCE_CELLS; ++index) {
        auto& cell = _layout->resources->prices[index];
        if (cell->resourceId == resourceId) return cell.get();
    }
    return nullptr;
}

void AddMarshalDialogUi::setLocked(int resourceId, bool locked) {
    if (auto* cell = cellOf(resourceId)) cell->lock->setVisible(locked);
}

void AddMarshalDialogUi::lockResources(int resourceId) {
    setLocked(resourceId, true);
}

void AddMarshalDialogUi::unlockResources(int resourceId) {
    setLocked(resourceId, false);
}

void AddMarshalDialogUi::setReal(int value) {
    if (_layout) _layout->resources->btnBuy->setLabelText(MathEX::numberToString(value));
}

void AddMarshalPanel::open() {
    // Marshals are offered in a fixed order, with the number hired giving the key: after two hires
    // the entry with key 3 is next. Without such an entry there is nobody to hire.
    _next = DictionaryInfo::marshal()[static_cast<int>(UserProxy::listMarshals().size()) + 1];
    _view = add<AddMarshalDialogUi>(_contentWidth, _contentHeight);
    _view->initialize(_next);
    listen(_view, AddMarshalDialogUi::BUY_CLICK, &AddMarshalPanel::buy);
    listen(_view, AddMarshalDialogUi::BUY_REAL_CLICK, &AddMarshalPanel::buyReal);
    listen(_view, AddMarshalDialogUi::NEED_RESOURCES_CLICK, &AddMarshalPanel::offerResources);
    listen(_view, AddMarshalDialogUi::NEED_SHTAB_CLICK, &AddMarshalPanel::toStaffUpgrade);
    // Needs the view that was just built and initialized, since it fills in its cells and prices.
    fillPrice();
    // Stock can change while the panel is open, so the locks are refreshed on time and resource
    // events. The price itself is not read into the view again.
    listen(ManagerStream::UPDATE_TIME, &AddMarshalPanel::checkResources);
    listen(ManagerStream::CITY_UPDATE_RESOURCE, &AddMarshalPanel::checkResources);
    listen(ManagerStream::MARSHAL_ADD, [this] {
        // A marshal added without a purchase from this panel leaves it open.
        if (_waiting) close();
    });
    setVisible(true);
}

void AddMarshalPanel::fillPrice() {
    const int hired = static_cast<int>(UserProxy::listMarshals().size());
    // Hiring takes both a next marshal and a free place: with two hired and two allowed, the staff
    // notice is shown instead.
    const bool canHire = _next && hired < HelperUserInfo::maxBuyMarshal(CityProxy::cityId());
    // Must come before setResources, because it hides the cells that setResources then shows.
    _view->updateRequirements(canHire, staffLevel());
    if (!canHire) return;
    const Obtains& obtains = *_next->obtains;
    _view->setResources(RequirementManager::getIconsRequirements(obtains, classic::BuildingRules()));
    checkResources();
    // path(true) holds the premium price and path(false) the resource price that checkResources
    // compares. The first premium entry is shown, or 0 if there is none.
    const auto& premium = obtains.path(true).price;
    _view->setReal(premium.empty() ? 0 : premium.front().value);
}

void AddMarshalPanel::checkResources() {
    if (!_next || !_view) return;
    // Worked out afresh each time, so the shortage ends as soon as the stock is sufficient.
    _shortage = false;
    for (const BaseRequirement& price : _next->obtains->path(false).price) {
        if (price.type != Condition::RESOURCE) continue;
        // Having exactly the price is enough: 500 in stock covers a price of 500.
        const bool short_ = CityProxy::getResourceValue(price.id) < price.value;
        // One short resource is enough to set the flag, and later ones in the list cannot clear
        // it.
        _shortage = _shortage || short_;
        short_ ? _view->lockResources(price.id) : _view->unlockResources(price.id);
    }
}

void AddMarshalPanel::waitForHire() {
    _waiting = true;
    if (guidesHiring()) TutorialPointer::remove();
}

void AddMarshalPanel::buy() {
    // With a shortage nothing is dispatched and _waiting stays unset; the player is asked whether
    // to open the dialog of items for this price.
    if (_shortage) {
        const auto obtains = _next->obtains;
        // The answer may come later, so the handler captures the price itself and not the panel.
        return Alerts::ask(Language::alertDialogDescription::resoursesShortageDescription(),
                           [obtains] { PanelManager::open(Panels::FAST_ITEMS_DIALOG, {.obtains = obtains}); },
                           {.hasCloseButton = true});
    }
    // Set before the dispatch, so the panel also closes if the marshal is added while the action
    // is still being handled.
    waitForHire();
    dispatch(UserActionStream::MARSHAL_BUY, {.real = false});
}

// Does not look at _shortage, which covers the resource price and not the premium one.
void AddMarshalPanel::buyReal() {
    waitForHire();
    dispatch(UserActionStream::MARSHAL_BUY, {.real = true});
}

void AddMarshalPanel::offerResources() {
    if (_next) PanelManager::open(Panels::FAST_ITEMS_DIALOG, {.obtains = _next->obtains});
}

void AddMarshalPanel::toStaffUpgrade() {
    // Several building dialogs may be open under this name; the last in the list is switched to
    // its first tab. With none open, nothing happens.
    const auto dialogs = PanelManager::getPanel(Panels::BUILDING_DIALOG.name);
    if (!dialogs.empty()) dialogs.back()->applyTab(0);
}

void AddMarshalPanel::updateQuestHelp() {
    if (_view) _view->updateQuestHelp();
}

// Finalizing comes before the view is discarded, so that it can release its own listeners and
// controls. The next open builds a new view for whichever marshal is then next.
void AddMarshalPanel::close() {
    _waiting = false;
    scope().clear();
    if (_view) {
        _view->finalize();
        discard(_view);
    }
    if (guidesHiring()) TutorialPointer::remove();
    setVisible(false);
}

} // namespace qm
