/*
 * Shows the page of one unit: its training controls with prices when it can be trained, or what is
 * lacking when it is locked, and its details below. showItem sets the target, and refreshPage then
 * decides the lock and fills the matching half, before layOut places the parts. The slider feeds
 * applyCount, which stores the count that prices, times and both buy buttons share. Manager events
 * run refreshPage again, the timer's in a lighter form that leaves details and blocks alone. The
 * view must be built before showItem, which otherwise does nothing.
 */
#include "view/dialogs/building/training/unit_view.hpp"

#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/research.hpp"
#include "game/core/events/task.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/game_radar.hpp"
#include "game/language/phrases.hpp"
#include "game/language/production_tab.hpp"
#include "game/language/rating_window.hpp"
#include "game/language/training_tab.hpp"
#include "game/language/units.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/numbers.hpp"
#include "view/components/requirement_manager.hpp"
#include "view/widgets/flow.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr double MARGIN = 24;
constexpr double GAP = 10;
constexpr int TUTORIAL_TRAIN_UNIT = 16;
constexpr int ITEM_CELL = 4;
constexpr double BLOCK_HEIGHT = 110;
/// A requirement block's label starts this far left of the block, so the block stands as far right of the picture.
constexpr double BLOCK_LABEL_OVERHANG = 20;

const TextStyle HEADER = TextStyle::white(26, PriceIcon::GOLD).centered();
const TextStyle CELL = TextStyle::narrow(26, INK);

/// A missing building in another city is led to once that city has loaded. The view may be gone by then.
Scope& pendingLead() {
    // Static, so the listener outlives the view that asked for the lead.
    static Scope scope;
    return scope;
}

void leadToBuilding(const CityIdRequirement& requirement) {
    HelperUserInfo::openShopReqirement(requirement, Panels::BUILDING_DIALOG.name);
}

} // namespace

