#pragma once

#include "game/model/task.hpp"
#include "view/widgets/fitted_text.hpp"
#include "view/widgets/labeled_progress_bar.hpp"
#include "view/widgets/view.hpp"

namespace qm {

struct WorkKind;

/// One kind of running work: what it is, how far it has come, and a button to hasten it. A tap opens its building.
class CityProgressTile : public View {
public:
    static constexpr int WIDTH = 450;
    static constexpr int HEIGHT = 65;
    static constexpr int SPACE = 5;
    /// It has slid out of view.
    static constexpr LocalEvent<> LEFT{"tileLeft"};

    /// A task type: BUILDING, TRAINING, RESEARCH or ARMOR.
    explicit CityProgressTile(int type);

    int type() const;
    bool enable() const { return _enable; }
    /// Its place in the stack.
    void setIndex(int index);

    /// Takes the first entry of its queue and slides in. An empty queue changes nothing.
    void updateQueue();
    /// Forgets its work and slides out.
    void finishProgress();
    /// `quick` moves the bar at once.
    void updateProgress(bool quick = false);

protected:
    void onCreate() override;

private:
    Ref<Button> addAction(std::string_view color, const std::string& label, void (CityProgressTile::*action)());
    void setEnable(bool enable);
    void speedUp();
    void finishForFree();

    const WorkKind& _kind;
    std::shared_ptr<model::Queue> _entry;
    std::shared_ptr<model::Task> _task;
    bool _enable = false;
    int _index = -1;
    Token _slide;
    Ref<FittedText> _caption;
    Ref<LabeledProgressBar> _bar;
    Ref<Button> _speedUpButton, _freeButton;
};

} // namespace qm
