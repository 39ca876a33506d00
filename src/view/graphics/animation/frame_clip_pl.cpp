/*
 * One timer serves both the start delay and the pause between passes, and in either case it
 * resumes the clip when it runs out. Playing draws the waits and sets the count; the end of each
 * pass then pauses, counts and perhaps reports completion.
 */
#include "view/graphics/animation/frame_clip_pl.hpp"

#include "platform/runtime/random.hpp"

namespace qm {
namespace {

Milliseconds drawWait(int base, int random) {
    return Milliseconds(base) + Milliseconds(random > 0 ? Random::below(random) : 0);
}

} // namespace

FrameClipPl::FrameClipPl(std::vector<Texture> pictures, AnimationConfig parameters, bool autoPlay)
    : FrameClip(std::move(pictures), parameters.fps), _parameters(std::move(parameters)), _autoPlay(autoPlay) {}

void FrameClipPl::onCreate() {
    FrameClip::onCreate();
    listen(this, Events::COMPLETE, &FrameClipPl::onPassEnd);
    setLoop(_parameters.loop);
    if (_parameters.reverse) reverse();
    if (_parameters.flip) {
        // Mirroring turns the picture to the left of its origin; the shift by its width brings it
        // back to the same place.
        setX(width());
        setScaleX(-1);
    }
    if (_autoPlay) {
        play();
    } else {
        stop();
    }
}

void FrameClipPl::play() {
    _wait.stop();
    resume();
    if (_parameters.randomFrame) setCurrentFrame(Random::below(numFrames()));
    _passesLeft = _parameters.repeat;
    if (const auto delay = drawWait(_parameters.startTimeOut, _parameters.startTimeOutRandom); delay > 0ms) {
        gotoAndStop(0);
        _wait.restart(delay);
    }
    // Drawn once per `play()`, so the pauses that follow are all equal.
    _pause = drawWait(_parameters.timeOut, _parameters.timeOutRandom);
}

void FrameClipPl::stop() {
    _wait.stop();
    FrameClip::stop();
}

void FrameClipPl::reverse() {
    if (!std::exchange(_reversed, true)) reverseFrames();
    resume();
}

void FrameClipPl::holdPicture(int index) {
    _wait.stop();
    // In a reversed clip of 10 pictures, picture 2 is frame 7.
    gotoAndStop(_reversed ? numFrames() - 1 - index : index);
}

void FrameClipPl::onPassEnd() {
    if (_pause > 0ms) {
        pause();
        _wait.restart(_pause);
    }
    if (_passesLeft > 0) {
        if (--_passesLeft > 0) return;
        // This also halts the pause begun above, which would otherwise set the clip running again.
        stop();
    } else if (loop()) {
        return;
    }
    raise(PLAY_COMPLETE);
}

} // namespace qm
