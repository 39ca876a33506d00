/*
 * Shows the player's reinforcements and the allied squads in one scrolling list, filtered by
 * sub-tabs, and puts a squad's detail page in its place on a tap. Data events do not edit lines:
 * they ask for one postponed createList, which reuses the lines of unchanged records and replaces
 * only the part of the list that differs. New lines start unbuilt, and buildInSight builds them
 * and makes them tappable when they come into view. With a position set, the lists cover that
 * place alone and back closes the dialog instead of returning through the tabs.
 */
#include "view/components/military/squad_list.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/march.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/command_center_allies_info.hpp"
#include "game/language/command_center_allies_tab.hpp"
#include "game/language/command_center_dialog.hpp"
#include "game/language/command_center_mobile.hpp"
#include "game/language/command_center_reinforce_dialog.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/numbers.hpp"
#include "platform/kit/scroll_container.hpp"
#include "platform/runtime/timer.hpp"
#include "view/components/military/squad_pages.hpp"
#include "view/widgets/dialog_tabs_bar.hpp"
#include "view/widgets/empty_ui.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr double TABS_HEIGHT = 70;

} // namespace

void AlliesTab::visualize() {
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    // A position where getLocationInfoByXY finds nothing gets no sub-tabs and keeps the MINE
    // filter, as only onTab changes it later. This has to be settled before the layout and
    // createList below, which depend on both.
    if (_position) {
        _ownLocation =
            HelperUserInfo::getLocationInfoByXY(roundToInt(_position->x), roundToInt(_position->y)) != nullptr;
        if (!_ownLocation) _filter = MINE;
    }
    const double top = _ownLocation ? TABS_HEIGHT : 0;
    const double width = contentWidth();
    _list = addAt(make<ScrollContainer>(), {0, top});
    _list->setSize({width, contentHeight() - top});
    _list->setLayout(ItemLayout::vertical(5).padded({.left = 5}));
    _list->setVerticalScrollPolicy(ScrollPolicy::ON);
    _list->setHorizontalScrollPolicy(ScrollPolicy::OFF);
    // The headers are made once and kept, because createList compares lines by object: a new
    // header each time would make the list differ from its first line on.
    _reinforcementsHeader = make<BlueTitleBand>(battleReportDialog::departuredTroopsCaption(), width - 10);
    _alliesHeader = make<BlueTitleBand>(battleReportDialog::icnomingTroopsCaption(), width - 10);

    _empty = make<EmptyUI>("", contentWidth(), contentHeight() - top, std::string(), Point(),
                           make<Image>(guiTexture("allies_empty")));
    if (_ownLocation) {
        // The tab's id goes straight into _filter, so the order of these titles has to agree with
        // the values of ALL, MINE and ALLIES.
        _tabs = addAt(make<DialogTabsBar>(std::vector{commandCenterAlliesTab::typeAllies(0),
                                                      commandCenterDialog::mySquadTab(), buildingDialog::alliesTab()}),
                      {24, 0});
        _tabs->setTabFontSize(38);
        _tabs->removeSeparator();
        listen(_tabs, TabBarEvent::TAB_SELECTED, &AlliesTab::onTab);
    }
    listen(_list, Scroller::SCROLLED, &AlliesTab::buildInSight);

    using namespace ManagerStream;
    // Additions and removals need no mark in _changed: a new record has no kept line to find, and
    // the line of a removed one is never asked for.
    for (const auto& event : {UNITS_DEFENCE_ADD, UNITS_DEFENCE_REMOVE}) listen(event, &AlliesTab::rebuildSoon);
    for (const auto& event : {UNITS_REINFORCE_ADD, UNITS_REINFORCE_REMOVE}) listen(event, &AlliesTab::rebuildSoon);
    // A changed squad's line is made anew; the others are kept.
    listen(UNITS_DEFENCE_UPDATE, [this](const std::shared_ptr<model::DefenceInfo>& squad) {
        // The mark is the record's address, the key by which keep looks lines up. Marks gather
        // until the postponed createList has used them.
        _changed.insert(squad.get());
        rebuildSoon();
    });
    listen(UNITS_REINFORCE_UPDATE, [this](const std::shared_ptr<model::ReinforceInfo>& squad) {
        _changed.insert(squad.get());
        rebuildSoon();
    });
    createList();
}

void AlliesTab::onActivate() {
    setPageCaption(buildingDialog::reinforcementTab());
}

void AlliesTab::setPageCaption(std::string caption) {
    // At a position the dialog's own caption stays.
    if (!_position) setCaption(std::move(caption));
}

// Without a position, this is the proxy's own list, uncopied. With one, the result is the caller's
// own variable, filled here, which must therefore outlive every use of the returned reference.
const SharedList<model::ReinforceInfo>& AlliesTab::reinforcements(SharedList<model::ReinforceInfo>& here) const {
    if (!_position) return UserProxy::listReinforce();
    here = HelperUserInfo::getReinforceInLocation(roundToInt(_position->x), roundToInt(_position->y));
    return here;
}