void UnitView::visualize() {
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    setSize(_contentWidth, _contentHeight - 10);
    // The column that the parts keep to: at a content width of 600 it runs from 24 to 576.
    const Rect column(MARGIN, 0, _contentWidth - 2 * MARGIN, 0);

    _frame = addAt(make<PreviewFrame>(), {MARGIN, 0});
    _badge = add<LevelTile>();
    place(_badge).alignRight(_frame, 14).alignTop(_frame, 14);

    const double right = _frame->right() + 20;
    _lockLabel = addLabel({}, TextStyle::white(30, INK).wrapped(column.right() - right), {right, 10});
    for (auto& block : _blocks) {
        const double left = right + BLOCK_LABEL_OVERHANG;
        block = addAt(make<RequirementBlock>(column.right() - left, BLOCK_HEIGHT), {left, 0});
        listen(block, Events::TOUCH, [this, view = block.get()](const TouchEvent& event) {
            // Both the touch and the block's own ACTIVATE lead to the requirement; a block that
            // was never given a slot ignores them.
            if (event.touch(view, TouchPhase::BEGAN) && view->slot()) openRequirement(*view->slot());
        });
        listen(block, RequirementBlockEvent::ACTIVATE, [this, view = block.get()] {
            if (view->slot()) openRequirement(*view->slot());
        });
    }

    _trainBar = add<UpgradeBar>();
    _trainBar->setButtonLabelText(trainingTab::btnTrainCaption());
    place(_trainBar).alignRight(column).y(10);
    // The handler reads the target and count when pressed, so it orders what the page shows then.
    // The purchase bar sends the same order with real set to true.
    listen(_trainBar, StylizedActionBarEvent::BUTTON_CLICK,
           [this] { dispatch(UserActionStream::UNITS_BUY, {.id = _target->id, .count = _count, .real = false}); });
    _purchaseBar = add<PurchaseBar>(PurchaseBar::RIGHT);
    _purchaseBar->setTitleText(common::saveResoursesTimeCaption());
    _purchaseBar->setButtonLabelText(common::buyCaption());
    place(_purchaseBar).alignRight(column).below(_trainBar, 20);
    listen(_purchaseBar, StylizedActionBarEvent::BUTTON_CLICK,
           [this] { dispatch(UserActionStream::UNITS_BUY, {.id = _target->id, .count = _count, .real = true}); });

    _priceRow = addAt(make<View>(), {MARGIN, _frame->bottom() + GAP});
    const auto border = _priceRow->addImage("resource_big_border");
    _priceTitle = _priceRow->addLabel({}, TextStyle::white(26, INK), {12, -30});
    for (int index = 0; index < 5; ++index) {
        // The cells take icons 0, 1, 2, 3 and 3. The fifth is for an item, whose own icon
        // showPrices sets.
        _cells[index] = _priceRow->add<PriceIcon>(std::min(index, 3));
        listen(_cells[index], Events::TOUCH, [this, index](const TouchEvent& event) {
            PriceIcon& cell = *_cells[index];
            // Only a cell marked as lacking reacts, and only at the start of a touch.
            if (!event.touch(&cell, TouchPhase::BEGAN) || !cell.lock() || !_target) return;
            const auto current = level();
            if (index == ITEM_CELL) {
                // itemId was stored in the cell by showPrices, when it last showed an item price.
                PanelManager::open(Panels::SHOP_ITEM_DIALOG, {.showedId = cell.itemId, .count = _count});
                AnaliticsManager::uiWindow("train_tab", "need_item");
            } else if (current) {
                // The dialog gets the whole requirement of the level with the count as multiplier,
                // not just the resource tapped.
                PanelManager::open(Panels::FAST_ITEMS_DIALOG, {.obtains = current->obtains, .multiplier = _count});
                AnaliticsManager::uiWindow("train_tab", "need_resource");
            }
        });
    }
    // The row counts as high as its border alone. The title hangs 30 above it, and layOut leaves
    // the room for that.
    _priceRow->setHeight(border->height());

    _slider = add<TrainTabSlider>();
    // An empty range until showRange knows how many can be trained.
    _slider->setRange(0, 0);
    listen(_slider, MobileSlider::VALUE_CHANGE, &UnitView::applyCount);

    _info = add<View>();
    const auto infoBorder = _info->addImage("resource_helper_border");
    // Three equal columns: a border 540 wide gives headers at 0, 180 and 360, each boxed to 180.
    const double third = infoBorder->width() / 3;
    _typeHeader = _info->addLabel({}, HEADER.boxed(third), {0, 8});
    _upkeepHeader = _info->addLabel({}, HEADER.boxed(third), {third, 8});
    _ownedHeader = _info->addLabel({}, HEADER.boxed(third), {2 * third, 8});
    const double cellsY = infoBorder->bottom() + 8;
    _typeIcon = _info->addImage("pehota", {12, cellsY});
    _typeText = _info->addLabel({}, CELL, {70, cellsY + 12});
    _upkeepIcon = _info->addImage("food_icon", {third + 12, cellsY});
    _upkeepText = _info->addLabel({}, CELL, {third + 70, cellsY + 12});
    _info->addImage("in_sight", {2 * third + 12, cellsY + 4});
    _ownedText = _info->addLabel({}, CELL, {2 * third + 70, cellsY + 12});

    _description = addLabel({}, TextStyle::narrow(28, INK).wrapped(column.width));
    _power = add<View>();
    const auto might = _power->addImage("might_icon");
    _powerText = _power->addLabel({}, TextStyle::white(28, INK));
    place(_powerText).rightOf(might, 8).centerVertically(might);
    _separator = addImage("resource_helper_separator");
    _characteristics = add<CharacteristicsBlock>();
    _effectiveness = add<EffectivenessBlock>();
    // Placed last by layOut, it leaves 40 of empty room at the end of the scroll.
    _spacer = add<Spacer>(40);
    updateLanguage();
    layOut();

    using namespace ManagerStream;
    // Passing true marks a timer refresh, which skips the work that a passing second does not call
    // for.
    listen(UPDATE_TIME, [this] { refreshPage(true); });
    for (const auto& event : {CITY_UPDATE_POPULATION, CITY_UPDATE_RESOURCE, RESEARCH_UPDATE})
        listen(event, [this] { refreshPage(); });
    listen(BUILDING_UPDATE, [this] { refreshPage(); });
    listen(UserActionStream::UNITS_SUCCESS_BUY, [this] {
        if (!_target) return;
        _slider->setCurrent(1);
        // The input label is set as well, because showRange may have left a larger typed number in
        // it.
        _slider->setInputLabel("1");
        applyCount();
    });
}

std::shared_ptr<const UnitLevel> UnitView::level() const {
    // Null without a target, and also when no level is found, so callers check the result before
    // use.
    return _target ? HelperUserInfo::getUnitLevel(_target->id) : nullptr;
}

void UnitView::updateLanguage() {
    if (!_priceTitle) return;
    _priceTitle->setText(common::priceNew());
    // The three captions take the language's colon alike.
    _typeHeader->setText(captionOnly(gameRadar::type()));
    _upkeepHeader->setText(captionOnly(productionTab::troopUseHint()));
    _ownedHeader->setText(captionOnly(common::owned()));
}

