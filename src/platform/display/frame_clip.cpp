#include "platform/display/frame_clip.hpp"

#include "platform/base/numbers.hpp"

#include <numeric>

namespace qm {
namespace {

/// So that a clip at the display's own rate moves exactly one frame each step.
constexpr double TIME_TOLERANCE = 1e-6;

} // namespace

FrameClip::FrameClip(std::vector<Texture> frames, double fps)
    : Image(frames.empty() ? Texture() : frames.front()), _frames(std::move(frames)) {
    setFps(fps);
    // Its picture changes at its rate: a flattened sprite above it keeps a place for it rather than its quads.
    setLiveInBatches(true);
}

void FrameClip::onCreate() {
    Image::onCreate();
    listen(animationClock(), &FrameClip::tick);
}

void FrameClip::tick(double seconds) {
    if (!isPlaying()) {
        _heldTime = 0;
        return;
    }
    if (covered()) {
        _heldTime += seconds;
        return;
    }
    advanceTime(seconds + std::exchange(_heldTime, 0));
}

void FrameClip::setFps(double fps) {
    _fps = fps;
    _durations.assign(_frames.size(), fps > 0 ? 1 / fps : std::numeric_limits<double>::infinity());
}

void FrameClip::setFrameDuration(int frame, double seconds) {
    if (frame >= 0 && frame < numFrames() && seconds >= 0) _durations[frame] = seconds;
}

double FrameClip::totalTime() const {
    return std::accumulate(_durations.begin(), _durations.end(), 0.0);
}

void FrameClip::setCurrentFrame(int frame) {
    _timeInFrame = _heldTime = 0;
    _ended = false;
    show(frame);
}

void FrameClip::show(int frame) {
    _current = clampTo(frame, 0, numFrames() - 1);
    if (!_frames.empty()) setTexture(_frames[_current]);
}

void FrameClip::reverseFrames() {
    std::reverse(_frames.begin(), _frames.end());
    std::reverse(_durations.begin(), _durations.end());
    setCurrentFrame(0);
}

void FrameClip::stop() {
    gotoAndStop(0);
}

void FrameClip::gotoAndPlay(int frame) {
    setCurrentFrame(frame);
    _playing = true;
}

void FrameClip::gotoAndStop(int frame) {
    setCurrentFrame(frame);
    _playing = false;
}

void FrameClip::advanceTime(double seconds) {
    if (!isPlaying() || _frames.empty()) return;
    int frame = std::exchange(_ended, false) ? 0 : _current;
    _timeInFrame += seconds;
    while (!_ended && _timeInFrame >= _durations[frame] - TIME_TOLERANCE) {
        _timeInFrame -= _durations[frame];
        _ended = frame + 1 == numFrames();
        if (!_ended) ++frame;
    }
    show(frame);
    if (!_ended) return;
    _timeInFrame = 0;
    raise(Events::COMPLETE);
}

} // namespace qm
