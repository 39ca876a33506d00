/*
 * Plays an effect as a sequence of frames, each a set of clips, and can put a still ground picture
 * beside them. `load` makes the clips of all frames, hidden, and counts them in `_pending`; the
 * last to arrive calls `onLoaded`, which starts frame 0 if playing was asked for. From there
 * `playFrame` leads to `moveOn`, through a timer or the clips' completions, and `moveOn` to the
 * next frame. After the last one the effect starts over, pauses first, or ends.
 */
#include "view/graphics/animation/timeline_container.hpp"

#include "game/content/file_list.hpp"
#include "view/graphics/texture_manager.hpp"

namespace qm {
namespace {

/// The switches reach it only through its timeline, and it outlasts the end of its clip.
class TimelineAnimationConteiner : public AnimationConteiner {
public:
    using AnimationConteiner::AnimationConteiner;

private:
    void addToManager() override {}
    void removeFromManager() override {}
    void onClipComplete() override { completed.emit(); }
};

void putAway(AnimationConteiner& clip) {
    clip.stop();
    clip.hide();
}

} // namespace

void AnimationGround::onCreate() {
    Image::onCreate();
    setTouchable(false);
    const auto path = withTextureExtension(FileList::animationPath() + _path);
    _skin.take(path, path);
    _skin.await(&BaseSkin::loadComplete, [this] {
        setTexture(_skin->texture());
        readjustSize();
    });
    _skin.await(&BaseSkin::loadError, [path] { reportContentError("loadErrorHandler ground = " + path); });
    // Runs after both `await` calls, since a cached texture completes inside `loadTexture`. If
    // another ground is already loading this path, waiting is enough, as a second request would
    // throw.
    if (!_skin->isLoad()) _skin->loadTexture(path, TextureManager::PRIORITY_MEDIUM);
}

void AnimationGround::onDispose() {
    _skin.release();
    Image::onDispose();
}

void TimelineContainer::preloadTimeline(int id) {
    const auto& config = CollectionAnimation::configTimelineAnimation()[id];
    AnimationManager::adopt(make<TimelineContainer>(config, nullptr, HolderOptions{.requiredLoad = true}));
}

// A null config becomes an empty one, so the other methods can read `_config` without a test; with
// no frames, `load` goes straight to `onLoaded`.
TimelineContainer::TimelineContainer(std::shared_ptr<const TimelineConfig> config, Weak<Sprite> parent,
                                     HolderOptions options)
    : AnimationBase(std::move(parent), options),
      _config(config ? std::move(config) : std::make_shared<const TimelineConfig>()) {}

void TimelineContainer::onDispose() {
    _played = false;
    _clips.clear();
    removeGround();
    AnimationBase::onDispose();
}

int TimelineContainer::countPlayed() const {
    return static_cast<int>(
        std::count_if(_clips.begin(), _clips.end(), [](const Clip& clip) { return clip.holder->isPlayed(); }));
}

void TimelineContainer::load(bool autoPlay) {
    if (disposed() || std::exchange(_created, true)) return;
    _played = autoPlay;

    const HolderOptions options{.offset = _options.offset, .requiredLoad = effect(), .effect = effect()};
    for (std::size_t frame = 0; frame < _config->frames.size(); ++frame) {
        for (auto& config : CollectionAnimation::placeAll(_config->frames[frame].anims)) {
            const auto holder = make<TimelineAnimationConteiner>(std::move(config), _parent, options);
            holder->hide();
            listen(holder->created, [this, clip = holder.get()] { onClipCreated(*clip); });
            listen(holder->completed, [this, clip = holder.get()] { onClipComplete(*clip); });
            _clips.push_back({frame, holder});
        }
    }
    _pending = count();
    if (_clips.empty()) return onLoaded();
    // Goes through a copy, because a clip that reports `created` inside this call can lead to
    // `dispose`, and `onDispose` clears `_clips`. For the same reason `_pending` has its full
    // count before the first clip loads.
    for (const auto& clip : std::vector(_clips)) clip.holder->load(true);
}

void TimelineContainer::onClipCreated(AnimationConteiner& clip) {
    putAway(clip);
    if (--_pending == 0) onLoaded();
}

void TimelineContainer::onLoaded() {
    if (!_parent) return dispose();
    update();
    if (_played) playFrame(0);
}

void TimelineContainer::update() {
    if (!isLoadAnimation()) return;
    for (const auto& clip : _clips) clip.holder->restack();
}

void TimelineContainer::play() {
    // Before `load` this does nothing, since `autoPlay` decides then. During loading it only sets
    // `_played`, and `onLoaded` starts the first frame. The flag outlives the last pass, so
    // playing again takes a `stop` first.
    if (!_created || _played || disposed()) return;
    _played = true;
    if (isLoadAnimation()) playFrame(0);
}

void TimelineContainer::stop() {
    _played = false;
    _timer.cancel();
    for (const auto& clip : _clips) putAway(*clip.holder);
}

void TimelineContainer::show() {
    _shown = true;
    // A pass that ended without a loop leaves the index one past the last frame.
    if (_currentFrame >= _config->frames.size()) _currentFrame = 0;
    for (const auto& [frame, holder] : _clips) {
        if (holder->movie() && frame == _currentFrame) {
            holder->show();
        } else {
            holder->hide();
        }
    }
}

void TimelineContainer::hide() {
    _shown = false;
    for (const auto& clip : _clips) clip.holder->hide();
}

void TimelineContainer::addGround() {
    auto* parent = _parent.get();
    if (!parent || !_config->plug || _ground) return;
    _ground = parent->add<AnimationGround>(_config->plug->path);
    _ground->setPosition(_config->plug->offset + _options.offset);
}

void TimelineContainer::playFrame(std::size_t frame) {
    if (frame >= _config->frames.size()) return;
    _currentFrame = frame;
    _awaited = 0;
    for (const auto& clip : _clips) {
        if (clip.frame != frame) continue;
        auto& holder = *clip.holder;
        // A clip that an earlier pass left running goes on from where it is.
        if (!holder.isPlayed()) holder.play();
        // Only clips that will finish are waited for: repeats of 2, 0 and 1 give an `_awaited` of
        // 2. One without a movie is left out too, or the frame could wait for it forever.
        if (holder.movie() && holder.config().repeat > 0) ++_awaited;
        if (_shown) holder.show();
    }
    // Here `fps` is a duration in milliseconds: 500 holds the frame for half a second.
    if (_awaited == 0) _timer = after(scope(), Milliseconds(_config->frames[frame].fps), [this] { moveOn(); });
}

void TimelineContainer::onClipComplete(AnimationConteiner& clip) {
    putAway(clip);
    // A completion that nobody waits for must not cut a timed frame short, hence the test for
    // zero.
    if (_awaited > 0 && --_awaited == 0) moveOn();
}

void TimelineContainer::moveOn() {
    if (_config->frames[_currentFrame].removeAfterPlay) {
        for (const auto& clip : _clips) {
            if (clip.frame == _currentFrame) putAway(*clip.holder);
        }
    }
    if (++_currentFrame < _config->frames.size()) return playFrame(_currentFrame);

    if (_config->loop && _config->timeout > 0) {
        _currentFrame = 0;
        _timer = after(scope(), Milliseconds(_config->timeout), [this] { playFrame(0); });
    } else if (_config->loop) {
        playFrame(0);
    }
    // Comes after the next pass or the pause has been set up, so a listener that calls `stop` ends
    // that as well.
    playComplete.emit();
}

} // namespace qm
