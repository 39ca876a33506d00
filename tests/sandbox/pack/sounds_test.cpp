/*
 * Checks that the sample pack holds MP3 data for each catalogue sound id it gathers, and that
 * synthesis is repeatable.
 */
#include "game/services/sound/sound_data.hpp"
#include "sandbox/pack/sound/synth.hpp"
#include "support/sample_pack/sample_pack.hpp"

namespace qm::pack {
namespace {

TEST(SampleSounds, EveryIdOfTheCatalogueIsAnMp3) {
    std::vector<std::string_view> ids{"musics/wind_and_birds_long", "magic_80_lc", "amb_spirit_wind"};
    ids.insert(ids.end(), SoundData::effects().begin(), SoundData::effects().end());
    ids.insert(ids.end(), std::begin(SoundData::MATERIAL_APPEAR), std::end(SoundData::MATERIAL_APPEAR));
    for (const auto id : ids) {
        // The bytes ff fb open an MPEG-1 Layer III frame without a checksum, so a file that starts
        // with an ID3 tag fails here.
        EXPECT_THAT(test::samplePack().read(fmt::format("assets/sounds/{}.mp3", id)), testing::StartsWith("\xff\xfb"))
            << id;
    }
}

TEST(Synth, TheSameTuneGivesTheSameBytes) {
    const Tune tune{{{Voice{{{1, 1}}, 0.5}}}, 0.2};
    EXPECT_TRUE(synthesize(tune) == synthesize(tune));
}

} // namespace
} // namespace qm::pack
