/*
 * Tests sound playback from the calls on SoundData down to the audio channels. The fixture serves
 * silent files of known length, and a test moves the clock with advance() and compares channel
 * volumes, positions and events. Expected volumes are products: an effect played at 1 sounds at
 * 0.3 and the background music at 0.6, while streams keep the volume they are given. The flags of
 * SoundData and the one SoundManager are shared state, so the order in which a test sets flags and
 * starts sounds matters.
 */
#include "game/content/file_list.hpp"
#include "game/core/events/scene.hpp"
#include "game/services/sound/game_sound.hpp"
#include "game/services/sound/sound_data.hpp"
#include "game/services/sound/sound_manager.hpp"
#include "game/services/sound/sound_stream.hpp"
#include "services_fixture.hpp"
#include "support/sample_pack/sample_pack.hpp"

namespace qm {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* MUSIC = "wind_and_birds_long";

/// A WAV file of silence.
Bytes silence(int seconds) {
    // Size in bytes: a frame takes 4, for two channels of 16 bits each.
    const std::uint32_t size = seconds * Samples::RATE * 4;
    Bytes file;
    const auto put = [&](std::string_view tag, std::initializer_list<std::uint32_t> words) {
        append(file, tag);
        for (const std::uint32_t word : words) {
            // WAV numbers are little-endian, so the lowest byte goes first.
            for (const int shift : {0, 8, 16, 24}) file.push_back(static_cast<std::uint8_t>(word >> shift));
        }
    };
    // The RIFF size leaves out its own 8 bytes of header. The 36 are 4 for "WAVE", 24 for the
    // format chunk and 8 for the data chunk's header.
    put("RIFF", {size + 36});
    // Two of the words pack a pair of 16-bit fields, low half first: format 1 (PCM) with 2
    // channels, and 4 bytes a frame with 16 bits a sample.
    put("WAVEfmt ", {16, 0x0002'0001, Samples::RATE, Samples::RATE * 4, 0x0010'0004});
    put("data", {size});
    // The added bytes are zero, which is silence in signed 16-bit samples.
    file.resize(file.size() + size);
    return file;
}

class SoundTest : public test::ServicesTest {
protected:
    SoundTest() {
        FileList::setContentPath(web.url());
        // The music lasts 3 s and the effects 1 s; the times that the tests advance by are chosen
        // around these lengths. The data is WAV in spite of the file extensions.
        web.serve("/assets/sounds/musics/wind_and_birds_long.mp3", silence(3));
        for (const char* file : {"main_click.mp3", "buy.mp3", "voice.m4a", "magic_80_lc.mp3"}) {
            web.serve(std::string("/assets/sounds/") + file, silence(1));
        }
        // Effects are refused until this is set, as the test of the flags shows.
        SoundData::appStarted = true;
    }
    ~SoundTest() override {
        ResourceManager::finalizeGlobal();
        FileList::setContentPath("");
    }

    /// Of all that sounds.
    static std::vector<double> volumes() {
        std::vector<double> levels;
        for (const auto& channel : audio().channels()) levels.push_back(channel->volume());
        return levels;
    }

