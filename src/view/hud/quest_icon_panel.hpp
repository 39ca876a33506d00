#pragma once

#include "game/core/fwd.hpp"
#include "platform/runtime/timer.hpp"
#include "view/hud/base_icon_panel.hpp"

#include <deque>

namespace qm {

/// The way to the quests. It counts the awards that wait, announces each new quest on a banner and has it activated,
/// and opens and closes the promotion's icon.
class QuestIconPanel : public BaseIconPanel {
protected:
    void initialize() override;
    void visualize() override;
    void updateSize(int width, int height) override;
    void onDispose() override;
    void touchTrigger() override;
    void stepAside(bool aside) override;
    Ref<Image> getIconType() override { return stillIcon("ico_quest"); }
    double iconY() const override { return -66; }

private:
    static constexpr Milliseconds SHOW_DELAY{10000};

    void addBanner();
    void addCounter();
    void countQuests();
    void onQuestAdd(const std::shared_ptr<model::QuestInfo>& quest);
    void showBanner();
    void endBanner();

    /// The one on the banner first.
    std::deque<std::shared_ptr<model::QuestInfo>> _newQuestsList;
    /// Runs while a banner is out.
    Timer _timer{scope(), SHOW_DELAY, Timer::ONCE, [this] { endBanner(); }};
    /// Runs while a banner waits for the tutorial's farewell to close.
    Timer _waitForCity{scope(), Milliseconds{250}, Timer::REPEAT, [this] { showBanner(); }};
    Ref<Sprite> _infoContainer, _tweenContainer, _counterContainer;
    Ref<SlicedImage> _infoBg;
    Ref<BitmapText> _infoLabel;
    Ref<FittedText> _counterLabel;
};

} // namespace qm
