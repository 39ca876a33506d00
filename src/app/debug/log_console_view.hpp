#pragma once

#include "game/core/logger.hpp"
#include "platform/display/sprite.hpp"
#include "platform/runtime/timer.hpp"

namespace qm {

class LogArea;
class VectorText;

/// The log and live statistics, over the game; Ctrl+` shows and hides it. It is the `Logger`'s console for as long as
/// it lasts.
class LogConsoleView : public Sprite, private LogConsole {
protected:
    void onCreate() override;
    void onDispose() override;

private:
    bool isShow() const override { return parent() != nullptr; }
    void show() override;
    void hide() override;
    void startFpsCount() override;
    void stopFpsCount() override { _statistics.stop(); }

    void build();
    void addToolButton(const std::string& sign, double x, void (*action)());
    void followLog();
    void measure();
    void readMemory();
    void showStatistics();

    Ref<VectorText> _frameFigures;
    Ref<VectorText> _memoryFigures;
    Ref<LogArea> _area;
    std::optional<std::uint64_t> _shownRevision;

    Timer _statistics{scope(), 1s, Timer::REPEAT, [this] { measure(); }};
    std::int64_t _startTime = 0;
    std::int64_t _startFrame = 0;
    double _frameRate = 60;
    std::int64_t _memory = 0; ///< in KB, like the next
    std::int64_t _highestMemory = 0;
};

} // namespace qm
