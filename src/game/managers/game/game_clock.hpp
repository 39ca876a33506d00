#pragma once

#include "game/services/base_manager.hpp"
#include "platform/runtime/timer.hpp"

namespace qm {

/// The one-second tick: it advances the cities' resources and the server time, asks the server about each countdown
/// that ends, and stops the game after an hour without input.
class GameClock : public BaseManager {
public:
    static constexpr int HIBERNATE_DELAY = 3600; ///< seconds

protected:
    void initializeListener() override;

private:
    void onStartGame();
    void timerUpdateTimeHandler();
    void updateResourceCitys();
    void checkHibernate();
    void hibernateHandler() { _habernateTime = _tickTime; }
    void serverTimeHandler(int serverTime);
    void taskCompleteHandler(const std::shared_ptr<model::Task>& task);

    Timer _timer{scope(), 1s, Timer::REPEAT, [this] { timerUpdateTimeHandler(); }};
    // The last tick and the last input, in seconds of uptime: a correction of the server time is no idleness.
    std::int64_t _tickTime = 0;
    std::int64_t _habernateTime = 0;
};

} // namespace qm
