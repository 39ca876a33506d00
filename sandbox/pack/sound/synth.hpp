#pragma once

#include <string>
#include <vector>

namespace qm::pack {

/// An instrument. sounds/sounds.tbl explains the fields.
struct Voice {
    struct Partial {
        double ratio = 1;
        double loudness = 1;
    };

    std::vector<Partial> partials;
    double noise = 0;
    double attack = 0.01;
    double decay = 0.1;
    double bend = 0;
};

struct Note {
    Voice voice;
    double pitch = 69; ///< in semitones; 69 is 440 Hz
    double start = 0;  ///< in seconds
};

struct Tune {
    std::vector<Note> notes;
    double windSeconds = 0;
    double peak = 1; ///< of the loudest sample, 0 to 1
};

/// Names the synthesiser and the encoder, for the cache key of whatever they make.
std::string synthVersion();

/// A mono MP3 file that begins and ends in silence.
std::string synthesize(const Tune& tune);

} // namespace qm::pack
