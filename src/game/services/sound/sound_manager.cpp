/*
 * Keeps the game's sounds by name and reports what happens to them through `events`. `_soundsDict`
 * finds a sound by name, while `_sounds` lists the registered items without the `isNew` instances,
 * so code that adds or removes a registered item must change both. A sound has to be added before
 * `playSound` finds it. The item's own signals are passed on by the listeners set in `add`, and
 * `raise` wraps them as events, which is how an end of play reaches the code that repeats it.
 */
#include "game/services/sound/sound_manager.hpp"

#include "platform/base/numbers.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

using Notice = SoundManagerEvent;

Ref<SoundManager> single;
int counter = 0;

double secondsOf(const Sound& sound) {
    return std::chrono::duration<double>(sound.length()).count();
}

} // namespace

SoundManager& SoundManager::getInstance() {
    if (!single) single = make<SoundManager>();
    return *single;
}

void SoundManager::reset() {
    // Dropping an item lets its channel play on, so everything is stopped before the manager goes.
    // References from `getInstance` are invalid afterwards.
    if (single) single->stopAllSounds();
    single.reset();
    counter = 0;
}

std::string SoundManager::createUniqueName(std::string_view className) {
    // The underscore keeps a name's own digits apart from the counter: at counter 7, "Item2" gives
    // "Item2_7", and "SoundItem" gives "SoundItem7".
    const bool endsInDigit = !className.empty() && className.back() >= '0' && className.back() <= '9';
    return fmt::format("{}{}{}", className, endsInDigit ? "_" : "", counter++);
}

bool SoundManager::addExternalSound(const std::string& path, const std::string& name) {
    // A known name keeps its first file, even when `path` differs, which lets callers register
    // before each play at no cost.
    if (_soundsDict.contains(name)) return false;
    const auto item = make<SoundItem>(name, make<Sound>(path));
    Sound& sound = *item->sound;
    // The item owns these listeners, so that they end when it is removed.
    sound.progress.connect(item->scope(), [this, &sound](const HttpProgress& state) {
        // An unknown total counts as no progress, which avoids a division by zero here and below.
        const double part = state.total > 0 ? static_cast<double>(state.loaded) / static_cast<double>(state.total) : 0;
        // Scales the length decoded so far up to the whole file: 30 seconds at a quarter loaded
        // give an estimate of 120, reported with 25 percent.
        const double estimate = part > 0 ? secondsOf(sound) / part : 0;
        events.dispatch(Notice::SOUND_ITEM_LOAD_PROGRESS,
                        {_tempExternalSoundItem.lock(), estimate, roundHalfUp(100 * part)});
    });
    sound.loaded.connect(item->scope(), [this, &sound] {
        // The slot is emptied as the event is built, so the finished item is not held on to as the
        // one being loaded.
        events.dispatch(Notice::SOUND_ITEM_LOAD_COMPLETE,
                        {std::exchange(_tempExternalSoundItem, {}).lock(), secondsOf(sound)});
    });
    sound.failed.connect(item->scope(), [this] {
        _tempExternalSoundItem.reset();
        raise(Notice::SOUND_ITEM_LOAD_ERROR);
    });
    _tempExternalSoundItem = item;
    add(item);
    return true;
}

bool SoundManager::addLibrarySound(Bytes file, const std::string& name) {
    return addPreloadedSound(make<Sound>(std::move(file)), name);
}

bool SoundManager::addPreloadedSound(Ref<Sound> sound, const std::string& name) {
    if (!sound || _soundsDict.contains(name)) return false;
    add(make<SoundItem>(name, std::move(sound)));
    return true;
}

void SoundManager::add(const Ref<SoundItem>& item) {
    // An item added while everything is muted starts muted at volume 0, and `playSound` refuses it
    // until it is unmuted.
    item->muted = _areAllMuted;
    item->savedVolume = _areAllMuted ? 0 : 1;
    item->setVolume(item->savedVolume);
    // The listeners capture a bare pointer, because a `Ref` kept inside the item's own signal
    // would hold the item alive.
    listen(item->playComplete, [this, item = item.get()] { raise(Notice::SOUND_ITEM_PLAY_COMPLETE, ref(item)); });
    listen(item->fadeComplete, [this, item = item.get()] { raise(Notice::SOUND_ITEM_FADE_COMPLETE, ref(item)); });
    _soundsDict[item->name] = item;
    _sounds.push_back(item);
    raise(Notice::SOUND_ITEM_ADDED, item);
}