// Works like reinforcements, except that at a place not the player's own it returns the caller's
// list as it came, which is empty in createList.
const SharedList<model::DefenceInfo>& AlliesTab::defences(SharedList<model::DefenceInfo>& here) const {
    if (!_position) return UserProxy::listDefence();
    if (_ownLocation) here = HelperUserInfo::getDefenceInLocation(roundToInt(_position->x), roundToInt(_position->y));
    return here;
}

void AlliesTab::rebuildSoon() {
    // A message of many squads rebuilds once, when it has been handled.
    if (!_pending.active()) _pending = soon(scope(), [this] { createList(); });
}

template <class Tile>
AlliesTab::Kept<Tile> AlliesTab::keep(std::vector<Ref<Tile>>& tiles) const {
    // Moves the reusable lines out and leaves null references behind, so the caller must clear the
    // vector afterwards. Lines of changed records stay in it and go with that clearing.
    Kept<Tile> kept;
    for (auto& tile : tiles) {
        if (!_changed.contains(tile->info().get())) kept.emplace(tile->info().get(), std::move(tile));
    }
    return kept;
}

template <class Tile, class Info>
Ref<Tile> AlliesTab::lineOf(Kept<Tile>& kept, const std::shared_ptr<Info>& squad) {
    if (const auto found = kept.find(squad.get()); found != kept.end()) {
        auto tile = std::move(found->second);
        kept.erase(found);
        // The line may have been the last one before, with its separator hidden; createList hides
        // it again on whichever line is last now.
        tile->setSeparatorVisible(true);
        return tile;
    }
    // A lazy line waits for buildLine, so a long list costs little until it is scrolled.
    auto tile = make<Tile>(squad);
    tile->setLazy(true);
    return tile;
}

template <class Tile>
void AlliesTab::buildLine(Tile& tile, void (AlliesTab::*open)(const std::shared_ptr<typename Tile::Record>&)) {
    // Only a line that is built can be tapped, so a long list listens to the lines that have come into sight.
    tile.build();
    // If the line is still unbuilt, it gets no listener and buildInSight tries again on its next
    // pass. As only unbuilt lines are passed in, a kept line is not listened to twice.
    if (tile.built()) listen(tile, Tile::TAPPED, open);
}

void AlliesTab::createList() {
    ++_rebuilds;
    // A direct call, as from onTab, already does the work of a waiting rebuild.
    _pending.cancel();
    // The lines of unchanged squads stay as they are, built or not, so that a message that adds squads makes only
    // theirs; the rest go with the maps.
    auto keptReinforcements = keep(_reinforcements);
    auto keptAllies = keep(_allies);
    // Only now, since both keep calls above read the marks.
    _changed.clear();
    _reinforcements.clear();
    _allies.clear();
    if (_empty->parent()) removeChild(_empty);

    std::vector<Ref<DisplayObject>> lines;
    if (_filter != ALLIES) {
        // Declared outside the loop because the list being walked may be this very variable.
        SharedList<model::ReinforceInfo> here;
        for (const auto& reinforce : reinforcements(here)) {
            // The header goes in with the first line, so an empty section has none.
            if (_reinforcements.empty()) lines.push_back(_reinforcementsHeader);
            auto tile = lineOf(keptReinforcements, reinforce);
            lines.push_back(tile);
            _reinforcements.push_back(std::move(tile));
        }
        if (!_reinforcements.empty()) _reinforcements.back()->setSeparatorVisible(false);
    }
    if (_filter != MINE) {
        const int self = UserProxy::userId();
        SharedList<model::DefenceInfo> here;
        const auto& squads = defences(here);
        _allies.reserve(squads.size());
        for (const auto& defence : squads) {
            // The player's own squads may stand among the defenders and do not belong under the
            // allies.
            if (defence->user->id == self) continue;
            if (_allies.empty()) lines.push_back(_alliesHeader);
            auto tile = lineOf(keptAllies, defence);
            lines.push_back(tile);
            _allies.push_back(std::move(tile));
        }
        if (!_allies.empty()) _allies.back()->setSeparatorVisible(false);
    }
    // The lines that stand where they stood already stay on the list, which changes only from the first that differs:
    // squads added at its end neither move nor redraw those above them.
    const auto& shown = _list->children();
    // Counts the leading lines that are the same objects in the same places. With H, a, b, c shown
    // and H, a, c, d wanted it stops at 2: c and b are taken off the end, then c and d are added,
    // c being the same tile as before.
    std::size_t same = 0;
    while (same < shown.size() && same < lines.size() && shown[same].get() == lines[same].get()) ++same;
    while (static_cast<std::size_t>(_list->numChildren()) > same) _list->removeChildAt(_list->numChildren() - 1);
    for (std::size_t index = same; index < lines.size(); ++index) _list->addChild(lines[index]);
    // Lays the lines out first, because buildInSight judges them by their position and height.
    _list->validate();
    buildInSight();
    // At most one of the three cases applies, since each tests another filter; if none does, the
    // empty picture stays off the page.
    const std::string* emptyText = nullptr;
    if (_filter == ALL && _reinforcements.empty() && _allies.empty())
        emptyText = &commandCenterMobile::playerNoReinforce();
    if (_filter == MINE && _reinforcements.empty()) emptyText = &commandCenterMobile::playerNoComingReinforce();
    if (_filter == ALLIES && _allies.empty()) emptyText = &commandCenterAlliesTab::noAlliesTroops();
    if (emptyText) {
        _empty->update(*emptyText);
        // Behind the sub-tabs, which stay usable.
        if (_tabs) {
            addChildAt(_empty, childIndex(_tabs));
        } else {
            addChild(_empty);
        }
        _empty->setY(_list->y());
        // While a detail page is open the list is hidden, and a rebuild in the background must not
        // bring the empty picture up over that page.
        _empty->setVisible(_list->visible());
    }
}

