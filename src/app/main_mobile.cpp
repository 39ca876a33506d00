/*
 * Takes the client from launch to a visible city and begins again when a run has to be repeated.
 * initialize() puts up the preloader and fetches the configuration, updateContent() refreshes the
 * content on a device build, and tryStartGame() makes the Manager, whose bus events followStart()
 * turns into progress until finishStart() removes the preloader. Listeners that belong to one run
 * hang on _run and those of the start hang on the preloader's or updater's scope, so discarding
 * the owner also ends them. The window, key and exit listeners belong to the object itself and
 * outlast a restart.
 */
#include "app/main_mobile.hpp"

#include "app/manager.hpp"
#include "app/start/config_document.hpp"
#include "app/start/preloader.hpp"
#include "game/content/resource_manager_mobile.hpp"
#include "game/core/app_settings.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/scene.hpp"
#include "game/core/events/social.hpp"
#include "game/core/game_constants.hpp"
#include "game/core/logger.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/social_proxy.hpp"
#include "game/services/notifications/notifications_manager.hpp"
#include "game/services/social/mobile_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "game/services/store/mobile_services_manager.hpp"
#include "platform/base/crypto.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/display/display.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/timer.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {

namespace {

// The seven events given to stepOn and the creation of the context move the bar by this much each,
// 8 × 9 = 72 if all are heard once. The completed city then steps it by Preloader::FULL.
constexpr int PROGRESS_STEP = 9;

/// What the device's back ends give the login server.
void deriveIdentity() {
    auto& mobile = AppSettings::settings.mobile;
    const auto& settings = AppSettings::file();
    // Lower case comes before the hash below, which reads this field: a device id "AB-1" is stored
    // and hashed as "ab-1".
    mobile.userId = text::toLower(MobileData::UUID());
    mobile.auth.ltn = crypto::md5Hex(fmt::format("{}_{}_{}", settings.authPrefix, mobile.userId, settings.authSalt));
}

void askToExit() {
    Alerts::open({.caption = Language::alertDialogCaptions::notification(),
                  .description = Language::alertDialogDescription::closeApplication(),
                  .yes = {Language::common::btnYes(), [] { mainLoop().quit(); }},
                  .no = {Language::common::btnCancel(), [] { PanelManager::close(Panels::ALERT_DIALOG); }},
                  .hasCloseButton = true});
}

} // namespace

void MainMobile::onCreate() {
    // These registrations are made once here and not in initialize(), which runs again on a
    // restart and would double them.
    GameSettings::setHost(this);
    window().setKeepAwake(true);
    listen(window().deactivated, &MainMobile::onDeactivate);
    listen(window().activated, &MainMobile::onActivate);
    listen(mainLoop().exiting, shutDownAppLight);
    display().stage().on(scope(), Events::KEY_DOWN, bound(&MainMobile::onKeyDown));
    initialize();
}

void MainMobile::onDispose() {
    endRun();
    discard(_preloader);
    // The host is withdrawn last, because endRun() disposes the Manager, which flushes the pending
    // settings save while a host is still set.
    GameSettings::setHost(nullptr);
}

void MainMobile::shutDownAppLight() {
    PanelManager::closeAllDialog();
    dispatch(ManagerStream::SHOW_GLINTEL, false);
}

void MainMobile::initialize() {
    // It stays false through the whole start, a restarted one included, until finishStart() sets
    // it.
    SoundData::appStarted = false;
    qm::listen(_run, ManagerStream::RESTART_APPLICATION, [this] { restart(); });
    qm::listen(_run, ManagerStream::GAME_RESTART, [this] { restart(); });
    qm::listen(_run, ManagerStream::ERROR_LOAD_DATA, [this](const std::string& reason) { onLoadDataFailed(reason); });
    AppSettings::typeApp = GameConstants::TYPE_DEVICE_GAME;
    deriveIdentity();

    // The stage must exist before the preloader is added to it, and on a restart the old Manager's
    // disposal has finalized the views.
    ViewManager::initialize();
    // A restart during the start finds the old preloader still up. Discarding it also drops the
    // listeners that followStart() hung on its scope.
    discard(_preloader);
    _preloader = ViewManager::stage().add<Preloader>(_preloaderPicture);
    loadConfigFile(1);
}

void MainMobile::endRun() {
    // The scope is cleared before the objects go, so that an event sent during their disposal
    // cannot start another restart. The preloader is left alone for the caller to replace or
    // reuse.
    _run.clear();
    discard(_updater);
    discard(_manager);
}

void MainMobile::restart() {
    endRun();
    initialize();
}

void MainMobile::loadConfigFile(int attempt) {
    // The random query makes each address differ, so a cached copy does not answer for the current
    // file. The reply is tied to _run and is of no use to a later run.
    Http::get(AppSettings::MOBILE_ANDROID_WEB_SERVER_URL + "config_android.json?" + numberText(Random::fraction()),
              {_run, [this, attempt](const HttpReply& reply) { onConfigFile(reply, attempt); }});
}

// Only a failed request is repeated: attempts 1 and 2 lead to another, and attempt 3 leaves the
// message on the preloader. A file that arrives but cannot be applied is not asked for again.
void MainMobile::onConfigFile(const HttpReply& reply, int attempt) {
    if (reply.ok()) {
        if (applyConfigDocument(reply.text())) return updateContent();
        return _preloader->setMessage("Something went wrong while parcing config file. Restart");
    }
    Logger::addMsg("ERROR: config file - " + reply.errorText);
    if (attempt < MAX_LOAD_ATTEMPT) return loadConfigFile(attempt + 1);
    _preloader->setMessage("Something went wrong while loading config file");
}

