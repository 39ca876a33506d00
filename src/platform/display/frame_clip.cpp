#include "platform/display/frame_clip.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/held_time.hpp"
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
/// Those of them that are stepped, in the same order: all but the parked, which stand still under a cover. The city
/// under a dialog over the whole screen has a hundred and more, and asking each at every frame whether it is still
/// covered would cost the dialog's frames more than all else that they do for the city.
std::vector<FrameClip*>& stepping() {
    static auto* const clips = new std::vector<FrameClip*>;
    return *clips;
}
/// The time of the parked clips that play.
HeldTime& heldTime() {
    static auto* const held = new HeldTime;
    return *held;
}
/// The steps under way, one within another when a clip's listener runs the loop: each one's seconds, and the place on
/// the clock of the clip that it steps now.
struct Step {
    double seconds;
    std::size_t place;
};
std::vector<Step>& steps() {
    static auto* const steps = new std::vector<Step>;
    return *steps;
}
std::uint64_t stepsTaken = 0; ///< of single clips
std::size_t parked = 0;
bool gaps = false;
bool steppingGaps = false;
/// The cover epoch when the clips were last sorted out.
std::uint64_t sortedAt = 0;
/// Parked clips that have been told to play otherwise, or found in sight during a step: parked again, or stepped, from
/// the next step on.
std::vector<FrameClip*>& woken() {
    static auto* const clips = new std::vector<FrameClip*>;
    return *clips;
}
std::uint64_t wakes = 0;

void closeGaps(std::vector<FrameClip*>& clips, std::size_t FrameClip::*place) {
    std::size_t kept = 0;
    for (FrameClip* clip : clips) {
        if (!clip) continue;
        clip->*place = kept;
        clips[kept++] = clip;
    }
    clips.resize(kept);
}

} // namespace

// The clock steps its clips straight rather than as listeners of a signal: a far zoom of a map shows a hundred clips
// and more, and most steps of each change nothing.
void FrameClip::stepAll(double seconds) {
    auto& under = steps();
    if (under.empty() && sortedAt != coverEpoch()) {
        sortOut();
    } else if (under.empty()) {
        settleWoken();
    }
    const std::size_t count = onClock().size();
    const std::uint64_t wakesBefore = wakes;
    const auto changed = [&] { return wakes != wakesBefore || sortedAt != coverEpoch(); };
    under.push_back({seconds, 0});
    if (sortedAt != coverEpoch() || !woken().empty()) {
        // Within a step that changed what is covered: each clip does as it would do by itself.
        stepEach(0, count, seconds);
    } else {
        auto& clips = stepping();
        for (std::size_t i = 0, stepped = clips.size(); i < stepped; ++i) {
            FrameClip* clip = clips[i];
            if (!clip) continue;
            const std::size_t place = under.back().place = clip->_onClock;
            guarded([&] { clip->tick(seconds, true); });
            // A listener changed a cover or woke a parked clip: those yet to come ask for themselves.
            if (changed()) {
                stepEach(place + 1, count, seconds);
                break;
            }
        }
    }
    // The parked clips that play count this step's time up, as each would in its own step.
    heldTime().add(seconds);
    under.pop_back();
    if (!under.empty()) return;
    if (std::exchange(gaps, false)) closeGaps(onClock(), &FrameClip::_onClock);
    if (std::exchange(steppingGaps, false)) closeGaps(stepping(), &FrameClip::_stepping);
}

void FrameClip::stepEach(std::size_t from, std::size_t count, double seconds) {
    auto& clips = onClock();
    for (std::size_t i = from; i < count; ++i) {
        FrameClip* clip = clips[i];
        if (!clip) continue;
        steps().back().place = i;
        if (clip->_parked) {
            ++stepsTaken;
            if (clip->covered()) continue;
            clip->wake();
        }
        guarded([&] { clip->tick(seconds, false); });
    }
}

