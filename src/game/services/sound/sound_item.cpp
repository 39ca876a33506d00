/*
 * Plays one sound on a channel of its own and remembers where to resume. `play` acts only while
 * `paused` is set, and `pause`, `stop` and the channel's end set it again. A fade advances on each
 * frame through `stepFade`, apart from the channel.
 */
#include "game/services/sound/sound_item.hpp"

#include "platform/runtime/main_loop.hpp"

namespace qm {

void SoundItem::onCreate() {
    if (onMade) onMade(*this, "qm::SoundItem");
}

void SoundItem::play(Milliseconds start, int loopCount, double volume, bool resumeTween) {
    if (!paused) return;
    savedVolume = volume;
    startTime = start;
    loops = loopCount;
    if (start != 0ms) position = start;

    _channel = sound->play(position, loops, volume);
    // Without a channel `_volume` is emptied, so `volume` reads 0 and `setVolume` does nothing
    // until a play succeeds.
    if (!_channel) return _volume.reset();
    _volume = volume;
    paused = false;
    _endNotice = listen(_channel->ended, &SoundItem::onEnded);
    if (resumeTween) _fade.paused = false;
}

void SoundItem::pause(bool pauseTween) {
    if (pauseTween) _fade.paused = true;
    if (std::exchange(paused, true) || !_channel) return;
    _endNotice.cancel();
    _channel->stop();
    position = _channel->position();
}

void SoundItem::stop() {
    pause();
    _fadeTween.cancel();
}

void SoundItem::fade(double target, double fadeLength, bool stopOnComplete) {
    _fade = {.from = volume(), .to = target, .length = fadeLength, .stopOnComplete = stopOnComplete};
    _fadeTween = listen(mainLoop().enterFrame, &SoundItem::stepFade);
}

void SoundItem::destroy() {
    _endNotice.cancel();
    _fadeTween.cancel();
    _channel.reset();
    _volume.reset();
}

void SoundItem::setVolume(double volume) {
    if (!_volume) return;
    _volume = volume;
    if (_channel) _channel->setVolume(volume);
}

void SoundItem::onEnded() {
    stop();
    // Must follow `stop`, which writes the channel's last position here.
    position = 0ms;
    playComplete.emit();
}

void SoundItem::stepFade(double seconds) {
    if (_fade.paused) return;
    _fade.elapsed += seconds;
    // From 0.8 to 0 over 2 seconds, 0.5 seconds in, the volume is 0.6.
    if (_fade.elapsed < _fade.length) return setVolume(std::lerp(_fade.from, _fade.to, _fade.elapsed / _fade.length));
    setVolume(_fade.to);
    _fadeTween.cancel();
    if (_fade.stopOnComplete) stop();
    fadeComplete.emit();
}

} // namespace qm
