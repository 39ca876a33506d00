/*
 * Lets the player choose allied squads to march with his own, then dispatches everything as one
 * march. The tab holds one tile for the player's squad and one for each defence entry; a change of
 * tick dispatches COOPERATIVE_UPDATE_UNIT_COUNT, and the tab's handler recounts the totals. That
 * event can also carry a new composition, which replaces the tab's. A tap elsewhere on a tile
 * swaps the lists for a marshal view, and the tab's local events tell the dialog when to show its
 * header arrows. Messages about squads that come or go are gathered and applied to the tiles in
 * one deferred pass.
 */
#include "view/dialogs/cooperative/cooperative_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/dialog.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/language/attack_tab.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/cooperative_dialog.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/select_marshal_dialog.hpp"
#include "game/language/world_wonder.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/holdings.hpp"
#include "game/model/troops.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/display/touch.hpp"
#include "platform/kit/scroll_container.hpp"
#include "platform/runtime/timer.hpp"
#include "view/components/marshal_units.hpp"
#include "view/components/military/squad_tiles.hpp"
#include "view/dialogs/cooperative/cooperative_rules.hpp"
#include "view/widgets/buttons.hpp"

#include <numbers>
#include <unordered_set>

namespace qm {

namespace {

using namespace Language;

constexpr double COUNTERS_HEIGHT = 76;
constexpr double BOTTOM_HEIGHT = 96;
constexpr double MARGIN = 24;
constexpr Size BOTTOM_BUTTON{250, 66};
constexpr Size SELECT_BUTTON{200, 60};
constexpr double NAME_WIDTH = 420;
constexpr double CITY_WIDTH = 450;
// The count is right-aligned between 470 and 620, which leaves 44 to the centre of the tick at
// 664.
constexpr double UNITS_X = 470;
constexpr double UNITS_WIDTH = 150;
constexpr Point CHECK_CENTER{664, 65};
constexpr double ARROW_RIGHT = 758;
/// From one arrow button of the header to the next; each is 84 wide.
constexpr double ARROW_PITCH = 100;

/// A still tap on the target, kept from the tile under it.
template <class F>
void onOwnTap(DisplayObject& owner, Scope& scope, DisplayObject& target, F action) {
    // The handler holds the target by reference, so the scope must not outlive it; the tile passes
    // its own scope and its own children.
    target.on(scope, Events::TOUCH, [&target, action](const TouchEvent& touch, const DisplayEvent& event) {
        if (!isTap(touch, &target, Tap::STILL)) return;
        // Stopped only once the tap is recognised. Otherwise the same tap would also reach the
        // tile's handler and open the marshal view.
        event.stopPropagation();
        action();
    });
    (void)owner;
}

} // namespace

// Builds what has to work before the tile is drawn: the owner's tile and the unit label.
// setSelected and updateCount may therefore be called as soon as the tile has been added, while
// the tick images wait for visualize().
void CooperativeTile::onCreate() {
    TexturizedSprite::onCreate();
    setName(myTile() ? std::string("cooperative") : "cooperative " + key());
    _owner = _defenceInfo ? Ref<MarshalInfoTileBase>(make<MarshalInfoTile>(_defenceInfo))
                          : Ref<MarshalInfoTileBase>(make<MyMarshalInfoTile>());
    addChild(_owner);
    if (_defenceInfo) {
        // A record of alliance 0 stands for none, whatever tag it carries.
        const auto& user = *_defenceInfo->user;
        // An entry must come with its user, which is read here for the name and again for its id
        // when the attack is sent.
        if (user.alliance && user.alliance->id == 0)
            _owner->marshalLabel()->setText(MarshalOwner::nameLineOf("", user.firstName, user.lastName));
    }
    _owner->marshalLabel()->setStyle(_owner->marshalLabel()->style().boxed(NAME_WIDTH));
    _owner->cityLabel()->setStyle(_owner->cityLabel()->style().boxed(CITY_WIDTH));
    _units = add<Label>(std::string(), TextStyle::white(28, INK).rightAligned().wrapped(UNITS_WIDTH));
    _units->setPosition({UNITS_X, 22});
    // The player's tile has no entry to count from, so it starts with the total given to the
    // constructor.
    updateCount(_defenceInfo ? countUnits() : _count);
}

void CooperativeTile::visualize() {
    _checkDisabled = addImage("checkbox_round_disabled");
    _checkEnabled = addImage("checkbox_round_selected");
    for (const auto& box : {_checkDisabled, _checkEnabled}) {
        // Both images are centred on one point, so the tick stays in place when they swap, even if
        // their sizes differ.
        box->setPosition(CHECK_CENTER - Point(box->width() / 2, box->height() / 2));
        // Named for the driver: "tick" and the squad's key, empty on the player's own.
        box->setName(("tick " + key()).substr(0, myTile() ? 4 : std::string::npos));
    }
    _arrow = addImage("ico_back_btn");
    // With the pivot in the middle, the half turn and the scaling leave the arrow where it stands.
    _arrow->setPivot(_arrow->width() / 2, _arrow->height() / 2);
    _arrow->setRotation(std::numbers::pi);
    _arrow->setScale(0.7);
    // The position is that of the pivot, so half the scaled width comes off to put the right edge
    // at 758. A texture 60 wide gets x = 758 - 21 = 737.
    _arrow->setPosition({ARROW_RIGHT - 0.7 * _arrow->width() / 2, HEIGHT / 2});
    // Applies a selection made before the images existed, as happens with the player's own tile.
    showSelection();
    // Only a tile that is drawn answers touches.
    for (const auto& box : {_checkDisabled, _checkEnabled}) onOwnTap(*this, scope(), *box, [this] { toggle(); });
    // Raises the tile's entry, which is null for the player's own; the tab takes null as a request
    // for his own marshal.
    onTap(
        this,
        [this] {
            SoundData::playSound(SoundData::BASE_CLICK_SOUND);
            raise(SHOW_MARSHAL_INFO, _defenceInfo);
        },
        Tap::STILL);
}

void CooperativeTile::setSelected(bool selected) {
    _selected = selected;
    showSelection();
}

void CooperativeTile::showSelection() {
    _owner->setSelected(_selected);
    // The images are null until visualize() has run. The owner's tile is marked before this check,
    // so it is right even then.
    if (!_checkEnabled) return;
    _checkEnabled->setVisible(_selected);
    _checkDisabled->setVisible(!_selected);
}

void CooperativeTile::toggle() {
    // The player's own squad always marches.
    if (myTile()) return;
    // The selection has to change before the dispatch below, because the tab recounts from
    // selected().
    setSelected(!_selected);
    SoundData::playSound("choice_of_troops");
    // The empty value asks for a recount only; a composition here would replace the tab's march.
    dispatch(ManagerStream::COOPERATIVE_UPDATE_UNIT_COUNT, std::nullopt);
}

std::string CooperativeTile::key() const {
    return _defenceInfo ? _defenceInfo->key : std::string();
}

int CooperativeTile::countUnits() const {
    return _defenceInfo ? MarshalInfoTile::countUnits(*_defenceInfo) : _count;
}

void CooperativeTile::updateCount(int count) {
    // Kept as well as shown, because countUnits() returns it for the player's own tile.
    _count = count;
    _units->setText(locationViewDialog::allArmyLabel() + common::doubleDot() + "\n" + MathEX::numberToString(count));
}

Image* CooperativeTile::checkBox() const {
    return _selected ? _checkEnabled.get() : _checkDisabled.get();
}

const std::string& CooperativeTile::unitsText() const {
    return _units->text();
}

void CooperativeTab::visualize() {
    // The page itself stays still; the list of squads and the marshal view scroll inside it.
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    const double width = contentWidth();
    const double height = contentHeight();

    addStretched("refuge_title_back", {0, 0, width, COUNTERS_HEIGHT});
    _troopsCount = addLabel({}, TextStyle::white(30).boxed(width / 2 - MARGIN), {MARGIN, 20});
    _squadsCount = addLabel({}, TextStyle::white(30).rightAligned().boxed(width / 2 - MARGIN), {width / 2, 20});

    _troopsTitle = addAt(make<BlueTitleBand>(battleReportDialog::myTroopsCaption(), width), {0, COUNTERS_HEIGHT});
    _reinforcementTitle = make<BlueTitleBand>(worldWonder::listOfReinforce(), width);
    addChild(_reinforcementTitle);

    _list = add<ScrollContainer>();
    _list->setLayout(ItemLayout::vertical(0));
    _list->scrollOnly(Axis::VERTICAL);
    _list->setVerticalScrollPolicy(ScrollPolicy::ON);
    // Lies between the counters and the bottom bar, so both stay in view while a marshal is shown.
    _viewScroll = addAt(make<ScrollContainer>(), {0, COUNTERS_HEIGHT});
    _viewScroll->setSize({width, height - COUNTERS_HEIGHT - BOTTOM_HEIGHT});
    _viewScroll->scrollOnly(Axis::VERTICAL);
    _viewScroll->setVerticalScrollPolicy(ScrollPolicy::ON);
    _viewScroll->setVisible(false);

    const auto bottom = addAt(make<Sprite>(), {0, height - BOTTOM_HEIGHT});
    bottom->addChild(make<Image>(guiTexture("refuge_title_back")))->setSize({width, BOTTOM_HEIGHT});
    _back = bottom->addChild(make<BlueRegularButton>(common::btnBack()));
    _attack = bottom->addChild(make<GreenRegularButton>(locationViewDialog::attackBtn()));
    for (const auto& button : {_back, _attack}) {
        button->setSize(BOTTOM_BUTTON.width, BOTTOM_BUTTON.height);
        button->setY((BOTTOM_HEIGHT - BOTTOM_BUTTON.height) / 2);
    }
    // The buttons stand 16 to each side of the middle. On a page 768 wide, Back covers 118 to 368
    // and Attack 400 to 650.
    _back->setX(width / 2 - 16 - BOTTOM_BUTTON.width);
    _attack->setX(width / 2 + 16);
    // Only brings the attack dialog forward. Nothing here closes this one or clears the choice of
    // squads.
    onTap(
        _back, [] { PanelManager::bringPanelToFront(Panels::ATTACK_DIALOG.name); }, Tap::RELEASE);
    onTap(
        _attack, [this] { attack(); }, Tap::RELEASE);

    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = cooperativeDialog::helpDescriptionSecond(),
                                              .name = std::string(Panels::COOPERATIVE_DIALOG.name)});

    // Made once and left without a parent. showDefender() hangs them on each new view, and
    // closeView() takes them off again.
    _select = make<BlueRegularButton>(selectMarshalDialog::btnSelect());
    _cancel = make<RedRegularButton>(common::btnCancel());
    for (const auto& button : {_select, _cancel}) {
        button->setSize(SELECT_BUTTON.width, SELECT_BUTTON.height);
        button->setVisible(false);
        // Which button it is gets settled when the handler is registered, so one lambda serves
        // both: Select passes true and Cancel false.
        onTap(
            button, [this, select = button == _select] { choose(select); }, Tap::STILL);
    }

    // The tiles read the march and are placed against the bands and the list made above, and
    // updateCount() writes to the two counters, so both calls come after those parts.
    createTiles();
    updateCount();
    listen(ManagerStream::COOPERATIVE_UPDATE_UNIT_COUNT, &CooperativeTab::onUpdateUnitCount);
    // The added entry itself is ignored, since the deferred pass reads the whole list of defenders
    // again.
    listen(ManagerStream::UNITS_DEFENCE_ADD, [this](const std::shared_ptr<model::DefenceInfo>&) { onDefenceAdd(); });
    listen(ManagerStream::UNITS_DEFENCE_REMOVE, &CooperativeTab::onDefenceRemove);
    listen(ManagerStream::ALLIANCE_REMOVED, [] { PanelManager::closeAllDialog(); });
}

