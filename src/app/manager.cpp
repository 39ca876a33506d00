/*
 * Owns one run of the client and leads it from the social login to the opened city, then takes it
 * apart. initialize() builds the model and the server and registers the bus listeners before the
 * social manager starts, and the profile that comes back sets off the loading and the feature
 * managers. The first part of the data supplies texts, rules and the login servers, the second the
 * animations; checkStartGame() runs after several events and opens the game when the last
 * condition is met. Much of the state set up here lives in static proxies and singletons, so
 * onDispose() has to release it explicitly before another run can begin.
 */
#include "app/manager.hpp"

#include "app/debug/screen_saver.hpp"
#include "app/feature_managers.hpp"
#include "app/start/config_document.hpp"
#include "app/start/server_selector.hpp"
#include "app/start/start_load_data_manager.hpp"
#include "app/start/welcome.hpp"
#include "app/view_hooks.hpp"
#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/server/connection.hpp"
#include "game/core/events/social.hpp"
#include "game/core/events/user.hpp"
#include "game/core/events/world.hpp"
#include "game/core/game_constants.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/scene.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/panels/unregistered.hpp"
#include "game/core/words_analyzer.hpp"
#include "game/language/language.hpp"
#include "game/managers/game/game_manager.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_proxy.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/social/facebook_mobile_manager.hpp"
#include "game/services/social/social_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "game/services/store/mobile_services_manager.hpp"
#include "platform/display/display.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/page_script.hpp"
#include "platform/runtime/main_loop.hpp"
#include "view/graphics/animation/animation_manager.hpp"
#include "view/graphics/animation/collection_animation.hpp"
#include "view/graphics/game_cursor.hpp"
#include "view/graphics/gui_tiles_atlas.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/widgets/classic/armor_hint.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {

namespace {

using namespace Panels;

// stopGame() closes these by name. Most are scenes and HUD panels, but two dialogs are among them;
// other windows are left to closeAll() in onDispose().
constexpr std::string_view CLOSED_ON_STOP[]{
    CITY_PANEL,
    WORLD_PANEL,
    ALLIANCE_WORLD,
    USER_PANEL,
    SETTINGS_PANEL,
    CITY_NAVIGATION_PANEL,
    RIGHT_RESOURCES_PANEL,
    CITY_PROGRESS_PANEL,
    PROCESS_PANEL,
    QUEST_PANEL,
    EVENTS_PANEL,
    BOOST_PANEL,
    ATTACK_PANEL,
    CHAT_PANEL,
    QUEST_HELP_DIALOG,
    NEWS_DIALOG,
    BLACK_MARKET_PANEL,
    CHEST_PANEL,
    DAILY_QUEST_PANEL,
};

ServerHooks serverHooks() {
    return {.armorSlot =
                [](int armorId) {
                    // An id without an armor gives no slot rather than a default one.
                    const auto& armor = DictionaryInfo::armors()[armorId];
                    return armor ? std::optional(armor->protectionId) : std::nullopt;
                },
            .systemProperties = [] { return device().systemProperties(); },
            .submitAdXStatistic = [](int milestone) { MobileServicesManager::submitAdXStatistic(milestone); }};
}

// The page script's list wins if it parses. Otherwise the choice follows typeApp: MainMobile sets
// TYPE_DEVICE_GAME, so a device reads MOBILE_SERVER. If that does not parse either,
// readServerList() gets an empty Json.
std::vector<ServerAddress> loginServers() {
    auto list = Json::tryParse(device().pageScript().call("loginServer").toString());
    if (!list) {
        const bool social = AppSettings::typeApp == GameConstants::TYPE_SOCIAL_GAME;
        list = Json::tryParse(social ? AppSettings::HOST_DEVELOPMENT : AppSettings::MOBILE_SERVER);
    }
    return readServerList(list.value_or(Json()));
}

} // namespace

void Manager::initialize(std::shared_ptr<StartFilesAhead> startFiles) {
    // The model doubles as the mark of an initialized run, so a second call changes nothing.
    if (_game) return;
    _startFiles = std::move(startFiles);
    _game = make<model::Game>();
    _server = make<Server>(serverHooks());
    _server->initialize();
    ViewManager::initialize();
    Logger::setCaption("version 1.1.3.303");
    Logger::addMsg("init game");
    GameProxy::initialize(_game);

    // The listeners stand before any manager is started, because the events may be sent from
    // within the calls below.
    listen(ManagerStream::LOAD_RESOURCE_PART_1, &Manager::onFirstPart);
    listen(ManagerStream::LOAD_RESOURCE_PART_2, &Manager::onSecondPart);
    listen(ManagerStream::CREAT_CONTEXT3D, &Manager::onContextCreated);
    listen(ManagerStream::INITIALIZE_PROFILE, &Manager::checkStartGame);
    listen(ManagerStream::GAME_STOP, &Manager::stopGame);
    listen(ManagerStream::WAIT_RESPONSE_EXPIRED, &Manager::onReplyOverdue);
    listen(UserActionStream::USER_CHANGE_NAME,
           [this](const UserChangeName& name) { _game->user.profile.firstName = name.firstname; });
    listen(display().contextRestored, &Manager::recoverScreens, std::numeric_limits<int>::max());

    _gameManager = make<GameManager>(gameViewHooks());
    _gameManager->initialize(_game, _server);
    _socialManager = make<SocialManager>();
    _gameManager->addSocialManager(_socialManager);
    // This must precede SocialManager::initialize(), which on a device reports the profile before
    // it returns; a listener added afterwards would miss it.
    listen(ManagerStream::SOCIAL_CONNECTED, &Manager::onSocialConnected);
    _socialManager->initialize();
}

