/*
 * Takes the session from the server's profile message to the player's first steps. That message
 * fixes the server type, which decides where soft errors go, and then lets the display and the
 * rest of the game start. Tutorial progress is held in the shared game state and changes here only
 * on the server's word.
 */
#include "game/managers/game/game_session.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/server/game.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panels/quest.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/protocol/server.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/store/adx_manager.hpp"
#include "game/services/store/mobile_services_manager.hpp"

namespace qm {

namespace {

void callbackDebugError(std::string_view report) {
    Logger::addMsg(report);
    // All three answers open the log, so the tester gets to it whichever button is pressed.
    Alerts::open({.caption = "Печалька",
                  .description = "Произошла ошибка. \nВы желаете посмотреть лог и отправить его программистам?",
                  .yes = {"Да", Logger::show},
                  .no = {"Конечно", Logger::show},
                  .cancel = {"обязательно", Logger::show}});
}

void callbackReleseError(std::string_view report) {
    Logger::addMsg(report);
    AnaliticsManager::internalError(report);
}

/// Developers get an exception, testers an alert, and players nothing.
void routeErrors(int typeServer) {
    const bool development = typeServer == AppSettings::SERVER_TYPE_DEVELOPMENT;
    const bool qa = typeServer == AppSettings::SERVER_TYPE_QA;
    NewError::debugMode = development;
    // Any type other than development and QA is treated as a release server: the report goes to
    // the log and to analytics, with no alert.
    NewError::callback = development ? Logger::addMsg : qa ? callbackDebugError : callbackReleseError;
    if (development || qa) Logger::setMsgMaxLength(Logger::TEST_SERVER_MAX_LENGTH);
}

} // namespace

void GameSession::initializeListener() {
    listen(ServerStream::GAME_PLUGIN_INITIALIZE_PROFILE, &GameSession::initializeProfileHandler);
    listen(ServerStream::SESSIN_ID_RECIEVED, [this](const std::string& id) { game().sessionId = id; });
    listen(ServerStream::GAME_PLUGIN_TUTORIAL_STEP, &GameSession::tutorialStepHandler);
    relay(ServerStream::GAME_PLUGIN_TUTORIAL_STEP_SEND_SUCCESS, ManagerStream::GAME_TUTORIAL_STEP_SEND_SUCCESS);
    listen(ManagerStream::START_GAME, &GameSession::welcomeNewPlayer);
}

// Both the display and the notice can open the start gate, so the routing must be in force before either.
void GameSession::initializeProfileHandler(int typeServer) {
    // The type is also read by the game clock, which does not stop an idle game on a development
    // server.
    AppSettings::typeServer = typeServer;
    routeErrors(typeServer);
    game().loadProfile = true;
    _initGlintel();
    dispatch(ManagerStream::INITIALIZE_PROFILE);
}

void GameSession::welcomeNewPlayer() {
    // Step 0 marks a new player, so the step must be known by the time the game starts.
    if (game().tutorialStep != 0) return;
    PanelManager::open(Panels::START_DIALOG);
    AnaliticsManager::newGameStartDialog();
    // Only tells the server; the local step stays 0 until the server's own tutorial message comes
    // in.
    server().game().sendTutorialStep(1);
}

void GameSession::tutorialStepHandler(const TutorialProgress& progress) {
    game().tutorialStep = progress.step;
    dispatch(ManagerStream::GAME_UPDATE_TUTORIAL_STEP);
    // Compares the old flag with the new one, so the closing dialog and the statistic come only on
    // the change from unfinished to finished. The flag must therefore be overwritten last: set
    // earlier, it would hide that change.
    if (!game().tutorialComplete && progress.complete) {
        PanelManager::open(Panels::END_TUTORIAL_DIALOG);
        MobileServicesManager::submitAdXStatistic(AdXManager::TUTORIAL);
    }
    game().tutorialComplete = progress.complete;
}

} // namespace qm
