/*
 * Drives everything that moves with time from one repeating timer, which runs from the start of
 * the game until it is stopped. Each tick advances the stocks, announces itself and, once the
 * manager is initialized, derives the server time and checks for idleness. Pointer input and
 * opened panels reset the idle count.
 */
#include "game/managers/game/game_clock.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/server/game.hpp"
#include "game/core/events/task.hpp"
#include "game/core/panel_manager.hpp"
#include "game/managers/error/error_manager.hpp"
#include "game/protocol/server.hpp"
#include "platform/runtime/input.hpp"

namespace qm {

using namespace model;

namespace {

double uptimeSeconds() {
    return static_cast<double>(uptimeMs()) / 1000;
}

/// A stock above its capacity is kept; only a loss lowers it.
double afterOneSecond(double value, double gain, double capacity) {
    // With a capacity of 100, 95 plus 10 stops at 100, and 120 stays 120. A loss of 10 from 4
    // stops at 0.
    if (gain > 0 && value < capacity) return std::min(value + gain, capacity);
    if (gain < 0) return std::max(value + gain, 0.0);
    return value;
}

} // namespace

void GameClock::initializeListener() {
    listen(ManagerStream::START_GAME, &GameClock::onStartGame);
    listen(ManagerStream::GAME_STOP, [this] { _timer.stop(); });
    listen(ManagerStream::TASK_COMPLETE, &GameClock::taskCompleteHandler);
    listen(ServerStream::GAME_PLUGIN_SERVER_TIME, &GameClock::serverTimeHandler);
}

void GameClock::onStartGame() {
    _timer.start();
    listen(input().pointer, &GameClock::hibernateHandler);
    listen(PanelEvent::OPEN, &GameClock::hibernateHandler);
}

void GameClock::timerUpdateTimeHandler() {
    updateResourceCitys();
    dispatch(ManagerStream::UPDATE_TIME);
    if (!initialized()) return;

    game().serverTime = toInt(game().tempServerTime + uptimeSeconds());
    _tickTime = uptimeMs() / 1000;
    // Zero means no input has been noted yet, so idleness is counted from the first tick that gets
    // here.
    if (_habernateTime == 0) _habernateTime = _tickTime;
    checkHibernate();
}

void GameClock::updateResourceCitys() {
    for (const auto& [cityId, city] : user().cities) {
        auto& stocks = city->resources;
        // Slot 0 is skipped: the resources are numbered from 1.
        for (int id = 1; id < ResourceSlots::COUNT; ++id) {
            stocks.value.set(id, afterOneSecond(stocks.value[id], stocks.gain[id], stocks.capacity[id]));
        }
    }
}

void GameClock::checkHibernate() {
    // With the last input at second 100, the game stops at the first tick from second 3700 on.
    if (_habernateTime + HIBERNATE_DELAY > _tickTime) return;
    if (user().admin || AppSettings::typeServer == AppSettings::SERVER_TYPE_DEVELOPMENT) return;
    // Set first, so that the loss of the connection that follows is not shown as an error.
    game().stop = true;
    dispatch(ManagerStream::GAME_STOP);
    ErrorManager::openInactivityAlert();
}

void GameClock::serverTimeHandler(int serverTime) {
    // Keeps the offset from uptime, not the time itself: a server time of 1000 at uptime 40 stores
    // 960, and the tick at uptime 45 then gives 1005.
    game().tempServerTime = toUint(serverTime - uptimeSeconds());
}

void GameClock::taskCompleteHandler(const std::shared_ptr<Task>& task) {
    task->stop();
    // Every finished task asks for the changes; the two payment types below add a check of their
    // own.
    server().game().getChanges();
    if (task->type() == Task::FIRST_DEPOSIT) server().user().checkFirstDeposit();
    if (task->type() == Task::PAYMANT_ACTIONS) server().user().checkPaymantActions();
}

} // namespace qm
