#pragma once

#include "platform/runtime/timer.hpp"
#include "view/widgets/view.hpp"

namespace qm {

struct Story {
    std::string caption;
    std::string message;
    int wrapWidth = 435;
};

/// The guide's portrait over a framed message that is typed out. The first tap completes the message. It is made where
/// the GUI textures are in.
class StoryPanel : public View {
public:
    /// The whole message was tapped.
    static constexpr LocalEvent<> NEXT{"storyNext"};

    explicit StoryPanel(Story story) : _story(std::move(story)) {}

    /// Fixed, so that every story's frame ends at the same height.
    Rect localBounds() const override;

protected:
    void onCreate() override;

private:
    void addFrame(const Rect& area);
    void typeOn();
    void onTouch(const TouchEvent& event);

    Story _story;
    Ref<Label> _message;
    std::size_t _typed = 0; ///< 16-bit units
    Timer _typing{scope(), Milliseconds(30), Timer::REPEAT, [this] { typeOn(); }};
};

} // namespace qm
