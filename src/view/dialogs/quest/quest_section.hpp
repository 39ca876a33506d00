#pragma once

#include "game/model/quest_info.hpp"
#include "platform/runtime/timer.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// One quest's page: its picture, words and reward, and the button that begins it or takes its award.
class QuestSection : public Section {
public:
    static constexpr int WIDTH = 720;
    /// The award is taken, and the list may return.
    static constexpr LocalEvent<> DONE{"questSectionDone"};

    explicit QuestSection(std::shared_ptr<model::QuestInfo> quest) : _quest(std::move(quest)) {}

protected:
    void onCreate() override;
    void visualize() override;
    void onDispose() override;

private:
    void addIllustration();
    void addRewards();
    void layOut();
    /// Gives the bottom of its bar.
    double layOutCaption();
    void updateTutorial();
    void onButton();

    std::shared_ptr<model::QuestInfo> _quest;
    Ref<SlicedImage> _captionBar;
    Ref<Label> _caption, _count, _completion, _welcome, _description;
    Ref<Image> _separator;
    Ref<View> _rewards; ///< the reward bar and all below it
    Ref<Button> _button;
    Ref<Quad> _end; ///< the room below the button, where the tutorial's arrow points from it
    Timer _scrollToButton{scope(), Milliseconds(50), Timer::ONCE, [this] { scrollToEnd(); }};
};

} // namespace qm
