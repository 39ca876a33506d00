/*
 * Makes an MP3 file from a list of notes and a stretch of wind. synthesize mixes everything into
 * one buffer of samples: play adds each note, blow adds the wind and addEchoes the room. Only then
 * is the whole scaled to the tune's peak and handed to encode, because each stage before it can
 * raise the loudest sample.
 */
#include "sandbox/pack/sound/synth.hpp"

#include <fmt/format.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <stdexcept>

#include "sandbox/pack/dice.hpp"

namespace qm::pack {
namespace {

/// Raise this with any change here that alters the files, or caches will keep giving the old ones.
constexpr int REVISION = 1;
// Used for the synthesis and for both sides of the encoder, so nothing is resampled.
constexpr int RATE = 44100;
constexpr int KILOBITS = 64;
constexpr double TURN = 2 * std::numbers::pi;
/// After this many decays a note cannot be heard.
constexpr double DECAYS = 6;

using Samples = std::vector<float>;

std::size_t samplesIn(double seconds) {
    return static_cast<std::size_t>(seconds * RATE);
}

/// White noise through a broad band-pass filter.
class Hiss {
public:
    double next(double frequency) {
        // At 440 Hz this is about 0.063. The cap takes hold near 6300 Hz, because past about 1.24
        // the two sums below would grow without bound.
        const double tuning = std::min(0.9, TURN * frequency / RATE);
        _low += tuning * _band;
        _band += tuning * (_dice.spread(1) - _low - _band);
        return _band;
    }

private:
    // The seed is fixed, so each Hiss starts on the same noise.
    Dice _dice{1};
    double _low = 0;
    double _band = 0;
};

void play(Samples& samples, const Note& note) {
    const auto& voice = note.voice;
    const std::size_t first = samplesIn(note.start);
    // The envelope has fallen to about 0.0025 by the end. An attack of 0.01 and a decay of 0.1
    // last 0.61 seconds. The decay has to be above zero, since the exponents below divide by it.
    const std::size_t count = samplesIn(voice.attack + DECAYS * voice.decay);
    samples.resize(std::max(samples.size(), first + count));
    Hiss hiss;
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / RATE;
        // The bend is in semitones and wears off: a pitch of 69 with a bend of 12 starts at 880 Hz
        // and settles toward 440.
        const double frequency =
            440 * std::exp2((note.pitch - 69 + voice.bend * std::exp(-time * 3 / voice.decay)) / 12);
        // Summed step by step, because the frequency changes on the way and multiplying it by the
        // time would give a wrong pitch.
        phase += TURN * frequency / RATE;
        double value = voice.noise * hiss.next(frequency);
        // Partials at or above half the sample rate are left out, as they would fold back into
        // lower tones.
        for (const auto [ratio, loudness] : voice.partials) {
            // Overtones die sooner, as they do in whatever is struck or plucked.
            if (frequency * ratio < RATE / 2.0)
                value += loudness * std::sin(phase * ratio) * std::exp(-time * (ratio - 1) * 0.2 / voice.decay);
        }
        // Both branches give 1 where they meet, so there is no click. With an attack of 0 the
        // division is not reached.
        const double envelope =
            time < voice.attack ? time / voice.attack : std::exp((voice.attack - time) / voice.decay);
        samples[first + i] += static_cast<float>(value * envelope);
    }
}

/// Gusts that rise from a lull and end in one, where a loop's seam goes unheard.
void blow(Samples& samples, double seconds) {
    const std::size_t count = samplesIn(seconds);
    samples.resize(std::max(samples.size(), count));
    Hiss hiss;
    double smoothed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / RATE;
        // Stays between 0.2 and 1, which moves the filter between 296 and 600 Hz.
        const double gust = 0.6 + 0.25 * std::sin(time * 0.7) + 0.15 * std::sin(time * 1.9 + 1);
        smoothed += 0.12 * (hiss.next(220 + 380 * gust) - smoothed);
        samples[i] += static_cast<float>(2.5 * gust * smoothed * std::min({1.0, time / 1.5, (seconds - time) / 1.5}));
    }
}

/// A few faint echoes put the sound in a room.
void addEchoes(Samples& samples) {
    // The echoes are taken from a copy, so that they do not echo each other. The delays have to
    // rise, or a resize would cut off an earlier tail.
    const Samples dry = samples;
    for (const auto& [delay, loudness] : {std::pair{0.023, 0.14f}, {0.041, 0.1f}, {0.067, 0.07f}, {0.109, 0.04f}}) {
        const std::size_t offset = samplesIn(delay);
        samples.resize(dry.size() + offset);
        for (std::size_t i = 0; i < dry.size(); ++i) samples[i + offset] += dry[i] * loudness;
    }
}

std::string encode(const Samples& samples) {
    // Setting an encoder up fills tables that all encoders share.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    const std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
    if (!lame) throw std::runtime_error("no MP3 encoder");
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_in_samplerate(lame.get(), RATE);
    lame_set_out_samplerate(lame.get(), RATE);
    lame_set_brate(lame.get(), KILOBITS);
    lame_set_quality(lame.get(), 5);
    // The tag would take up a first frame that has to be filled in after encoding.
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("the MP3 encoder refuses its settings");

    // The encoder's documented worst case.
    std::vector<unsigned char> bytes(samples.size() * 5 / 4 + 2 * 7200);
    const int room = static_cast<int>(bytes.size());
    const int body = lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(),
                                                   static_cast<int>(samples.size()), bytes.data(), room);
    // An error from the first call is passed on as the tail, so one check covers both calls.
    const int tail = body < 0 ? body : lame_encode_flush(lame.get(), bytes.data() + body, room - body);
    if (tail < 0) throw std::runtime_error("cannot be encoded");
    return {bytes.begin(), bytes.begin() + body + tail};
}

} // namespace

std::string synthVersion() {
    return fmt::format("lame {} revision {}", get_lame_version(), REVISION);
}

std::string synthesize(const Tune& tune) {
    Samples samples;
    for (const auto& note : tune.notes) play(samples, note);
    blow(samples, tune.windSeconds);
    addEchoes(samples);
    // Starts just above zero, so that a silent tune is not divided by zero. With a peak of 0.8 and
    // a loudest sample of 2, all are multiplied by 0.4.
    float loudest = 1e-6f;
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    for (float& sample : samples) sample *= static_cast<float>(tune.peak) / loudest;
    return encode(samples);
}

} // namespace qm::pack
