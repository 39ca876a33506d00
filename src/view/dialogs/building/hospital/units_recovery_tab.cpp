/*
 * Lets the player choose how many wounded units of each type to heal, shows the price of that
 * choice and sends it off as an intent. The tab builds one shared item per wounded unit type and
 * gives the items to its list. A row's slider writes the count and both prices into its item, then
 * raises UNITS_CHANGE, on which the tab sums its items into the selection and the summary.
 * Recovery events replace the items and so drop the choice, while quest events only refresh the
 * rows. While the healing tutorial is active, the rows also place its arrow.
 */
#include "view/dialogs/building/hospital/units_recovery_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/events/dialog.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/notes.hpp"
#include "game/language/phrases.hpp"
#include "game/language/recovery_units.hpp"
#include "game/language/training_camp_mobile.hpp"
#include "game/language/units.hpp"
#include "game/language/units_recovery_tab.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/base/numbers.hpp"
#include "view/widgets/tile_renderers.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr int TUTORIAL_HEAL = 15;
constexpr int TUTORIAL_UNIT = 1;
constexpr double TEXT_X = 164;
constexpr double PRICE_GAP = 5;
constexpr Color LIGHT_BLUE = 0x1F6FB8;
constexpr Color YELLOW = 0xB07A00;
constexpr Color RED = 0xC0231B;

// Non-null only while the healing step is the active one; callers use it as a yes or no.
const model::IQuestHelp* healingGuided() {
    return model::activeAt(GameProxy::questHelp(), TUTORIAL_HEAL);
}

} // namespace

// The base build comes first because it creates the parts moved here. The box sits at a negative
// y, above the slider's own origin, so whoever places the slider must leave room over it.
void UnitRecoverySlider::visualize() {
    MobileSlider::visualize();
    _background->setWidth(TRACK_WIDTH);
    setWidth(TRACK_WIDTH + 2 * BACKGROUND_OFFSET);
    _inputTextBackground->setPosition(344, -90);
    _textInput->setPosition(_inputTextBackground->x(), _inputTextBackground->y() + 5);
    _textTotal->setPosition(_inputTextBackground->right() + 5, _inputTextBackground->y() + 10);
}

void UnitsRecoveryTile::visualize() {
    _separator = addImage("resource_helper_separator");
    const double top = _separator->bottom() + 6;
    _frame = addImage("small_tile_template", {0, top});
    _name = addLabel({}, TextStyle::white(36, INK), {TEXT_X, top + 2});
    const double priceY = top + 54;
    _caption = addLabel(common::priceNew(), TextStyle::narrow(28, INK), {TEXT_X, priceY});
    _diamond = addImage("ico_diamond");
    _full = addLabel("0", TextStyle::white(30, LIGHT_BLUE));
    _discount = addLabel(Language::discountOf(DISCOUNT), TextStyle::white(30, RED));
    _sum = addLabel(Language::sumOf(0), TextStyle::white(30, LIGHT_BLUE));
    // Its box stands 90 above the track, at the right of the price line.
    _slider = addAt(make<UnitRecoverySlider>(), {TEXT_X, priceY + 84});
    // Set before the listener is attached, so this placeholder range cannot write a count into an
    // item that is already assigned.
    _slider->setRange(0, 0);
    listen(_slider, MobileSlider::VALUE_CHANGE, &UnitsRecoveryTile::onSliderChange);
    layOutPrices();
    update();
}

// The item is kept by shared pointer, so what the row writes is what the tab later sums.
void UnitsRecoveryTile::setData(const std::shared_ptr<RecoveryItem>& item) {
    _item = item;
    update();
}

// The flag is remembered because the separator may not exist yet; update() applies it later.
void UnitsRecoveryTile::showSeparator(bool visible) {
    _showSeparator = visible;
    if (_separator) _separator->setVisible(visible);
}

// Needs both the built parts and an item, which may come in either order; the later of visualize()
// and setData() gets past this check.
void UnitsRecoveryTile::update() {
    if (!_frame || !_item) return;
    const int unitId = _item->unitData.id;
    // The picture is replaced only when the unit type changes. The second test covers the first
    // fill, when there is no picture whatever the id.
    if (unitId != _unitId || !_picture) {
        _unitId = unitId;
        discard(_picture);
        _picture = addPicture(DictionaryInfo::units().orEmpty(unitId).iconSource(), _frame->bounds().center(),
                              {.alphaEffect = false});
    }
    _name->setText(units::name(unitId));
    // Read before the range changes: a renderer that held a larger row clamps its thumb to the new maximum and
    // reports that as a change, which would otherwise become this item's count.
    const int count = _item->count.value_or(0);
    _slider->setFieldName("heal" + std::to_string(unitId));
    _slider->setRange(0, _item->unitData.value);
    _slider->setTotalLabel(_item->unitData.value);
    // A row left at 8 that receives an item with 3 wounded and no choice is clamped to 3 by the
    // new range, then put back to 0 here.
    if (_slider->current() != count) _slider->setCurrent(count);
    _separator->setVisible(_showSeparator);
    // Called directly because a slider already at the right count may report nothing, and the
    // prices and labels must still follow the new item.
    onSliderChange();
}

