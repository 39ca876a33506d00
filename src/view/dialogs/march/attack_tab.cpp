/*
 * Puts a march together in two steps on one page, a marshal list and then a unit list, with
 * showMarshals() switching between them. The chosen marshal sets the army's limit, the composition
 * keeps the counts within it, and applyComposition() copies them to the tiles and into the
 * dialog's restore data. Model events lead back into update(), and a tile's change goes through
 * onUnitsChange(). The layout and the restore record have to exist before any of this runs, so
 * visualize() makes them first. onAttack() finally packs the state into a MarchComposition and
 * dispatches it.
 */
#include "view/dialogs/march/attack_tab.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/dialog.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/marshal.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/events/world.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/attack_dialog_mobile.hpp"
#include "game/language/attack_info.hpp"
#include "game/language/attack_panel_mobile.hpp"
#include "game/language/attack_tab.hpp"
#include "game/language/common.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/cooperative_dialog.hpp"
#include "game/language/quest_dialog.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/queue.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/codes/quest_codes.hpp"
#include "game/rules/codes/unit_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/runtime/timer.hpp"
#include "view/components/military/attack_unit_tile.hpp"
#include "view/dialogs/march/attack_tab_ui.hpp"
#include "view/dialogs/march/attack_title.hpp"
#include "view/dialogs/march/select_marhal_tile.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

using namespace std::chrono_literals;

constexpr int ATTACK = 1;
constexpr int SPY = 2;
constexpr int REINFORCE = 3;
constexpr int JOINT_ATTACK = 4;
constexpr auto LATER = 100ms;
// The tutorial quest during which the page shows its arrows, and during which sending the march or
// closing the page also dispatches an event for the world view.
constexpr int ATTACK_QUEST = QuestCodes::TYPE_TUTORIAL_SERVER_BATTLE_ATTACK_DETRIT_1_LVL;
/// The arrow's place beside the control that it points at, in the control's own space.
constexpr Point ARROW_AT{34, -38};
constexpr double ARROW_ROTATION = -60;

// An alliance id of 0 or less counts as having none, so two players without an alliance don't pass
// as allies.
bool sameAlliance(const LocationDataObject& location) {
    const auto mine = UserProxy::alliance();
    const auto& user = location.user;
    return mine && mine->id > 0 && user && user->alliance && user->alliance->id == mine->id;
}

} // namespace

