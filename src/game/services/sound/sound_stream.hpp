#pragma once

#include "platform/runtime/audio.hpp"

namespace qm {

/// Plays one sound id outside the sound manager, so that no stop or mute of all effects touches it.
class SoundStream : public Object {
public:
    SoundStream(std::string type, double volume) : _type(std::move(type)), _volume(volume) {}

    /// It has played to its end. Not raised after `stop` or a failure.
    Signal<> complete;

    /// From the beginning, also while it sounds.
    void play();
    void stop();

    const std::string& type() const { return _type; }
    /// From `play` until `stop` or a failure, and so also after the end.
    bool isPlaying() const { return static_cast<bool>(_stream); }

    double volume() const { return _volume; }
    void setVolume(double volume);

private:
    void fail(std::string_view reason);

    std::string _type;
    double _volume;
    Ref<Sound> _stream;
    Ref<SoundChannel> _channel;
};

} // namespace qm
