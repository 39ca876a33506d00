/*
 * Draws the stash's page and keeps it in step with the units hidden in the city. visualize builds
 * the caption strip, the scrolling grid and the strip with the buttons, then calls refreshList,
 * which turns the wall's counts into tiles through hiddenUnits and runs again on each unit notice.
 * Both buttons open the same dialog, told apart by one flag. The dialog makes the change, and the
 * page learns of it through the notices, not from the buttons. checkArrow is the one place that
 * puts the tutorial's arrow on the hide button, and it is called again when the page, the quest or
 * the dialog changes.
 */
#include "view/dialogs/building/stash/refuge_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/dialog.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/underground_window.hpp"
#include "game/model/city_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_guide.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/codes/quest_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/fit_width.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace {

constexpr int STASH_QUEST = QuestCodes::TYPE_TUTORIAL_SERVER_STASH_UNITS_ADD;
// The width of the page. Inside RefugeUnitTile's methods the same name means the class's own 144,
// which hides this one, so moving code between the two classes changes its measures.
constexpr double WIDTH = 768;
constexpr double MARGIN = 24;
constexpr double STRIP_HEIGHT = 90;
constexpr double BOTTOM_GAP = 8;
constexpr double TILE_GAP = 22;
constexpr double ROW_GAP = 16;
/// How far a name may reach past its plate, on both sides together: less than the gap between two tiles.
constexpr double NAME_OVERHANG = TILE_GAP - 2;
constexpr Size BUTTON{250, 66};
constexpr double PICTURE_SIZE = 130;
constexpr Color ON_STRIP = 0xFCEFCC;

} // namespace

// A tile without a unit answers -1, an id that hiddenUnits never lets through.
int RefugeUnitTile::id() const {
    return _data ? _data->id : -1;
}

int RefugeUnitTile::sortId() const {
    return _data ? _data->sortId : -1;
}

// Only the first building of the unit's home type counts, and a level below 1 is raised to 1: a
// home at level 0 gives 1, one at level 7 gives 7.
int RefugeUnitTile::levelOf(const UnitData& unit) {
    if (unit.accessory == UnitData::UNIT_ACCESSORY_EVENT) return 1;
    const auto homes = HelperUserInfo::getCityBuildingsForType(CityProxy::cityId(), unit.buildingType);
    return !homes.empty() && homes.front() && homes.front()->level >= 1 ? homes.front()->level : 1;
}

// The count is kept even before the label exists, and visualize passes it in again once it does.
// At 0 the label goes blank instead of showing a zero.
void RefugeUnitTile::setCount(int count) {
    _count = count;
    if (_countLabel) _countLabel->setText(count > 0 ? MathEX::numberToString(count, false) : std::string());
}

void RefugeUnitTile::updateLevel() {
    if (_badge && _data) _badge->value->setText(std::to_string(levelOf(*_data)));
}

void RefugeUnitTile::visualize() {
    const auto plate = addImage("small_tile_template");
    plate->setSize({WIDTH, WIDTH});
    if (!_data) {
        // An empty place: the plate with an empty mark.
        addLabel({}, TextStyle::white(60, INK).centered().boxed(WIDTH), {0, WIDTH / 3});
        _name = addLabel({}, TextStyle::white(26, INK).centered().boxed(WIDTH), {0, WIDTH + 4});
        return;
    }
    addPicture(_data->iconSource(), plate->bounds().center(), {.box = Size{PICTURE_SIZE, PICTURE_SIZE}});
    _badge = add<LevelTile>();
    place(_badge).alignRight(plate, 6).alignTop(plate, 6);
    // The name may stand a little past the plate, short of the next tile's, and a long one shrinks or takes a second
    // line, the count going down by it.
    _name = addLabel(_data->name(), {}, {-NAME_OVERHANG / 2, WIDTH + 4});
    // The name's box is 144 + 20 = 164 wide and starts at -10, so it ends at 154. The next tile
    // starts at 166 and its name at 156, which leaves 2 between two full names. The result is the
    // extra height that the fitted name took, and the count below moves down by it.
    const double added =
        fitWhole(*_name, TextStyle::white(26, INK).centered().boxed(WIDTH + NAME_OVERHANG), LEAST_NAME_SCALE);
    _countLabel = addLabel({}, TextStyle::narrow(26, INK).centered().boxed(WIDTH), {0, WIDTH + 38 + added});
    // Calls to setCount and updateLevel made before the build found no label or badge to write to,
    // so both run here once the parts exist.
    setCount(_count);
    updateLevel();
}