void CooperativeTab::createTiles() {
    // Stands outside the list, so the player's squad stays put while the allies' squads scroll.
    _myTile = addAt(make<CooperativeTile>(nullptr, CooperativeRules::unitTotal(_march.units)),
                    {0, COUNTERS_HEIGHT + BlueTitleBand::HEIGHT});
    // This marks the tile for display only. The totals take the player's units from the march and
    // go through the allies' tiles alone.
    _myTile->setSelected(true);
    listen(_myTile, CooperativeTile::SHOW_MARSHAL_INFO,
           [this](const std::shared_ptr<model::DefenceInfo>& defence) { showMarshal(defence, *_myTile); });
    for (const auto& defence : defenders()) addDefenderTile(defence);
    layOutList();
}

Ref<CooperativeTile> CooperativeTab::addDefenderTile(const std::shared_ptr<model::DefenceInfo>& defence) {
    auto tile = _list->addChild(make<CooperativeTile>(defence));
    // The handler holds the tile weakly, because checkSquads() can dispose of a tile while the tab
    // lives on. If the tile has gone, the event does nothing.
    listen(tile, CooperativeTile::SHOW_MARSHAL_INFO,
           [this, weak = Weak<CooperativeTile>(tile.get())](const std::shared_ptr<model::DefenceInfo>& entry) {
               if (const auto shown = weak.lock()) showMarshal(entry, *shown);
           });
    // Tiles are added to the list and to this vector together, so step() follows the order seen on
    // screen.
    _tiles.push_back(tile);
    return tile;
}

