/*
 * Lays out the info page from an `InfoTabState` and raises an event for each tap. `update` stores
 * the new state, rebuilds the group and the details if they no longer fit it, and then refreshes
 * the figures that change in place. The references in `_group` tell the later steps which parts
 * exist, so a rebuild has to start from an empty one. Positions are chained: the picture comes
 * first, the group is set against it, and the details go below both.
 */
#include "view/dialogs/building/info/info_tab_ui.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/building_info_tab.hpp"
#include "game/language/common.hpp"
#include "game/language/info_tab.hpp"
#include "game/language/info_tab_mobile.hpp"
#include "game/language/phrases.hpp"
#include "game/language/rating_window.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/building_data.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/dialogs/building/info/info_block.hpp"
#include "view/dialogs/building/info/info_tab_units_bonuses.hpp"
#include "view/widgets/flow.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

using namespace Language;

constexpr int BOTTOM_SPACE = 24;

std::string inFull(int number) {
    return MathEX::numberToString(number, false);
}

} // namespace

void InfoTabUI::onCreate() {
    View::onCreate();
    _frame = addAt(make<PreviewFrame>(), {MARGIN, 0});
}

void InfoTabUI::update(const InfoTabState& state) {
    // Stored before anything is drawn, because `rebuild` and the methods after it read `_state`;
    // the former one is kept only for the comparison.
    const auto former = std::exchange(_state, state);
    // The test for a null view forces the first build. A default state has `UNLOCK_GROUP` and
    // level 0, so a first real state with the same two values would otherwise seem unchanged.
    const bool stale = !_group.view || state.group != former.group || state.level != former.level;
    if (stale) rebuild();

    if (_group.upgradeBar) showOffer();
    if (_group.requirements) _group.requirements->setSlots(state.slots);
    if (_group.progressLine) showProgress(stale);
}

void InfoTabUI::rebuild() {
    // The old views are discarded while the references still lead to them. Were `_group` emptied
    // first, its old parts would stay on screen with nothing here to remove them by.
    discard(_group.view);
    discard(_details);
    _frame->setPicture(_state.picture);

    _group = {};
    _group.view = add<View>();
    switch (_state.group) {
    case InfoTabState::MAX_LEVEL_GROUP: addMaxLevelGroup(); break;
    case InfoTabState::UNLOCK_GROUP: addUnlockGroup(); break;
    case InfoTabState::LOCK_GROUP: addLockGroup(); break;
    case InfoTabState::PROGRESS_GROUP: addProgressGroup(); break;
    }
    // The lower of the two edges counts, so the group must be filled by now. With the picture
    // ending at 200 and the group at 260, the details start at 280.
    addDetails(std::max(_frame->bottom(), _group.view->bounds().bottom()) + 20);
}

void InfoTabUI::addMaxLevelGroup() {
    View& group = *_group.view;
    const auto notice = group.addLabel(infoTab::now_building_maximum_level(), TextStyle::white(30, INK).wrapped(300));
    // The notice takes its place first, since the icon is set against its left edge.
    place(notice).alignRight(_column).centerVertically(_frame);
    place(group.addImage("max_level_icon")).leftOf(notice, 10).centerVertically(_frame);
}

void InfoTabUI::addUnlockGroup() {
    View& group = *_group.view;
    auto title = StringUtils::format(infoTab::you_can_upgrade_building(), _state.level + 1);
    // Only the first carriage return in the translated text becomes a space, so that the title
    // runs on across it.
    if (const auto lineBreak = title.find('\r'); lineBreak != title.npos) title[lineBreak] = ' ';

    const auto upgrade = _group.upgradeBar = group.add<UpgradeBar>();
    upgrade->setTitleText(title);
    upgrade->setButtonLabelText(buildingInfoTab::btnUpgradeCaption());
    place(upgrade).alignRight(_column).y(10);
    relay(upgrade, InfoTabEvent::UPGRADE);

    const auto buy = _group.buyBar = group.add<PurchaseBar>(PurchaseBar::RIGHT);
    buy->setTitleText(common::saveResoursesTimeCaption());
    buy->setButtonLabelText(buildingInfoTab::btnBuyNowCaption());
    place(buy).alignRight(_column).below(upgrade, 20);
    relay(buy, InfoTabEvent::BUY);
    group.bringToFront(upgrade); // the tutorial's pointer reaches out of it

    _group.costStrip = group.add<CostStrip>(_column.width, this);
    place(_group.costStrip).x(MARGIN).below(_frame, 8);
}

