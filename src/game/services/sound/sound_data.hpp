#pragma once

#include "platform/base/object.hpp"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qm {

class GameSound;
class SoundManager;
class SoundStream;
struct SoundManagerEvent;

/// The one way to make a sound: `SoundData::playSound("construction_1", 0.6)`. An id is the file's path below the
/// sounds folder, without its extension. Volumes run from 0 to 1 and are scaled by the level of effects or of music.
namespace SoundData {

inline constexpr std::string_view BASE_CLICK_SOUND = "main_click";
inline constexpr std::string_view OPEN_DIALOG = "maximize";
inline constexpr std::string_view CLOSE_DIALOG = "minimize";
inline constexpr std::string_view APPLY_TAB = "tab_switch";
inline constexpr std::string_view ALERT_DIALOG = "allert_dialog";
inline constexpr std::string_view STREAM_SOUND = "magic_80_lc";
inline constexpr std::string_view STREAM_SOUND_1 = "amb_spirit_wind";

inline constexpr std::array<std::string_view, 4> MATERIAL_APPEAR{"comb_mat_appear_step1", "comb_mat_appear_step2",
                                                                 "comb_mat_appear_step3", "comb_mat_appear_step4"};
inline constexpr std::array STREAM_MUSICS{STREAM_SOUND};

/// The id of every effect, but for the steps of `MATERIAL_APPEAR`.
std::span<const std::string_view> effects();

/// Set by the application once the preloader has gone. Effects are refused until then; the music is not.
inline bool appStarted = false;

/// A flag refuses new sounds and stops none: whoever sets one also calls `stopSounds` or `stopMusic`.
inline bool soundMute = false;
inline bool musicMute = false;

/// In percent.
inline constexpr int EFFECTS_LEVEL = 30;
inline constexpr int MUSIC_LEVEL = 60;
inline int soundsVolume = EFFECTS_LEVEL;
inline int musicsVolume = MUSIC_LEVEL;

/// At every start of the game: reads the player's two switches and starts the music.
void initSounds();

/// Gives the name that it plays under, or nothing. An effect that still sounds is left alone, unless `isNew` asks for
/// an overlapping instance.
std::optional<std::string> playSound(std::string_view soundId, double volume = 1, int loops = 0, bool isNew = false,
                                     bool isMusic = false);
/// Plays it again each time that it ends, until `stopSounds`.
void playRepitingSound(std::string_view soundId, double volume = 1);
/// Without an id, everything but the music.
void stopSounds(std::string_view soundId = {});
/// Sets the volume as given, without a level.
void changeVolume(std::string_view name, double volume);

/// Plays the next track, and the one after it when it ends.
void playMusic(double volume = 1, int loops = 0);
/// The track keeps its place for the next `playMusic`.
void stopMusic();
/// 0 while the application is in the background, and 1 on its return.
void changeVolumeMusic(double volume);

/// Starts the id's stream from the beginning, at the volume of its first request. Empty while effects are silenced.
Ref<SoundStream> playStream(std::string_view soundId, double volume = 1);
void playStreamMusic(double volume = 1);
/// Without an id, every stream.
void stopStream(std::string_view soundId = {});
void stopStreamMusic();

/// Starts to follow where the city's walkers speak.
void initStereoProcessing();
/// From -1 at the stage's left edge to 1 at its right. Reading it puts it back to 0.
double getStereoOffset();

/// Hears an event of the sound manager until the listener's scope ends or the token is removed.
Token addListener(const Event<SoundManager, SoundManagerEvent>& type, Callback<const SoundManagerEvent&> listener);
inline void removeListener(Token listener) {
    listener.cancel();
}

/// The first request for an id decides its file for good.
const GameSound& getSound(std::string_view soundId, std::string_view addPath = "", std::string_view extention = ".mp3");

/// Silences and forgets everything, at the end of the process or of a test.
void reset();

} // namespace SoundData

} // namespace qm
