#pragma once

#include "platform/base/object.hpp"
#include "platform/runtime/clock.hpp"
#include "platform/runtime/http.hpp"

#include <map>

namespace qm {

class Mixer;
class SoundChannel;

/// Decoded sound: 16-bit values, left and right in turn.
struct Samples {
    static constexpr int RATE = 44100;
    static constexpr int CHANNELS = 2;

    std::vector<std::int16_t> values;

    Milliseconds length() const { return Milliseconds(values.size() / CHANNELS * 1000 / RATE); }
};

/// A sound, which starts loading when it is made: `make<Sound>(address)`. The format (MP3, Ogg, WAV) is told by the
/// leading bytes, not by the name.
class Sound : public Object {
public:
    explicit Sound(std::string address) : _address(std::move(address)) {}
    /// From the bytes of a file that is built in.
    explicit Sound(Bytes file) : _embedded(std::move(file)) {}

    /// One of `loaded` and `failed` is raised, never inside `make`, also for a sound that was in the cache.
    Signal<HttpProgress> progress;
    Signal<> loaded;
    Signal<std::string> failed;

    const std::string& address() const { return _address; }
    /// Null, and a length of 0, until it has loaded.
    const std::shared_ptr<const Samples>& samples() const { return _samples; }
    Milliseconds length() const { return _samples ? _samples->length() : 0ms; }

    /// Plays from `start` to the end, `loops` times over (0 is once as well). A sound that still loads begins when it
    /// is in, which is never before the device is open: it is heard from `start`. Empty when no channel is free, or
    /// when the sound has failed.
    Ref<SoundChannel> play(Milliseconds start = 0ms, int loops = 0, double volume = 1);

protected:
    void onCreate() override;

private:
    void decode(Bytes file);
    void decodeBeside(Bytes file);
    void fail(std::string reason);

    std::string _address;
    Bytes _embedded;
    std::shared_ptr<const Samples> _samples;
    bool _failed = false;
};

/// One playing of a sound. It plays on when nobody holds it. Its time is the runtime clock's, with a device or without.
class SoundChannel : public Object {
public:
    SoundChannel(Ref<Sound> sound, Milliseconds start, int loops, double volume);

    /// It has played to its end. Not raised after `stop`, nor when the sound fails to load.
    Signal<> ended;

    const Sound& sound() const { return *_sound; }
    bool isPlaying() const { return !_stoppedAt; }
    /// Within the sound. It stays where the channel stopped.
    Milliseconds position() const;

    /// From 0 to 1; heard at once.
    double volume() const { return _volume; }
    void setVolume(double volume);
    void stop();

protected:
    void onCreate() override;
    void onDispose() override { stop(); }

private:
    void begin();
    void release(Milliseconds position);

    Ref<Sound> _sound;
    Milliseconds _start;
    int _plays;
    double _volume;
    std::optional<std::int64_t> _beganAt;
    std::optional<Milliseconds> _stoppedAt;
    std::uint64_t _voice = 0;
    /// The wait for the sound, or for its end.
    Scope _pending;
};

enum class AudioOutput {
    NONE,
    /// The sound device, or none where there is none. It opens beside the loop, and sounds wait for it to decode.
    DEVICE,
};

/// The channels that are playing, and the decoded sounds by address.
class Audio {
public:
    static constexpr std::size_t MAX_CHANNELS = 32;

    explicit Audio(AudioOutput output);
    ~Audio();

    const std::vector<Ref<SoundChannel>>& channels() const { return _channels; }

private:
    friend class Sound;
    friend class SoundChannel;

    void remember(const std::string& address, std::shared_ptr<const Samples> samples);

    std::unique_ptr<Mixer> _mixer;
    std::map<std::string, std::shared_ptr<const Samples>> _cache;
    std::vector<Ref<SoundChannel>> _channels;
};

/// The installed runtime's audio.
Audio& audio();

} // namespace qm
