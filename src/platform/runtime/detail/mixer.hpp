#pragma once

#include "platform/base/bytes.hpp"
#include "platform/base/scope.hpp"
#include "platform/runtime/audio.hpp"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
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
    /// Waits for an open that is under way, and for the decoding that has begun.
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Readies the library to decode, and the device to play; on the loop's thread, which never waits for a device:
    /// that opens on a thread of its own. Without a device, all is ready when this returns.
    void open();
    /// Runs `then` on the loop once the open has ended, well or not: at once when it has, else in a turn of its own.
    /// Only then may `decode` be given to a worker, which is not to be held by a device that is slow to open.
    void whenOpen(Callback<> then);
    /// Tells the format by the leading bytes. Throws when they are no sound, or when no mixer is open, also while it
    /// opens (see `whenOpen`). It may run on any thread, and the mixer waits for it to end before it closes.
    static std::shared_ptr<const Samples> decode(ByteView file);

    /// A sound that is played before the device is open is not heard; since decoding begins after the open, a channel
    /// that plays a decoded sound finds it open.
    Voice play(std::shared_ptr<const Samples> samples, Clock::Duration start, int plays, double volume);
    void setVolume(Voice voice, double volume);
    void stop(Voice voice);

    /// Runs on the opening thread before it opens the device, so that tests can hold the open there. A text that it
    /// gives fails the open for that reason.
    static inline std::function<std::string()> beforeOpening;

private:
    /// One of the library's channels, with the memory that it reads from its own thread.
    struct Track {
        Voice voice = NO_VOICE;
        std::shared_ptr<const Samples> samples;
        std::shared_ptr<Mix_Chunk> chunk;
    };

    /// Opens the device, or else the silent driver, and tells `decode`. Returns what there is to report.
    std::string openLibrary();
    /// On the loop, when the opening thread has ended.
    void settled();
    int trackOf(Voice voice) const;

    AudioOutput _output;
    bool _opening = false;
    /// Set once the library is open, and `_tracks` with it, by whichever thread opened it.
    std::atomic<bool> _open = false;
    std::vector<Track> _tracks;
    Voice _lastVoice = NO_VOICE;
    /// On the loop: the open has ended, and what waits for that until it has.
    bool _settled = false;
    std::vector<Callback<>> _waiting;
    Scope _scope;
    std::jthread _opener; ///< last, to end before the rest goes
};

} // namespace qm