void Manager::onSocialConnected(const std::shared_ptr<model::ProfileInfo>& profile) {
    // The profile is taken once per run. A second pass would make the loader and the feature
    // managers anew over the live ones.
    unlisten(ManagerStream::SOCIAL_CONNECTED, &Manager::onSocialConnected);
    _game->user.profile = *profile;
    _game->socialapConnected = true;
    // On a device the login id is the player's only credential.
    Logger::addMsg("_________________socialConected, network - " + profile->network + ", lid = ***");

    ResourceManager::global().setLogsMissingHashes(profile->network != "local");
    _startLoadDataManager = make<StartLoadDataManager>();
    _startLoadDataManager->initialize(_game, _startFiles);
    initializeManagers();
}

void Manager::initializeManagers() {
    _featureManagers = makeFeatureManagers();
    // All feature managers exist before the first is initialized, and they share one model and one
    // server.
    for (const auto& manager : _featureManagers) manager->initialize(_game, _server);
    // This singleton outlasts the run, so onDispose() has to take the server back from it.
    FacebookMobileManager::instance().initializeServer(_server);
    HelperUserInfo::initialize(_game);
    UserProxy::initialize(_game);
    AnaliticsManager::initialize();
}

void Manager::onFirstPart(const StartFiles& files) {
    Logger::addMsg("loadResourcePart1Handler ----------------------");
    // Takes the texts and rules read for the player's language. The texts are installed first,
    // then the reports are shown, then the rules installed; if texts or rules fail, the loader is
    // finalized and no login server is chosen, so the start goes no further.
    FirstPartRead read =
        _startLoadDataManager->takeFirstPartRead(files, FileList::language(_game->settings->language()));
    // Each shows its own error.
    if (!Language::initialize(std::move(read.texts))) return _startLoadDataManager->finalize();
    NewError::report(read.reports);
    if (!DictionaryInfo::initialize(*read.rules)) return _startLoadDataManager->finalize();
    WordsAnalyzer::createList(startFileText(files, FileList::badWords()));

    AppSettings::loginServer = loginServers();
    _serverSelector = make<ServerSelector>(_game, _server);
    _serverSelector->start();
    // The panels that the city opens look up their GUI pictures by tables that a worker makes meanwhile, while the
    // client waits for the servers.
    mainLoop().inBackgroundAhead(GuiTilesAtlas::prepare, {scope(), [] {}});
}

void Manager::onSecondPart(const StartFiles& files) {
    const auto folder = FileList::animationPath();
    if (!CollectionAnimation::initialize(startFileText(files, folder + FileList::configAnimation()),
                                         startFileText(files, folder + FileList::configEffect()), folder)) {
        // Clearing the flag keeps checkStartGame() from opening the game without its animations,
        // although it is still called below.
        _game->secondLoadGameData = false;
    }
    if (AppSettings::typeServer != AppSettings::SERVER_TYPE_RELEASE) Logger::startFpsCount();
    checkStartGame();
}

void Manager::onContextCreated() {
    Logger::addMsg("creat context");
    checkStartGame();
}

