/*
 * Turns the sound table into MP3 files for the pack. `buildSounds` first gathers the voices by
 * name, then walks the families, where `readTune` looks those voices up and moves the notes by a
 * shift that depends on each id's place in its row. A cell that breaks a rule stops the step
 * through the row's `fail`.
 */
#include "sandbox/pack/sound/synth.hpp"
#include "sandbox/pack/steps/steps.hpp"

namespace qm::pack {
namespace {

constexpr auto SOURCE = "sounds/sounds.tbl";
/// Semitones by which the members of a family differ from the first. They rise at first, as numbered steps should.
constexpr int SHIFTS[] = {0, 1, 2, 3, -1, -2, -3, 4, -4, 5, -5};

std::pair<double, double> readPair(const std::string& word, char separator, const Row& row) {
    const auto pieces = splitList(word, separator);
    if (pieces.size() != 2) row.fail(fmt::format("\"{}\" is not two numbers parted by {}", word, separator));
    return {parseReal(pieces[0], row.where()), parseReal(pieces[1], row.where())};
}

Voice readVoice(const Row& row) {
    Voice voice{{}, row.real("noise"), row.real("attack"), row.real("decay"), row.real("bend", 0)};
    if (voice.attack <= 0 || voice.decay <= 0) row.fail("attack and decay are above 0");
    for (const auto& word : row.list("partials")) {
        const auto [ratio, loudness] = readPair(word, ':', row);
        voice.partials.push_back({ratio, loudness});
    }
    return voice;
}

Tune readTune(const Row& row, const std::map<std::string, Voice>& voices, int shift) {
    Tune tune{{}, row.real("wind", 0), row.real("level")};
    if (tune.windSeconds < 0) row.fail("the wind cannot blow for less than no time");
    const Voice* voice = nullptr;
    for (const auto& word : row.list("tune")) {
        if (const auto named = voices.find(word); named != voices.end()) {
            voice = &named->second;
            continue;
        }
        const auto [pitch, start] = readPair(word, '@', row);
        if (!voice || start < 0) row.fail("a note follows a voice and starts at 0 or later");
        tune.notes.push_back({*voice, pitch + shift, start});
    }
    return tune;
}

} // namespace

void buildSounds(const Build& build) {
    std::map<std::string, Voice> voices;
    for (const auto& row : build.sources.table(SOURCE, "voices")) voices[row.text("name")] = readVoice(row);

    const auto recipe = synthVersion() + build.sources.read(SOURCE);
    for (const auto& row : build.sources.table(SOURCE, "sounds")) {
        std::size_t member = 0;
        for (const auto& id : row.list("ids")) {
            const auto path = fmt::format("assets/sounds/{}.mp3", id);
            if (build.pack.contains(path)) row.fail(fmt::format("\"{}\" is in two families", id));
            // The shift follows the id's place, so moving an id within its row changes its pitch.
            // A twelfth id wraps round to shift 0.
            const int shift = SHIFTS[member++ % std::size(SHIFTS)];
            // The whole table is part of this text, so an edit anywhere in it changes the text for
            // every sound. The tune is read while the closure is made, so a bad row fails even if
            // the closure is never called.
            build.pack.addCached(path, fmt::format("{} {} {}", recipe, row.where().line, shift),
                                 [tune = readTune(row, voices, shift)] { return synthesize(tune); });
        }
    }
}

} // namespace qm::pack
