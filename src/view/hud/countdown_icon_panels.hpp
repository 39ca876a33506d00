#pragma once

#include "game/model/task.hpp"
#include "view/hud/base_icon_panel.hpp"

namespace qm {

/// A side icon that is out only while the player has a task of its type, and counts that task down.
class CountdownIconPanel : public BaseIconPanel {
protected:
    explicit CountdownIconPanel(int taskType) : _taskType(taskType) {}

    void initialize() override;
    void visualize() override;
    void updateSize(int width, int height) override;
    void stepAside(bool aside) override;

    /// The player's task of the type, which is known to exist.
    virtual std::shared_ptr<model::Task> findTask() const = 0;
    /// The tile's position while it is out, or away.
    virtual Point spot(bool out) const = 0;
    virtual Ease ease() const { return Ease::QUAD_OUT; }
    /// Whether it stays out although its task has gone.
    virtual bool lingers() const { return false; }
    /// Once it is drawn: every second, and after each change of any task.
    virtual void update();
    /// The time left, read again as it shows.
    void onSeen() override;

    void checkPresence();

    std::shared_ptr<model::Task> _task;

private:
    void slide(bool out);

    int _taskType;
    bool _showTile = false;
    bool _aside = false;
};

/// A countdown icon whose picture follows the state of the game.
class ChangingIconPanel : public CountdownIconPanel {
protected:
    using CountdownIconPanel::CountdownIconPanel;

    /// Of the GUI texture that it should show now; an unknown one gives no icon.
    virtual std::string iconName() const = 0;

    Ref<Image> getIconType() override;
    int labelSize() const override { return 23; }
    void update() override;

private:
    std::string _shownIcon;
};

/// The global event, at the top of the right column.
class EventIconPanel : public ChangingIconPanel {
public:
    EventIconPanel() : ChangingIconPanel(model::Task::GLOBAL_EVENT) {}

protected:
    std::shared_ptr<model::Task> findTask() const override;
    Point spot(bool out) const override { return {panelWidth() - (out ? TILE_WIDTH : 0), columnTop() + 71}; }
    double iconY() const override { return -70; }
    std::string iconName() const override;
    void touchTrigger() override;
};

/// The contest, below the quests.
class DailyQuestIconPanel : public ChangingIconPanel {
public:
    DailyQuestIconPanel() : ChangingIconPanel(model::Task::DAILY_QUEST) {}

protected:
    std::shared_ptr<model::Task> findTask() const override;
    Point spot(bool out) const override { return {out ? 0 : -150, columnTop() + 181}; }
    std::string iconName() const override;
    void touchTrigger() override;
};

/// The promotion, below the quests and the contest. The quest icon opens and closes it.
class FirstDepositIconPanel : public CountdownIconPanel {
public:
    FirstDepositIconPanel() : CountdownIconPanel(model::Task::PROMOTION) {}

protected:
    std::shared_ptr<model::Task> findTask() const override;
    Point spot(bool out) const override;
    Ref<Image> getIconType() override { return stillIcon("ico_fdq"); }
    void update() override;
    void touchTrigger() override;
};

/// The daily bonus: closed while it counts down, jumping when it is due, and opening at a tap.
class ChestIconPanel : public CountdownIconPanel {
public:
    ChestIconPanel() : CountdownIconPanel(model::Task::DAILY_BONUS) {}

protected:
    std::shared_ptr<model::Task> findTask() const override;
    Point spot(bool out) const override;
    Ease ease() const override { return Ease::LINEAR; }
    bool lingers() const override { return _state == STATE_END; }
    Ref<Image> getIconType() override;
    double iconY() const override { return 20 - _icon->height(); }
    bool hasIconBg() const override { return false; }
    void update() override;
    void touchTrigger() override;

private:
    enum State { STATE_UNDEFINED, STATE_BEGIN, STATE_READY, STATE_END };

    void playAnimation(State state);

    State _state = STATE_UNDEFINED;
};

} // namespace qm