void MainMobile::updateContent() {
    if (!device().info().isDeviceBuild()) return tryStartGame();

    _preloader->showUpdate();
    _updater = make<ResourceManagerMobile>(AppSettings::MOBILE_VERSION_CHECKER_URL, AppSettings::MOBILE_CDN_URL);
    Scope& updating = _updater->scope();
    // A failure ends the start with a message, since tryStartGame() is reached through
    // completeUpdate alone. The message is kept as a bare pointer, so pass literals.
    const auto stopOn = [&](Signal<>& failure, const char* message) {
        failure.connect(updating, [this, message] {
            discard(_updater);
            _preloader->setMessage(message);
        });
    };
    stopOn(_updater->failUpdate, "Something went wrong while updating resources");
    stopOn(_updater->noSpaceAvailable, "Not enough free space to update resources");
    stopOn(_updater->errorParsingData, "Error parsing resources data");
    _updater->progressed.connect(updating, [this] { _preloader->setUpdateProgress(_updater->progress()); });
    _updater->completeUpdate.connect(updating, [this] {
        discard(_updater);
        _preloader->showStart();
        tryStartGame();
    });
    // The check starts after all signals are connected, so an outcome reported at once is not
    // missed.
    _updater->check4updates();
}

void MainMobile::tryStartGame() {
    MobileServicesManager::initialize();
    // The local reference keeps the Manager alive through initialize(), during which a restart may
    // discard _manager. The disposed() test below needs the object still to be there.
    const auto manager = _manager = make<Manager>();
    manager->initialize(_startFiles);
    // A social layer that cannot tell who plays has ended the run already.
    if (!manager->disposed()) followStart();
}

void MainMobile::followStart() {
    using namespace ManagerStream;
    Scope& showing = _preloader->scope();
    const auto stepOn = [&](const auto&... events) {
        (qm::listen(showing, events, [this] { _preloader->step(PROGRESS_STEP); }), ...);
    };
    stepOn(SOCIAL_CONNECTED, LOAD_RESOURCE_PART_1, LOAD_RESOURCE_PART_2, INITIALIZE_PROFILE, START_GAME, CITY_OPEN,
           GAME_SCENE_ZOOM);
    qm::listen(showing, CREAT_CONTEXT3D, [this] {
        const Callback<> jump(_preloader->scope(), [this] { _preloader->step(PROGRESS_STEP, Preloader::AT_ONCE); });
        jump();
        display().contextRestored.connect(_preloader->scope(), [jump] { jump.finish(); });
    });
    // Once the first part has loaded, a later failure is entitled to a retry of its own.
    qm::listen(showing, LOAD_RESOURCE_PART_1, [this] { _retriedLoadData = false; });
    qm::listen(showing, CITY_LOAD_BUILDINGS_COMPLETE, [this] {
        _preloader->step(Preloader::FULL, Preloader::AT_ONCE);
        // The wait leaves the full bar up until the next frame, and finishStart() does not discard
        // the preloader from inside its own listener.
        nextFrame(_preloader->scope(), [this] { finishStart(); });
        // The player waits for nothing else: the frame that shows the city need not keep to the cadence.
        mainLoop().hurryNextFrame();
    });
    qm::listen(showing, ERROR, [this] { discard(_preloader); });
}

void MainMobile::finishStart() {
    SoundData::appStarted = true;
    discard(_preloader);
    NotificationsManager::init();
    NotificationsManager::reinitStartNotification();
    NotificationsManager::initGameNotifications();
    MobileServicesManager::initializeIAP();

    TextureNames ahead{"contest_1", "global_event_1_state_2"};
    if (!GameProxy::tutorialComplete()) ahead.emplace_back("tutorial_circle0009");
    // Nobody waits for these atlases, hence the empty callback; they are asked for ahead of their
    // first use.
    TextureManager::checkTextureAtlasReady(ahead, {_run, [] {}});
    Logger::addMsg("city reached");
}

// The content may be damaged, so it is fetched again. If that has not helped, doing it for ever would not either.
void MainMobile::onLoadDataFailed(const std::string& reason) {
    Logger::addMsg("ERROR: " + reason);
    ResourceManagerMobile::storeVersion(0);
    // The exchange returns the old flag and sets it: the first failure reads false and restarts, a
    // second in a row reads true and goes on to show the reason.
    if (!std::exchange(_retriedLoadData, true)) return restart();
    endRun();
    if (!_preloader) _preloader = ViewManager::stage().add<Preloader>(_preloaderPicture);
    _preloader->setMessage(reason);
}

void MainMobile::onDeactivate() {
    _musicMuteValue = SoundData::musicMute;
    // The player's own choice is kept before the mute is forced, so that onActivate() can put it
    // back.
    _soundMuteValue = std::exchange(SoundData::soundMute, true);
    SoundData::stopSounds();
    SoundData::changeVolumeMusic(0);
}

void MainMobile::onActivate() {
    // The saveMusicMute() and saveSoundMute() overrides write the same fields, so a setting saved
    // in the meantime is what comes back.
    SoundData::musicMute = _musicMuteValue;
    SoundData::soundMute = _soundMuteValue;
    SoundData::changeVolumeMusic(1);
}

// A full-screen dialog hears the key after this, and closes itself.
void MainMobile::onKeyDown(const KeyInput& key) {
    if (key.code != Key::BACK) return;
    // While the preloader is up, the key quits without asking.
    if (_preloader) return mainLoop().quit();
    if (!PanelManager::isNewGuiPanelOpened() && !PanelManager::isOpen(Panels::ALERT_DIALOG)) askToExit();
}

std::string MainMobile::networkId() const {
    return std::to_string(SocialProxy::networkId());
}

std::string MainMobile::profileLanguage() const {
    return _manager ? _manager->profileLanguage() : std::string();
}

} // namespace qm