// Stacks the second band and the list under the player's tile. The list takes the height left
// above the bottom bar, or 0 on a page too short for it.
void CooperativeTab::layOutList() {
    const double top = _myTile->y() + CooperativeTile::HEIGHT;
    _reinforcementTitle->setY(top);
    _list->setY(top + BlueTitleBand::HEIGHT);
    _list->setSize({static_cast<double>(contentWidth()), std::max(0.0, contentHeight() - BOTTOM_HEIGHT - _list->y())});
    _list->validate();
}

// _troopsCount shows the number of squads and _squadsCount the number of units. A march of 500
// with chosen allies of 200 and 300 gives 3 squads and 1000 units.
void CooperativeTab::updateCount() {
    std::vector<int> chosen;
    for (const auto& tile : _tiles)
        if (tile->selected()) chosen.push_back(tile->countUnits());
    const auto counts = CooperativeRules::counts(CooperativeRules::unitTotal(_march.units), chosen);
    _troopsCount->setText(cooperativeDialog::takeTroops() + common::doubleDot() + " " +
                          MathEX::numberToString(counts.squads));
    _squadsCount->setText(attackTab::allSelectUnits() + common::doubleDot() + " " +
                          MathEX::numberToString(counts.units));
}

void CooperativeTab::onUpdateUnitCount(const std::optional<MarchComposition>& march) {
    // Replaced before anything is counted, since the counters and the player's tile both take
    // their totals from the march. An empty value leaves the march alone and only recounts.
    if (march) _march = *march;
    updateCount();
    _myTile->updateCount(CooperativeRules::unitTotal(_march.units));
}

