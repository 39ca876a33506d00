/*
 * Holds one tile for each march, and for each notice that the watchtower reports, and shows those
 * that belong to the city on screen. Queue events only schedule an update. The update reads the
 * tower's level, drops the tiles whose entry has gone, makes the missing ones and lays the list
 * out in the order of the entries. Tiles that the city filter keeps out stay in _tiles without a
 * parent. What a tile raises is answered here: the info page takes the list's place, speed-up
 * opens its dialog, and a recall goes out only after the player has confirmed it.
 */
#include "view/dialogs/building/command_centre/march_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/march.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_mobile.hpp"
#include "game/language/command_center_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/march_tab.hpp"
#include "game/model/city_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/watchtower.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/kit/scroll_container.hpp"
#include "platform/runtime/timer.hpp"
#include "view/components/military/march_info_tab.hpp"
#include "view/dialogs/building/command_centre/march_tab_tile.hpp"
#include "view/widgets/empty_ui.hpp"

#include <unordered_map>
#include <unordered_set>

namespace qm {

namespace {

using namespace Language;

/// Entries in list order: the marches, then the notices, each as the model holds them.
std::vector<MarchEntry> entries() {
    std::vector<MarchEntry> all;
    for (const auto& march : UserProxy::queueMarch()) all.push_back({.march = march});
    for (const auto& notice : UserProxy::queueNotes()) all.push_back({.notice = notice});
    return all;
}

} // namespace

bool MarchTab::checkLevelTower(const MarchEntry& entry, int levelTower) {
    // Only notices are put to the tower, so the player's own marches pass even at level 0.
    return !entry.notice || model::checkLevelTower(*entry.notice, levelTower);
}

bool MarchTab::checkCategory(const MarchEntry& entry) {
    if (entry.march) return entry.march->cityId == CityProxy::cityId();
    // An entry without a march must hold a notice, as it is read here without a test. The city
    // decides only for notices about a city; one about another kind of place shows whichever city
    // is on screen.
    return entry.notice->myLocation->type != LocationData::TYPE_CITY || entry.notice->cityId == CityProxy::cityId();
}

void MarchTab::visualize() {
    // The section itself does not scroll. The list inside it does, so the plug and the info page,
    // which are laid beside the list, stay in place.
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    _list = add<ScrollContainer>();
    _list->setSize({double(contentWidth()), double(contentHeight())});
    _list->setLayout(ItemLayout::vertical(10).padded({.left = 10}));
    _list->setVerticalScrollPolicy(ScrollPolicy::ON);
    _list->setHorizontalScrollPolicy(ScrollPolicy::OFF);

    using namespace ManagerStream;
    // Added, deleted and updated entries all take the same way, because the update compares the
    // tiles with the whole queues and needs no details from the event.
    for (const auto& event : {UNITS_MARCH_ADD_QUEUE, UNITS_MARCH_DELETE_QUEUE, UNITS_MARCH_UPDATE_QUEUE}) {
        listen(event, &MarchTab::updateSoon);
    }
    for (const auto& event : {UNITS_NOTES_ADD_QUEUE, UNITS_NOTES_DELETE_QUEUE, UNITS_NOTES_UPDATE_QUEUE}) {
        listen(event, &MarchTab::updateSoon);
    }
    updateMarch();
}

void MarchTab::onActivate() {
    setCaption(commandCenterDialog::onWayTab());
}

void MarchTab::updateSoon() {
    // A message of many marches or notices lays the list out once, when it has been handled.
    if (!_pending.active()) _pending = soon(scope(), [this] { updateMarch(); });
}

void MarchTab::updateMarch() {
    // An update still waiting would only repeat this one.
    _pending.cancel();
    // Without a watchtower the last level stays.
    if (const auto tower = HelperUserInfo::getCityBuildingInfoMaxLevel(model::MAIN_CITY, BuildingCodes::TYPE_RADAR)) {
        _levelTower = tower->level;
    }
    // Once filled, _tiles runs empty only through removeDeleteTiles, which takes the tiles out of
    // the list as well. So createTiles can simply append.
    if (_tiles.empty()) {
        createTiles();
    } else {
        checkTiles();
    }
    // The plug stands in whenever no line shows, also when the city filter hides every one.
    const bool nothingShown = _list->numChildren() == 0;
    if (nothingShown && !_plug) {
        // Made when first needed, then kept and only shown or hidden.
        _plug = addAt(
            make<EmptyUI>(marchTab::noUnitsOnMarch(), contentWidth(), contentHeight(), GuiConstants::EMPTY_RECOVERY()),
            {0, 0});
    }
    // The list is hidden while the info page is open, and the plug must not come up over that
    // page. closeInfo decides about it again.
    if (_plug) _plug->setVisible(nothingShown && _list->visible());
}

// Enters the tile in _tiles but not in the list: whether it shows is left to the caller, who
// applies checkCategory.
Ref<MarchTabTile> MarchTab::makeTile(const MarchEntry& entry) {
    // The list pads 10 on the left, so 10 stay free on the right: content 700 wide gives tiles
    // from 10 to 690.
    auto tile = make<MarchTabTile>(entry, _levelTower, contentWidth() - 20);
    listen(tile, INFO_CLICK, &MarchTab::openInfo);
    listen(tile, SPEED_CLICK, [](const MarchEntry& clicked) {
        if (clicked.march) {
            if (const auto task = clicked.task()) PanelManager::open(Panels::SPEED_UP_DIALOG, task);
        }
    });
    listen(tile, CANCEL_CLICK, &MarchTab::askRecall);
    _tiles.push_back(tile);
    return tile;
}

void MarchTab::createTiles() {
    _tiles.clear();
    std::vector<Weak<MarchTabTile>> created;
    for (const auto& entry : entries()) {
        // An entry that the tower does not report gets no tile, while one of another city gets a
        // tile that is not listed. checkTiles can list it later without making it again.
        if (!checkLevelTower(entry, _levelTower)) continue;
        auto tile = makeTile(entry);
        if (checkCategory(entry)) {
            _list->addChild(tile);
            created.emplace_back(tile.get());
        }
    }
    placeCreated(std::move(created));
}

void MarchTab::checkTiles() {
    removeDeleteTiles();
    // The tiles by entry, looked up once for each entry rather than walked for each.
    std::unordered_map<std::string, Ref<MarchTabTile>> byEntry;
    byEntry.reserve(_tiles.size());
    for (const auto& tile : _tiles) byEntry.try_emplace(tileId(tile->key(), tile->isNotes()), tile);
    // The list is laid anew in the order of the entries, each tile after the one before.
    std::vector<Ref<MarchTabTile>> listed;
    std::vector<Weak<MarchTabTile>> created;
    for (const auto& entry : entries()) {
        Ref<MarchTabTile> tile;
        if (const auto found = byEntry.find(tileId(entry.key(), entry.isNotes())); found != byEntry.end()) {
            tile = found->second;
        } else {
            // The tower is asked only about entries without a tile, so a tile once made is not
            // taken away when the level changes.
            if (!checkLevelTower(entry, _levelTower)) continue;
            tile = makeTile(entry);
            created.emplace_back(tile.get());
        }
        // A tile that is not built yet only stores the level here, and its build then reads it.
        tile->update(_levelTower);
        // A tile that already stands in the list stays until its entry goes, even if the filter
        // would no longer admit it.
        if (checkCategory(entry) || tile->parent()) listed.push_back(tile);
    }
    // What already stands in that order stays; the rest is laid after it, so that a new march costs its own row.
    std::size_t same = 0;
    // Counts the rows at the top that are already right. From A B C to A X B C that is 1: B and C
    // are taken out, then X, B and C are added. Children that are no longer wanted fall out in the
    // same step.
    while (same < listed.size() && static_cast<int>(same) < _list->numChildren() &&
           _list->childAt(static_cast<int>(same)) == listed[same].get())
        ++same;
    while (_list->numChildren() > static_cast<int>(same)) _list->removeChildAt(_list->numChildren() - 1);
    for (auto tile = listed.begin() + static_cast<std::ptrdiff_t>(same); tile != listed.end(); ++tile)
        _list->addChild(*tile);
    placeCreated(std::move(created));
}

std::string MarchTab::tileId(const std::string& key, bool isNotes) {
    // The prefix keeps a march and a notice with the same key apart: key 17 gives "m/17" and
    // "n/17".
    return (isNotes ? "n/" : "m/") + key;
}

// Runs before checkTiles builds its index, so that no disposed tile is found there and put back
// into the list.
void MarchTab::removeDeleteTiles() {
    std::unordered_set<std::string> present;
    for (const auto& notice : UserProxy::queueNotes()) present.insert(tileId(notice->key, true));
    for (const auto& march : UserProxy::queueMarch()) present.insert(tileId(march->key, false));
    std::erase_if(_tiles, [&](const Ref<MarchTabTile>& tile) {
        if (present.contains(tileId(tile->key(), tile->isNotes()))) return false;
        // A tile must leave the list before it is disposed. One that the city filter kept out has
        // no parent to leave.
        if (tile->parent()) _list->removeChild(tile);
        tile->dispose();
        return true;
    });
}

void MarchTab::placeCreated(std::vector<Weak<MarchTabTile>> created) {
    if (created.empty()) return;
    // The body's place depends on the measured caption, so it is set once more a frame after the
    // tile was made, and the list is then laid out with the new extents. The tiles are held weakly
    // because one may be gone by then.
    nextFrame(scope(), [this, created = std::move(created)] {
        for (const auto& weak : created) {
            if (auto* tile = weak.get()) tile->updateTitlePosition();
        }
        if (_list) _list->invalidate();
    });
}

void MarchTab::openInfo(const MarchEntry& entry) {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // A hidden list means that an info page is open. A second one would overwrite _info and leave
    // the first on screen with nobody to close it.
    if (!_list->visible()) return;
    _list->setVisible(false);
    if (_plug) _plug->setVisible(false);
    _info = make<MarchInfoTab>(entry);
    _info->setContentWidth(contentWidth());
    _info->setContentHeight(contentHeight());
    _info->setCaptionHandler({scope(), [this](std::string caption) { setCaption(std::move(caption)); }});
    if (panel()) _info->setPanel(*panel());
    listen(_info, MarchInfoTab::CLOSE_INFO_TAB, &MarchTab::clickBackHandler);
    addChild(_info);
}

void MarchTab::closeInfo() {
    if (!_info) return;
    // Emptied before the page is taken down, so that a call made during that returns at the test
    // above.
    const auto info = std::exchange(_info, nullptr);
    unlisten(info, MarchInfoTab::CLOSE_INFO_TAB, &MarchTab::clickBackHandler);
    removeChild(info);
    info->dispose();
    _list->setVisible(true);
    // Updates went on while the page was open, so the list may have filled or emptied since; its
    // present rows decide.
    if (_plug) _plug->setVisible(_list->numChildren() == 0);
    setCaption(commandCenterDialog::onWayTab());
}

// The order counts. With MENU_DIALOG open, back closes the whole dialog even from the info page.
// Otherwise it leaves the info page first, and from the list it passes -1 to the tab handler. The
// info page's own close event arrives here too.
void MarchTab::clickBackHandler() {
    if (PanelManager::isOpen(Panels::MENU_DIALOG.name)) return closeDialog();
    if (_info) return closeInfo();
    applyTabHandler(-1);
}

void MarchTab::askRecall(const std::shared_ptr<model::Task>& task) {
    _pendingRecall = task;
    // The alert can outlast this page, so its answer holds the page weakly and does nothing once
    // the page is gone.
    const Weak<MarchTab> self(this);
    PanelManager::open(Panels::ALERT_DIALOG, {.caption = alertDialogCaptions::notification(),
                                              .description = alertDialogMobile::recallMarchal(),
                                              .yes = {common::btnYes(),
                                                      [self] {
                                                          auto* page = self.get();
                                                          if (!page || !page->_pendingRecall) return;
                                                          // The march goes on while the question stands, so
                                                          // the time is read again at the answer. With one
                                                          // second or less left, nothing is sent.
                                                          if (page->_pendingRecall->timeLeftSecond() > 1) {
                                                              dispatch(UserActionStream::MARCH_RECOVERY_MARCH,
                                                                       {.task = page->_pendingRecall});
                                                          }
                                                      }},
                                              .no = {common::btnNo()}});
}

} // namespace qm
