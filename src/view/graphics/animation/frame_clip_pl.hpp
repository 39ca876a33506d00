#pragma once

#include "platform/display/frame_clip.hpp"
#include "platform/runtime/timer.hpp"
#include "view/graphics/animation/collection_animation.hpp"

namespace qm {

/// A frame clip with what the catalogue may ask for: reverse play, a count of passes, a start delay, a pause between
/// passes, a random first frame and mirroring.
class FrameClipPl : public FrameClip {
public:
    /// The counted passes are over, or the only pass of a clip that does not loop.
    static constexpr LocalEvent<> PLAY_COMPLETE{"PlatComplete"};

    FrameClipPl(std::vector<Texture> pictures, AnimationConfig parameters, bool autoPlay = true);

    const AnimationConfig& parameters() const { return _parameters; }

    /// Draws the first frame and the two waits anew, and counts the passes from the start.
    void play() override;
    void stop() override;
    void resume() { FrameClip::play(); }
    /// From now on it runs from the last picture to the first.
    void reverse();
    /// Pauses on that picture, counted in the atlas's order whichever way the clip runs.
    void holdPicture(int index);

protected:
    void onCreate() override;

private:
    void onPassEnd();

    AnimationConfig _parameters;
    bool _autoPlay;
    bool _reversed = false;
    int _passesLeft = 0;
    Milliseconds _pause{0};
    Timer _wait{scope(), 0ms, Timer::ONCE, [this] { resume(); }};
};

} // namespace qm
