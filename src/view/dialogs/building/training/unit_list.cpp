/*
 * Shows the units a camp can train as a grid of tiles and reports the one chosen. UnitList pairs
 * units with levels as list items and adds the counts at home; each UnitTile works out its lock,
 * picture and texts from its item. A tap and a preselection both end in choose, which keeps the
 * choice and raises TILE_CLICK. The grid must be built before it is filled, since createTiles does
 * nothing without a list, while a tile may get its item before or after its build.
 */
#include "view/dialogs/building/training/unit_list.hpp"

#include "game/core/events/quest.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/common_mobile.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/containers.hpp"
#include "view/widgets/fit_width.hpp"
#include "view/widgets/tile_renderers.hpp"

namespace qm {

namespace {

constexpr int TUTORIAL_TRAIN_UNIT = 16;
constexpr double TUTORIAL_CIRCLE = 136;
constexpr double NAME_OVERHANG = 40;
constexpr double COUNT_BELOW_NAME = 35;

TextStyle nameStyle(double box) {
    return TextStyle::white(26, INK).centered().boxed(box);
}

/// Whether the player may train it now: its level's requirements are met, and an event unit is granted.
bool isLocked(const UnitData& unit) {
    const bool available =
        unit.accessory != UnitData::UNIT_ACCESSORY_EVENT || qm::contains(UserProxy::accesUnits(), unit.id);
    const auto level = HelperUserInfo::getUnitLevel(unit.id);
    // A unit without level data counts as locked, and that test must come before level is
    // dereferenced.
    return !available || !level || !HelperUserInfo::checkRequirement(*level->obtains, false);
}

} // namespace

void UnitTile::visualize() {
    _frame = addImage("small_tile_template");
    _badge = add<LevelTileComponent>();
    place(_badge).alignRight(_frame, 6).alignTop(_frame, 6);
    // The label is 40 wider than the frame and starts 20 to its left, so a name may reach 20 past
    // either side.
    _name = addLabel({}, nameStyle(_frame->width() + NAME_OVERHANG), {-NAME_OVERHANG / 2, _frame->bottom() + 4});
    _count = addLabel({}, TextStyle::narrow(24, INK).centered().boxed(_frame->width() + NAME_OVERHANG),
                      {-NAME_OVERHANG / 2, _name->y() + COUNT_BELOW_NAME});
    // The tile ends 35 below the count line's top.
    _end = addStretched("small_tile_template", {0, _count->y() + COUNT_BELOW_NAME - 1, 1, 1});
    _end->setAlpha(0);
    // An item set before the build was only stored, so it is drawn now.
    update();
}

void UnitTile::showName(const std::string& name) {
    // A long name shrinks to its box, and one longer still wraps, the count line going down by the lines that it adds.
    _name->setText(name);
    // The added height moves both the count and the end mark. With 30 added, the count stands 65
    // below the name's top instead of 35.
    const double added = fitWhole(*_name, nameStyle(_frame->width() + NAME_OVERHANG), LEAST_NAME_SCALE);
    _count->setY(_name->y() + COUNT_BELOW_NAME + added);
    _end->setY(_count->y() + COUNT_BELOW_NAME - 1);
}

void UnitTile::setData(const UnitListItem& item) {
    _item = item;
    update();
}

int UnitTile::id() const {
    return _item.unitData ? _item.unitData->id : 0;
}

void UnitTile::updateCount(int count) {
    // Zero clears the text, so a tile given another item does not keep the former count.
    if (_count)
        _count->setText(count > 0 ? "(" + MathEX::numberToString(count) + Language::commonMobile::count() + ")"
                                  : std::string());
}

void UnitTile::update() {
    // Needs both the build and an item; whichever comes second fills the tile.
    if (!_frame || !_item.unitData) return;
    const UnitData& unit = *_item.unitData;
    _locked = isLocked(unit);
    showName(unit.name());
    _badge->value->setText(std::to_string(_item.level));
    _badge->setVisible(_item.level != 0);
    // The picture is made anew only when its address changes, so a new count alone leaves it
    // standing.
    if (const auto url = _locked ? unit.iconLockedSource() : unit.iconSource(); url != _pictureUrl) {
        _pictureUrl = url;
        discard(_picture);
        _picture = addPicture(url, _frame->bounds().center(), {.alphaEffect = false});
        // Index 1 is just above the frame, which was added first, and below the badge, which would
        // otherwise be covered.
        setChildIndex(_picture, 1);
    }
    updateCount(_item.count.value_or(0));

    const auto* help = model::activeAt(GameProxy::questHelp(), TUTORIAL_TRAIN_UNIT);
    if (help && help->subType1() == unit.id) {
        if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG))
            PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
        // The offsets centre a square of 136 on the tile: at a width of 176, x is 20.
        dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW, {.x = (width() - TUTORIAL_CIRCLE) / 2,
                                                         .y = (height() - TUTORIAL_CIRCLE) / 2,
                                                         .rotation = 135,
                                                         .template_ = this});
    }
}

void UnitList::visualize() {
    _list = add<List<UnitListItem>>();
    _list->setSize(_contentWidth - 48, _contentHeight - 15);
    // A tile whose name takes two lines is the taller: the others of its row keep to the row's top.
    _list->setLayout(ItemLayout::tiledRows(35, 20).tilesAligned(VerticalAlign::TOP));
    _list->setHorizontalScrollPolicy(ScrollPolicy::OFF);
    _list->setSelectable(false);
    _list->setRenderer<TileRenderer<UnitTile>>();
    listen(_list, ListBase::ITEM_TRIGGERED, [this](int index) {
        if (const auto* item = _list->itemAt(index)) {
            SoundData::playSound(SoundData::BASE_CLICK_SOUND);
            choose(*item);
        }
    });
}

void UnitList::choose(const UnitListItem& item) {
    // Stored before the event is raised, so a listener that reads tileData() or level() already
    // sees the new choice.
    _choice = {item.unitData, item.level};
    raise(TILE_CLICK, _choice);
}

void UnitList::createTiles(const std::vector<std::shared_ptr<const UnitData>>& units, const std::vector<int>& levels) {
    if (!_list) return;
    std::vector<UnitListItem> items;
    for (std::size_t index = 0; index < units.size(); ++index) {
        // A unit beyond the end of levels gets level 0, which hides its badge. The count stays
        // empty until updateUnits below.
        items.push_back({units[index], index < levels.size() ? levels[index] : 0, int(index), {}});
    }
    _list->setItems(std::move(items));
    updateUnits();
}

void UnitList::removeTiles() {
    if (_list) _list->removeAll();
}

void UnitList::showUnitById(int unitId) {
    if (!_list) return;
    for (const auto& item : _list->items()) {
        // The first match is chosen, without the click sound of a tap; an unknown id raises
        // nothing.
        if (item.unitData && item.unitData->id == unitId) return choose(item);
    }
}

void UnitList::updateUnits() {
    if (!_list) return;
    const auto home = CityProxy::listUnits();
    for (int index = 0; index < _list->length(); ++index) {
        // Works on a copy and puts it back through setItemAt, so that the list learns of the
        // change.
        UnitListItem item = *_list->itemAt(index);
        const int count = valueAt(home, item.unitData->id);
        item.count = count > 0 ? std::optional(count) : std::nullopt;
        _list->setItemAt(index, std::move(item));
    }
}

} // namespace qm