SharedList<model::DefenceInfo> CooperativeTab::defenders() const {
    // The allies' squads at any of the player's places, his cities and his fields alike.
    return HelperUserInfo::getCooperativeDefenders();
}

void CooperativeTab::onDefenceAdd() {
    checkSquadsSoon();
}

void CooperativeTab::onDefenceRemove(const std::shared_ptr<model::DefenceInfo>& removed) {
    if (!removed) return;
    // Counted by key rather than merely noted, so two removals under one key take away two tiles.
    ++_gone[removed->key];
    checkSquadsSoon();
}

void CooperativeTab::checkSquadsSoon() {
    // A message of many squads changes the list once, when it has been handled.
    if (!_pending.active()) _pending = soon(scope(), [this] { checkSquads(); });
}

void CooperativeTab::checkSquads() {
    // Frees the token first, so that a message arriving from now on can schedule another pass.
    _pending.cancel();
    // The first tile of each key that went, as many times as squads of it went.
    bool removed = false;
    // The test changes the counts as it goes through the tiles. With tiles a, b, a and one removal
    // of a, the first a goes, its count falls to 0 and the second a stays.
    std::erase_if(_tiles, [&](const Ref<CooperativeTile>& tile) {
        const auto gone = _gone.find(tile->key());
        if (gone == _gone.end() || gone->second == 0) return false;
        --gone->second;
        // A squad that has left is neither counted nor sent, and its view has nothing left to choose.
        if (_active == tile) closeView();
        tile->dispose();
        removed = true;
        return true;
    });
    // Drops removals that matched no tile, so they can't take away a squad that arrives later
    // under the same key.
    _gone.clear();

    std::unordered_set<std::string> known;
    for (const auto& tile : _tiles) known.insert(tile->key());
    for (const auto& defence : defenders()) {
        // insert() both tests and records the key, so a squad already shown is passed over, and
        // two new entries with one key give one tile.
        if (known.insert(defence->key).second) addDefenderTile(defence);
    }
    _list->validate();
    // A new tile starts unselected and can't change the totals, so only a removal calls for a
    // recount.
    if (removed) updateCount();
}

