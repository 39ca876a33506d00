#include "support/runtime/runtime_test.hpp"

#include <lame/lame.h>

namespace qm {
namespace {

/// About a second of a tone.
Bytes encodeMp3() {
    std::vector<short> tone(Samples::RATE);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<short>(10000 * std::sin(i * 0.05));
    const std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
    lame_set_quality(lame.get(), 9);
    lame_set_bWriteVbrTag(lame.get(), 0);
    lame_init_params(lame.get());
    Bytes file(100'000);
    int size = lame_encode_buffer(lame.get(), tone.data(), tone.data(), Samples::RATE, file.data(), 0);
    size += lame_encode_flush(lame.get(), file.data() + size, 0);
    file.resize(size);
    return file;
}

class AudioTest : public test::RuntimeTest {
protected:
    AudioTest() { _peer.serve("/voice.m4a", encodeMp3()); }

    Ref<Sound> loaded() {
        auto sound = make<Sound>(_peer.url("/voice.m4a"));
        settle();
        return sound;
    }

    Ref<SoundChannel> counted(Ref<SoundChannel> channel) {
        channel->ended.connect(scope(), [this] { ++_ends; });
        return channel;
    }

    test::HttpPeer _peer;
    int _ends = 0;
};

TEST_F(AudioTest, DecodesByContentAndCachesByAddress) {
    const auto sound = loaded();
    ASSERT_TRUE(sound->samples());
    EXPECT_NEAR(sound->length().count(), 1050, 50);
    EXPECT_NEAR(std::ranges::max(sound->samples()->values), 10000, 1500);
    EXPECT_EQ(loaded()->samples(), sound->samples());
    EXPECT_EQ(_peer.count("/voice.m4a"), 1);
}

TEST_F(AudioTest, KeepsTimeThroughLoopsAndEndsOnceThoughNobodyHoldsIt) {
    const auto sound = loaded();
    const auto lap = sound->length() - 400ms;
    const Weak channel = counted(sound->play(400ms, 2));
    advance(lap + 100ms);
    EXPECT_EQ(channel.get()->position(), 500ms);
    EXPECT_EQ(_ends, 0);
    advance(lap - 100ms);
    EXPECT_EQ(_ends, 1);
    EXPECT_FALSE(channel);
}

TEST_F(AudioTest, AChannelWaitsForItsSoundAndAStoppedOneKeepsItsPosition) {
    _peer.reply("/slow", {.body = std::string(asText(encodeMp3())), .fault = test::HttpPeer::Fault::STALL});
    const auto channel = counted(make<Sound>(_peer.url("/slow"))->play());
    advance(5s);
    _peer.release();
    advance(300ms);
    channel->stop();
    advance(5s);
    EXPECT_EQ(channel->position(), 300ms);
    EXPECT_EQ(_ends, 0);
}

TEST_F(AudioTest, ASoundThatFailsFreesItsChannelsWithoutAnEnd) {
    _peer.serve("/noise", "this is no sound");
    _peer.serve("/empty", "");
    for (const char* path : {"/missing", "/noise", "/empty"}) {
        const auto sound = make<Sound>(_peer.url(path));
        bool failed = false;
        sound->failed.connect(scope(), [&] { failed = true; });
        counted(sound->play());
        advance(2s);
        EXPECT_TRUE(failed) << path;
        EXPECT_TRUE(audio().channels().empty());
    }
    EXPECT_EQ(_ends, 0);
}

TEST_F(AudioTest, RunsOutOfChannels) {
    const auto sound = loaded();
    for (std::size_t i = 0; i < Audio::MAX_CHANNELS; ++i) ASSERT_TRUE(sound->play());
    EXPECT_FALSE(sound->play());
    audio().channels().front()->stop();
    EXPECT_TRUE(sound->play());
}

// The tests' sound device is SDL's silent one, whose thread reads the samples as a real one's would.
TEST(SoundDeviceTest, TracksAreReusedAndReleasedSafely) {
    const test::TempDir folder;
    const Runtime runtime(
        {folder / "data", folder / "application", {WindowKind::NONE}, AudioOutput::DEVICE, Clock::Kind::VIRTUAL});
    const auto sound = make<Sound>(encodeMp3());
    while (!sound->samples()) mainLoop().poll(); // decoded beside the loop
    for (int i = 0; i < 100; ++i) {
        const auto channel = sound->play(i * 20ms, i % 3, 0.5);
        ASSERT_TRUE(channel);
        mainLoop().advance(200ms);
        channel->setVolume(1);
        if (i % 4 == 0) channel->stop();
    }
}

} // namespace
} // namespace qm