void AttackTab::visualize() {
    auto& data = target();
    // What the page is about to write into the record must not overwrite what it is to bring back.
    if (data.restoreData) _saved = *data.restoreData;
    // restore() dereferences this record without a check, and update() and showMarshals() below
    // already write through it.
    if (!data.restoreData) data.restoreData.emplace();

    const double height = contentHeight();
    _layout = add<AttackTabUI>(marchType() == ATTACK || marchType() == SPY, height);
    // Each list goes in at child index 0, beneath the bars. With a content height of 1000 the
    // marshal list gets 1000 - 100 - 130 = 770 and the unit list 1000 - 172 - 130 = 698; a height
    // smaller than the bars gives 0 instead of a negative size.
    const auto list = [&](double top, double bottom) {
        auto scroll = make<ScrollContainer>();
        scroll->setPosition({0, top});
        scroll->setSize(contentWidth(), std::max(0.0, height - top - bottom));
        scroll->scrollOnly(Axis::VERTICAL);
        scroll->setVerticalScrollPolicy(ScrollPolicy::ON);
        scroll->setLayout(ItemLayout::vertical());
        return addChildAt(std::move(scroll), 0);
    };
    // Begins right under the title, because the select-all row is hidden while the marshals show.
    _marshalList = list(TopPanelUI::TITLE_HEIGHT, MarshalPanelUI::HEIGHT);
    _unitList = list(TopPanelUI::HEIGHT, AttackPanelUI::HEIGHT);

    namespace Texts = Language::attackTab;
    auto& bottom = _layout->attackPanel();
    _layout->marshalPanel().nextButton()->setLabel(Language::commonMobile::btnNext());
    _layout->topPanel().selectButton()->setLabel(Language::commonMobile::btnChoose());
    const int type = marchType();
    bottom.attackButton()->setLabel(type == SPY            ? Texts::btnSpy()
                                    : type == REINFORCE    ? Texts::sendUnitsBtn()
                                    : type == JOINT_ATTACK ? Language::questDialog::continueBtn()
                                                           : Texts::btnAttack());
    if (type == ATTACK || type == JOINT_ATTACK) {
        const std::string help = type == JOINT_ATTACK                ? Language::cooperativeDialog::helpDescription()
                                 : HelperUserInfo::languageNetwork() ? Texts::helpDescription()
                                                                     : Texts::helpDescriptionMR();
        dispatch(EventDispatcherEX::HELP_UPDATE, {.text = help, .name = std::string(Panels::ATTACK_DIALOG.name)});
    }
    // Goes with the same condition in updateCounts(), which fills the load label for a plain
    // attack alone.
    bottom.setLoadVisible(type == ATTACK);

    // The marshal tiles come before update(), which marks one of them and scrolls to it.
    updateMarshalsTiles();
    update();

    // Hidden here as well, because with saved choices showMarshals() first runs after the delay.
    _unitList->setVisible(false);
    _layout->topPanel().setButtonVisibility(false);
    // Named, since the title may read as the attack button does.
    bottom.attackButton()->setName("sendMarch");
    onTrigger(Ref<BaseRegularButton>(bottom.attackButton()), [this] { onAttack(); });
    onTrigger(Ref<BaseRegularButton>(_layout->marshalPanel().nextButton()), [this] { onNext(); });
    onTrigger(Ref<BaseRegularButton>(_layout->topPanel().selectButton()), [this] { onSelect(); });
    listen(ManagerStream::MARSHAL_UPDATE, [this] { update(); });
    listen(ManagerStream::UNITS_UPDATE, [this] { update(); });
    listen(ManagerStream::MARSHAL_UPDATE_ARMOR, &AttackTab::onArmorUpdate);
    listen(ManagerStream::RADIO_CLICK, &AttackTab::onRadioClick);
    listen(ManagerStream::MARSHAL_CLICK, &AttackTab::onMarshalClick);
    updateLanguage();

    if (tutorialApplies()) {
        if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG))
            PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
        pointArrowAt(_layout->marshalPanel().nextButton());
    }
    // update() has already picked a marshal by itself; the delayed step then puts the saved one in
    // his place.
    if (_saved) {
        after(scope(), LATER, [this] { applyRestoreData(); });
    } else {
        showMarshals(true);
    }
}

// The arrow may point at a control of this page, so it is taken away before the tiles are let go.
void AttackTab::onDispose() {
    dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    _marshalTiles.clear();
    _tiles.clear();
    Section::onDispose();
}

// Does nothing until visualize() has made the layout. The counts are written again too, since
// their lines are built from translated words.
void AttackTab::updateLanguage() {
    if (!_layout) return;
    _layout->topPanel().selectAll()->setText(Language::attackPanelMobile::chooseAllUnit());
    _layout->marshalPanel().captionLabel()->setText(Language::attackPanelMobile::chooseUnitWindow());
    updateCounts();
}

// Appends without emptying the list first, so it is meant to run once a page; visualize() makes
// that call.
void AttackTab::updateMarshalsTiles() {
    for (const auto& marshal : HelperUserInfo::getFreeMarshals()) {
        auto tile = _marshalList->add<SelectMarhalTile>();
        tile->update(DictionaryInfo::marshal()[marshal->id], marshal);
        tile->updateLevel(marshal->level);
        _marshalTiles.push_back(tile);
    }
    if (!_marshalTiles.empty()) {
        // A provisional mark on the first row, until updateTab() moves it to the marshal it
        // settles on.
        _marked = _marshalTiles.front()->info();
        _marshalTiles.back()->setSeparatorVisible(false);
    }
}

// The order matters: updateTab() settles the marshal and the limit, updateTiles() offers the units
// under that limit, and updateCounts() reads the results of both. fromChoice keeps the list from
// scrolling under a player who has just picked a row.
void AttackTab::update(bool fromChoice) {
    updateTab(fromChoice);
    updateTiles();
    updateEnemy();
    updateCounts();
}

