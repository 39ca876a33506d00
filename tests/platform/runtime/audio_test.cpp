#include "platform/runtime/detail/mixer.hpp"
#include "support/runtime/runtime_test.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <lame/lame.h>

#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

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
class SoundDeviceTest : public testing::Test {
protected:
    ~SoundDeviceTest() override {
        release();
        _runtime.reset();
        Mixer::beforeOpening = nullptr;
    }

    void launch() {
        _runtime.emplace(RuntimeOptions{
            _folder / "data", _folder / "application", {WindowKind::NONE}, AudioOutput::DEVICE, Clock::Kind::VIRTUAL});
    }

    /// False when the sound has failed.
    static bool decode(const Sound& sound) {
        while (!sound.samples()) {
            if (!mainLoop().poll(5s)) return false; // The open's end comes in real time, and the decoding then.
        }
        return true;
    }

    /// Keeps the next device from opening until `release`.
    void hold() {
        _held = true;
        Mixer::beforeOpening = [this] {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return !_held; });
            return std::string();
        };
    }
    void release() {
        {
            const std::lock_guard lock(_mutex);
            _held = false;
        }
        _wake.notify_all();
    }
    /// Lets the device open a little later, from another thread, while this one waits or closes the runtime.
    std::jthread releaseSoon() {
        return std::jthread([this] {
            std::this_thread::sleep_for(50ms);
            release();
        });
    }

    const test::TempDir _folder;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _held = false; ///< under `_mutex`
    std::optional<Runtime> _runtime;
};

TEST_F(SoundDeviceTest, TracksAreReusedAndReleasedSafely) {
    launch();
    const auto sound = make<Sound>(encodeMp3());
    ASSERT_TRUE(decode(*sound)); // beside the loop
    for (int i = 0; i < 100; ++i) {
        const auto channel = sound->play(i * 20ms, i % 3, 0.5);
        ASSERT_TRUE(channel);
        mainLoop().advance(200ms);
        channel->setVolume(1);
        if (i % 4 == 0) channel->stop();
    }
}

// The runtime opens no device, nor the library, until the first sound asks for it, and a channel started on that sound
// before they are in is heard from its start once they are. A sound already decoded asks for nothing.
TEST_F(SoundDeviceTest, TheDeviceOpensWithTheFirstSound) {
    int opens = 0;
    Mixer::beforeOpening = [&opens] {
        ++opens;
        return std::string();
    };
    launch();
    mainLoop().advance(1s);
    try {
        Mixer::decode(encodeMp3());
        ADD_FAILURE() << "the library opened before any sound";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "the sound library is closed");
    }
    EXPECT_EQ(opens, 0);
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "the device opened before any sound";

    const auto sound = make<Sound>(encodeMp3());
    const auto channel = sound->play(100ms);
    ASSERT_TRUE(decode(*sound));
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    mainLoop().advance(200ms);
    EXPECT_EQ(channel->position(), 300ms);

    const auto again = make<Sound>(encodeMp3());
    ASSERT_TRUE(decode(*again));
    EXPECT_EQ(opens, 1);
}

// The loop never waits for the device: a sound made meanwhile decodes once it is open, and a channel started on it
// begins then, from its start, and is heard.
TEST_F(SoundDeviceTest, SoundsAndTheirChannelsWaitForTheDeviceToOpen) {
    hold();
    launch();
    const auto sound = make<Sound>(encodeMp3());
    const auto channel = sound->play(100ms);
    mainLoop().poll(); // the sound goes to be decoded
    mainLoop().advance(1s);
    EXPECT_FALSE(sound->samples());
    EXPECT_EQ(channel->position(), 100ms);

    const auto releasing = releaseSoon();
    ASSERT_TRUE(decode(*sound));
    EXPECT_EQ(channel->position(), 100ms);
    EXPECT_EQ(Mix_Playing(-1), 1);
    mainLoop().advance(200ms);
    EXPECT_EQ(channel->position(), 300ms);
}

// Sounds asked for while the device opens hold no worker meanwhile: other work gets through, and nothing fails for
// having waited.
TEST_F(SoundDeviceTest, SoundsWaitingForTheDeviceLeaveTheWorkersFree) {
    hold();
    launch();
    std::vector<Ref<Sound>> sounds;
    int failures = 0;
    Scope owner;
    for (int i = 0; i < 8; ++i) { // more than there are workers
        sounds.push_back(make<Sound>(encodeMp3()));
        sounds.back()->failed.connect(owner, [&](const std::string&) { ++failures; });
    }
    mainLoop().poll();
    bool done = false;
    mainLoop().inBackground([] {}, {owner, [&] { done = true; }});
    while (!done) ASSERT_TRUE(mainLoop().poll()) << "a worker's job never came back";
    EXPECT_EQ(failures, 0);

    const auto releasing = releaseSoon();
    for (const auto& sound : sounds) ASSERT_TRUE(decode(*sound));
    EXPECT_EQ(failures, 0);
}

