#pragma once

#include "platform/display/frame_clip.hpp"
#include "platform/display/sprite.hpp"

namespace qm {

/// A looping animation from numbered GUI textures, made where those are in. It stands on frame 1 (counted from 0) until
/// it is started, and raises Events::COMPLETE after each pass.
class TexturizedMovieClip : public Sprite {
public:
    /// Once after each `gotoAndPlay`, when the flag frame shows.
    static constexpr LocalEvent<> FLAG_FRAME{"flag_frame"};

    /// A flag frame must be above 0.
    TexturizedMovieClip(int framesCount, std::string texturesName, int animationFPS, int flagFrame = -1)
        : _framesCount(framesCount),
          _texturesName(std::move(texturesName)),
          _animationFPS(animationFPS),
          _flagFrame(flagFrame) {}

    /// Null once it is disposed.
    FrameClip* animation() const { return _animation.get(); }
    int currentFrame() const { return _animation ? _animation->currentFrame() : 1; }
    int numFrames() const { return _animation ? _animation->numFrames() : 1; }

    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void watchFlagFrame();

    int _framesCount;
    std::string _texturesName;
    int _animationFPS;
    int _flagFrame;
    Ref<FrameClip> _animation;
};

} // namespace qm