    SoundManager& manager = SoundManager::getInstance();
};

TEST_F(SoundTest, AnEffectPlaysAtItsLevelAndIsLeftAloneWhileItSounds) {
    EXPECT_EQ(SoundData::playSound("buy", 0.6), "buy");
    advance(500ms);
    SoundData::playSound("buy");
    // 0.6 of the effect level 0.3 is 0.18. The second call neither changes that volume nor opens
    // another channel.
    EXPECT_THAT(volumes(), ElementsAre(DoubleEq(0.18)));
    // In total 1100 ms have passed, beyond the end of the 1 s file. Had the second call restarted
    // it, 400 ms would still be left to play.
    advance(600ms);
    EXPECT_THAT(volumes(), IsEmpty());
    SoundData::playSound("buy");
    EXPECT_EQ(manager.getSoundPosition("buy"), 0ms);
    EXPECT_EQ(web.count("/assets/sounds/buy.mp3"), 1);
}

TEST_F(SoundTest, FlagsAndThePreloaderRefuseEffects) {
    SoundData::musicMute = true;
    // The fifth argument puts this sound under the music switch, so musicMute is enough to refuse
    // it.
    EXPECT_FALSE(SoundData::playSound("buy", 1, 0, false, true));
    SoundData::soundMute = true;
    EXPECT_FALSE(SoundData::playSound("buy"));
    EXPECT_FALSE(SoundData::playStream("buy"));
    SoundData::playRepitingSound("buy");
    // Lifting the mute while clearing appStarted makes sure that the next refusal does not come
    // from soundMute.
    SoundData::soundMute = SoundData::appStarted = false;
    EXPECT_FALSE(SoundData::playSound("buy"));
    EXPECT_THAT(volumes(), IsEmpty());
}

TEST_F(SoundTest, InstancesOverlapAtTheVolumeOfTheCallAndLeaveWhenTheyEndOrFail) {
    EXPECT_EQ(SoundData::playSound("buy", 1, 0, true), "buySoundItem0");
    EXPECT_EQ(SoundData::playSound("buy", 0.5, 0, true), "buySoundItem1");
    // The number in an item name runs on across sounds, so "missing" gets 2 after the two "buy"
    // items. Its file is not served, and the failed item has to disappear like the finished ones.
    SoundData::playSound("missing", 1, 0, true);
    settle();
    EXPECT_THAT(volumes(), ElementsAre(DoubleEq(0.3), DoubleEq(0.15)));
    advance(1100ms);
    for (const char* name : {"buySoundItem0", "buySoundItem1", "missingSoundItem2"}) {
        EXPECT_FALSE(manager.getSoundItem(name)) << name;
    }
}

TEST_F(SoundTest, APlayWithoutAFreeChannelDoesNotBlockTheNext) {
    for (std::size_t i = 0; i < Audio::MAX_CHANNELS; ++i) SoundData::playSound("buy", 1, 0, true);
    SoundData::playSound("main_click");
    // With the channels used up the item exists but stays paused. It must not count as sounding,
    // or the later call would leave it alone and nothing would be heard.
    EXPECT_TRUE(manager.isSoundPaused("main_click"));
    advance(1100ms);
    SoundData::playSound("main_click");
    EXPECT_THAT(volumes(), ElementsAre(DoubleEq(0.3)));
}

TEST_F(SoundTest, StoppedEffectsStartAnewAndStoppedMusicGoesOn) {
    SoundData::initSounds();
    for (const char* id : {"", "buy"}) {
        SoundData::playSound("buy");
        advance(500ms);
        SoundData::stopSounds(id);
        // The 0.6 left over is the music, which stopSounds() does not touch.
        EXPECT_THAT(volumes(), ElementsAre(DoubleEq(0.6)));
        SoundData::playSound("buy");
        EXPECT_EQ(manager.getSoundPosition("buy"), 0ms);
    }
    SoundData::stopMusic();
    advance(5s);
    EXPECT_THAT(volumes(), IsEmpty());
    SoundData::playMusic();
    // The music played for two rounds of 500 ms, and the 5 s while it was stopped do not count, so
    // it resumes at 1 s.
    EXPECT_EQ(manager.getSoundPosition(MUSIC), 1s);
}

TEST_F(SoundTest, TheMusicLoopsAlsoSilentlyInTheBackground) {
    SoundData::initSounds();
    advance(3500ms);
    EXPECT_THAT(volumes(), ElementsAre(DoubleEq(0.6)));
    SoundData::changeVolumeMusic(0);
    advance(3s);
    // At volume 0 the channel stays open, hence one level of 0 and not an empty list. The clock is
    // now at 6.5 s, so the 3 s file has also looped while silent.
    EXPECT_THAT(volumes(), ElementsAre(0));
    SoundData::changeVolumeMusic(1);
    EXPECT_THAT(volumes(), ElementsAre(DoubleEq(0.6)));
}

TEST_F(SoundTest, TheSwitchesAndTheBackgroundSilenceAtTheirLevels) {
    SoundData::initSounds();
    SoundData::playSound("buy", 1, 0, true);
    SoundData::playSound("main_click");
    EXPECT_THAT(volumes(), ElementsAre(DoubleEq(0.6), DoubleEq(0.3), DoubleEq(0.3)));

    // What the application does when it leaves the foreground, and on its return.
    const bool effectsMuted = std::exchange(SoundData::soundMute, true);
    SoundData::stopSounds();
    SoundData::changeVolumeMusic(0);
    EXPECT_FALSE(SoundData::playSound("main_click"));
    EXPECT_THAT(volumes(), ElementsAre(0));
    SoundData::soundMute = effectsMuted;
    SoundData::changeVolumeMusic(1);
    EXPECT_THAT(volumes(), ElementsAre(DoubleEq(0.6)));

    // The player's two switches, as the settings dialog turns them.
    SoundData::musicMute = true;
    SoundData::stopMusic();
    advance(5s);
    EXPECT_THAT(volumes(), IsEmpty());
    SoundData::musicMute = false;
    SoundData::playMusic();
    SoundData::playSound("main_click");
    EXPECT_THAT(volumes(), ElementsAre(DoubleEq(0.6), DoubleEq(0.3)));
    SoundData::soundMute = true;
    SoundData::stopSounds();
    EXPECT_FALSE(SoundData::playSound("buy", 1, 0, true));
    EXPECT_THAT(volumes(), ElementsAre(DoubleEq(0.6)));
}

TEST_F(SoundTest, AnEffectOfTheSampleContentDecodesToSamples) {
    const std::string file = test::samplePack().read("assets/sounds/error.mp3");
    // Makes sure that this file is not WAV like the generated ones, so that the test really
    // exercises a compressed format.
    ASSERT_FALSE(file.starts_with("RIFF"));
    web.serve("/assets/sounds/error.mp3", file);
    SoundData::playSound("error");
    settle();

    const auto samples = manager.getSoundItem("error")->sound->samples();
    ASSERT_TRUE(samples);
    // The projection compares by magnitude but max returns the signed sample, which is why abs is
    // applied again below.
    const auto loudest = std::ranges::max(samples->values, {}, [](std::int16_t value) { return std::abs(value); });
    EXPECT_GT(std::abs(loudest), 1000);
    EXPECT_GT(samples->length(), 100ms);
    EXPECT_THAT(volumes(), ElementsAre(DoubleEq(0.3)));
    advance(samples->length() + 100ms);
    EXPECT_THAT(volumes(), IsEmpty());
}

TEST_F(SoundTest, ThePlayersSwitchesDecideAtTheStart) {
    game->settings->setSoundMusic(false);
    SoundData::initSounds();
    EXPECT_THAT(volumes(), IsEmpty());
    // With music switched off the item is still created; it just does not sound.
    EXPECT_TRUE(manager.getSoundItem(MUSIC));
    HelperUserInfo::playSound("main_click");
    EXPECT_THAT(volumes(), ElementsAre(DoubleEq(0.3)));
}

TEST_F(SoundTest, ARepeatingSoundRepeatsUntilItIsStopped) {
    int ends = 0;
    const Token listener = SoundData::addListener(SoundManagerEvent::SOUND_ITEM_PLAY_COMPLETE,
                                                  {scope(), [&](const SoundManagerEvent&) { ++ends; }});
    SoundData::playRepitingSound("buy", 0.5);
    // The 1 s sound ends at 1 s and 2 s within this time. The end at 3 s comes after the listener
    // is removed, so the count stays at 2 while the sound goes on.
    advance(2500ms);
    SoundData::removeListener(listener);
    advance(1s);
    EXPECT_EQ(ends, 2);
    EXPECT_THAT(volumes(), ElementsAre(DoubleEq(0.15)));
    SoundData::stopSounds("buy");
    advance(2s);
    EXPECT_THAT(volumes(), IsEmpty());
}

TEST_F(SoundTest, TheManagerPausesMutesAndFades) {
    EXPECT_TRUE(manager.addLibrarySound(silence(5), "a"));
    // A name already in use is refused and the first data stays.
    EXPECT_FALSE(manager.addLibrarySound(silence(1), "a"));
    manager.playSound("a", 0.8, 500ms);
    advance(1s);
    manager.pauseAllSounds();
    advance(1s);
    manager.playAllSounds(true, true);
    // It started 500 ms into the sound and played for 1 s; the second spent paused adds nothing.
    EXPECT_EQ(manager.getSoundPosition("a"), 1500ms);

    manager.muteAllSounds();
    // Muting twice must not store 0 as the volume to return to. The fade below starts from 0.8,
    // which shows that the volume came back.
    manager.muteAllSounds();
    EXPECT_THAT(volumes(), ElementsAre(0));
    EXPECT_FALSE(manager.playSound("a"));
    manager.unmuteAllSounds();

    manager.fadeSound("a", 0, 1, true);
    advance(500ms);
    // Halfway through a fade of 1 s from 0.8 to 0 the volume is about 0.4; the tolerance leaves
    // room for the steps of the fade.
    EXPECT_NEAR(manager.getSoundVolume("a"), 0.4, 0.03);
    advance(600ms);
    EXPECT_TRUE(manager.isSoundPaused("a"));

    manager.removeSound("a");
    EXPECT_FALSE(manager.playSound("a"));
    EXPECT_EQ(SoundManager::createUniqueName("Mp3"), "Mp3_0");
}

TEST_F(SoundTest, EveryItemIsShownToTheMemoryTracker) {
    std::vector<std::string> made;
    SoundItem::onMade = [&](Object&, std::string label) { made.push_back(std::move(label)); };
    SoundData::playSound("buy", 1, 0, true);
    // The hook is static and refers to the local vector, so it must be cleared before the test
    // returns.
    SoundItem::onMade = nullptr;
    EXPECT_THAT(made, ElementsAre("qm::SoundItem", "qm::SoundItem"));
}

TEST_F(SoundTest, AStreamKeepsItsFirstFileAndVolumeAndStartsOver) {
    // Registers the name with its extension, so that the later playStream() calls find the .m4a
    // file without being told.
    SoundData::getSound("voice", "", ".m4a");
    const auto stream = SoundData::playStream("voice", 0.5);
    int ends = 0;
    stream->complete.connect(scope(), [&] { ++ends; });
    advance(700ms);
    EXPECT_EQ(SoundData::playStream("voice", 1), stream);
    advance(700ms);
    EXPECT_THAT(volumes(), ElementsAre(0.5));
    advance(400ms);
    // After 1.8 s the 1 s file has completed once, and the stream is still playing because it
    // starts over at its end.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(stream->isPlaying());

    // A stream object comes back even for a file that is not served; the failure shows after
    // settle(), in isPlaying() and in the log.
    const auto missing = SoundData::playStream("missing");
    settle();
    EXPECT_FALSE(missing->isPlaying());
    EXPECT_THAT(Logger::text(), testing::HasSubstr("stream error"));
}

TEST_F(SoundTest, StreamMusicLoopsAndAStereoOffsetIsReadOnce) {
    SoundData::playStreamMusic(0.4);
    advance(2500ms);
    EXPECT_THAT(volumes(), ElementsAre(0.4));
    SoundData::stopStreamMusic();
    EXPECT_THAT(volumes(), IsEmpty());

    SoundData::initStereoProcessing();
    dispatch(ManagerStream::CHARACTER_SOUND_STEREO_OFFSET, -0.5);
    EXPECT_EQ(SoundData::getStereoOffset(), -0.5);
    // Reading the offset resets it, so the second read gives 0.
    EXPECT_EQ(SoundData::getStereoOffset(), 0);
}

} // namespace
} // namespace qm