// Drops zero counts, negative ids and ids without a record in the rules. With counts {5: 0, 7: 3,
// 9: 2} and no record for 9, only unit 7 with 3 is left.
std::vector<std::pair<std::shared_ptr<const UnitData>, int>> RefugeTab::hiddenUnits(const std::map<int, int>& wall) {
    // A map walks its ids in ascending order, whatever order the counts came in.
    std::vector<std::pair<std::shared_ptr<const UnitData>, int>> units;
    for (const auto& [id, count] : wall) {
        if (count == 0 || id < 0) continue;
        if (const auto& record = DictionaryInfo::units()[id]) units.emplace_back(record, count);
    }
    return units;
}

void RefugeTab::visualize() {
    namespace Texts = Language::undergroundWindow;
    const double height = contentHeight();
    addStretched("refuge_title_back", {0, 0, WIDTH, STRIP_HEIGHT});
    const auto flag = addImage("ico_flag");
    place(flag).x(MARGIN).centerVertically(Rect(0, 0, 0, STRIP_HEIGHT));
    _title = addLabel(Texts::infoLabel(),
                      TextStyle::narrow(28, ON_STRIP).wrapped(WIDTH - 2 * MARGIN - flag->width() - 16).limitedTo(2));
    place(_title).rightOf(flag, 16).centerVertically(Rect(0, 0, 0, STRIP_HEIGHT));

    _list = addAt(make<ScrollContainer>(), {MARGIN, STRIP_HEIGHT + 14});
    // Leaves 14 free above and below the list. At a height of 700 the list starts at 104 and is
    // 700 - 180 - 8 - 28 = 484 high, so it ends at 588, and the bottom strip starts at 602. The
    // floor of 0 keeps a very low page from giving a negative size.
    _list->setSize(WIDTH - 2 * MARGIN, std::max(0.0, height - 2 * STRIP_HEIGHT - BOTTOM_GAP - 28));
    _list->scrollOnly(Axis::VERTICAL);
    _list->setVerticalScrollPolicy(ScrollPolicy::ON);
    // A tile whose name takes two lines is the taller: the others of its row keep to the row's top.
    _list->setLayout(ItemLayout::tiledRows(TILE_GAP, ROW_GAP).tilesAligned(VerticalAlign::TOP));

    _bottom = addAt(make<Sprite>(), {0, height - STRIP_HEIGHT - BOTTOM_GAP});
    _bottom->addChild(make<Image>(guiTexture("refuge_title_back")))->setSize({WIDTH, STRIP_HEIGHT});
    _send = _bottom->addChild(make<GreenRegularButton>(Texts::btnCaptionHide()));
    _getBack = _bottom->addChild(make<RedRegularButton>(Texts::btnCaptionBack()));
    for (const auto& button : {_send, _getBack}) {
        button->setSize(BUTTON.width, BUTTON.height);
        button->setY((STRIP_HEIGHT - BUTTON.height) / 2);
    }
    onTrigger(_send, [this] { openSendDialog(false); });
    onTrigger(_getBack, [this] { openSendDialog(true); });

    // Comes after the list and both buttons are made, since refreshList fills the one and moves
    // the others without checking for null.
    refreshList();
    for (const auto& notice :
         {ManagerStream::UNITS_UPDATE, ManagerStream::UNITS_WALL_UPDATE, ManagerStream::UNITS_WALL_DELETE})
        listen(notice, &RefugeTab::refreshList);
    listen(ManagerStream::QUEST_UPDATE, [this] { checkArrow(); });
    listen(ManagerStream::QUEST_REMOVE, [] { dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW); });
}

