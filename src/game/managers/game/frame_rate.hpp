#pragma once

#include "game/core/events/lifecycle.hpp"
#include "game/services/base_manager.hpp"
#include "platform/runtime/timer.hpp"

namespace qm {

/// Settles the requests for a frame rate. A higher rate is set at once; a lower one waits a moment, in case the next
/// request takes it back.
class FrameRate : public BaseManager {
protected:
    void initializeListener() override;

private:
    void fpsChange(const ChangeFps& request);
    void apply() const;

    int _memoryChangeFps = 0;
    std::set<std::string> _lockFpsList;
    Timer _timerChangeFps{scope(), 200ms, Timer::ONCE, [this] { apply(); }};
};

} // namespace qm