void UnitView::showItem(const std::shared_ptr<const UnitData>& unit, int level) {
    // The slider stands for the whole build here: without it there is nothing to fill yet.
    if (!_slider || !unit) return;
    _target = unit;
    _level = level;
    _countMaximum = -1; // the range is applied anew
    // The first refresh below prices a single unit, whatever count the former unit had.
    _count = 1;
    _slider->setCurrent(1);
    if (const auto current = this->level())
        _trainBar->setLabelText(GameUtils::getTimeToStringUniversal(
            HelperUserInfo::getTimeUnitsBuild(CityProxy::cityId(), 1, current->obtains->time())));
    updateLanguage();
    refreshPage();
    // This must follow refreshPage, which settles both the lock and the slider's range.
    if (const auto current = this->level(); current && !_locked) {
        if (GameProxy::tutorialComplete()) {
            const int resources = HelperUserInfo::getMaxCountRequirement(*current->obtains, false, false);
            // Starts at as many as the resources allow, within the queue's limit: resources for 30
            // and a limit of 20 give 20.
            _slider->setCurrent(std::min(resources, CityProxy::maxTrainUnitsQueue()));
        } else {
            _slider->setCurrent(toInt(_slider->minimum()));
        }
    }
    // Takes the start value over into _count and refreshes again, so that time and prices match
    // the slider.
    applyCount();
    // Without level data the first level's id stands in.
    _characteristics->update(*unit, this->level() ? this->level()->id : 1);
    _effectiveness->update(*unit, unit->group == UnitData::GROUP_UBER);
    scrollTo({0, 0});
}

void UnitView::applyCount() {
    if (!_target) return;
    // The slider may stand at 0 when nothing can be trained. The count stays at least 1, so the
    // page still prices one unit.
    _count = std::max(_slider->current(), 1);
    if (const auto current = level()) {
        const double time = current->obtains->time();
        int seconds = HelperUserInfo::getTimeUnitsBuild(CityProxy::cityId(), _count, time);
        // If the helper gives 0 seconds, the plain product is shown: a time of 30 for 4 units
        // gives 120.
        if (seconds == 0) seconds = toInt(time * _count);
        _trainBar->setLabelText(GameUtils::getTimeToStringUniversal(seconds));
    }
    refreshPage();
}

// With timer set, only the visibility, range, prices and lock text are brought up to date. Blocks
// and details are left as they are, and the layout is redone only if the lock has changed.
void UnitView::refreshPage(bool timer) {
    if (!_slider || !_target) return;
    const auto current = level();
    // Everything after this line, showDetails included, relies on the level being there.
    if (!current) return NewError::add("unit level not found");
    _available =
        _target->accessory != UnitData::UNIT_ACCESSORY_EVENT || qm::contains(UserProxy::accesUnits(), _target->id);
    // exchange stores the new lock and hands back the old one, which decides at the end whether a
    // timer refresh must lay out again.
    const bool wasLocked =
        std::exchange(_locked, !HelperUserInfo::checkRequirement(*current->obtains, false) || !_available);

    _trainBar->setVisible(!_locked);
    _slider->setVisible(!_locked);
    _priceRow->setVisible(!_locked);
    // Blocks appear only for a unit that is locked by its requirements. An event unit that was not
    // granted shows the lock text instead.
    for (auto& block : _blocks) block->setVisible(_locked && _available && block->slot());
    if (!_locked) {
        showRange(*current);
        showPrices(*current);
    } else {
        _purchaseBar->setVisible(false);
        if (!timer) rebuildBlocks(*current);
    }
    // The text is written only when it differs, and it is empty for an available unit, which
    // layOut takes as no label.
    if (const auto& lock = _available ? std::string() : trainingTab::eventUnitNotAccess(); lock != _lockLabel->text())
        _lockLabel->setText(lock);
    if (!timer) showDetails();
    // A second that changes nothing moves nothing.
    if (!timer || wasLocked != _locked) layOut();
}

