/*
 * Adds up units by id and by where they are, and shows a row for each kind with any men, followed
 * by a row of sums. The tab listens for changes to units, wall, marches, defence and
 * reinforcements. Each leads to the same full rebuild: old rows are disposed, the counts gathered
 * afresh and new rows made. A row draws the counts it was made with and has no way to change them,
 * so a new number needs a new row.
 */
#include "view/dialogs/building/command_centre/my_military_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/command_center_dialog.hpp"
#include "game/language/command_center_mobile.hpp"
#include "game/language/common.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/units.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/queue.hpp"
#include "game/model/troops.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/runtime/timer.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/image_url.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr int ACCESSORY_PLAYER = 1;
constexpr int ACCESSORY_EVENT = 3;
constexpr double PICTURE = 144;
// The first column starts 16 to the right of the picture's edge.
constexpr double COLUMNS_X = 160;
constexpr Color TITLE_INK = 0xE8D3A2;

// The member pointer names the field to add to, so one loop serves allies, reinforcements and
// marches. A null group is passed over, and an id met for the first time gets a new record.
void addGroups(std::map<int, ArmyCounts>& counts, const UnitGroups& groups, int ArmyCounts::*column) {
    for (const auto& [id, group] : groups) {
        if (group) counts[id].add(column, group->count);
    }
}

} // namespace

Label* MyMilitaryTabTileUI::value(int column) const {
    // Null before the build and for a column out of range. The total is kept in _total, so column
    // 5 is null here even in the row of sums.
    return column >= 0 && column < std::ssize(_values) ? _values[column].get() : nullptr;
}

void MyMilitaryTabTileUI::visualize() {
    // An empty picture address marks the row of sums: it has no picture or level badge, centres
    // its title, starts at the left edge and gets a sixth column.
    const bool unit = !_pictureUrl.empty();
    const auto plate = addStretched("resource_helper_border", {0, 0, WIDTH, 44});
    if (unit) {
        const auto frame = addStretched("image_container_120", {0, 8, PICTURE, PICTURE});
        addPicture(_pictureUrl, frame->bounds().center(), {.box = Size{PICTURE - 24, PICTURE - 24}});
        auto badge = add<LevelTextUI>();
        badge->setText(_level);
        place(badge).alignRight(frame, 4).alignTop(frame, 4);
    }
    const double left = unit ? COLUMNS_X : 0;
    _textName = addLabel(_title, TextStyle::white(28, TITLE_INK).boxed(unit ? WIDTH - left - 12 : WIDTH));
    if (!unit) _textName->setStyle(_textName->style().centered());
    place(_textName).x(unit ? left + 12 : 0).centerVertically(plate);

    const std::string* titles[] = {&commandCenterDialog::inCityCaption(), &commandCenterDialog::inFortpostCaption(),
                                   &commandCenterDialog::myAlliesTab(), &commandCenterDialog::myReinforcementTab(),
                                   &commandCenterDialog::onWayTab()};
    // Titles and values are matched by index, and value(column) counts in the same order, so an
    // insertion must be made in both arrays.
    const int values[] = {_counts.city, _counts.stash, _counts.allies, _counts.reinforcements, _counts.onTheWay};
    const int columns = unit ? 5 : 6;
    // At a width of 660 a unit's row has (660 - 160) / 5 = 100 for each column, and the row of
    // sums 660 / 6 = 110.
    const double columnWidth = (WIDTH - left) / columns;
    const auto column = [&](int index, const std::string& title, int value) {
        const double x = left + index * columnWidth;
        auto caption = addLabel(title, TextStyle::narrow(24, INK).centered().wrapped(columnWidth - 6).limitedTo(2),
                                {x + 3, plate->bottom() + 12});
        // The number hangs at a fixed 72 below the plate, not below its caption, so that numbers
        // line up whether a title takes one line or two.
        return addLabel(MathEX::numberToString(value), TextStyle::white(30, INK).centered().boxed(columnWidth - 6),
                        {x + 3, plate->bottom() + 72});
    };
    for (int index = 0; index < 5; ++index) _values.push_back(column(index, *titles[index], values[index]));
    // A unit's row carries its total in the title, so _total stays null there.
    if (!unit) _total = column(5, commandCenterDialog::totalCaption(), _counts.total());
    auto separator = addStretched("resource_helper_separator", {0, HEIGHT - 12, WIDTH, 12});
    separator->setVisible(!unit);
}

// A unit found in several places has one record with its columns filled separately: 50 in the city
// and 20 on a march give city 50 and onTheWay 20. The result may hold ids that the dictionary does
// not know; updateSoilders leaves those out.
std::map<int, ArmyCounts> MyMilitaryTab::gather() {
    std::map<int, ArmyCounts> counts;
    for (const auto& [id, count] : CityProxy::listUnits()) counts[id].add(&ArmyCounts::city, count);
    for (const auto& [id, count] : CityProxy::listUnitsWall()) counts[id].add(&ArmyCounts::stash, count);
    const int self = UserProxy::userId();
    for (const auto& defence : UserProxy::listDefence()) {
        // The player's own squads in the defence list are not allies and stay out of that column.
        if (defence->user->id != self) addGroups(counts, defence->units->listUnits, &ArmyCounts::allies);
    }
    for (const auto& reinforce : UserProxy::listReinforce()) {
        addGroups(counts, reinforce->units->listUnits, &ArmyCounts::reinforcements);
    }
    // Help that stands at its place is counted where it stands, with the reinforcements, and not again here.
    for (const auto& march : UserProxy::queueMarch()) {
        if (!march->stands()) addGroups(counts, march->listUnits, &ArmyCounts::onTheWay);
    }
    return counts;
}