// Keeps the current marshal as long as he is free, and otherwise falls back to the best free one.
// Either way _chosen ends up as the record in the list just fetched, not an earlier one.
void AttackTab::updateTab(bool fromChoice) {
    const auto free = HelperUserInfo::getFreeMarshals();
    const auto stillFree = std::ranges::find(free, _generalId, &model::MarshalInfo::id);
    if (_generalId <= 0 || stillFree == free.end()) {
        // The best: the highest level, then the most experience; of equals, the first in the model's order.
        std::shared_ptr<model::MarshalInfo> best;
        // The pairs compare level first: (5, 20) beats (5, 10) and also (4, 900). The strict
        // comparison keeps the earlier of two equals.
        for (const auto& marshal : free)
            if (!best || std::pair(marshal->level, marshal->xp) > std::pair(best->level, best->xp)) best = marshal;
        // With no marshal free the id is 0 and _chosen is null, and that null is passed on to
        // getMaxSendUnits() below.
        _generalId = best ? best->id : 0;
        _chosen = best;
    } else {
        _chosen = *stillFree;
    }
    // Matched by id, because a tile may hold another record object for the same marshal than
    // _chosen. The selection that follows can then compare pointers, as _marked was taken from a
    // tile.
    for (const auto& tile : _marshalTiles)
        if (tile->info() && tile->info()->id == _generalId) _marked = tile->info();
    for (const auto& tile : _marshalTiles) tile->setSelected(tile->info() == _marked);
    if (!fromChoice) scrollToMarked();

    // The tiles don't show this limit yet; updateTiles(), which update() runs next, ends in
    // applyComposition().
    _composition.setLimit(HelperUserInfo::getMaxSendUnits(CityProxy::cityId(), _chosen.get(), marchType()));
}

void AttackTab::scrollToMarked() {
    const auto marked = std::ranges::find(_marshalTiles, _marked, &SelectMarhalTile::info);
    if (marked == _marshalTiles.end()) return;
    // The third row stands at 2 * 222 = 444, which may lie beyond the end of a short list until
    // the delayed step pulls it back.
    _marshalList->setVerticalScrollPosition(MARSHAL_ROW * static_cast<double>(marked - _marshalTiles.begin()));
    // Once the list knows its length, not beyond its end.
    after(scope(), LATER, [this] {
        _marshalList->setVerticalScrollPosition(
            std::min(_marshalList->verticalScrollPosition(), _marshalList->maxVerticalScrollPosition()));
    });
}

// Turns the units at home into offers and lets the composition tell which types are new. Tiles of
// types still offered stay, and so do the player's counts on them.
void AttackTab::updateTiles() {
    std::vector<ArmyComposition::Offer> offers;
    for (const auto& entry : GameUtils::sortDictionaryUnits(CityProxy::listUnits())) {
        const auto unit = DictionaryInfo::units()[entry.id];
        // A type without rules or without units is not offered, so a tile that it had goes below.
        if (!unit || entry.value <= 0) continue;
        if (marchType() == SPY && unit->group != UnitCodes::GROUP_SPEED) continue;
        offers.push_back({.type = entry.id, .allUnits = entry.value, .group = unit->group});
    }
    for (const int type : _composition.offer(offers)) {
        auto tile = make<AttackUnitTileI>();
        const auto level = HelperUserInfo::getUnitLevel(type);
        // find() is dereferenced unchecked because offer() has just added an entry for this type.
        // A new tile starts at count 0, and at level 1 if no level is known.
        tile->update(type, 0, _composition.find(type)->allUnits, level ? level->id : 1);
        // The handler captures the type and looks the tile up again when it runs, so it holds no
        // reference to the tile.
        listen(tile, AttackUnitTileI::UNITS_CHANGE, [this, type] { onUnitsChange(type); });
        _tiles.push_back(tile);
    }
    // Keeps the tiles in step with the entries; a tile is disposed before its reference leaves the
    // vector.
    std::erase_if(_tiles, [&](const Ref<AttackUnitTileI>& tile) {
        if (_composition.find(tile->type())) return false;
        tile->dispose();
        return true;
    });
    // Shown in the order of the rules, whatever the order the types came in.
    for (const auto& offered : offers) {
        // Each offered type has kept its tile or just got one, so the result is used without a
        // check for the end.
        const auto tile = std::ranges::find(_tiles, offered.type, &AttackUnitTileI::type);
        _unitList->addChild(*tile);
    }
    // All separators are turned on again first, since a tile that used to be last may now stand in
    // the middle.
    for (const auto& tile : _tiles) tile->separator()->setVisible(true);
    if (_unitList->numChildren() > 0)
        if (auto* last = dynamic_cast<AttackUnitTileI*>(_unitList->childAt(_unitList->numChildren() - 1)))
            last->separator()->setVisible(false);
    applyComposition();
}

