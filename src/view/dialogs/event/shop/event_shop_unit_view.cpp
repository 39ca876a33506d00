/*
 * Builds the shop page of one event unit: its picture, a panel that sells the unlock and a panel
 * that trains the unit for the event's money. The page makes both panels from the same unit and
 * target and fits them around the picture, so their sizes depend on one another. In the training
 * panel a slider reading becomes _count, update turns the count into the price shown, and buy
 * sends it on as a user action. Neither panel changes the player's data itself: they dispatch
 * actions and refresh when the managers send notices.
 */
#include "view/dialogs/event/shop/event_shop_unit_view.hpp"

#include "game/core/events/item.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/task.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/language/common.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/event_tab_shop.hpp"
#include "game/language/game_radar.hpp"
#include "game/language/phrases.hpp"
#include "game/language/production_tab.hpp"
#include "game/language/rating_window.hpp"
#include "game/language/units.hpp"
#include "game/model/city_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/event_info.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/obtains.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/numbers.hpp"
#include "view/components/image_containers.hpp"
#include "view/dialogs/event/event_money_bar.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/flow.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace {

constexpr double MARGIN = 24;
constexpr double GAP = 10;
constexpr double SLIDER_BELOW_PICTURE = 30;
constexpr Color GOLD = 0xC69946;

const TextStyle CAPTION = TextStyle::white(26, GOLD).centered();

// Asks the user's current access list at each call, so an unlock shows as soon as a notice makes
// the caller ask again.
bool isUnlocked(const UnitData& unit) {
    return qm::contains(UserProxy::accesUnits(), unit.id);
}

} // namespace

// A unit without a level or without obtains is priced at 0, so callers can multiply the result
// without a check of their own.
int eventPriceOfUnit(const UnitData& unit) {
    const auto level = HelperUserInfo::getUnitLevel(unit.id);
    return level && level->obtains ? level->obtains->path(true).priceOf(Condition::EVENT_MONEY) : 0;
}

// The call panel.

void EventShopUnitViewCallPanel::visualize() {
    _event = HelperUserInfo::runningEvent();
    // The title comes before update, which sets its text and hangs the row below it.
    _title = addLabel({}, TextStyle::white(30, INK).wrapped(WIDTH));
    _title->setName("unitCallTitle");
    update();
    listen(ManagerStream::UNITS_ACCESS_UPDATE, &EventShopUnitViewCallPanel::update);
}

void EventShopUnitViewCallPanel::update() {
    // The locked and the unlocked state need different buttons, so each update throws the old row
    // away and builds a new one. Only the row is kept in _controls, because the bar or button
    // inside is its child. Without the disposal, rows would pile up on one another with each
    // access notice.
    for (auto& control : _controls) control->dispose();
    _controls.clear();
    const auto row = add<View>();
    _controls.push_back(row);
    if (!isUnlocked(*_unit)) {
        _title->setText(Language::eventTabShop::unitUnlock());
        const auto bar = row->add<EventMoneyBar>();
        bar->setButtonLabelText(Language::eventTabShop::btnBuyCaption());
        bar->button()->setName("unlockButton");
        bar->setLabelText(MathEX::numberToString(_target ? _target->eventMoney : 0));
        listen(bar, StylizedActionBarEvent::BUTTON_CLICK, [this] {
            // With no target there is no item id to send: the bar shows 0 and a click does
            // nothing.
            if (_target) dispatch(UserActionStream::ITEMS_BUY, {.id = _target->id, .real = false});
        });
    } else {
        _title->setText(Language::eventTabShop::unitUnlockSuccess());
        const auto go = row->add<GreenRegularButton>(Language::commonMobile::btnGoTo());
        go->setName("goToTrainingButton");
        listen(go, Events::TRIGGERED, &EventShopUnitViewCallPanel::goToTrainingCamp);
    }
    // The rectangle is in the panel's own coordinates, so the row ends at x = WIDTH whatever its
    // own width is.
    place(row).alignRight(Rect(0, 0, WIDTH, 0)).below(*_title, GAP);
}