void SoundManager::removeSound(std::string_view name) {
    // This local reference keeps the item, and the name used as the key, alive through both
    // erasures.
    const auto item = getSoundItem(name);
    if (item) {
        item->dispose();
        std::erase(_sounds, item);
        _soundsDict.erase(item->name);
    }
    // Raised for an unknown name too, with an empty item, so listeners must check it.
    raise(Notice::SOUND_ITEM_REMOVED, item);
}

void SoundManager::removeAllSounds() {
    // The dictionary is emptied before the items are disposed, and covers the `isNew` instances,
    // which `_sounds` lacks.
    for (const auto& entry : std::exchange(_soundsDict, {})) entry.second->dispose();
    _sounds.clear();
    raise(Notice::REMOVED_ALL);
}

std::optional<std::string> SoundManager::playSound(std::string_view name, double volume, Milliseconds startTime,
                                                   int loops, bool resumeTween, bool isNew) {
    auto item = getSoundItem(name);
    if (!item || item->muted) return std::nullopt;
    if (isNew) {
        item = playNewSound(*item, volume);
    } else {
        item->play(startTime, loops, volume, resumeTween);
    }
    // Also reached when `play` did nothing, because the item was already playing or no channel was
    // free, so neither the event nor the returned name proves a new start.
    raise(Notice::SOUND_ITEM_PLAY_START, item);
    return item->name;
}

Ref<SoundItem> SoundManager::playNewSound(const SoundItem& original, double volume) {
    // One sound can play on many channels, so the instance need not load the file again.
    auto instance = make<SoundItem>(original.name + createUniqueName("SoundItem"), original.sound);
    instance->isNew = true;
    instance->position = original.position;
    instance->paused = original.paused;
    instance->pausedByAll = original.pausedByAll;
    instance->play(original.startTime, original.loops, volume);
    if (instance->paused) return instance; // No channel was free, and no end will come to remove it.

    const auto remove = [this, instance = instance.get()] { removeInstance(*instance); };
    // An instance leaves the dictionary when it ends or its file fails. Its end is not raised as
    // `SOUND_ITEM_PLAY_COMPLETE`, so listeners to that event hear only of registered items.
    instance->playComplete.connect(instance->scope(), remove);
    instance->sound->failed.connect(instance->scope(), remove);
    listen(instance->fadeComplete,
           [this, item = instance.get()] { raise(Notice::SOUND_ITEM_FADE_COMPLETE, ref(item)); });
    // Entered here but not in `_sounds`: the returned name can be used to stop it, while the loops
    // over all sounds pass it by and leave it to `removeNewSounds`.
    _soundsDict[instance->name] = instance;
    return instance;
}

void SoundManager::removeInstance(SoundItem& instance) {
    // Has to come before `dispose`, which lets go of the channel without silencing it.
    instance.stop();
    instance.dispose();
    _soundsDict.erase(instance.name);
}

void SoundManager::removeNewSounds() {
    // Walks a copy, since `removeInstance` erases from the dictionary during the loop.
    for (const auto& entry : std::map(_soundsDict)) {
        if (entry.second->isNew) removeInstance(*entry.second);
    }
}

void SoundManager::pauseSound(std::string_view name, bool pauseTween) {
    const auto item = getSoundItem(name);
    if (!item) return;
    // An instance is not kept for a later resume: pausing it removes it, and no pause event is
    // raised.
    if (item->isNew) return removeInstance(*item);
    item->pause(pauseTween);
    raise(Notice::SOUND_ITEM_PAUSE, item);
}

void SoundManager::stopSound(std::string_view name) {
    const auto item = getSoundItem(name);
    if (!item) return;
    if (item->isNew) return removeInstance(*item);
    item->stop();
    raise(Notice::SOUND_ITEM_STOP, item);
}