// Carries the composition's state to every tile, because one count moves the other maxima. With a
// limit of 100 and 80 and 50 units at home, choosing 70 of the first leaves 30, so the second
// tile's maximum drops from 50 to 30.
void AttackTab::applyComposition() {
    // Makes onUnitsChange() ignore what the tiles report meanwhile; otherwise a half-updated tile
    // could write its count back into the composition.
    _syncing = true;
    for (const auto& tile : _tiles) {
        const auto* entry = _composition.find(tile->type());
        if (!entry) continue;
        tile->setAllUnits(entry->allUnits);
        // Set before the count, which has to fit within it.
        tile->updateMaxCount(entry->maximum);
        tile->updateCount(entry->count);
    }
    _syncing = false;
    auto army = _composition.army();
    auto& saved = restore().armyUnits;
    // An empty army is stored only over an earlier record. Until the player has picked units
    // armyUnits stays unset, while an army emptied again is kept as an empty map.
    if (saved || !army.empty()) saved = std::move(army);
}

void AttackTab::updateEnemy() {
    const auto& location = *target().location->location;
    // Only an event camp is named after the event that runs.
    const auto event = location.type == LocationData::TYPE_CRAZY ? HelperUserInfo::runningEvent() : nullptr;
    auto& top = _layout->topPanel();
    top.setTitileValue(attackTitle(location, marchType(), event ? event->type : 0));
    // The title is set first so that numLines() can measure it, and is then replaced by its joined
    // form if it takes more than one line.
    if (top.numLines() > 1) top.setTitileValue(joinedTitle(top.titileValue()));
}

// Writes the load, count and time lines. It asks for the limit afresh, because onUnitsChange() and
// selectAll() come here without passing through updateTab().
void AttackTab::updateCounts() {
    if (!_layout) return;
    const int limit = HelperUserInfo::getMaxSendUnits(CityProxy::cityId(), _chosen.get(), marchType());
    if (limit != _composition.limit()) {
        _composition.setLimit(limit);
        applyComposition();
    }
    // Taken after the limit check, since a lower limit may just have removed units.
    const auto army = _composition.army();
    auto& bottom = _layout->attackPanel();
    namespace Common = Language::common;
    if (marchType() == ATTACK) {
        const int load =
            GameUtils::maxUnitsLoad(army, _chosen ? _chosen->armors : model::WornArmors(), GameUtils::getBoostsLoad());
        bottom.vesLabel()->setText(Language::attackTab::textVes() + Common::doubleDot() + " " +
                                   MathEX::numberToString(load, false));
    }
    bottom.countLabel()->setText(Language::attackDialogMobile::playerArmy() + " " +
                                 MathEX::numberToString(_composition.total(), false) + "/" +
                                 MathEX::numberToString(_composition.limit(), false));
    const auto& location = *target().location->location;
    // An empty army has no travel time to work out and shows as 0 seconds.
    const int seconds = army.empty()
                            ? 0
                            : HelperUserInfo::getTimeUnitsMarch(army, CityProxy::position(), location.position(),
                                                                _generalId, marchType(), sameAlliance(location));
    bottom.timeLabel()->setText(GameUtils::getTimeToStringUniversal(seconds));
}

// Handles the player's pick from either kind of click on a row. Picking the current marshal again
// leaves the limit alone but still refreshes the page.
void AttackTab::chooseMarshal(const std::shared_ptr<model::MarshalInfo>& marshal) {
    _marked = marshal;
    for (const auto& tile : _marshalTiles) tile->setSelected(tile->info() == _marked);
    if (marshal && marshal->id != _generalId) {
        _generalId = marshal->id;
        _chosen = marshal;
        // Only what exceeds the new limit comes off, tile by tile.
        _composition.setLimit(HelperUserInfo::getMaxSendUnits(CityProxy::cityId(), marshal.get(), marchType()));
        applyComposition();
    }
    update(true);
    // Stored after update(), which falls back to another marshal if the picked one is no longer
    // free.
    restore().generalId = _generalId;
}