void CooperativeTab::showMarshal(const std::shared_ptr<model::DefenceInfo>& defence, CooperativeTile& tile) {
    if (tile.myTile() || !defence) return showMine();
    showDefender(tile);
}

void CooperativeTab::showDefender(CooperativeTile& tile) {
    // The shared buttons must leave the old view before it is disposed of. Closing also shows the
    // lists and hides the arrows, so the steps below set both again. The tile itself stays alive,
    // as _tiles still holds it.
    if (_view) closeView();
    showList(false);
    _active = ref(&tile);
    _select->setVisible(!tile.selected());
    _cancel->setVisible(tile.selected());
    auto view = make<MarshalUnitsComponent>(tile.defenceInfo());
    view->infoTile->setSelected(tile.selected());
    _view = _viewScroll->addChild(view);
    for (const auto& button : {_select, _cancel}) {
        _view->addChild(button);
        // Both buttons take the same spot, and only the one that fits the tile's selection is
        // visible. On a page 768 wide that is x = 768 - 24 - 200 = 544.
        button->setPosition({contentWidth() - MARGIN - SELECT_BUTTON.width, 34});
    }
    // The container is reused, so it could still be scrolled down from the view before.
    _viewScroll->setVerticalScrollPosition(0);
    raise(SHOW_CONTROL_BUTTONS);
}

// Leaves _active null and raises no SHOW_CONTROL_BUTTONS: the player's own squad can be neither
// unticked nor stepped from, so choose() and step() do nothing while this view is open.
void CooperativeTab::showMine() {
    if (_view) closeView();
    showList(false);
    const auto marshal = HelperUserInfo::getMashalInfoById(_march.generalId);
    UnitGroups groups;
    for (const auto& [id, count] : _march.units) {
        const auto level = HelperUserInfo::getUnitLevel(id);
        // A unit without a known level is shown at level 1. In the same way, a marshal who isn't
        // found gives a view with no armour, level 0 and no experience.
        groups[id] = std::make_shared<UnitsDataObject>(
            UnitsDataObject{.id = id, .count = count, .level = level ? level->id : 1});
    }
    _view = _viewScroll->addChild(
        make<MyMarshalUnitsComponent>(std::move(groups), marshal ? marshal->armors : model::WornArmors{},
                                      _march.generalId, marshal ? marshal->level : 0, marshal ? marshal->xp : 0));
    _viewScroll->setVerticalScrollPosition(0);
}

void CooperativeTab::closeView() {
    for (const auto& button : {_select, _cancel}) {
        // Taken off before the view is disposed of, which would otherwise dispose of them as its
        // children; the next view needs them again.
        if (button->parent()) button->parent()->removeChild(button);
        button->setVisible(false);
    }
    // _view is already null when the view is disposed of, so nothing can reach it through the tab
    // from then on.
    if (const auto view = std::exchange(_view, nullptr)) view->dispose();
    _active = nullptr;
    showList(true);
    raise(HIDE_CONTROL_BUTTONS);
}

// The lists and the marshal view take turns: one is hidden whenever the other is shown.
void CooperativeTab::showList(bool shown) {
    for (DisplayObject* part : std::initializer_list<DisplayObject*>{_list.get(), _myTile.get(), _troopsTitle.get(),
                                                                     _reinforcementTitle.get()})
        part->setVisible(shown);
    _viewScroll->setVisible(!shown);
}

void CooperativeTab::choose(bool selected) {
    if (!_active || !_view) return;
    // The tile holds the choice; the buttons and the mark in the view only follow it. It must be
    // set before the dispatch, which recounts from the tiles.
    _active->setSelected(selected);
    _select->setVisible(!selected);
    _cancel->setVisible(selected);
    _view->infoTile->setSelected(selected);
    dispatch(ManagerStream::COOPERATIVE_UPDATE_UNIT_COUNT, std::nullopt);
}