void RefugeTab::refreshList() {
    // The member is emptied before the old tiles are disposed, so nothing that runs during the
    // disposal can find a dead tile in it.
    for (const auto& tile : std::exchange(_tiles, {})) tile->dispose();
    for (const auto& [unit, count] : hiddenUnits(CityProxy::listUnitsWall()))
        _tiles.push_back(_list->addChild(make<RefugeUnitTile>(unit, count, true)));

    const bool any = !_tiles.empty();
    _getBack->setVisible(any);
    // With units the two buttons stand 24 apart around the middle: hide at 384 - 12 - 250 = 122,
    // bring back at 396. With none, bring back is hidden and hide takes the centre at 259.
    _send->setX(any ? WIDTH / 2 - 12 - BUTTON.width : (WIDTH - BUTTON.width) / 2);
    _getBack->setX(WIDTH / 2 + 12);
    // Made once, at the first refresh, and from then on only shown or hidden.
    if (!_empty) {
        _empty = addChild(make<EmptyListPlug>(Language::undergroundWindow::armyInCity(), GuiConstants::EMPTY_RECOVERY(),
                                              ImageURL::ALIGN_CENTER));
        _empty->setPosition({WIDTH / 2, contentHeight() / 2 - 40});
    }
    _empty->setVisible(!any);
}

void RefugeTab::onActivate() {
    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = Language::undergroundWindow::helpDescriptionInfoTab(),
                                              .name = std::string(Panels::BUILDING_DIALOG.name),
                                              .type = BuildingCodes::TYPE_STASH});
    checkArrow();
}

void RefugeTab::onDeactivate() {
    checkArrow();
}

void RefugeTab::checkArrow() {
    // Without the button there is nothing to point at, so a check before the build does nothing.
    // While the page isn't active neither branch below runs, which leaves the arrow to whichever
    // page is.
    if (!_send) return;
    if (activate() && model::activeAt(GameProxy::questHelp(), STASH_QUEST)) {
        if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG))
            PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
        dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW, {.x = 34, .y = -38, .rotation = -60, .template_ = _send.get()});
    } else if (activate()) {
        dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    }
}

// The flag is false for hiding units and true for bringing them back.
void RefugeTab::openSendDialog(bool hided) {
    PanelManager::open(Panels::SEND_REFUGE_DIALOG, {.hided = hided});
    SoundData::playSound("main_click");
    if (GameProxy::tutorialComplete() || _watchingClose) return;
    // A full-screen dialog tells its closing as a GPU panel's.
    _watchingClose = true;
    // Added once for the page's life, which _watchingClose ensures. Otherwise each opening during
    // the tutorial would add one more listener, and one closing would run the handler several
    // times.
    listen(PanelEvent::CLOSE_NEW_GUI, &RefugeTab::onDialogClosed);
}

void RefugeTab::onDialogClosed(const std::string& name) {
    // The event comes for other panels too, so the name has to match.
    if (name != Panels::SEND_REFUGE_DIALOG.name || GameProxy::tutorialComplete()) return;
    checkArrow();
    // Checks a second time half a second later, to catch a quest state that changes just after the
    // closing. A restart begins the wait anew, so closings in quick succession end in one late
    // check.
    _lateCheck.restart();
}

void RefugeTab::finalize() {
    if (model::activeAt(GameProxy::questHelp(), STASH_QUEST)) dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    // A pending late check would otherwise still run after the page has been closed.
    _lateCheck.stop();
    _tiles.clear();
}

} // namespace qm
