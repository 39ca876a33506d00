/*
 * Swaps the game's screens by closing the panels of the one shown and then opening those of the
 * next. Events enter through the listeners; a handler runs the close methods first and one open
 * method last. The flags `openCity`, `openWorld` and `openAllianceWorld` in `game()` record what
 * is shown, so the guarded close methods can be called blindly. That order matters because the
 * screens share panels such as `EVENTS_PANEL`, and a late closing would take them from the new
 * screen. Edit mode runs beside this: it hides panels, pauses the city's animation and restores
 * both when it ends.
 */
#include "game/managers/game/screens.hpp"

#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/market.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/events/user.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/scene.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/panels/unregistered.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/social_proxy.hpp"
#include "game/model/world_proxy.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/runtime/clock.hpp"

namespace qm {

using namespace Panels;

namespace {

constexpr int STAGE_WIDTH = 768;
constexpr int CITY_REQUEST_PAUSE_MS = 1500;
/// A city with fewer buildings than this is likely to be built in soon.
constexpr std::size_t FULL_CITY = 30;
constexpr std::array EDIT_TIMELINES{1, 28, 30, 29, 31};
constexpr OpenOptions SINGLE{.newExample = false};

using PanelList = std::initializer_list<PanelKey<>>;
using Names = std::initializer_list<std::string_view>;

// Opens in list order, without data and with the same options for each, so the order of a list at
// a call is the order of opening.
void openSingle(PanelList panels) {
    for (const auto panel : panels) PanelManager::open(panel, {}, SINGLE);
}

void openUnlessOpen(PanelKey<> panel) {
    if (!PanelManager::isOpen(panel)) openSingle({panel});
}

void closeEach(Names names) {
    for (const auto name : names) PanelManager::close(name);
}

// Raises the panels one after another, so the last name in the list is raised last.
void toFront(Names names) {
    for (const auto name : names) PanelManager::bringPanelToFront(name);
}

void toBack(Names names) {
    for (const auto name : names) PanelManager::bringPanelToBack(name);
}

void offerHelpShare() {
    if (PanelManager::isOpen(HELP_SHARE_DIALOG)) return;
    Alerts::tryOpen(HELP_SHARE_DIALOG, {}, {.singleOpenDialog = true, .timeOutOpenDialog = 500});
}

// Answers both queue notices of the black market. After a removal it therefore opens the panel
// only if tasks are left, and a panel that is already open is not opened again.
void offerBlackMarket() {
    if (PanelManager::isOpen(BLACK_MARKET_PANEL) || CityProxy::getTasksBlackMarket().empty()) return;
    Alerts::tryOpen(BLACK_MARKET_PANEL, {}, SINGLE);
}

} // namespace

void Screens::initializeListener() {
    listen(ManagerStream::CITY_OPEN, &Screens::onCityOpen);
    listen(UserActionStream::CITY_OPEN, &Screens::onUserCityOpen);
    listen(ManagerStream::CITY_CLOSE, &Screens::closeCity);
    listen(ManagerStream::WORLD_OPEN, &Screens::onWorldOpen);
    listen(UserActionStream::WORLD_OPEN, &Screens::onWorldOpen);
    listen(ManagerStream::WORLD_CLOSE, [this] {
        closeCity();
        closeWorld();
    });
    listen(ManagerStream::ALLIANCE_WORLD_OPEN, &Screens::onAllianceWorldOpen);
    // Leaving the alliance map leads back to the world map. The empty target has no position, so
    // `openWorld` fills in that of the city.
    listen(ManagerStream::ALLIANCE_WORLD_CLOSE, [this] {
        closeAllianceWorldPanels();
        openWorld({});
    });
    // `openCity` sends this event with false, which is how entering a city ends the full-screen
    // state of the map.
    listen(ManagerStream::UPDATE_WORLD_PANELS, [this](bool hidden) { game().worldFullScreen = hidden; });
    listen(ManagerStream::RESIZE_STAGE, [this] { PanelManager::updateSize(STAGE_WIDTH, _hooks.stageHeight()); });
    listen(ManagerStream::USER_SETTINGS_UPDATE, &Screens::onSettingsUpdate);

    listen(UserActionStream::BUILDING_ADD_CITY_VIEW, &Screens::enterEditMode);
    listen(UserActionStream::CLICK_START_ADD_BUILDING, &Screens::startAdding);
    listen(UserActionStream::CLICK_STOP_ADD_BUILDING, &Screens::leaveEditMode);
    listen(UserActionStream::CLICK_START_EDIT_BUILDING, &Screens::startEditing);
    listen(UserActionStream::CLICK_STOP_EDIT_BUILDING, &Screens::leaveEditMode);
    // The shop dialog comes before the placing of a building, so its opening is an early moment to
    // load the timelines of edit mode.
    listen(PanelEvent::OPEN_NEW_GUI, [this](const std::string& name) {
        if (SHOP_BUILDING_DIALOG == name) preloadEditTimelines();
    });
    listen(PanelEvent::CLOSE_ESC, [] { SoundData::playSound(SoundData::CLOSE_DIALOG); });

    listen(ManagerStream::HELP_SHARE_ADD, offerHelpShare);
    listen(ManagerStream::HELP_SHARE_REMOVE, [] { PanelManager::close(HELP_SHARE_DIALOG); });
    listen(ManagerStream::BLACK_MARKET_ADD_QUEUE, offerBlackMarket);
    listen(ManagerStream::BLACK_MARKET_REMOVE_QUEUE, offerBlackMarket);
}

// Calls all three close methods without asking which screen is up. Coming from the world map, for
// example, `closeCity` and `closeAllianceWorld` return at once and only `closeWorld` closes
// panels.
void Screens::onCityOpen(int cityId) {
    _hooks.loadAnimation(false);
    closeCity();
    closeWorld();
    closeAllianceWorld();
    openCity(cityId);
}

// Drops a player's request that comes less than 1500 ms after the last accepted one. With one
// accepted at 10000, a request at 11499 is ignored and one at 11500 passes. A dropped request does
// not move the stored time, so repeated clicking cannot prolong the pause.
// `ManagerStream::CITY_OPEN` goes straight to `onCityOpen` and is not held back.
void Screens::onUserCityOpen(int cityId) {
    const auto now = uptimeMs();
    if (now - game().lastTimeOpenCity < CITY_REQUEST_PAUSE_MS) return;
    game().lastTimeOpenCity = now;
    game().worldFullScreen = false;
    onCityOpen(cityId);
}

void Screens::onWorldOpen(const WorldTarget& target) {
    // Tested before anything is closed, so that a missing map panel leaves the present screen as
    // it was.
    if (!canShow(WORLD_PANEL)) return;
    // This event is what `leaveEditMode` listens to, so edit mode ends by the same path as when
    // the player stops adding a building.
    if (GameProxy::editMode()) dispatch(UserActionStream::CLICK_STOP_ADD_BUILDING);
    closeCity();
    closeWorld();
    closeAllianceWorld();
    _hooks.loadAnimation(false);
    openWorld(target);
}

bool Screens::canShow(std::string_view map) const {
    if (_hooks.hasPanel(map)) return true;
    Logger::addMsg(fmt::format("panel {} not found", map));
    return false;
}

void Screens::onAllianceWorldOpen() {
    if (!canShow(ALLIANCE_WORLD)) return;
    closeWorld();
    closeCity();
    closeAllianceWorld();
    openAllianceWorld();
}

void Screens::onSettingsUpdate() {
    const auto& settings = *game().settings;
    _hooks.loadAnimation(settings.animation());
    // Animation plays only if the setting allows it and no edit is under way; otherwise a change
    // of settings in edit mode would restart what `enterEditMode` paused.
    _hooks.changePlay(settings.animation() && !GameProxy::editMode(), GameViewHooks::NO_STATE);
    _hooks.setAnimationExtension(GameUtils::getExtension(settings.quality()));

    // An unset parameter counts as "1", and "1" shows the panel. With another value the panel is
    // closed if it is open.
    if (settings.getParams(GameSettings::HIDE_QUEST_PANEL).value_or("1") == "1") {
        openUnlessOpen(QUEST_PANEL);
    } else if (PanelManager::isOpen(QUEST_PANEL)) {
        PanelManager::close(QUEST_PANEL);
    }
}

void Screens::openCity(int cityId) {
    const auto city = user().city(cityId);
    // An unknown id is recorded as an error and returns before this method sets a flag or opens a
    // panel.
    if (!city) return NewError::add(fmt::format("city not found, {}", cityId));

    dispatch(ManagerStream::UPDATE_WORLD_PANELS, false);
    game().openCity = true;
    game().activeCity = cityId;
    CityProxy::updateCity(city);

    PanelManager::open(BOTTOM_PANEL);
    openSingle({EVENTS_PANEL, CHEST_PANEL, DAILY_QUEST_PANEL, CITY_PANEL, USER_PANEL, RIGHT_RESOURCES_PANEL,
                CITY_PROGRESS_PANEL});
    openQuestPanel();
    // The chat may still be open from the screen before, since the close lists leave it out. It is
    // then only raised; either way it is open before the hook below attaches it to the bottom
    // panel.
    if (PanelManager::isOpen(CHAT_PANEL)) {
        toFront({CHAT_PANEL});
    } else {
        openSingle({CHAT_PANEL});
    }
    _hooks.addChatToBottomPanel();
    openSingle({BOOST_PANEL});
    // Needs a finished tutorial and at least one free turn. This panel is opened through
    // `openNewGui`, so `closeCity` closes it with `closeNewGui` and not by its list.
    if (game().tutorialComplete && user().rolete.roleteFreeCount > 0) PanelManager::openNewGui(CHIP_PANEL);
    openUnlessOpen(ATTACK_PANEL);
    // The stacking is settled after the openings, since a panel opened later could otherwise
    // change it.
    toFront({ATTACK_PANEL, BOTTOM_PANEL, RIGHT_RESOURCES_PANEL});
    toBack({CHEST_PANEL, BLACK_MARKET_PANEL, QUEST_PANEL, EVENTS_PANEL, BOOST_PANEL});

    // A city with 29 buildings loads the timelines now. One with 30 waits until the shop dialog
    // opens or edit mode starts.
    if (city->listBuildings.size() < FULL_CITY) preloadEditTimelines();
    if (const auto profile = SocialProxy::getUserProfile()) Logger::addMsg(profile->socialLang);
}

// Takes the target by value because it fills in a missing position before handing it to the world
// panel.
void Screens::openWorld(WorldTarget target) {
    game().openWorld = true;
    if (!target.position) target.position = CityProxy::position();

    openSingle({SELECT_LOCATION_PANEL, EVENTS_PANEL, BOOST_PANEL, CHEST_PANEL, DAILY_QUEST_PANEL});
    PanelManager::open(WORLD_PANEL, target, SINGLE);
    openSingle({WORLD_NAVIGATION_PANEL, WORLD_HOME_POINTER_RPANEL});
    openQuestPanel();
    toFront({QUEST_PANEL});
    _hooks.addChatToWorldBottomPanel();
    toFront({QUEST_HELP_DIALOG});
    openSingle({ATTACK_PANEL});
    toFront({SELECT_LOCATION_PANEL, ATTACK_PANEL});
    toBack({WORLD_HOME_POINTER_RPANEL});
    // Closed here as well because `closeCity`, which also lists this dialog, returns early when no
    // city was shown.
    PanelManager::close(MENU_DIALOG);
}

void Screens::openAllianceWorld() {
    game().openAllianceWorld = true;
    openSingle({USER_PANEL, EVENTS_PANEL, CHEST_PANEL, WORLD_NAVIGATION_PANEL, DAILY_QUEST_PANEL});
    _hooks.addChatToWorldBottomPanel();
    openSingle({BOOST_PANEL});
    openQuestPanel();
    toFront({QUEST_HELP_DIALOG, QUEST_PANEL, CHAT_PANEL});
    openSingle({ALLIANCE_WORLD});
    toBack({BOOST_PANEL});
}

void Screens::openQuestPanel() {
    if (!game().settings->getParams(GameSettings::HIDE_QUEST_PANEL)) openUnlessOpen(QUEST_PANEL);
}

// The chat strip and the attack panel stay open across all screens.
void Screens::closeCity() {
    // Reads and clears the flag in one step, so a second call finds false and does nothing.
    if (!std::exchange(game().openCity, false)) return;
    // Stands for no active city until `openCity` sets an id again.
    game().activeCity = -1;
    // Names more than `openCity` opens: panels such as `EDITOR_PANEL` and `ADD_BUILDING_PANEL` may
    // have been opened while the city was shown, and must go with it.
    closeEach({CITY_PANEL,
               USER_PANEL,
               SETTINGS_PANEL,
               EVENTS_PANEL,
               CITY_NAVIGATION_PANEL,
               RIGHT_RESOURCES_PANEL,
               CITY_PROGRESS_PANEL,
               PROCESS_PANEL,
               QUEST_PANEL,
               CHEST_PANEL,
               BLACK_MARKET_PANEL,
               DAILY_QUEST_PANEL,
               FRIEND_INVITE_PANEL,
               HINT_BUILDING_PANEL,
               ADD_BUILDING_PANEL,
               EDITOR_PANEL,
               TEMPLE_EVENT_PANEL,
               BOTTOM_PANEL,
               BOOST_PANEL,
               MENU_DIALOG});
    PanelManager::closeNewGui(CHIP_PANEL);
}

void Screens::closeWorld() {
    if (!std::exchange(game().openWorld, false)) return;
    closeEach({USER_PANEL, SETTINGS_PANEL, EVENTS_PANEL, WORLD_PANEL, WORLD_NAVIGATION_PANEL, SELECT_LOCATION_PANEL,
               QUEST_PANEL, CHEST_PANEL, BLACK_MARKET_PANEL, DAILY_QUEST_PANEL, WORLD_HOME_POINTER_RPANEL,
               TEMPLE_EVENT_PANEL, LOADING_MAP_PANEL, BOOST_PANEL});
}

void Screens::closeAllianceWorld() {
    if (game().openAllianceWorld) closeAllianceWorldPanels();
}

// Tests no flag, unlike `closeAllianceWorld`. The listener for `ALLIANCE_WORLD_CLOSE` calls it
// directly, so its panels are closed whatever the flag says.
void Screens::closeAllianceWorldPanels() {
    game().openAllianceWorld = false;
    closeEach({USER_PANEL, EVENTS_PANEL, CHEST_PANEL, BLACK_MARKET_PANEL, DAILY_QUEST_PANEL, BOOST_PANEL,
               WORLD_NAVIGATION_PANEL, QUEST_PANEL, SETTINGS_PANEL, ALLIANCE_WORLD});
    AllianceProxy::clearAllianceMapCharche();
}

// Does not set edit mode itself; that happens in `enterEditMode` on the `BUILDING_ADD_CITY_VIEW`
// event.
void Screens::startAdding(const ById& building) {
    PanelManager::hidePanel();
    openUnlessOpen(HINT_BUILDING_PANEL);
    // Closed and opened anew so that the panel starts with this building's id even if it was open
    // for another one.
    PanelManager::close(ADD_BUILDING_PANEL);
    PanelManager::open(ADD_BUILDING_PANEL, {.id = building.id});
}

void Screens::startEditing() {
    PanelManager::hidePanel();
    openSingle({HINT_BUILDING_PANEL});
    Alerts::tryOpen(EDITOR_PANEL, {}, SINGLE);
    enterEditMode();
}

// Reached by an event when a building is placed, and directly from `startEditing`. Setting the
// mode here for both keeps the flag and the paused animation in step.
void Screens::enterEditMode() {
    preloadEditTimelines();
    GameProxy::setEditMode(true);
    _hooks.changePlay(false, GameViewHooks::PAUSE);
}

// The counterpart of both `startAdding` and `startEditing`: it shows the panels they hid. Play
// resumes only as far as the player's animation setting allows, so ending an edit does not switch
// on what was turned off.
void Screens::leaveEditMode() {
    PanelManager::showPanel();
    GameProxy::setEditMode(false);
    _hooks.changePlay(game().settings->animation(), GameViewHooks::RESUME);
}

void Screens::preloadEditTimelines() {
    for (const int id : EDIT_TIMELINES) _hooks.preloadTimeline(id);
}

} // namespace qm
