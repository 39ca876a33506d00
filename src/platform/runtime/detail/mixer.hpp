#pragma once

#include "platform/base/bytes.hpp"
#include "platform/runtime/audio.hpp"

#include <memory>
#include <vector>

struct Mix_Chunk;

namespace qm {

/// Decodes sounds and sends them to the sound device, or to none. It knows no time: channels keep their own.
class Mixer {
public:
    /// Names one playing of a sound. A voice that has ended is harmless to use.
    using Voice = std::uint64_t;
    static constexpr Voice NO_VOICE = 0;

    explicit Mixer(AudioOutput output) : _output(output) {}
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Readies the library to decode; on the loop's thread.
    void open();
    /// Tells the format by the leading bytes. Throws when they are no sound, or when no mixer is open. It may run on
    /// any thread, and the mixer waits for it to end before it closes.
    static std::shared_ptr<const Samples> decode(ByteView file);

    Voice play(std::shared_ptr<const Samples> samples, Clock::Duration start, int plays, double volume);
    void setVolume(Voice voice, double volume);
    void stop(Voice voice);

private:
    /// One of the library's channels, with the memory that it reads from its own thread.
    struct Track {
        Voice voice = NO_VOICE;
        std::shared_ptr<const Samples> samples;
        std::shared_ptr<Mix_Chunk> chunk;
    };

    int trackOf(Voice voice) const;

    AudioOutput _output;
    bool _open = false;
    std::vector<Track> _tracks;
    Voice _lastVoice = NO_VOICE;
};

} // namespace qm