void InfoTabUI::addLockGroup() {
    // As tall as the picture it stands beside. It is made empty, and `update` fills it right after
    // the rebuild.
    const auto column = _group.requirements = _group.view->add<RequirementColumn>(_frame->height());
    place(column).alignRight(_column);
    listen(column, InfoTabEvent::REQUIREMENT,
           [this](const RequirementSlot& slot) { raise(InfoTabEvent::REQUIREMENT, slot); });
}

void InfoTabUI::addProgressGroup() {
    View& group = *_group.view;
    const double titleX = _frame->right() + 30;
    // At level 0 the building is being put up for the first time, so the title speaks of building
    // and not of an upgrade.
    const auto title =
        group.addLabel(_state.level > 0 ? infoTabMobile::labelForUpgrade() : infoTabMobile::labelForBuild(),
                       TextStyle::white(34, INK).centered().wrapped(_column.right() - titleX));
    place(title).x(titleX).centerVertically(_frame);

    const auto line = _group.progressLine = group.add<TimeProgressLine>();
    place(line).x(MARGIN).below(_frame, 20);

    const auto speedUp = _group.speedUpButton = group.add<GreenRegularButton>();
    place(speedUp).alignRight(_column).centerVertically(line);
    // Decided at the tap and not when the button is made, since the work can pass into the free
    // span while the button stands: 301 seconds left raise `SPEED_UP`, and 300 raise
    // `SPEED_UP_FREE`.
    onTrigger(speedUp, [this] { raise(isFinishFree() ? InfoTabEvent::SPEED_UP_FREE : InfoTabEvent::SPEED_UP); });

    const auto cancel = group.add<SmallSquareButton>(guiTexture("close_btn_default"), guiTexture("close_btn_downstate"),
                                                     guiTexture("close_btn_back"));
    cancel->setName("cancel");
    // Centred in the gap between the line and the speed-up button, so both must have their places
    // before it.
    place(cancel).centerIn(Rect::fromEdges(line->right(), line->y(), speedUp->x(), line->bottom()));
    onTrigger(cancel, [this] { raise(InfoTabEvent::CANCEL); });
}

void InfoTabUI::addDetails(double top) {
    // Index 0 puts the details behind the picture and the group, so that a part reaching out of
    // the group is not covered by them.
    _details = addChildAt(make<View>(), 0);
    Flow flow(top);

    const auto title = nameWithLevel(GameUtils::toUp(_record->name()), _state.level);
    flow.next(_details->addLabel(title, TextStyle::white(36, INK).centered().boxed(_column.width))).x(MARGIN);
    flow.next(_details->addLabel(_record->descriptionInfoTab(), TextStyle::narrow(28, INK).wrapped(_column.width)), 10)
        .x(MARGIN);
    flow.next(addMightRow(), 10);
    flow.next(_details->addImage("resource_helper_separator"), 5).centerHorizontally(_column);
    flow.next(addBonuses()).x(MARGIN);

    // The block listens to the model by itself, so `update` need not pass it anything.
    if (_record->type == BuildingData::TYPE_BARRACKS || _record->type == BuildingData::TYPE_HOME)
        flow.next(_details->add<InfoBlock>(_record->type), 20).centerHorizontally(_column);
    // Not offered during work. A task that begins changes the group, and the rebuild that follows
    // leaves the bar out.
    if (_record->remove && !_state.task) flow.next(addDemolishBar(), 50).centerHorizontally(_column);
    // An empty last part, which keeps room free at the bottom whichever of the optional parts came
    // before it.
    flow.next(_details->add<Spacer>(BOTTOM_SPACE));
}

