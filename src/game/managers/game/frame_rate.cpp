/*
 * Filters frame rate requests through a set of named locks and a floor, then applies the result to
 * the main loop at once or by a timer.
 */
#include "game/managers/game/frame_rate.hpp"

#include "game/core/app_settings.hpp"
#include "platform/runtime/main_loop.hpp"

namespace qm {

void FrameRate::initializeListener() {
    AppSettings::minFps = MainLoop::DEFAULT_FRAME_RATE;
    listen(ManagerStream::CHANGE_FPS, &FrameRate::fpsChange);
}

void FrameRate::fpsChange(const ChangeFps& request) {
    if (request.fps == _memoryChangeFps) return;

    const bool locks = request.lock && !request.idLock.empty();
    if (locks) {
        _lockFpsList.insert(request.idLock);
    } else {
        _lockFpsList.erase(request.idLock);
        // While another lock is held, a request without one changes nothing; the request that
        // releases the last lock goes on to set its rate.
        if (!_lockFpsList.empty()) return;
    }

    _memoryChangeFps = std::max(request.fps, AppSettings::minFps);
    // Drops a pending lowering, so that it cannot fire after a newer request.
    _timerChangeFps.stop();
    if (mainLoop().frameRate() < _memoryChangeFps) {
        apply();
    } else {
        _timerChangeFps.start();
    }
}

void FrameRate::apply() const {
    mainLoop().setFrameRate(_memoryChangeFps);
}

} // namespace qm