void AlliesTab::buildInSight() {
    // A scroll builds what it brings into sight before that is drawn.
    const double top = _list->verticalScrollPosition();
    // Lines that merely touch the edge do not count: with the view from 300 to 800, a line from
    // 250 to 300 is out, and one that starts at 799 is in.
    const double bottom = top + _list->height();
    const auto inSight = [&](const DisplayObject& tile) { return tile.y() + tile.height() > top && tile.y() < bottom; };
    for (const auto& tile : _reinforcements) {
        if (!tile->built() && inSight(*tile)) buildLine(*tile, &AlliesTab::openReinforcement);
    }
    for (const auto& tile : _allies) {
        if (!tile->built() && inSight(*tile)) buildLine(*tile, &AlliesTab::openAllies);
    }
}

void AlliesTab::onTab(int tabId) {
    // Tapping the current tab would only rebuild the same list.
    if (tabId == _filter) return;
    _filter = tabId;
    createList();
    SoundData::playSound("tab_switch");
}

void AlliesTab::openAllies(const std::shared_ptr<model::DefenceInfo>& defence) {
    // One detail page at a time, of either kind, since closing one brings the list back.
    if (_alliesInfo || _reinforcementInfo) return;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    setPageCaption(GameUtils::capitalizeFirst(commandCenterAlliesInfo::caption()));
    _alliesInfo = make<InfoAlliesTab>(defence);
    listen(_alliesInfo, InfoAlliesTab::CLOSE_ALLIES_INFO_TAB, &AlliesTab::closeAlliesInfo);
    showDetail(*_alliesInfo);
}

void AlliesTab::openReinforcement(const std::shared_ptr<model::ReinforceInfo>& reinforce) {
    if (_alliesInfo || _reinforcementInfo) return;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    setPageCaption(GameUtils::capitalizeFirst(commandCenterReinforceDialog::caption()));
    _reinforcementInfo = make<InfoReinforcementTab>(reinforce);
    listen(_reinforcementInfo, InfoReinforcementTab::CLOSE_REINFORCEMENT_INFO_TAB, &AlliesTab::closeReinforcementInfo);
    showDetail(*_reinforcementInfo);
}

void AlliesTab::showDetail(Section& page) {
    // Size, caption handler and panel are given before the page is added, so that it has them from
    // the moment it joins the display.
    page.setContentWidth(contentWidth());
    page.setContentHeight(contentHeight());
    page.setCaptionHandler({scope(), [this](std::string caption) { setCaption(std::move(caption)); }});
    if (panel()) page.setPanel(*panel());
    addChild(Ref<Section>(&page));
    _list->setVisible(false);
    if (_tabs) _tabs->setVisible(false);
    _empty->setVisible(false);
}

void AlliesTab::closeAlliesInfo() {
    // Empties the member before the page is disposed, so a second call during or after that finds
    // nothing to close. The local reference keeps the page alive until the end of the block.
    if (const auto page = std::exchange(_alliesInfo, nullptr)) {
        unlisten(page, InfoAlliesTab::CLOSE_ALLIES_INFO_TAB, &AlliesTab::closeAlliesInfo);
        page->dispose();
        restoreList();
    }
}

void AlliesTab::closeReinforcementInfo() {
    if (const auto page = std::exchange(_reinforcementInfo, nullptr)) {
        unlisten(page, InfoReinforcementTab::CLOSE_REINFORCEMENT_INFO_TAB, &AlliesTab::closeReinforcementInfo);
        page->dispose();
        restoreList();
    }
}

void AlliesTab::restoreList() {
    setPageCaption(buildingDialog::reinforcementTab());
    if (_tabs) _tabs->setVisible(true);
    _list->setVisible(true);
    // Has an effect only if createList left the empty picture on the page; otherwise it has no
    // parent and is not drawn.
    _empty->setVisible(true);
}

// Goes back one step at a time: an open detail page first, then the whole dialog if it was opened
// for a position, and otherwise applyTabHandler.
void AlliesTab::clickBackHandler() {
    if (_alliesInfo) return closeAlliesInfo();
    if (_reinforcementInfo) return closeReinforcementInfo();
    if (_position) return closeDialog();
    applyTabHandler(-1);
}

} // namespace qm