void UnitView::showRange(const UnitLevel& level) {
    const Obtains& obtains = *level.obtains;
    const int queue = CityProxy::maxTrainUnitsQueue();
    const int resources = HelperUserInfo::getMaxCountRequirement(obtains, false, false);
    const int premium = HelperUserInfo::getMaxCountRequirement(obtains, true, true);
    const int withMoney = HelperUserInfo::getMaxCountRequirement(obtains, false, true);
    // These two only give the slider its marks; the range itself follows from withMoney and the
    // queue.
    _slider->setMaxForResources(std::min(resources, queue));
    _slider->setMaxForBarracks(std::min(premium, REAL_MAX_COUNT));
    // With 50 by withMoney and a queue limit of 20, the range is 1 to 20. With either at 0 it is 0
    // to 0.
    const int maximum = std::min(withMoney, queue);
    // The range is set only when its end moves, so the refresh of each second does not disturb the
    // slider.
    if (maximum != _countMaximum) {
        _countMaximum = maximum;
        // Read before setRange, which may pull the current value down to the new end.
        const int keep = _slider->current();
        _slider->setRange(maximum == 0 ? 0 : 1, maximum);
        // A number typed beyond the end stays as it was.
        if (keep > maximum) _slider->setInputLabel(std::to_string(keep));
    }
}

void UnitView::showPrices(const UnitLevel& level) {
    // A level with no crystal price cannot be bought, and shows no price of another unit.
    auto slots = RequirementManager::getIconsRequirements(*level.obtains, FarmRules(), _count);
    const int premium = level.obtains->premiumPrice();
    // Most seconds the price stands as it was.
    if (slots == _slots && premium == _premiumPrice && _count == _pricedCount &&
        _purchaseBar->visible() == (premium > 0))
        return;
    _premiumPrice = premium;
    _pricedCount = _count;
    _purchaseBar->setVisible(_premiumPrice > 0);
    // Multiplied as double, since a high price times a large count could overflow int: 50000 times
    // 50000 is 2.5 billion.
    _purchaseBar->setLabelText(MathEX::numberToString(double(_premiumPrice) * _count));

    _slots = std::move(slots);
    // The border is the row's first child because visualize adds it before the title and the
    // cells.
    const auto& border = *_priceRow->children().front();
    const RequirementSlot* item = nullptr;
    for (const auto& slot : _slots) {
        // The pointer goes into _slots, not into the local vector that was moved from, and stays
        // valid while _slots is unchanged. If there are several item slots, the last one wins.
        if (slot.type == RequirementSlot::ITEM) item = &slot;
    }
    const int cells = item ? 5 : 4;
    // A border 600 wide gives four cells of 150, at x 4, 154, 304 and 454, or five cells of 120
    // when an item is needed.
    const double width = border.width() / cells;
    for (int index = 0; index < 5; ++index) {
        PriceIcon& cell = *_cells[index];
        cell.setVisible(index < cells);
        cell.setLock(false);
        cell.setLockWidth(width - 8);
        cell.setX(index * width + 4);
        cell.setY((border.height() - cell.height()) / 2);
        // Cleared first, so a resource that this level does not ask for shows no amount left from
        // another unit.
        if (index < ITEM_CELL) cell.setTextValue({});
    }
    for (const auto& slot : _slots) {
        // Resource subtypes 1 to 4 map to cells 0 to 3; others have no cell and are passed over.
        if (slot.type != RequirementSlot::RESOURCE || slot.subType < 1 || slot.subType > ITEM_CELL) continue;
        PriceIcon& cell = *_cells[slot.subType - 1];
        cell.setTextValue(MathEX::numberToString(slot.amount));
        cell.setLock(!slot.allowed);
    }
    if (item) {
        PriceIcon& cell = *_cells[ITEM_CELL];
        cell.setIcon(ItemData::getIconRequirensTexture(item->subType));
        cell.setTextValue(MathEX::numberToString(item->amount, false));
        cell.itemId = item->subType;
        cell.setLock(!item->allowed);
    }
}

void UnitView::rebuildBlocks(const UnitLevel& level) {
    _slots = RequirementManager::getIconsRequirements(*level.obtains, FarmRules(), _count);
    // _slots was replaced without touching the cells. The count is never below 1, so -1 makes
    // showPrices redraw after an unlock even if the slots are equal.
    _pricedCount = -1;
    std::size_t next = 0;
    for (const auto& slot : _slots) {
        // Only buildings still lacking get a block, in the order of the slots and no further than
        // there are blocks.
        if (slot.type != RequirementSlot::BUILDING || slot.allowed || next == std::size(_blocks)) continue;
        _blocks[next]->setSlot(slot);
        _blocks[next]->setLabelText(slot.nameItem());
        _blocks[next]->setVisible(_available);
        ++next;
    }
    for (; next < std::size(_blocks); ++next) _blocks[next]->setVisible(false);
}