void MyMilitaryTab::visualize() {
    setSize({double(contentWidth()), double(contentHeight() - 10)});
    setLayout(ItemLayout::vertical(10).padded({.left = 15}));
    setVerticalScrollPolicy(ScrollPolicy::ON);
    using namespace ManagerStream;
    // None of the events is looked at for what changed, since gather reads every source again.
    listen(UNITS_UPDATE, &MyMilitaryTab::rebuildSoon);
    listen(UNITS_WALL_UPDATE, &MyMilitaryTab::rebuildSoon);
    listen(UNITS_WALL_DELETE, &MyMilitaryTab::rebuildSoon);
    for (const auto& event : {UNITS_MARCH_ADD_QUEUE, UNITS_MARCH_UPDATE_QUEUE, UNITS_MARCH_DELETE_QUEUE}) {
        listen(event, &MyMilitaryTab::rebuildSoon);
    }
    for (const auto& event : {UNITS_DEFENCE_ADD, UNITS_DEFENCE_UPDATE, UNITS_DEFENCE_REMOVE}) {
        listen(event, &MyMilitaryTab::rebuildSoon);
    }
    for (const auto& event : {UNITS_REINFORCE_ADD, UNITS_REINFORCE_UPDATE, UNITS_REINFORCE_REMOVE}) {
        listen(event, &MyMilitaryTab::rebuildSoon);
    }
    updateSoilders();
}

void MyMilitaryTab::onActivate() {
    setCaption(buildingDialog::myUnitsTab());
}

void MyMilitaryTab::rebuildSoon() {
    // A message of many squads, or units with their stash and march, rebuilds once when it has been handled.
    if (!_pending.active()) _pending = soon(scope(), [this] { updateSoilders(); });
}

void MyMilitaryTab::updateSoilders() {
    ++_rebuilds;
    _pending.cancel();
    // The rows and the plug go with the other children, so _rows and _plug are cleared next and do
    // not point at disposed ones.
    disposeChildren();
    _rows.clear();
    _plug = nullptr;
    auto counts = gather();

    std::vector<std::shared_ptr<const UnitData>> shown;
    for (const auto& [id, unit] : DictionaryInfo::units()) {
        if (unit->accessory == ACCESSORY_PLAYER || unit->accessory == ACCESSORY_EVENT) shown.push_back(unit);
    }
    // Stable, so units with the same sortId keep the dictionary's order and do not swap places
    // between rebuilds.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a->sortId < b->sortId; });

    ArmyCounts sums;
    for (const auto& [id, each] : counts) {
        // Ids without a dictionary entry are left out. The sums take in every other unit, also one
        // whose accessory gives it no row, so they can be higher than the rows add up to.
        if (!DictionaryInfo::units()[id]) continue;
        for (const auto column : {&ArmyCounts::city, &ArmyCounts::stash, &ArmyCounts::allies,
                                  &ArmyCounts::reinforcements, &ArmyCounts::onTheWay})
            sums.add(column, each.*column);
    }
    for (const auto& unit : shown) {
        // The index adds an empty record for a unit that nobody has, and the zero total then skips
        // it. The sums are complete by now, and references into a map stay valid when it grows.
        const ArmyCounts& each = counts[unit->id];
        if (each.total() == 0) continue;
        // A unit of a city that the player has not founded has no level to read.
        std::string level = "?";
        // The question mark also stays when the city is there but no level record is found.
        if (HelperUserInfo::getCityInfoById(unit->cityId)) {
            if (const auto record = HelperUserInfo::getUnitLevel(unit->id)) level = std::to_string(record->id);
        }
        const std::string title = GameUtils::followedBy(units::name(unit->id) + common::doubleDot() + " " +
                                                            MathEX::numberToString(each.total(), false),
                                                        commonMobile::count());
        _rows.push_back(addChild(make<MyMilitaryTabTileUI>(title, each, unit->iconSource(), level)));
    }
    if (sums.total() > 0) {
        _rows.push_back(addChild(make<MyMilitaryTabTileUI>(commandCenterMobile::allCount(), sums)));
    } else {
        // The plug is made in the size of the whole content, so the list's layout with its padding
        // is taken off for it.
        setLayout(std::nullopt);
        _plug = addChild(make<EmptyUI>(commandCenterMobile::playerNoArmy(), contentWidth(), contentHeight(),
                                       GuiConstants::EMPTY_RECOVERY()));
        return;
    }
    // Given back here because an earlier rebuild without troops may have taken it off.
    setLayout(ItemLayout::vertical(10).padded({.left = 15}));
}

} // namespace qm