// Takes the training camp of the highest level in the current city and leaves its page and unit in
// the settings before the dialog opens, since the dialog finds its place from them.
void EventShopUnitViewCallPanel::goToTrainingCamp() {
    const auto building =
        HelperUserInfo::getCityBuildingInfoMaxLevel(CityProxy::cityId(), BuildingData::TYPE_TRAINING_CAMP);
    // A city without a training camp has nothing to open, and the settings stay untouched.
    if (!building) return;
    auto& settings = GameProxy::settings();
    // The building dialog opens on its training page, and the training page on this unit.
    settings.setParams(GameSettings::keyFor(GameSettings::SHARED_BUILDING, building->id), "1");
    settings.setParams(GameSettings::UNIT_ID, std::to_string(_unit->id));
    PanelManager::open(Panels::BUILDING_DIALOG, building);
}

std::string EventShopUnitViewCallPanel::titleText() const {
    return _title ? _title->text() : std::string();
}

// The training panel.

int EventShopUnitViewInfoPanel::firstReading(bool unlocked, int resources, int queueRoom, int eventMaximum) {
    // A locked unit ignores resources and queue: it reads 1, or 0 when the event's money buys
    // none.
    if (!unlocked) return eventMaximum > 0 ? 1 : 0;
    // For an unlocked unit with resources for 50, queue room for 20 and an event maximum of 8,
    // this gives 20 and the last line cuts it to 8. With resources for 0 the result is 1, and so
    // it is with an event maximum of 0.
    int reading = std::min(resources, queueRoom);
    if (reading == 0) reading = 1;
    // What the resources would pay for is no count that the event's money can: the slider's end caps it.
    return std::max(1, std::min(reading, eventMaximum));
}

void EventShopUnitViewInfoPanel::addTexturizedChildren() {
    // A second call finds the slider and adds nothing. The children made here must exist before
    // visualize, which fills and places them without checking.
    if (_slider) return;
    _slider = add<TrainTabSlider>();
    _slider->setWidth(SLIDER_WIDTH);
    // Matches the initial _countMaximum of 0: update sets a range only when the maximum differs
    // from that field.
    _slider->setRange(0, 0);
    listen(_slider, MobileSlider::VALUE_CHANGE, &EventShopUnitViewInfoPanel::onReading);

    _info = add<View>();
    _description = addLabel(Language::units::description(_unit->id),
                            TextStyle::narrow(28, INK).wrapped(_contentWidth - 2 * MARGIN));
    _might = add<PriceIcon>(0, std::string(), "text_white", INK);
    _characteristics = add<CharacteristicsBlock>();
    _effectiveness = add<EffectivenessBlock>();
}

// The 4 is the gap that visualize leaves between title and price row, and the two must stay equal.
// Before visualize has made both, the height is 0.
double EventShopUnitViewInfoPanel::headHeight() const {
    return _title && _priceRow ? _title->height() + _priceRow->height() + 4 : 0;
}

