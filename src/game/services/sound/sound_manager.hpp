#pragma once

#include "game/services/sound/sound_item.hpp"

namespace qm {

class SoundManager;

struct SoundManagerEvent {
    using Type = Event<SoundManager, SoundManagerEvent>;

    static constexpr Type SOUND_ITEM_ADDED{"sound.item.added"};
    static constexpr Type SOUND_ITEM_REMOVED{"sound.item.removed"};
    static constexpr Type SOUND_ITEM_PLAY_START{"sound.item.play.start"};
    static constexpr Type SOUND_ITEM_PAUSE{"sound.item.pause"};
    static constexpr Type SOUND_ITEM_STOP{"sound.item.stop"};
    /// Not raised for an overlapping instance.
    static constexpr Type SOUND_ITEM_PLAY_COMPLETE{"sound.item.play.complete"};
    static constexpr Type SOUND_ITEM_FADE{"sound.item.fade"};
    static constexpr Type SOUND_ITEM_FADE_COMPLETE{"sound.item.fade.complete"};
    static constexpr Type SOUND_ITEM_LOAD_ERROR{"sound.item.load.error"};
    // These two name the item that was registered from an address last, which need not be the one that loads.
    static constexpr Type SOUND_ITEM_LOAD_PROGRESS{"sound.item.load.progress"};
    static constexpr Type SOUND_ITEM_LOAD_COMPLETE{"sound.item.load.complete"};
    static constexpr Type REMOVED_ALL{"removed.all"};
    static constexpr Type PLAY_ALL{"play.all"};
    static constexpr Type STOP_ALL{"stop.all"};
    static constexpr Type PAUSE_ALL{"pause.all"};
    static constexpr Type MUTE_ALL{"mute.all"};
    static constexpr Type UNMUTE_ALL{"unmute.all"};

    Ref<SoundItem> soundItem{};
    double duration = 0; ///< seconds
    double percent = 0;
};

/// The registry and player of named sounds; the game reaches it through `SoundData`. A name that it does not know is
/// ignored, and reads as 0 or false.
class SoundManager : public Object {
public:
    /// Made on first use, and kept across restarts.
    static SoundManager& getInstance();
    /// Silences and drops it, at the end of the process or of a test.
    static void reset();
    /// The class's name and a number that is never given again.
    static std::string createUniqueName(std::string_view className);

    /// Raises the events of `SoundManagerEvent`.
    Dispatcher events;

    // Each is false when the name is taken.
    bool addExternalSound(const std::string& path, const std::string& name);
    bool addLibrarySound(Bytes file, const std::string& name);
    bool addPreloadedSound(Ref<Sound> sound, const std::string& name);

    // What is playing plays on, out of reach.
    void removeSound(std::string_view name);
    void removeAllSounds();

    /// Gives the name that it plays under, or nothing for an unknown or muted item. With `isNew` an overlapping
    /// instance plays in the item's place, and is gone when it ends.
    std::optional<std::string> playSound(std::string_view name, double volume = 1, Milliseconds startTime = 0ms,
                                         int loops = 0, bool resumeTween = true, bool isNew = false);
    void pauseSound(std::string_view name, bool pauseTween = true);
    void stopSound(std::string_view name);
    void fadeSound(std::string_view name, double targVolume = 0, double fadeLength = 1, bool stopOnComplete = false);

    /// With `useCurrentlyPlayingOnly`, those that `pauseAllSounds` or `stopAllSounds` has cut off.
    void playAllSounds(bool resumeTweens = true, bool useCurrentlyPlayingOnly = false);
    void pauseAllSounds(bool pauseTweens = true, bool useCurrentlyPlayingOnly = true);
    // These two also end every overlapping instance.
    void stopAllSounds(bool useCurrentlyPlayingOnly = true, std::string_view exludeSound = "");
    void muteAllSounds(std::string_view excludeSoundName = "");
    void unmuteAllSounds(std::string_view excludeSoundName = "");

    void setSoundVolume(std::string_view name, double volume);
    double getSoundVolume(std::string_view name) const;
    Milliseconds getSoundPosition(std::string_view name) const;
    Milliseconds getSoundDuration(std::string_view name) const;
    bool isSoundPaused(std::string_view name) const;
    bool isSoundPausedByAll(std::string_view name) const;
    Ref<SoundItem> getSoundItem(std::string_view name) const;

    /// In the order of their registration, without overlapping instances.
    const std::vector<Ref<SoundItem>>& sounds() const { return _sounds; }
    bool areAllMuted() const { return _areAllMuted; }

private:
    template <class T, class... Args>
    friend Ref<T> make(Args&&... args);
    SoundManager() = default;

    void add(const Ref<SoundItem>& item);
    Ref<SoundItem> playNewSound(const SoundItem& original, double volume);
    void removeInstance(SoundItem& instance);
    void removeNewSounds();
    void raise(const SoundManagerEvent::Type& type, Ref<SoundItem> item = {}) const;

    /// Registered items and overlapping instances.
    std::map<std::string, Ref<SoundItem>, std::less<>> _soundsDict;
    std::vector<Ref<SoundItem>> _sounds;
    bool _areAllMuted = false;
    Weak<SoundItem> _tempExternalSoundItem;
};

} // namespace qm
