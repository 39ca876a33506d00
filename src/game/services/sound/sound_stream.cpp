/*
 * Plays one sound on a channel that it holds itself. The sound is loaded at the first `play` and
 * kept for later ones, until `stop`, which a failure goes through too, lets go of it.
 */
#include "game/services/sound/sound_stream.hpp"

#include "game/core/logger.hpp"
#include "game/services/sound/game_sound.hpp"
#include "game/services/sound/sound_data.hpp"

#include <fmt/format.h>

namespace qm {

void SoundStream::play() {
    if (!_stream) {
        _stream = make<Sound>(SoundData::getSound(_type).url());
        listen(_stream->failed, &SoundStream::fail);
    }
    if (_channel) _channel->stop();
    _channel = _stream->play(0ms, 0, _volume);
    if (!_channel) return fail("no free channel");
    listen(_channel->ended, [this] { complete.emit(); });
}

void SoundStream::stop() {
    // The listeners go first, so that halting the channel cannot raise `complete`.
    scope().clear();
    if (_channel) _channel->stop();
    _channel.reset();
    _stream.reset();
}

void SoundStream::setVolume(double volume) {
    _volume = volume;
    if (_channel) _channel->setVolume(volume);
}

void SoundStream::fail(std::string_view reason) {
    Logger::addMsg(fmt::format("stream error: {}: {}", _type, reason));
    stop();
}

} // namespace qm
