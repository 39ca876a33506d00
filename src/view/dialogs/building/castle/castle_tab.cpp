/*
 * Stacks the castle's statistics from top to bottom through a Flow, which sets each block below
 * the last with the given gap. The add methods build a line and hand it back, and visualize alone
 * decides the order. Only the two names are refreshed by this class: addNameLine leaves their
 * labels empty and showNames fills them, so both lines must exist before it runs. Level,
 * experience, coordinates and might are read once, while the tab is built.
 */
#include "view/dialogs/building/castle/castle_tab.hpp"

#include "game/core/events/city.hpp"
#include "game/core/events/user.hpp"
#include "game/core/events/world.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/attack_tab.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/main_navigation_panel.hpp"
#include "game/language/rating_window.hpp"
#include "game/language/tab_alliance_edit_member.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/components/leader_parts.hpp"
#include "view/dialogs/building/castle/resource_tables.hpp"
#include "view/dialogs/building/info/info_block.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/flow.hpp"

namespace qm {

namespace {

using namespace Language;

// Only the horizontal extent counts, from 23 to 743; the lines get their y from the flow.
constexpr Rect COLUMN(23, 0, 720, 0);
// Captions are right-aligned to end 12 before this, at 188, and the values start here.
constexpr int VALUE_X = 200;
constexpr Color LINK_BLUE = 0x0B5FA5;

} // namespace

void CastleTab::visualize() {
    Flow flow;
    flow.next(addNameLine(tabAllianceEditMember::name(), _playerName, Panels::RENAME_USER_DIALOG));
    flow.next(addLevelLine(), 4);
    flow.next(addNameLine(mainNavigationPanel::returnCityHint(), _cityName, Panels::RENAME_CITY_DIALOG), 4);
    flow.next(addCoordinatesLine(), 4);
    flow.next(addImage("resource_helper_separator"), 4).x(COLUMN.x);
    flow.next(addMight(), 6).centerHorizontally(COLUMN);
    flow.next(add<InfoBlock>(BuildingCodes::TYPE_BARRACKS, buildingDialog::trainingTab()), 10).x(COLUMN.x);
    flow.next(addImage("resource_helper_separator"), 6).x(COLUMN.x);
    flow.next(add<ProductionTable>(), 10).x(COLUMN.x);
    flow.next(add<StorageBars>(), 16).x(COLUMN.x);
    // A gap only comes before a block, so an empty last block is what keeps 24 units free below
    // the bars.
    flow.next(add<Spacer>(24));
    showNames();

    listen(ManagerStream::CITY_UPDATE_NAME, &CastleTab::showNames);
    listen(UserActionStream::USER_CHANGE_NAME, &CastleTab::showNames);
    // The link sits inside a line, so its click is caught here on the tab as it bubbles up.
    listen(this, HyperLinkEX::CLICKED,
           [this](const LinkClick& click, const DisplayEvent& event) { showOnMap(click, event); });
}

Ref<View> CastleTab::addLine(const std::string& caption, int height) {
    auto line = add<View>();
    line->add<FittedLabel>(TextStyle::white(28, INK).rightAligned(), Rect::fromEdges(COLUMN.x, 0, VALUE_X - 12, height),
                           caption + common::doubleDot());
    return line;
}

// Hands the new label back through `name`, for showNames to fill later. The button keeps
// renameDialog as a view, not a copy, so the text behind it must outlive the line, as a constant
// does.
Ref<View> CastleTab::addNameLine(const std::string& caption, Ref<FittedLabel>& name, std::string_view renameDialog) {
    auto line = addLine(caption, 72);
    const auto change = line->add<GreenRegularButton>(attackTab::btnChange());
    place(change).alignRight(COLUMN);
    onTrigger(change, [renameDialog] {
        SoundData::playSound("main_click");
        PanelManager::openByName(renameDialog);
    });

    // The field takes the space from 200 to 10 before the button, so the button must be placed
    // first.
    const auto field = line->addSliced("Background3", Rect::fromEdges(VALUE_X, 4, change->x() - 10, 68));
    name = line->add<FittedLabel>(TextStyle::white(30, INK), field->bounds().inflated(-16, 0));
    return line;
}

Ref<View> CastleTab::addLevelLine() {
    auto line = addLine(common::level(), 48);
    const auto badge = line->addAt(make<LevelTextUI>(), {VALUE_X, 4});
    badge->setText(std::to_string(UserProxy::level()));

    const int xp = UserProxy::xp();
    const int needed = DictionaryInfo::getXpLevel(UserProxy::level());
    const auto bar =
        line->add<LabeledProgressBar>(slicedImage("marshal_progress_back_2"), slicedImage("progress_small_green_ccc"));
    bar->setPadding(Padding::all(3.5));
    bar->update(xp, MathEX::numberToString(xp) + "/" + MathEX::numberToString(needed), needed, true);
    // The bar fills the rest of the line at the badge's height. The badge has its text by now,
    // since its right edge, where the bar begins, may depend on it.
    place(bar).cover(Rect::fromEdges(badge->right() + 8, badge->y(), COLUMN.right(), badge->bottom()));
    return line;
}

Ref<View> CastleTab::addCoordinatesLine() {
    auto line = addLine(common::coordiantes(), 44);
    // Measured before the link is added, so that the link is centred on the caption alone and not
    // on bounds that already include it.
    const Rect caption = line->bounds();
    place(line->add<HyperLinkEX>(CityProxy::position(), TextStyle::white(28, LINK_BLUE)))
        .x(VALUE_X)
        .centerVertically(caption);
    return line;
}

Ref<View> CastleTab::addMight() {
    auto line = add<View>();
    const auto icon = line->addImage("might_icon");
    const auto might = MathEX::numberToString(UserProxy::power().summary(), false);
    const auto label =
        line->addLabel(ratingWindow::might() + common::doubleDot() + " " + might, TextStyle::white(32, INK));
    place(label).rightOf(icon, 8).centerVertically(icon);
    return line;
}

void CastleTab::showNames() {
    _playerName->setText(UserProxy::firstName());
    _cityName->setText(CityProxy::name());
}

// The click is stopped even if the link carries no position, so that no parent handles it as well;
// the map is opened only with one.
void CastleTab::showOnMap(const LinkClick& click, const DisplayEvent& event) {
    event.stopPropagation();
    if (click.position) goToPositionFrom({Panels::BUILDING_DIALOG, Panels::EVENTS_DIALOG}, *click.position);
}

} // namespace qm