void UnitsRecoveryTile::onSliderChange() {
    if (!_item || !_slider) return;
    const auto& unit = DictionaryInfo::units().orEmpty(_item->unitData.id);
    // std::clamp needs its bounds in order; refreshList() admits only positive wounded counts, so
    // the upper bound is at least 1.
    const int count = std::clamp(_slider->current(), 0, _item->unitData.value);
    _item->count = count;
    _item->priceFull = HelperUserInfo::getPriceRecoveryUnits(unit, count, true);
    _item->price = HelperUserInfo::getPriceRecoveryUnits(unit, count);
    _full->setText(MathEX::numberToString(_item->priceFull, false));
    _sum->setText(Language::sumOf(_item->price));
    layOutPrices();
    // Raised after the item is written, since the tab reads count and prices from the items and
    // not from the slider.
    raise(UNITS_CHANGE);
    pointTutorial();
}

// Each label starts at the right edge of the one before, so the order matters, and the chain must
// be run again whenever a price text changes width.
void UnitsRecoveryTile::layOutPrices() {
    place(_diamond).rightOf(_caption, PRICE_GAP).centerVertically(_caption);
    place(_full).rightOf(_diamond, PRICE_GAP).centerVertically(_caption);
    place(_discount).rightOf(_full, PRICE_GAP).centerVertically(_caption);
    place(_sum).rightOf(_discount, PRICE_GAP).centerVertically(_caption);
}

// Any row may open the help window, but only the row of TUTORIAL_UNIT moves the arrow: to its
// slider while the count is 0, to the recover button once something is chosen.
void UnitsRecoveryTile::pointTutorial() {
    if (!healingGuided() || !_item) return;
    if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG)) PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
    if (_item->unitData.id != TUTORIAL_UNIT) return;
    if (_slider->current() == 0) {
        dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW,
                 {.x = -25, .y = -30, .rotation = 90, .template_ = _slider.get()});
    } else {
        // At the tab, whose recover button stands still below the list.
        for (auto* above = parent(); above; above = above->parent()) {
            // The row holds no pointer to its tab, so it climbs the parents until it meets one;
            // outside a tab no arrow is placed.
            if (auto* tab = dynamic_cast<UnitsRecoveryTab*>(above)) {
                dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW, {.x = 570, .y = 67, .rotation = -60, .template_ = tab});
                return;
            }
        }
    }
}

void UnitsRecoveryTab::visualize() {
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    _title = add<View>();
    const auto strip = _title->addImage("refuge_title_back");
    const auto flag = _title->addImage("ico_flag", {24, 0});
    place(flag).centerVertically(strip);
    const auto text = _title->addLabel(notes::trainingCampTabHospital(),
                                       TextStyle::narrow(25).wrapped(strip->width() - flag->right() - 36));
    place(text).rightOf(flag, 12).centerVertically(strip);

    _summary = addAt(make<View>(), {0, strip->bottom() + 40});
    const auto frame = _summaryFrame = _summary->addImage("resource_big_border");
    place(frame).centerHorizontally(Rect(0, 0, contentWidth(), 1));
    const auto caption =
        _summary->addLabel(trainingCampMobile::tabHospitalSumWithDiscount(), TextStyle::of("titles_gold", 32));
    place(caption).x(frame->x() + 12).below(Rect(0, frame->y() - 36, 1, 1));
    const auto diamond = _summary->addImage("ico_diamond");
    place(diamond).x(frame->x() + 16).centerVertically(frame);
    _full = _summary->addLabel({}, TextStyle::white(40, LIGHT_BLUE));
    _discount = _summary->addLabel({}, TextStyle::white(40, YELLOW));
    _sum = _summary->addLabel({}, TextStyle::white(40, LIGHT_BLUE));
    _recover = _summary->add<BlueRegularButton>(unitsRecoveryTab::btnRecovery());
    place(_recover).alignRight(frame, 12).centerVertically(frame);
    onTrigger(_recover, &UnitsRecoveryTab::recover);
    const auto separator = _summary->addImage("resource_helper_separator");
    place(separator).below(frame, 8).centerHorizontally(frame);
    // Fills and places the three price labels before the summary's bounds are measured for the top
    // of the list.
    resetSummary();

    _list = addAt(make<List<std::shared_ptr<RecoveryItem>>>(), {12, _summary->bounds().bottom() + 6});
    _list->setSize(contentWidth() - 12, contentHeight() - _list->y());
    _list->setHorizontalScrollPolicy(ScrollPolicy::OFF);
    _list->setSelectable(false);
    _list->setRendererFactory([this] {
        auto row = make<TileRenderer<UnitsRecoveryTile>>();
        listen(row, UnitsRecoveryTile::UNITS_CHANGE, &UnitsRecoveryTab::onUnitsChange);
        return row;
    });

    _empty = addAt(make<EmptyListPlug>(unitsRecoveryTab::noUnitsRecovery(), GuiConstants::EMPTY_RECOVERY(),
                                       ImageURL::ALIGN_CENTER),
                   {contentWidth() / 2.0, contentHeight() / 2.0});
    // Runs only now because it uses the title, summary, list and empty notice without checking
    // them.
    refreshList();
    resetSummary();

    using namespace ManagerStream;
    // The fresh items carry no counts, so the summary is zeroed too; with an empty list no row
    // would raise the change that does it.
    for (const auto& event : {UNITS_RECOVERY_ADD, UNITS_RECOVERY_UPDATE, UNITS_RECOVERY_REMOVE}) {
        listen(event, [this] {
            refreshList();
            resetSummary();
        });
    }
    // A quest notice keeps the counts chosen: it can only move the tutorial's arrow.
    for (const auto& event : {QUEST_ADD, QUEST_UPDATE, QUEST_REMOVE}) {
        listen(event, [this] {
            if (_list) _list->updateAll();
        });
    }
}

