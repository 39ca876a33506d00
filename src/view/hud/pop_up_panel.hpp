#pragma once

#include "game/core/events/popup.hpp"
#include "platform/runtime/timer.hpp"
#include "view/windows/base_panel.hpp"

#include <deque>
#include <optional>
#include <string_view>

namespace qm {

/// One toast, centred on its origin: a picture, a caption and, under that, what a gift holds.
class PopUpTile : public TexturizedSprite {
public:
    explicit PopUpTile(PopupMessage message) : _message(std::move(message)) {}

    /// How long it stays.
    Milliseconds time() const { return Milliseconds(_message.showTime > 0 ? _message.showTime : 3000); }
    /// It is being put on screen.
    void show() const;

protected:
    void visualize() override;

private:
    PopupMessage _message;
};

/// How far to move a toast up (below 0) or down from where it is, so that it lies within `room` and covers none of
/// `keepClear`; none when no place is free. The nearest place wins, and above before below.
std::optional<double> clearOffset(Rect toast, Rect room, const std::vector<Rect>& keepClear);

/// The name that a dialog gives a picture that it is opened to show, which a toast leaves in sight as it does the
/// dialog's headers and buttons.
inline constexpr std::string_view KEEP_IN_SIGHT = "keepInSight";

/// Shows the toasts in the middle of the screen, one after another, or as near to it as leaves the headers, buttons
/// and award tiles of an open dialog in sight. It takes no touches.
class PopUpPanel : public BasePanel {
public:
    int layer() const override { return UILayerManager::TOP_LAYER; }
    int contentHeight() const override { return LogicalStage::height(); }

protected:
    void initialize() override;
    void updateSize(int width, int height) override { setPosition(width / 2, height / 2); }

private:
    static constexpr Milliseconds START_DELAY_TIME{700};

    void onMessage(const PopupMessage& message);
    /// Puts the first in the queue on screen, to fade in after `delay` seconds; its time counts from then.
    void showHead(double delay = 0);
    void keepClear(PopUpTile& toast);
    void dismissHead();
    /// Where it lies in the panel, taken to be of the unbuilt size until it has been built.
    static Rect extent(const PopUpTile& toast);

    /// The one on screen first.
    std::deque<Ref<PopUpTile>> _queue;
    bool _overflowed = false; ///< more waited than the queue holds, and those between went early
    Timer _startTimer{scope(), START_DELAY_TIME, Timer::ONCE, [this] { showHead(); }};
    Timer _showTimer{scope(), {}, Timer::ONCE, [this] { dismissHead(); }};
};

} // namespace qm