// Called after the second data part, the profile and the graphics context, in whatever order they
// come. If the profile is the last to arrive, the earlier calls return at the readiness test and
// that one opens the game.
void Manager::checkStartGame() {
    AnaliticsManager::initializeBackOffice();
    // A listener below may restart the client, and the model must outlast that.
    model::Game& game = *_game;
    const bool ready =
        game.firstLoadGameData && game.secondLoadGameData && game.loadProfile && ViewManager::glintelCreated();
    // gameStart stops a later event, such as another context creation, from opening the game
    // twice.
    if (!ready || game.gameStart) return;
    Logger::addMsg("start game");

    // From here to the dispatches everything the city relies on is set up: textures before their
    // atlases are preloaded, and CityProxy with the main city before CITY_OPEN names it.
    TextureManager::initialize(game.settings->quality(), game.settings->gpuRender(), 0);
    TextureManager::preloadGuiAtlases();
    // A server need not send settings to a player who has never saved any.
    AnimationProperties::extension = GameUtils::getExtension(game.settings->quality());
    CityProxy::initialize(game.user.city(model::MAIN_CITY), game.taskManager);
    bindMapCaches(_featureManagers);
    SoundData::initSounds();
    SoundData::initStereoProcessing();
    _screenSaver = make<ScreenSaver>();
    LegendaryHint::setTarget(&ViewManager::stage());
    ArmorHint::setTarget(&ViewManager::stage());
    GamePanelCursor::initialize();

    dispatch(ManagerStream::START_GAME);
    dispatch(ManagerStream::CITY_OPEN, model::MAIN_CITY);
    // A listener of either event may have restarted the client. This Manager is then torn down,
    // and opening a panel or welcoming the player would act on a finished run.
    if (disposed()) return;
    PanelManager::open(POPUP_PANEL);
    // Set only after the city has been opened, so recoverScreens() ignores a context restored
    // before that.
    game.gameStart = true;
    welcomePlayer(game);
}

// Throws away all textures after the graphics context was lost and makes the scenes that are open
// draw themselves afresh by closing and reopening them. Before the game has started or once it is
// closing there is nothing to rebuild.
void Manager::recoverScreens() {
    Logger::addMsg("contextCreatedHandler context3DCreate");
    if (!_game->gameStart || GameProxy::closeGame()) return;
    const model::Game& game = *_game;
    // Copied before CITY_CLOSE, so that the reopening does not depend on what closing leaves in
    // activeCity.
    const int cityId = game.activeCity;
    TextureManager::removeAllTextuere();
    if (game.openCity) {
        dispatch(ManagerStream::CITY_CLOSE);
        dispatch(ManagerStream::CITY_OPEN, cityId);
    }
    if (game.openWorld) {
        dispatch(ManagerStream::WORLD_CLOSE);
        dispatch(ManagerStream::WORLD_OPEN, {});
    }
    if (game.openAllianceWorld) {
        dispatch(ManagerStream::ALLIANCE_WORLD_CLOSE);
        dispatch(ManagerStream::ALLIANCE_WORLD_OPEN);
    }
    Logger::addMsg("CONTEXT3D_CREATE");
}

// Runs on GAME_STOP and again from onDispose(), where the server and the views have been finalized
// just before. Both finalize() calls must therefore bear being repeated.
void Manager::stopGame() {
    _server->finalize();
    for (const auto name : CLOSED_ON_STOP) PanelManager::close(name);
    ViewManager::finalize();
    SoundData::stopMusic();
}

// A reply that a server or a proxy lost leaves the connection looking alive, since the keepalive is still answered.
// Closed, it brings nothing that came late, and the error's refresh loads the state that the server has.
void Manager::onReplyOverdue() {
    Logger::addMsg(
        fmt::format("no reply in {} s: the game connection is taken for lost", WaitDialogData::DEADLINE.count()));
    // The connection is cut before the error is sent, so a late reply cannot change the state
    // while the error is being handled.
    _server->disconnect();
    PanelManager::close(WAIT_RESPONSE_DIALOG); // and with them the deadlines of the others
    dispatch(ServerStream::ERROR, ServerStream::NO_CONNECTION);
}

void Manager::onDispose() {
    // Without a model initialize() never ran, and the members used below are null.
    if (!_game) return;
    // The save goes first, while the server and the model are still whole.
    _game->settings->flushPendingSave();
    _serverSelector.reset();
    ViewManager::finalize();
    _game->taskManager->finalize();
    _gameManager->finalize();
    _server->finalize();
    PanelManager::closeAll();
    // The exchange empties the member before the loop, so code called from a finalize() finds no
    // half-finished managers in it.
    for (const auto& manager : std::exchange(_featureManagers, {})) manager->finalize();
    _startLoadDataManager.reset();
    ResourceManager::finalizeGlobal();
    stopGame();
    AnimationManager::reset();

    // The static proxies are released after the managers and panels, and the model they were given
    // goes after them at the end of the resets.
    GameProxy::finalize();
    CityProxy::finalize();
    WorldProxy::finalize();
    AllianceProxy::finalize();
    UserProxy::finalize();
    HelperUserInfo::finalize();
    LegendaryHint::setTarget(nullptr);
    ArmorHint::setTarget(nullptr);
    GamePanelCursor::finalize();
    FacebookMobileManager::instance().finalizeServer();
    _screenSaver.reset();
    _socialManager.reset();
    _gameManager.reset();
    _server.reset();
    _game.reset();

    // The buses are static and would carry leftover listeners into the next run. Emptying them
    // removes everybody's, so MainMobile registers its own again only after the old Manager is
    // gone.
    ServerStream::removeAllEventListeners();
    UserActionStream::removeAllEventListeners();
    ManagerStream::removeAllEventListeners();
}

} // namespace qm