// Called only from refreshPage, after the target and its level were checked, so neither is checked
// again.
void UnitView::showDetails() {
    const UnitData& unit = *_target;
    const auto current = level();
    _description->setText(units::description(unit.id));
    _typeIcon->setTexture(guiTexture(GameUtils::getUnitGroupTexture(unit.group)));
    _typeText->setText(units::hintsGroup(unit.group));
    _upkeepIcon->setTexture(guiTexture(GameUtils::getUnitGroupFoodTexture(unit.upkeepResourceType)));
    // The stored upkeep is multiplied by 3600 and rounded: 0.005 shows as 18.
    _upkeepText->setText(MathEX::numberToString(roundToInt(current->upkeep * 3600)));
    _ownedText->setText(MathEX::numberToString(valueAt(CityProxy::listUnits(), unit.id), false) +
                        commonMobile::count());
    _powerText->setText(ratingWindow::might() + common::doubleDot() + " " +
                        MathEX::numberToString(current->power, false));
    _badge->value->setText(std::to_string(_level));
    _badge->setVisible(_level != 0);
    // A locked unit has a preview of its own, so a change of lock changes the address and with it
    // the picture.
    if (const auto url = _locked ? unit.iconLockedPreviewSource() : unit.iconPreviewSource(); url != _pictureUrl) {
        _pictureUrl = url;
        _frame->setPicture(url);
    }
}

void UnitView::layOut() {
    // With the frame ending at 200, y is 210, the price row stands at 246, and the slider 16 below
    // that row.
    double y = _frame->bottom() + GAP;
    // While locked, the price row and slider are hidden and take no room, so the info moves up to
    // just below the frame.
    if (!_locked) {
        _priceRow->setY(y + 36); // below its title
        place(_slider).x(MARGIN + 4).below(_priceRow, 16);
        y = _slider->bottom() + GAP;
    }
    // The blocks stand beside the frame, below the lock text if there is one. Without it they
    // start at 10, 130, 250 and so on.
    double blockY = _lockLabel->text().empty() ? 10 : _lockLabel->bottom() + GAP;
    for (auto& block : _blocks) {
        block->setY(blockY);
        blockY += BLOCK_HEIGHT + GAP;
    }
    Flow flow(y);
    // No gap here, because y already includes one.
    flow.next(_info, 0).x(MARGIN);
    flow.next(_description, GAP).x(MARGIN);
    flow.next(_power, GAP).centerHorizontally(Rect(0, 0, _contentWidth, 1));
    flow.next(_separator, GAP).centerHorizontally(Rect(0, 0, _contentWidth, 1));
    flow.next(_characteristics, GAP).x(MARGIN);
    // Stands beside the characteristics, in the right half, and so does not move the flow down.
    place(_effectiveness).y(_characteristics->y()).x(_contentWidth / 2.0 + 6);
    place(_spacer).below(_characteristics);
}

void UnitView::openRequirement(const RequirementSlot& slot) {
    const auto record = DictionaryInfo::buildings()[slot.subType];
    if (!record) return;
    const CityIdRequirement requirement(slot.condType(), slot.amount, record->type, record->cityId);
    const int city = record->cityId;
    // A building of the current city, or one whose city id is -1 or 0, is led to at once; another
    // city is entered only after the player agrees.
    if (city == CityProxy::cityId() || city == -1 || city == 0) return leadToBuilding(requirement);

    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    const auto description = Language::numbered(alertDialogDescription::buildingNotFromThisCity(), city) + " " +
                             trainingTab::citysCaption() + ".\n" + trainingTab::doYouWantGoTo();
    Alerts::ask(description,
                [requirement, city] {
                    Scope& scope = pendingLead();
                    // Drops a lead still waiting from an earlier answer, so that only the latest
                    // one is followed.
                    scope.clear();
                    // The listener must be in place before the city is opened, or the event that
                    // ends the loading could be missed.
                    qm::listen(scope, ManagerStream::CITY_LOAD_BUILDINGS_COMPLETE, [requirement] {
                        pendingLead().clear();
                        leadToBuilding(requirement);
                    });
                    dispatch(UserActionStream::CITY_OPEN, city);
                    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
                },
                {.caption = alertDialogCaptions::notification(), .hasCloseButton = true});
}

void UnitView::updateAnimation() {
    const auto* help = model::activeAt(GameProxy::questHelp(), TUTORIAL_TRAIN_UNIT);
    if (!_target || !help) return;
    // The arrow points at the purchase bar only while the unit asked for is on the page; with
    // another unit shown it is taken away.
    if (help->subType1() == _target->id) {
        dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW,
                 {.x = 220, .y = 0, .rotation = 90, .template_ = _purchaseBar.get()});
    } else {
        dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    }
}

} // namespace qm
