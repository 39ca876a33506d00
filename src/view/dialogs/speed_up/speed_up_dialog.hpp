#pragma once

#include "game/core/panels/shop.hpp"
#include "game/model/task.hpp"
#include "platform/runtime/timer.hpp"
#include "view/dialogs/speed_up/speed_up_tile.hpp"
#include "view/widgets/progress_bars.hpp"
#include "view/windows/base_dialog.hpp"

namespace qm {

using SpeedUpProgressBar = TimeProgressLine;

/// Offers the items that shorten one running task, follows the task, and closes a second after its end.
class SpeedUpDialog : public WithData<BaseDialog, std::shared_ptr<model::Task>> {
protected:
    void initialize() override;
    void visualize() override;

private:
    void refreshList();
    void pointAtFirstTile();
    void showTime(bool quickly = false);
    void speedUp(int itemId, bool real);

    void onUse(const ById& item);
    void onBuy(const ById& item);
    void onTick();
    void onTaskNotice();
    void onMarchSpedUp();
    void checkClose();

    /// 0 once the task is gone.
    int timeLeft() const { return _task ? _task->timeLeftSecond() : 0; }
    /// Null for any other task.
    std::shared_ptr<model::QueueMarch> march() const;
    /// It was on its way out at the last refresh, and now is on its way home.
    bool marchTurnedBack() const;

    std::shared_ptr<model::Task> _task; ///< null once it is gone
    int _marchDirection = 0;            ///< at the last refresh
    Timer _removeTimer{scope(), 1s, Timer::ONCE, [this] { checkClose(); }};
    Ref<SpeedUpProgressBar> _bar;
    Ref<SpeedUpTileList> _list;
};

} // namespace qm