void EventShopUnitViewInfoPanel::visualize() {
    using namespace Language;
    _event = HelperUserInfo::runningEvent();
    // The page places this panel one MARGIN in from the left, so its inner right edge lies two
    // margins short of the content width.
    const double right = _contentWidth - 2 * MARGIN;

    _title = addLabel(eventTabShop::unitTrain(), TextStyle::white(30, INK).rightAligned().boxed(WIDTH + 30));
    _title->setX(right - (WIDTH + 30));
    _priceRow = add<EventMoneyBar>();
    _priceRow->setButtonLabelText(common::buyCaption());
    _priceRow->button()->setName("trainForOnyxButton");
    listen(_priceRow, StylizedActionBarEvent::BUTTON_CLICK, &EventShopUnitViewInfoPanel::buy);
    place(_priceRow).x(right - _priceRow->width()).below(*_title, 4);
    // The page sets the panel headHeight above the picture's bottom, which brings the slider 30
    // below the picture. With the bottom at 300 and a head of 90, the panel starts at 210 and the
    // slider at 210 + 90 + 30 = 330.
    place(_slider).x(4).y(headHeight() + SLIDER_BELOW_PICTURE);

    resetSlider();
    _obtains = HelperUserInfo::getUnitLevel(_unit->id) ? HelperUserInfo::getUnitLevel(_unit->id)->obtains : nullptr;
    const auto current = HelperUserInfo::getUnitLevel(_unit->id);

    const auto border = _info->addImage("resource_helper_border");
    border->setWidth(right);
    const double third = right / 3;
    // The three captions take the language's colon alike.
    _typeCaption = _info->addLabel(Language::captionOnly(gameRadar::type()), CAPTION.boxed(third), {0, 8});
    _upkeepCaption =
        _info->addLabel(Language::captionOnly(productionTab::troopUseHint()), CAPTION.boxed(third), {third, 8});
    _ownedCaption = _info->addLabel(Language::captionOnly(common::owned()), CAPTION.boxed(third), {2 * third, 8});
    const double cellsY = border->bottom() + 8;
    _typeValue = _info->addAt(make<PriceIcon>(0, units::hintsGroup(_unit->group), "text_white", INK), {12, cellsY});
    _typeValue->setIcon(GameUtils::getUnitGroupTexture(_unit->group));
    // Multiplied before rounding, so that a small upkeep is not lost: 0.0025 shows as 9, while
    // rounding first would give 0. A unit without a level shows 0.
    const int upkeep = current ? roundToInt(current->upkeep * 3600) : 0;
    _upkeepValue = _info->addAt(make<PriceIcon>(0, std::to_string(upkeep), "text_white", INK), {third + 12, cellsY});
    _upkeepValue->setIcon(GameUtils::getUnitGroupFoodTexture(_unit->upkeepResourceType));
    _ownedValue = _info->addAt(
        make<PriceIcon>(
            0, MathEX::numberToString(valueAt(CityProxy::listUnits(), _unit->id), false) + commonMobile::count(),
            "text_white", INK),
        {2 * third + 12, cellsY});
    _ownedValue->setIcon("in_sight");

    _might->setIcon("might_icon");
    _might->setTextValue(ratingWindow::might() + common::doubleDot() + " " +
                         MathEX::numberToString(current ? current->power : 0, false));
    _separator = addStretched("resource_helper_separator", {0, 0, right, 12});

    // Each block goes below the one before it, so the order of these calls is the order on screen,
    // and a longer description pushes down what follows.
    Flow flow(_slider->bottom());
    flow.next(_info, 16).x(0);
    flow.next(_description, GAP).x(0);
    flow.next(_might, GAP).centerHorizontally(Rect(0, 0, right, 1));
    flow.next(_separator, GAP).x(0);
    flow.next(_characteristics, GAP).x(0);
    place(_effectiveness).y(_characteristics->y()).x(right / 2 + 6);
    add<Spacer>(30)->setY(std::max(_characteristics->bottom(), _effectiveness->bottom()));

    _characteristics->update(*_unit, _target ? _target->level : 1);
    _effectiveness->update(*_unit, _unit->group == UnitData::GROUP_UBER);
    // Has to run before the first reading: it works out _countMaximum, which firstReading takes,
    // and a changed maximum puts the slider back to 0, which would undo a reading set earlier.
    update();

    const bool unlocked = isUnlocked(*_unit);
    const int resources = _obtains ? HelperUserInfo::getMaxCountRequirement(*_obtains, false, false) : 0;
    _slider->setCurrent(firstReading(unlocked, resources, CityProxy::maxTrainUnitsQueue(), _countMaximum));
    // The price of the first reading shows at once rather than at the next second.
    onReading();

    using namespace ManagerStream;
    // Tasks, time and unit counts can all shift what may be bought, so each of these notices goes
    // the same way as a move of the slider.
    for (const auto& notice : {TASK_ADD, TASK_UPDATE, TASK_REMOVE})
        listen(notice, &EventShopUnitViewInfoPanel::onReading);
    listen(UPDATE_TIME, &EventShopUnitViewInfoPanel::onReading);
    listen(UNITS_UPDATE, &EventShopUnitViewInfoPanel::onReading);
}

// Without obtains nothing can be bought. Otherwise the count is capped at REAL_MAX_COUNT, so 25000
// becomes 10000.
int EventShopUnitViewInfoPanel::eventMaximum() const {
    if (!_obtains) return 0;
    return std::min(HelperUserInfo::getMaxCountRequirement(*_obtains, true, false), REAL_MAX_COUNT);
}