void FrameClip::sortOut() {
    sortedAt = coverEpoch();
    // Mostly nothing is covered and nothing parked, and every clip is stepped already.
    if (parked == 0 && _coveredCount == 0) return settleWoken();
    woken().clear();
    auto& clips = stepping();
    clips.clear();
    steppingGaps = false;
    for (FrameClip* clip : onClock()) {
        if (!clip) continue;
        const bool covered = clip->covered();
        if (covered && !clip->_parked) clip->park();
        if (!covered && clip->_parked) clip->unpark();
        if (clip->_parked) continue;
        clip->_stepping = clips.size();
        clips.push_back(clip);
    }
}

void FrameClip::park() {
    _parked = true;
    ++parked;
    watchCover();
    // One that does not play takes no time up.
    if (isPlaying()) {
        _held = heldTime().join(_heldTime);
    } else {
        _heldTime = 0;
    }
    if (_stepping < stepping().size() && stepping()[_stepping] == this) {
        stepping()[_stepping] = nullptr;
        steppingGaps = true;
    }
    _stepping = NOT_ON_CLOCK;
}

void FrameClip::unpark() {
    _parked = false;
    --parked;
    unwatchCover();
    if (_held == NOT_HELD) {
        _heldTime = 0;
        return;
    }
    _heldTime = heldTime().leave(std::exchange(_held, NOT_HELD));
    // The steps under way that have passed its place on the clock would have counted their time up already.
    for (const Step& step : steps()) {
        if (_onClock < step.place) _heldTime += step.seconds;
    }
}

void FrameClip::wake() {
    if (!_parked) return;
    unpark();
    woken().push_back(this);
    ++wakes;
}

void FrameClip::settleWoken() {
    auto& clips = stepping();
    for (FrameClip* clip : std::exchange(woken(), {})) {
        if (clip->_parked || clip->_stepping != NOT_ON_CLOCK) continue;
        if (clip->covered()) {
            clip->park();
            continue;
        }
        // In its place on the clock among those stepped.
        if (std::exchange(steppingGaps, false)) closeGaps(clips, &FrameClip::_stepping);
        const auto at =
            std::ranges::lower_bound(clips, clip->_onClock, {}, [](const FrameClip* other) { return other->_onClock; });
        for (auto after = clips.insert(at, clip); after != clips.end(); ++after)
            (*after)->_stepping = static_cast<std::size_t>(after - clips.begin());
    }
}

std::size_t FrameClip::countOnClock() {
    return std::ranges::count_if(onClock(), [](const FrameClip* clip) { return clip != nullptr; });
}

std::size_t FrameClip::countParked() {
    return parked;
}

std::uint64_t FrameClip::countSteps() {
    return stepsTaken;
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
    _stepping = stepping().size();
    stepping().push_back(this);
}

void FrameClip::onDispose() {
    if (auto& clips = onClock(); _onClock < clips.size() && clips[_onClock] == this) {
        clips[_onClock] = nullptr;
        gaps = true;
    }
    if (auto& clips = stepping(); _stepping < clips.size() && clips[_stepping] == this) {
        clips[_stepping] = nullptr;
        steppingGaps = true;
    }
    _onClock = _stepping = NOT_ON_CLOCK;
    if (_parked) unpark();
    std::erase(woken(), this);
    Image::onDispose();
}

void FrameClip::tick(double seconds, bool park) {
    ++stepsTaken;
    if (!isPlaying()) {
        _heldTime = 0;
        return;
    }
    if (covered()) {
        // A parked one's sum counts this step's time up at its end.
        if (park) return this->park();
        _heldTime += seconds;
        return;
    }
    advanceTime(seconds + std::exchange(_heldTime, 0));
}

void FrameClip::play() {
    if (!_playing) wake();
    _playing = true;
}

void FrameClip::pause() {
    if (_playing) wake();
    _playing = false;
}

void FrameClip::setLoop(bool loop) {
    if (loop != _loop) wake();
    _loop = loop;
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
    wake();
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