// A device that failed to open fails the sounds that waited for it, with its reason, and their channels go.
TEST_F(SoundDeviceTest, AFailedOpenFailsTheWaitingSounds) {
    hold();
    const auto held = Mixer::beforeOpening;
    Mixer::beforeOpening = [held] {
        held();
        return std::string("no audio driver: shut for the test");
    };
    launch();
    const auto sound = make<Sound>(encodeMp3());
    std::vector<std::string> reasons;
    Scope owner;
    sound->failed.connect(owner, [&](const std::string& reason) { reasons.push_back(reason); });
    EXPECT_TRUE(sound->play());
    mainLoop().poll();
    EXPECT_TRUE(reasons.empty());

    const auto releasing = releaseSoon();
    while (reasons.empty()) ASSERT_TRUE(mainLoop().poll(5s));
    EXPECT_FALSE(sound->samples());
    EXPECT_EQ(reasons, std::vector<std::string>{"no audio driver: shut for the test"});
    EXPECT_TRUE(audio().channels().empty());
}

// Closing, and launching anew, while the device opens and a sound waits for it.
TEST_F(SoundDeviceTest, ARuntimeEndsSafelyWhileTheDeviceOpens) {
    hold();
    launch();
    make<Sound>(encodeMp3())->play();
    mainLoop().poll();
    {
        const auto releasing = releaseSoon();
        _runtime.reset();
    }
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "the device was left open";

    Mixer::beforeOpening = nullptr;
    launch();
    const auto sound = make<Sound>(encodeMp3());
    ASSERT_TRUE(decode(*sound));
    EXPECT_TRUE(sound->play());
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// The machine's own driver is missing: the silent one serves, and the loop is told why.
TEST_F(SoundDeviceTest, WithoutADeviceTheSilentDriverServesAndTheLoopIsTold) {
    const char* const driver = std::getenv("SDL_AUDIODRIVER");
    const std::string formerDriver = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    std::vector<std::pair<std::string, std::thread::id>> notices;
    const auto former =
        setNoticeSink([&](std::string_view notice) { notices.emplace_back(notice, std::this_thread::get_id()); });
    launch();
    const auto sound = make<Sound>(encodeMp3());
    const bool decoded = decode(*sound);
    setNoticeSink(former);
    formerDriver.empty() ? unsetenv("SDL_AUDIODRIVER") : setenv("SDL_AUDIODRIVER", formerDriver.c_str(), 1);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].first.starts_with("no sound device: ")) << notices[0].first;
    EXPECT_EQ(notices[0].second, std::this_thread::get_id());
    const auto channel = sound->play(100ms);
    mainLoop().advance(200ms);
    EXPECT_EQ(channel->position(), 300ms);
}

// Where the sound library finds no card it would fill the console: only the notice above tells of it.
TEST_F(SoundDeviceTest, AMissingCardWritesNothingOfTheSoundLibrarysOwnToTheConsole) {
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return std::pair<std::string, std::optional<std::string>>(name, value ? std::optional(value) : std::nullopt);
    };
    const auto formerDriver = keep("SDL_AUDIODRIVER");
    const auto formerConfig = keep("ALSA_CONFIG_PATH");
    const auto emptyConfig = _folder / "alsa.conf";
    test::writeFile(emptyConfig, {});
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", emptyConfig.c_str(), 1); // no card, and no default device
    const auto console = _folder / "console";
    std::fflush(stderr);
    const int formerStderr = dup(2);
    const int captured = ::open(console.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    dup2(captured, 2);
    std::vector<std::string> notices;
    const auto former = setNoticeSink([&](std::string_view notice) { notices.emplace_back(notice); });
    launch();
    const auto sound = make<Sound>(encodeMp3());
    const bool decoded = decode(*sound);
    setNoticeSink(former);
    std::fflush(stderr);
    dup2(formerStderr, 2);
    ::close(formerStderr);
    ::close(captured);
    for (const auto& [name, value] : {formerDriver, formerConfig}) {
        value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    ASSERT_TRUE(decoded);
    EXPECT_EQ(asText(test::readFile(console)), "");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].starts_with("no sound device: ")) << notices[0];
}

} // namespace
} // namespace qm
