#include "platform/display/frame_clip.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/sprite.hpp"

#include <numeric>

namespace qm {
namespace {

/// So that a clip at the display's own rate moves exactly one frame each step.
constexpr double TIME_TOLERANCE = 1e-6;

/// Every clip on the clock, in the order made. One that goes leaves a gap, closed at the end of the next step.
std::vector<FrameClip*>& onClock() {
    static auto* const clips = new std::vector<FrameClip*>;
    return *clips;
}
int steps = 0; ///< under way, one within another when a clip's listener runs the loop
bool gaps = false;

} // namespace

// The clock steps its clips straight rather than as listeners of a signal: a far zoom of a map shows a hundred clips
// and more, and most steps of each change nothing.
void FrameClip::stepAll(double seconds) {
    ++steps;
    auto& clips = onClock();
    for (std::size_t i = 0, count = clips.size(); i < count; ++i) {
        if (FrameClip* clip = clips[i]) guarded([&] { clip->tick(seconds); });
    }
    if (--steps > 0 || !std::exchange(gaps, false)) return;
    std::size_t kept = 0;
    for (FrameClip* clip : clips) {
        if (!clip) continue;
        clip->_onClock = kept;
        clips[kept++] = clip;
    }
    clips.resize(kept);
}

std::size_t FrameClip::countOnClock() {
    return std::ranges::count_if(onClock(), [](const FrameClip* clip) { return clip != nullptr; });
}

FrameClip::FrameClip(std::vector<Texture> frames, double fps)
    : Image(frames.empty() ? Texture() : frames.front()), _frames(std::move(frames)) {
    setFps(fps);
    // Its picture changes at its rate: a flattened sprite above it keeps a place for it rather than its quads.
    setLiveInBatches(true);
}

void FrameClip::onCreate() {
    Image::onCreate();
    _onClock = onClock().size();
    onClock().push_back(this);
}

void FrameClip::onDispose() {
    if (auto& clips = onClock(); _onClock < clips.size() && clips[_onClock] == this) {
        clips[_onClock] = nullptr;
        gaps = true;
    }
    _onClock = NOT_ON_CLOCK;
    Image::onDispose();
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
    // Most steps stay within a frame, whose picture is already shown.
    if (frame != _current || texture() != _frames[frame]) show(frame);
    if (!_ended) return;
    _timeInFrame = 0;
    raise(Events::COMPLETE);
}

} // namespace qm