// The click arrives over a shared stream, so a tile that is not in this page's list is ignored.
void AttackTab::onRadioClick(const Weak<DisplayObject>& tile) {
    const auto found = std::ranges::find_if(
        _marshalTiles, [&](const Ref<SelectMarhalTile>& each) { return each.get() == tile.get(); });
    if (found != _marshalTiles.end()) chooseMarshal((*found)->info());
}

void AttackTab::onMarshalClick(const MarshalClick& click) {
    const auto found = std::ranges::find(_marshalTiles, click.info, &SelectMarhalTile::info);
    if (found == _marshalTiles.end()) return;
    // Chosen before the card opens, so that the dialog comes back with him.
    chooseMarshal(click.info);
    PanelManager::open(Panels::SELECT_MARSHAL_DIALOG, {.info = click.info});
}

// Replaces the marshal's record on his tile and passes the tile's own rules data back in
// unchanged.
void AttackTab::onArmorUpdate(const std::shared_ptr<model::MarshalInfo>& marshal) {
    if (!marshal) return;
    for (const auto& tile : _marshalTiles)
        if (tile->info() && tile->info()->id == marshal->id) tile->update(tile->data(), marshal);
}

// The composition clamps the tile's count, and applyComposition() writes the result back to the
// tile together with the others' new maxima.
void AttackTab::onUnitsChange(int type) {
    if (_syncing) return;
    const auto tile = std::ranges::find(_tiles, type, &AttackUnitTileI::type);
    if (tile == _tiles.end()) return;
    _composition.setCount(type, (*tile)->count());
    applyComposition();
    updateCounts();
    followArrow();
}

void AttackTab::onSelect() {
    SoundData::playSound("main_click");
    selectAll();
    SoundData::playSound("main_click");
}

// Shared by the select button and the tutorial's step in onNext(). Without a group the composition
// takes every type; a spy march names the speed group, the same one updateTiles() offers.
void AttackTab::selectAll() {
    _composition.selectAll(marchType() == SPY ? std::optional<int>(UnitCodes::GROUP_SPEED) : std::nullopt);
    applyComposition();
    updateCounts();
    followArrow();
}

void AttackTab::onNext() {
    SoundData::playSound("main_click");
    dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    showMarshals(false);
    if (!tutorialApplies()) return;
    selectAll();
    // After going back and on again _arrowAtAttack may still be set, and then followArrow() inside
    // selectAll() does nothing. Pointing here restores the arrow removed above.
    if (_composition.total() > 0) {
        _arrowAtAttack = true;
        pointArrowAt(_layout->attackPanel().attackButton());
    }
}

// A joint attack goes through the cooperative dialog; the other types are dispatched as a march at
// once.
void AttackTab::onAttack() {
    const auto& data = target();
    const MarchComposition march{.cityId = CityProxy::cityId(),
                                 .generalId = _generalId,
                                 .typemarch = data.mType,
                                 .x = data.location->location->x,
                                 .y = data.location->location->y,
                                 .units = _composition.army(),
                                 .location = data.location};
    if (data.mType != JOINT_ATTACK) {
        SoundData::playSound("main_click");
        // Read before the dispatch, since sending the march may change the quest's state.
        const bool guided = model::activeAt(GameProxy::questHelp(), ATTACK_QUEST) != nullptr;
        dispatch(UserActionStream::MARCH_SEND_MARCH, march);
        if (guided) dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, {.position = CityProxy::position()});
        return;
    }
    // Without an open cooperative dialog this is the first pass, and the march is handed on to the
    // next step.
    if (!PanelManager::isOpen(Panels::COOPERATIVE_DIALOG)) {
        dispatch(UserActionStream::MARCH_COOPERATIVE_NEXT_STEP, march);
        return;
    }
    // With that dialog already open the march replaces the army shown there, so an empty one is
    // refused with a notice.
    if (_composition.total() < 1) {
        PanelManager::open(Panels::ALERT_DIALOG, {.caption = Language::alertDialogCaptions::notification(),
                                                  .description = Language::attackInfo::situation8(),
                                                  .no = AlertButton(Language::common::btnClose())});
        SoundData::playSound("main_click");
        return;
    }
    PanelManager::bringPanelToFront(Panels::COOPERATIVE_DIALOG.name);
    dispatch(ManagerStream::COOPERATIVE_UPDATE_UNIT_COUNT, march);
}