void UnitsRecoveryTab::onActivate() {
    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = recoveryUnits::helpDescription(),
                                              .name = std::string(Panels::BUILDING_DIALOG.name),
                                              .type = BuildingCodes::TYPE_TRAINING_CAMP});
    setCaption(buildingDialog::recoveryTabName());
    if (_list && healingGuided()) _list->updateAll();
}

// Takes the tutorial's arrow away with the tab; without a list the tab was never built and there
// is nothing to undo.
void UnitsRecoveryTab::finalize() {
    if (!_list) return;
    const auto* help = GameProxy::questHelp();
    if (help && help->type() == TUTORIAL_HEAL) dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
}

// Builds new items rather than updating the old ones, so earlier choices are lost. The index
// counts kept entries only: wounded counts of 0, 5 and 3 give two items, with indexes 0 and 1.
void UnitsRecoveryTab::refreshList() {
    std::vector<std::shared_ptr<RecoveryItem>> items;
    for (const auto& entry : GameUtils::sortDictionaryUnits(UserProxy::recoveryUnits())) {
        if (entry.value <= 0) continue;
        items.push_back(std::make_shared<RecoveryItem>(RecoveryItem{entry, int(items.size())}));
    }
    const bool any = !items.empty();
    _list->setItems(std::move(items));
    // Refilled after setItems() so that each listed unit starts at 0, whatever the rows reported
    // meanwhile.
    _selection.clear();
    for (const auto& item : _list->items()) _selection[item->unitData.id] = 0;
    _empty->setVisible(!any);
    _title->setVisible(any);
    _summary->setVisible(any);
}

void UnitsRecoveryTab::updatePrice(int price, int fullPrice, int discount) {
    _sum->setText(Language::sumOf(price));
    _full->setText(MathEX::numberToString(fullPrice, false));
    _discount->setText(Language::discountOf(discount));
    const auto& frame = _summaryFrame;
    place(_full).x(frame->x() + 76).centerVertically(frame);
    place(_discount).rightOf(_full, PRICE_GAP).centerVertically(frame);
    place(_sum).rightOf(_discount, PRICE_GAP).centerVertically(frame);
}

// Recomputes everything from all items instead of adding a difference, so repeated notices do no
// harm and rows out of view still count. Items priced 30 of 100 and 60 of 200 give a sum of 90 and
// a full price of 300.
void UnitsRecoveryTab::onUnitsChange() {
    int price = 0;
    int full = 0;
    _selection.clear();
    for (const auto& item : _list->items()) {
        _selection[item->unitData.id] = item->count.value_or(0);
        // A plain + could overflow int, which is undefined for signed numbers.
        price = saturatingSum(price, item->price);
        full = saturatingSum(full, item->priceFull);
    }
    updatePrice(price, full, UnitsRecoveryTile::DISCOUNT);
}

// Sends the selection as last gathered, zero counts included. The rows stay as they are until a
// recovery event rebuilds the list.
void UnitsRecoveryTab::recover() {
    dispatch(UserActionStream::UNITS_RECOVERY, {.cityId = CityProxy::cityId(), .listUnits = _selection});
}

} // namespace qm
