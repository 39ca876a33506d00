/*
 * Turns requests by sound id into plays of the shared `SoundManager`, and looks after the streams
 * itself. A request goes through `getSound`, which makes the file's entry once, then
 * `registerSound`, which hands the file to the manager, then the manager's `playSound`, with the
 * volume scaled by a level in percent. When an item ends, `onSoundEnded` starts a repeating effect
 * again or moves the music on. `state` holds what must outlive a call and `owner` the listeners,
 * so `reset` clears both.
 */
#include "game/services/sound/sound_data.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/scene.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/services/sound/game_sound.hpp"
#include "game/services/sound/sound_manager.hpp"
#include "game/services/sound/sound_stream.hpp"
#include "platform/base/numbers.hpp"
#include "platform/runtime/random.hpp"

#include <fmt/format.h>

namespace qm::SoundData {
namespace {

constexpr std::array<std::string_view, 1> BACKGROUND_MUSICS{"wind_and_birds_long"};
constexpr std::string_view MUSICS_FOLDER = "musics/";

template <class Value>
using ById = std::map<std::string, Value, std::less<>>;

struct State {
    ById<GameSound> sounds;
    ById<double> repitingSounds; ///< the volume of each
    ById<Ref<SoundStream>> streams;
    // Stays -1 until the first `playMusic`, which adds 1 before it reads, so the first track is
    // index 0.
    int musicIndex = -1;
    std::string_view streamMusic;
    double stereoOffset = 0;
    int volumeMult = 1;
    Token endListener;
    Token stereoListener;
};

State state;
Scope owner;

SoundManager& manager() {
    return SoundManager::getInstance();
}

std::string_view currentMusic() {
    return state.musicIndex < 0 ? std::string_view() : BACKGROUND_MUSICS[state.musicIndex];
}

/// Starts the file loading, the first time.
void registerSound(const GameSound& sound) {
    manager().addExternalSound(sound.url(), sound.name());
}

void onSoundEnded(const SoundManagerEvent& event) {
    const std::string& name = event.soundItem->name;
    // The item has already marked itself paused and rewound to 0 when this runs, so a play from
    // here is not ignored. A repeating sound stored with volume 0 is not started again.
    if (const auto repeat = state.repitingSounds.find(name);
        repeat != state.repitingSounds.end() && repeat->second != 0) {
        playRepitingSound(name, repeat->second);
    } else if (name == currentMusic()) {
        playMusic(state.volumeMult);
        changeVolumeMusic(state.volumeMult);
    }
}

void listenToEnds() {
    // One listener serves repeats and music alike; with two, each end of a track would advance
    // `musicIndex` twice.
    if (state.endListener.active()) return;
    state.endListener = manager().events.listen(owner, SoundManagerEvent::SOUND_ITEM_PLAY_COMPLETE, onSoundEnded);
}

/// The manager keeps the place at which a sound was cut. That suits the music; an effect would play only its tail.
void rewindEffect(const Ref<SoundItem>& item) {
    if (item && item->name != currentMusic()) item->position = 0ms;
}

Ref<SoundStream> streamOf(std::string_view soundId, double volume) {
    auto& stream = state.streams[std::string(soundId)];
    if (!stream) stream = make<SoundStream>(std::string(soundId), volume);
    return stream;
}

} // namespace

void initSounds() {
    HelperUserInfo::playSound = [](std::string_view id) { playSound(id); };
    soundMute = !GameProxy::settings().soundEffects();
    musicMute = !GameProxy::settings().soundMusic();
    // `sounds` is kept, since `getSound` would give the same entries again. The flags above must
    // be set before `playMusic` below reads one.
    state.repitingSounds.clear();
    state.streams.clear();

    for (const auto id : effects()) getSound(id);
    for (const auto id : MATERIAL_APPEAR) getSound(id);
    // Only the music starts to load here. The folder has to be in an id's first request, because
    // later ones get the stored entry whatever path they pass.
    for (const auto id : BACKGROUND_MUSICS) registerSound(getSound(id, MUSICS_FOLDER));
    playMusic();
}

std::optional<std::string> playSound(std::string_view soundId, double volume, int loops, bool isNew, bool isMusic) {
    if (soundMute || (isMusic && musicMute)) return std::nullopt;
    const GameSound& sound = getSound(soundId);
    // Checked after `getSound`, so a refused id still has its entry made.
    if (!appStarted) return std::nullopt;
    registerSound(sound);
    // At the default level a volume of 0.6 becomes 0.6 * 30 / 100 = 0.18. `isMusic` counts only in
    // the refusal above, not in the level used here.
    return manager().playSound(soundId, volume * soundsVolume / 100, 0ms, loops, true, isNew);
}

void playRepitingSound(std::string_view soundId, double volume) {
    if (soundMute) return;
    state.repitingSounds[std::string(soundId)] = volume;
    listenToEnds();
    registerSound(getSound(soundId));
    manager().playSound(soundId, volume * soundsVolume / 100);
}

void stopSounds(std::string_view soundId) {
    if (soundId.empty()) {
        manager().stopAllSounds(true, currentMusic());
        for (const auto& item : manager().sounds()) rewindEffect(item);
        state.repitingSounds.clear();
    } else {
        manager().stopSound(soundId);
        rewindEffect(manager().getSoundItem(soundId));
        state.repitingSounds.erase(std::string(soundId));
    }
}

void changeVolume(std::string_view name, double volume) {
    manager().setSoundVolume(name, volume);
}

void playMusic(double volume, int loops) {
    if (musicMute) return;
    // With one track the index goes from -1 to 0 and stays there, since (0 + 1) % 1 is 0, so the
    // same track plays again.
    state.musicIndex = (state.musicIndex + 1) % static_cast<int>(BACKGROUND_MUSICS.size());
    registerSound(getSound(currentMusic(), MUSICS_FOLDER));
    listenToEnds();
    manager().playSound(currentMusic(), volume * musicsVolume / 100, 0ms, loops);
}

void stopMusic() {
    state.endListener.cancel();
    manager().stopSound(currentMusic());
}

void changeVolumeMusic(double volume) {
    const auto music = manager().getSoundItem(currentMusic());
    if (!music) return;
    state.volumeMult = toInt(volume);
    music->setVolume(volume * musicsVolume / 100);
}

Ref<SoundStream> playStream(std::string_view soundId, double volume) {
    if (soundMute) return nullptr;
    auto stream = streamOf(soundId, volume);
    stream->play();
    return stream;
}

void playStreamMusic(double volume) {
    if (musicMute) return;
    state.streamMusic = STREAM_MUSICS[Random::below(static_cast<int>(STREAM_MUSICS.size()))];
    const bool isNew = !state.streams.contains(state.streamMusic);
    const auto stream = streamOf(state.streamMusic, volume);
    // Connected only when the stream is about to be made, since a second connection on a reused
    // stream would start the next piece twice at each end.
    if (isNew) stream->complete.connect(owner, [] { playStreamMusic(); });
    stream->play();
}

void stopStream(std::string_view soundId) {
    std::erase_if(state.streams, [&](const auto& entry) {
        if (!soundId.empty() && entry.first != soundId) return false;
        entry.second->stop();
        return true;
    });
}

void stopStreamMusic() {
    if (!state.streamMusic.empty()) stopStream(state.streamMusic);
}

void initStereoProcessing() {
    state.stereoListener.cancel();
    state.stereoListener =
        listen(owner, ManagerStream::CHARACTER_SOUND_STEREO_OFFSET, [](double offset) { state.stereoOffset = offset; });
}

double getStereoOffset() {
    return std::exchange(state.stereoOffset, 0);
}

Token addListener(const SoundManagerEvent::Type& type, Callback<const SoundManagerEvent&> listener) {
    if (!listener) return {};
    // The manager's event holds a relay under `owner`. Cancelling the returned token cancels the
    // relay with it, so the caller has one token to keep.
    listener.onCancel([relay = manager().events.listen(owner, type, listener)]() mutable { relay.cancel(); });
    return listener.token();
}

const GameSound& getSound(std::string_view soundId, std::string_view addPath, std::string_view extention) {
    if (const auto found = state.sounds.find(soundId); found != state.sounds.end()) return found->second;
    const std::string id(soundId);
    const std::string path = fmt::format("{}{}{}{}", FileList::soundsPath(), addPath, id, extention);
    // Map nodes do not move, so the reference stays valid while other ids are added, until
    // `reset`.
    return state.sounds.try_emplace(id, id, path).first->second;
}

void reset() {
    // The listeners go first, so that the stops below cannot start a repeat or the next track.
    // `stopStream` must also run before `state` is emptied, as it finds the streams there.
    owner.clear();
    stopStream();
    SoundManager::reset();
    state = {};
    HelperUserInfo::playSound = nullptr;
    appStarted = soundMute = musicMute = false;
    soundsVolume = EFFECTS_LEVEL;
    musicsVolume = MUSIC_LEVEL;
}

} // namespace qm::SoundData