Ref<View> InfoTabUI::addMightRow() {
    const auto style = TextStyle::white(28, INK);
    auto might = fmt::format("{}{} {}", ratingWindow::might(), common::doubleDot(), inFull(_state.power));
    // Shows the gain and not the next total: with 120 now and 150 at the next level it reads "120
    // + 30".
    if (!_state.atMaximum) might += " + " + inFull(_state.nextPower - _state.power);

    auto row = _details->add<View>();
    const auto mightIcon = row->addImage("might_icon", {MARGIN, 0});
    const auto mightLabel = row->addLabel(might, style);
    place(mightLabel).rightOf(mightIcon, 5).centerVertically(mightIcon);
    // Without the experience the row is only as wide as the might, so it is centred as a whole.
    // Otherwise its two halves are set at the margins and the row stays where it is.
    if (_state.atMaximum) {
        place(row).centerHorizontally(_column);
        return row;
    }

    const auto experience = row->addLabel(captionValue(common::hintXP(), "+" + inFull(_state.experience)), style);
    place(experience).alignRight(_column).centerVertically(mightIcon);
    place(row->addImage("experience_icon")).leftOf(experience, 15).centerVertically(mightIcon);
    return row;
}

Ref<DisplayObject> InfoTabUI::addBonuses() {
    // Either view gets its level once, here; a new level reaches it through a rebuild of the
    // details.
    if (_record->category == BuildingData::CATEGORY_MILITARY)
        return _details->add<InfoTabUnitsBonuses>(_record->id, _state.level);
    const auto bonuses = _details->add<InfoTabBonuses>();
    bonuses->update(_record->id, _state.level, _state.atMaximum);
    return bonuses;
}

Ref<DemolishBar> InfoTabUI::addDemolishBar() {
    auto bar = _details->add<DemolishBar>();
    bar->setLabelText(infoTab::destroyBuildings());
    bar->setButtonLabelText(common::destroy());
    relay(bar, InfoTabEvent::DESTROY);
    return bar;
}

void InfoTabUI::relay(DisplayPtr bar, const LocalEvent<>& event) {
    // The event is copied into the handler, which outlives this call, while the parameter is only
    // a reference.
    listen(bar, StylizedActionBarEvent::BUTTON_CLICK, [this, event] { raise(event); });
}

void InfoTabUI::showOffer() {
    // The three parts are made together in `addUnlockGroup`, so the caller's test of the upgrade
    // bar answers for all of them.
    _group.upgradeBar->setLabelText(GameUtils::getTimeToStringUniversal(_state.upgradeTime));
    _group.buyBar->setLabelText(inFull(_state.realPrice));
    _group.costStrip->setSlots(_state.slots);
}

// Needs a task, which `PROGRESS_GROUP` implies. With 600 seconds in total and 200 left, the line
// is given 400 of 600. `quickly` is set for a line that was just made, which has no earlier
// position to move on from.
void InfoTabUI::showProgress(bool quickly) {
    const int left = _state.task->timeLeftSecond();
    const int total = _state.task->totalTimeSecond();
    _group.progressLine->update(total - left, GameUtils::getFullTime(left), total, quickly || left == total);
    _group.speedUpButton->setLook(isFinishFree() ? ButtonLook::ORANGE : ButtonLook::GREEN);
    _group.speedUpButton->setLabel(isFinishFree() ? common::free() : common::speedUp());
}

void InfoTabUI::pointAtUpgrade() {
    if (_group.upgradeBar) TutorialPointer::showOn(_group.upgradeBar->button(), 42);
}

void InfoTabUI::pointAtSpeedUp() {
    if (_group.speedUpButton) TutorialPointer::showOn(_group.speedUpButton, -60);
}

} // namespace qm
