#pragma once

#include "game/core/fwd.hpp"
#include "platform/kit/list.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/labeled_progress_bar.hpp"
#include "view/widgets/small_components.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// One training of the queue as its row shows it.
struct TrainingQueueItem {
    int unitId = 0;
    int count = 0;
    int allTime = 0;
    int timeLeft = 0;
    int index = 0; ///< 0 is the training that runs
    bool showSeparator = false;
    bool quick = true; ///< the bar jumps rather than glides
};

/// A row of the training queue: the unit, how many, the time left, and buttons to cancel and, on the running row,
/// to speed it up. The buttons raise the queue page's REMOVE_QUEUE and ACCELETATE_QUEUE with the row's index.
class TrainingQueueTile : public TexturizedSprite {
public:
    void setData(const TrainingQueueItem& item);
    /// From the copied item; the arguments are not read.
    void updateProgress(int timeLeft = 0, int allTime = 0);
    void showSeparator(bool visible);

    const TrainingQueueItem& item() const { return _item; }
    // Null before the build.
    LabeledProgressBar* progress() const { return _progress.get(); }
    Button* speedUpButton() const { return _speedUp.get(); }
    Button* cancelButton() const { return _cancel.get(); }
    Label* countLabel() const { return _countText.get(); }

protected:
    void visualize() override;

private:
    void update();

    TrainingQueueItem _item;
    std::string _pictureUrl;
    Ref<Image> _frame;
    Ref<ImageURL> _picture;
    Ref<LevelTile> _badge;
    Ref<Label> _name;
    Ref<Label> _countText;
    Ref<LabeledProgressBar> _progress;
    Ref<GreenRegularButton> _speedUp;
    Ref<RedRegularButton> _cancel;
    Ref<Image> _separator;
};

/// The camp's page of the city's training queue: how many places are free, and a row for each training.
class TrainingQueueTab : public Section {
public:
    static constexpr BubblingEvent<int> REMOVE_QUEUE{"removeQueue"};
    static constexpr BubblingEvent<int> ACCELETATE_QUEUE{"accelerateQueue"};

    void clickBackHandler() override { applyTabHandler(-1); }
    void removeFromQueue(int index);

    /// Null before the build.
    List<TrainingQueueItem>* list() const { return _list.get(); }
    Label* title() const { return _title.get(); }
    EmptyListPlug* placeholder() const { return _placeholder.get(); }

    /// The places free: one a barracks, less the trainings, never below 0.
    static int freePlaces(int places, int entries) { return std::max(places - entries, 0); }

protected:
    void visualize() override;
    void onActivate() override;

private:
    void rebuild();
    void tick();

    Ref<Label> _title;
    Ref<List<TrainingQueueItem>> _list;
    Ref<EmptyListPlug> _placeholder;
    std::shared_ptr<model::Task> _running;
};

} // namespace qm