void SoundManager::fadeSound(std::string_view name, double targVolume, double fadeLength, bool stopOnComplete) {
    const auto item = getSoundItem(name);
    if (!item) return;
    item->fade(targVolume, fadeLength, stopOnComplete);
    raise(Notice::SOUND_ITEM_FADE, item);
}

// Those of the loops below that raise events walk a copy, since a listener may add and remove sounds.

void SoundManager::playAllSounds(bool resumeTweens, bool useCurrentlyPlayingOnly) {
    for (const auto& item : std::vector(_sounds)) {
        // With the flag set, resumes just the items that a pause or stop of all sounds had marked,
        // and clears each mark so that it counts once.
        if (useCurrentlyPlayingOnly && !std::exchange(item->pausedByAll, false)) continue;
        playSound(item->name, item->volume(), 0ms, 0, resumeTweens);
    }
    raise(Notice::PLAY_ALL);
}

void SoundManager::pauseAllSounds(bool pauseTweens, bool useCurrentlyPlayingOnly) {
    for (const auto& item : std::vector(_sounds)) {
        if (useCurrentlyPlayingOnly && item->paused) continue;
        if (useCurrentlyPlayingOnly) item->pausedByAll = true;
        pauseSound(item->name, pauseTweens);
    }
    raise(Notice::PAUSE_ALL);
}

void SoundManager::stopAllSounds(bool useCurrentlyPlayingOnly, std::string_view exludeSound) {
    for (const auto& item : std::vector(_sounds)) {
        // An item already at rest is left unmarked, so a later `playAllSounds` with the same flag
        // does not start what was silent before.
        if (item->name == exludeSound || (useCurrentlyPlayingOnly && item->paused)) continue;
        if (useCurrentlyPlayingOnly) item->pausedByAll = true;
        stopSound(item->name);
    }
    // Instances go whatever `exludeSound` says, since it is compared only with the registered
    // items.
    removeNewSounds();
    raise(Notice::STOP_ALL);
}

void SoundManager::muteAllSounds(std::string_view excludeSoundName) {
    _areAllMuted = true;
    for (const auto& item : _sounds) {
        // An item muted before is skipped, or a second mute would save its volume of 0. One at
        // 0.18 saves 0.18 on the first call and gets it back on unmute.
        if (item->name == excludeSoundName || std::exchange(item->muted, true)) continue;
        item->savedVolume = item->volume();
        item->setVolume(0);
    }
    removeNewSounds();
    raise(Notice::MUTE_ALL);
}

void SoundManager::unmuteAllSounds(std::string_view excludeSoundName) {
    _areAllMuted = false;
    for (const auto& item : _sounds) {
        if (item->name == excludeSoundName) continue;
        item->muted = false;
        item->setVolume(item->savedVolume);
    }
    raise(Notice::UNMUTE_ALL);
}

void SoundManager::setSoundVolume(std::string_view name, double volume) {
    if (const auto item = getSoundItem(name)) item->setVolume(volume);
}

double SoundManager::getSoundVolume(std::string_view name) const {
    // An unknown name reads 0, the same as a silent item; the getters below likewise give 0 or
    // false instead of failing.
    const auto item = getSoundItem(name);
    return item ? item->volume() : 0;
}

Milliseconds SoundManager::getSoundPosition(std::string_view name) const {
    const auto item = getSoundItem(name);
    return item ? item->channelPosition() : 0ms;
}

Milliseconds SoundManager::getSoundDuration(std::string_view name) const {
    const auto item = getSoundItem(name);
    return item ? item->sound->length() : 0ms;
}

bool SoundManager::isSoundPaused(std::string_view name) const {
    const auto item = getSoundItem(name);
    return item && item->paused;
}

bool SoundManager::isSoundPausedByAll(std::string_view name) const {
    const auto item = getSoundItem(name);
    return item && item->pausedByAll;
}

Ref<SoundItem> SoundManager::getSoundItem(std::string_view name) const {
    const auto found = _soundsDict.find(name);
    return found != _soundsDict.end() ? found->second : nullptr;
}

void SoundManager::raise(const SoundManagerEvent::Type& type, Ref<SoundItem> item) const {
    events.dispatch(type, {std::move(item)});
}

} // namespace qm
