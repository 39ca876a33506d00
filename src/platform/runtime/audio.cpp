#include "platform/runtime/audio.hpp"

#include "platform/base/numbers.hpp"
#include "platform/runtime/detail/mixer.hpp"
#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/timer.hpp"

namespace qm {
namespace {

constexpr std::size_t MAX_FILE_SIZE = 8 << 20;
constexpr std::size_t CACHE_BYTES = 48 << 20;

} // namespace

void Sound::onCreate() {
    if (const auto cached = audio()._cache.find(_address); cached != audio()._cache.end()) {
        _samples = cached->second;
        soon(scope(), [this] { loaded.emit(); });
        return;
    }
    // The device, with the library, opens beside the loop while the file loads.
    audio()._mixer->open();
    if (_address.empty()) {
        soon(scope(), [this] { decode(std::exchange(_embedded, {})); });
    } else {
        Http::send({.url = _address, .maxSize = MAX_FILE_SIZE},
                   {scope(),
                    [this](HttpReply reply) {
                        reply.ok() ? decode(std::move(reply.body)) : fail(std::move(reply.errorText));
                    }},
                   {scope(), [this](HttpProgress state) { progress.emit(state); }});
    }
}

void Sound::decode(Bytes file) {
    audio()._mixer->open();
    // Not before the device is open, which may take seconds: the workers that would wait for it are the pictures' too.
    audio()._mixer->whenOpen({scope(), [this, file = std::move(file)]() mutable { decodeBeside(std::move(file)); }});
}

// A piece of music takes a tenth of a second and more to decode, which would hold up the frames.
void Sound::decodeBeside(Bytes file) {
    struct Outcome {
        std::shared_ptr<const Samples> samples;
        std::string error;
    };
    const auto outcome = std::make_shared<Outcome>();
    mainLoop().inBackground(
        [outcome, file = std::move(file)] {
            try {
                outcome->samples = Mixer::decode(file);
            } catch (const std::runtime_error& error) {
                outcome->error = error.what();
            }
        },
        {scope(), [this, outcome] {
             if (!outcome->samples) return fail(outcome->error);
             _samples = outcome->samples;
             if (!_address.empty()) audio().remember(_address, _samples);
             loaded.emit();
         }});
}

void Sound::fail(std::string reason) {
    _failed = true;
    failed.emit(std::move(reason));
}

Ref<SoundChannel> Sound::play(Milliseconds start, int loops, double volume) {
    auto& channels = audio()._channels;
    if (_failed || disposed() || channels.size() >= Audio::MAX_CHANNELS) return nullptr;
    return channels.emplace_back(make<SoundChannel>(ref(this), start, loops, volume));
}

SoundChannel::SoundChannel(Ref<Sound> sound, Milliseconds start, int loops, double volume)
    : _sound(std::move(sound)),
      _start(std::max(start, 0ms)),
      _plays(std::max(loops, 1)),
      _volume(clampTo(volume, 0, 1)) {}

void SoundChannel::onCreate() {
    if (_sound->samples()) return begin();
    _sound->loaded.connect(_pending, [this] { begin(); });
    _sound->failed.connect(_pending, [this] { stop(); });
}

void SoundChannel::begin() {
    _start = std::min(_start, _sound->length());
    _beganAt = uptimeMs();
    _voice = audio()._mixer->play(_sound->samples(), _start, _plays, _volume);
    after(_pending, (_sound->length() - _start) * _plays, [this] {
        const auto keepListeners = ref(this);
        release(_sound->length()); // The voice is left to ring out: the device is a little behind.
        ended.emit();
    });
}

Milliseconds SoundChannel::position() const {
    if (_stoppedAt) return *_stoppedAt;
    if (!_beganAt) return _start;
    const Milliseconds played(uptimeMs() - *_beganAt);
    const Milliseconds lap = _sound->length() - _start;
    return played < lap * _plays ? _start + played % lap : _sound->length();
}

void SoundChannel::setVolume(double volume) {
    _volume = clampTo(volume, 0, 1);
    if (isPlaying()) audio()._mixer->setVolume(_voice, _volume);
}

void SoundChannel::stop() {
    if (!isPlaying()) return;
    audio()._mixer->stop(_voice);
    release(position());
}

void SoundChannel::release(Milliseconds position) {
    _stoppedAt = position;
    _pending.close();
    const auto self = ref(this); // Not to be disposed in the middle of the erasing.
    std::erase(audio()._channels, this);
}

// The device opens with the first sound rather than here. Its library, with the dozen that it brings, takes a spare
// core some 10 ms to load, and holds the dynamic loader's locks throughout: begun with the runtime, as the window came
// up, the load fell in the preloader's first frame, which waited for it to make a thread and to compile its shaders.
// Nothing is heard before the game starts, and its first sounds load their files meanwhile.
Audio::Audio(AudioOutput output) : _mixer(std::make_unique<Mixer>(output)) {}

Audio::~Audio() {
    while (!_channels.empty()) _channels.back()->stop();
}

void Audio::remember(const std::string& address, std::shared_ptr<const Samples> samples) {
    std::size_t bytes = 0;
    for (const auto& entry : _cache) bytes += entry.second->values.size() * sizeof(std::int16_t);
    if (bytes > CACHE_BYTES) std::erase_if(_cache, [](const auto& entry) { return entry.second.use_count() == 1; });
    _cache[address] = std::move(samples);
}

} // namespace qm