// Leads from the units back to the marshals, and from the marshals out of the dialog. The quest is
// looked up before the dialog closes, and the world event follows after.
void AttackTab::clickBackHandler() {
    dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    if (_showMarshals) {
        const bool guided = model::activeAt(GameProxy::questHelp(), ATTACK_QUEST) != nullptr;
        closeDialog();
        if (guided) dispatch(ManagerStream::WORLD_LOADED);
        return;
    }
    showMarshals(true);
    if (tutorialApplies()) {
        if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG))
            PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
        pointArrowAt(_layout->marshalPanel().nextButton());
    }
}

// Keeps the lists, their bars and the select-all row in step, and records the step so that a
// reopened dialog returns to it.
void AttackTab::showMarshals(bool visible) {
    _showMarshals = visible;
    _marshalList->setVisible(visible);
    _layout->marshalPanel().setVisible(visible);
    _unitList->setVisible(!visible);
    _layout->attackPanel().setVisible(!visible);
    _layout->topPanel().setButtonVisibility(!visible);
    restore().showMarshals = visible;
}

// Brings the choices back in a fixed order: step, marshal, then units. The marshal has to come
// first because his limit bounds the counts; 80 saved units would shrink to 60 under another
// marshal's limit of 60.
void AttackTab::applyRestoreData() {
    // Works on its own copy and empties _saved, because the calls below write into the live
    // record.
    const AttackTabRestoreData saved = *std::exchange(_saved, std::nullopt);
    showMarshals(saved.showMarshals);
    if (saved.generalId > 0) {
        const auto free = HelperUserInfo::getFreeMarshals();
        const auto found = std::ranges::find(free, saved.generalId, &model::MarshalInfo::id);
        // If the saved marshal is no longer free, the one that update() chose stays.
        if (found != free.end()) {
            _generalId = (*found)->id;
            _chosen = *found;
        }
        update();
    }
    if (saved.armyUnits) {
        _composition.restore(*saved.armyUnits);
        applyComposition();
    }
    // Records the marshal actually in use, who may differ from the saved one.
    restore().generalId = _generalId;
    updateCounts();
}

// Holds for a plain attack while the quest is active and the target has the quest's type and
// level.
bool AttackTab::tutorialApplies() const {
    if (marchType() != ATTACK) return false;
    auto* help = model::activeAt(GameProxy::questHelp(), ATTACK_QUEST);
    if (!help) return false;
    // A march already under way against that type of target ends the guidance.
    for (const auto& march : UserProxy::queueMarch())
        if (march->attacked->type == help->subType1()) return false;
    const auto& location = *target().location->location;
    return location.type == help->subType1() && location.level == help->subType2();
}

// The old arrow goes first, so that moving it doesn't leave two.
void AttackTab::pointArrowAt(DisplayObject* view) {
    if (!view) return;
    dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW,
             {.x = ARROW_AT.x, .y = ARROW_AT.y, .rotation = ARROW_ROTATION, .template_ = view});
}

// Moves the arrow only when the army turns from empty to not empty or back; _arrowAtAttack
// remembers which side it is on, so other count changes leave it alone.
void AttackTab::followArrow() {
    if (!tutorialApplies()) return;
    if (_composition.total() > 0 && !_arrowAtAttack) {
        _arrowAtAttack = true;
        pointArrowAt(_layout->attackPanel().attackButton());
    } else if (_composition.total() == 0 && _arrowAtAttack) {
        _arrowAtAttack = false;
        // _tiles is in the order of making, so this is the oldest tile, not necessarily the top
        // row.
        if (!_tiles.empty()) pointArrowAt(_tiles.front()->layout().btnMax());
    }
}

} // namespace qm