void CooperativeTab::step(int by) {
    if (!_active) return;
    const auto at = std::ranges::find(_tiles, _active);
    if (at == _tiles.end()) return;
    // The difference is signed, so a step back from the first tile gives -1 and is refused. There
    // is no wrapping: with three tiles, a step on from index 2 leaves the view as it is.
    const auto index = (at - _tiles.begin()) + by;
    if (index < 0 || index >= static_cast<long>(_tiles.size())) return;
    showDefender(*_tiles[static_cast<std::size_t>(index)]);
}

void CooperativeTab::nextMarshalInfo() {
    step(1);
}

void CooperativeTab::prewMarshalInfo() {
    step(-1);
}

bool CooperativeTab::backClick() {
    if (!_view) return true;
    closeView();
    return false;
}

void CooperativeTab::clickBackHandler() {
    // With a marshal view open, the first press returns to the lists and the second closes the
    // dialog.
    if (backClick()) closeDialog();
}

void CooperativeTab::attack() {
    // Built anew from the ticks each time, so a squad unticked since an earlier send isn't carried
    // over. With none ticked the map is empty and the march still goes out. The player's own squad
    // isn't in it, as its units are in the march itself.
    std::map<std::string, int> defenders;
    for (const auto& tile : _tiles)
        if (tile->selected()) defenders[tile->key()] = tile->defenceInfo()->user->id;
    _march.defenders = std::move(defenders);
    dispatch(UserActionStream::MARCH_COOPERATIVE_SEND, _march);
}

void CooperativeDialog::initialize() {
    // Over the attack dialog, which stays open under it.
    _panelQueueAllowed = false;
    drawImageBackground();
    hideResources();
    _page = addTab(make<CooperativeTab>(data()), 0, PAGE_TOP);
    setCaption(GameUtils::toUp(cooperativeDialog::btnCapture()));
    applyTab(0);
    hideTabsButtons();
    _previous = add<BackButton>(BackButton::UP);
    _next = add<BackButton>(BackButton::DOWN);
    _previous->setName("previous");
    _next->setName("next");
    // The arrows stay hidden until a defender's view opens; the lists and the player's own view
    // have nothing to step through.
    showControlButtons(false);
    onTap(
        _previous, [this] { _page->prewMarshalInfo(); }, Tap::RELEASE);
    onTap(
        _next, [this] { _page->nextMarshalInfo(); }, Tap::RELEASE);
    listen(_page, CooperativeTab::SHOW_CONTROL_BUTTONS, [this] { showControlButtons(true); });
    listen(_page, CooperativeTab::HIDE_CONTROL_BUTTONS, [this] { showControlButtons(false); });
    // Nothing to attack with once the attack dialog has gone.
    listen(PanelEvent::CLOSE_NEW_GUI, [this](const std::string& name) {
        if (name == Panels::ATTACK_DIALOG.name) close();
    });
}

void CooperativeDialog::visualize() {
    // Where the bank stands in the header, the arrows step through the defenders' views.
    const Rect bank = header().bankPanel() ? header().bankPanel()->bounds() : Rect(contentWidth() - 230, 12, 210, 80);
    // Without a bank panel on a page 768 wide, the area starts at 538. The arrows then stand at
    // 548 and 648, and the second ends at 732, inside the area's right edge at 748.
    _previous->setPosition({bank.x + 10, bank.y});
    _next->setPosition({bank.x + 10 + ARROW_PITCH, bank.y});
    bringToFront(_previous);
    bringToFront(_next);
}

void CooperativeDialog::updateSize(int /*width*/, int /*height*/) {
    dispatch(ManagerStream::QUEST_DIALOG_UPDATE_ARROW);
}

void CooperativeDialog::showControlButtons(bool shown) {
    _previous->setVisible(shown);
    _next->setVisible(shown);
    // The arrows take the bank's place in the header, so the two are never shown together.
    if (auto* bank = header().bankPanel()) bank->setVisible(!shown);
}

} // namespace qm