void EventShopUnitViewInfoPanel::resetSlider() {
    _slider->setCurrent(0);
    _count = 0;
}

// Serves both the slider and the notices, so it reads the slider rather than taking a value. A
// reading of 0 counts as 1, which keeps the price of a single unit on show when the maximum is 0.
void EventShopUnitViewInfoPanel::onReading() {
    const int reading = _slider->current();
    _count = reading == 0 ? 1 : reading;
    update();
}

void EventShopUnitViewInfoPanel::update() {
    // The level is looked up anew each time, so that maximum and price follow the unit's current
    // level.
    const auto level = HelperUserInfo::getUnitLevel(_unit->id);
    _obtains = level ? level->obtains : nullptr;
    const int maximum = eventMaximum();
    _slider->setMaxForBarracks(maximum);
    // Only a changed maximum touches the range and the reading. This runs at every time notice,
    // and an unconditional reset would keep throwing away the count the player has chosen.
    if (maximum != _countMaximum) {
        _countMaximum = maximum;
        _slider->setRange(maximum == 0 ? 0 : 1, maximum);
        resetSlider();
    }
    // Multiplied as double, since the product can exceed an int: 300000 times 10000 is 3000000000,
    // above the 2147483647 a 32-bit int holds.
    _priceRow->setLabelText(MathEX::numberToString(double(eventPriceOfUnit(*_unit)) * _count));
}

void EventShopUnitViewInfoPanel::buy() {
    // The count is 0 right after resetSlider, so at least one unit is ordered.
    dispatch(
        UserActionStream::UNITS_BUY,
        {.id = _target ? _target->unitId : _unit->id, .count = std::max(_count, 1), .real = false, .eventMoney = true});
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

std::string EventShopUnitViewInfoPanel::priceText() const {
    return _priceRow ? _priceRow->labelText() : std::string();
}

// The page.

void EventShopUnitView::onCreate() {
    TexturizedComplexScrollContainer::onCreate();
    // The hook is empty until it is set, and calling an empty std::function throws.
    if (onMade) onMade(*this, "unitview");
}

void EventShopUnitView::visualize() {
    setVerticalScrollPolicy(ScrollPolicy::AUTO);
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    setSize(_contentWidth, _contentHeight);
    const auto level = HelperUserInfo::getUnitLevel(_unit->id);
    // Worked out once, for the choice of picture. A unit without a level or obtains does not count
    // as locked.
    _requirementLocked = level && level->obtains && !HelperUserInfo::checkRequirement(*level->obtains, false);

    _picture =
        addAt(make<PreviewFrame>(_requirementLocked ? _unit->iconLockedPreviewSource() : _unit->iconPreviewSource()),
              {MARGIN, 0});
    checkBadge();

    _callPanel = add<EventShopUnitViewCallPanel>(_unit, _target);
    // Its price row ends where the training panel's does, so that the two rows stand one over the other.
    place(_callPanel).x(_contentWidth - MARGIN - EventShopUnitViewCallPanel::WIDTH).y(_picture->y());
    _infoPanel = add<EventShopUnitViewInfoPanel>(_unit, _target, toInt(_contentWidth));
    // Lines up the bottom of the panel's head with the bottom of the picture. It relies on the
    // panel having built its title and price row by now, as headHeight is 0 before that.
    place(_infoPanel).x(MARGIN).y(_picture->bottom() - _infoPanel->headHeight());
    add<Spacer>(20)->setY(_infoPanel->bottom());

    listen(ManagerStream::ITEM_UPDATE, &EventShopUnitView::checkBadge);
    listen(ManagerStream::UNITS_ACCESS_UPDATE, &EventShopUnitView::checkBadge);
}

// Adds the badge at most once and never takes it away. A unit still locked when the page opens
// gets it from a later notice, and level 0 gets none.
void EventShopUnitView::checkBadge() {
    if (_badge || !isUnlocked(*_unit) || _level == 0) return;
    _badge = add<LevelTile>();
    _badge->value->setText(std::to_string(_level));
    place(_badge).alignRight(*_picture, 14).alignTop(*_picture, 14);
}

} // namespace qm
