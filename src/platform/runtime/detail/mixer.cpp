#include "platform/runtime/detail/mixer.hpp"

#include "platform/runtime/detail/loaded_library.hpp"

#include "platform/runtime/main_loop.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <fmt/format.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <span>
#include <stdexcept>

namespace qm {
namespace {

namespace asio = boost::asio;

constexpr int BUFFER_FRAMES = 1024;

/// The device lags the channels' clock by a buffer, so the tail of an ended channel still holds a track.
constexpr int TRACKS = Audio::MAX_CHANNELS * 2;

/// ALSA, under SDL, writes a dozen lines of its own to the console where it finds no sound card; the mixer says so in
/// one notice instead. Its handler is the process's, so it is set before the first driver opens and the library is
/// kept loaded for it. Without ALSA there is nothing to quieten.
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

void quietenAlsa() {
    static const bool quiet = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        const auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(ignoreAlsa);
        return set != nullptr;
    }();
    (void)quiet;
}

/// The sound library, loaded by the first open rather than with the program: it brings some forty libraries of decoders
/// and synthesisers with it, which would all load, and relocate, before a start could begin. It stays loaded.
struct MixLibrary {
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    std::string failure; ///< why it is not there; empty once every function is found
};

constexpr const char* MIX_LIBRARY = "libSDL2_mixer-2.0.so.0";

/// On whichever thread opens first; the others find it loaded.
const MixLibrary& mixLibrary() {
    static const MixLibrary loaded = [] {
        MixLibrary library;
        LoadedLibrary handle(MIX_LIBRARY);
        handle.find(library.allocateChannels, "Mix_AllocateChannels");
        handle.find(library.closeAudio, "Mix_CloseAudio");
        handle.find(library.freeChunk, "Mix_FreeChunk");
        handle.find(library.groupAvailable, "Mix_GroupAvailable");
        handle.find(library.haltChannel, "Mix_HaltChannel");
        handle.find(library.loadWav, "Mix_LoadWAV_RW");
        handle.find(library.openAudioDevice, "Mix_OpenAudioDevice");
        handle.find(library.playChannel, "Mix_PlayChannel");
        handle.find(library.quickLoadRaw, "Mix_QuickLoad_RAW");
        handle.find(library.quit, "Mix_Quit");
        handle.find(library.volume, "Mix_Volume");
        library.failure = handle.failure();
        return library;
    }();
    return loaded;
}

/// Only once an open has found the library whole.
const MixLibrary& mix() {
    return mixLibrary();
}

/// Frees a chunk that the library made.
void freeChunk(Mix_Chunk* chunk) {
    mix().freeChunk(chunk);
}

/// Opens the driver of that name, or the system's own for none, in exactly the format of `Samples`.
bool openDriver(const char* name) {
    quietenAlsa();
    if (name) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (name) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) return false;
    if (mix().openAudioDevice(Samples::RATE, AUDIO_S16SYS, Samples::CHANNELS, BUFFER_FRAMES, nullptr, 0) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

/// Decoding the first sound of a kind readies its codec inside the library, which is not safe on two threads at once;
/// nor may the library close in the middle.
std::mutex decoding;
enum class Library { CLOSED, OPENING, OPEN } library = Library::CLOSED; ///< under `decoding`
constexpr const char* CLOSED_TEXT = "the sound library is closed";
std::string closedReason = CLOSED_TEXT; ///< under `decoding`

void settle(Library state, std::string reason = CLOSED_TEXT) {
    const std::lock_guard lock(decoding);
    library = state;
    closedReason = std::move(reason);
}

int level(double volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

Mixer::~Mixer() {
    if (_opener.joinable()) _opener.join();
    if (!_open) return;
    const std::lock_guard lock(decoding);
    library = Library::CLOSED;
    closedReason = CLOSED_TEXT;
    mix().haltChannel(-1);
    _tracks.clear();
    mix().closeAudio();
    mix().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::open() {
    if (std::exchange(_opening, true)) return;
    if (_output != AudioOutput::DEVICE) { // at once; the silent driver has nothing to tell
        openLibrary();
        return settled();
    }
    {
        const std::lock_guard lock(decoding);
        library = Library::OPENING;
    }
    // SDL keeps its hints in a list without a lock, which the loop reads: the driver's hint goes into it here, so
    // that setting it beside the loop changes no more than its own value.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    // A device takes a tenth of a second and more to open, or to be found missing, which would hold up the frames.
    // SDL lets its audio start on any thread. Every call that opens the library comes from this one, and the loop
    // joins it before it closes the library.
    // The loop hears of the end in a turn of its own, unless the mixer has gone by then.
    Callback<> ended(_scope, [this] { settled(); });
    _opener = std::jthread([this, &loop = mainLoop().io(), ended = std::move(ended)]() mutable {
        std::string failure = beforeOpening ? beforeOpening() : std::string();
        std::string notice;
        if (failure.empty()) {
            notice = openLibrary();
        } else {
            settle(Library::CLOSED, std::move(failure));
        }
        SDL_TLSCleanup();
        asio::post(loop, [notice = std::move(notice), ended = std::move(ended)] {
            if (!notice.empty()) reportNotice(notice); // The log is the loop's.
            ended();
        });
    });
}

void Mixer::whenOpen(Callback<> then) {
    _settled ? then() : void(_waiting.push_back(std::move(then)));
}

void Mixer::settled() {
    _settled = true;
    for (const auto& then : std::exchange(_waiting, {})) then();
}

std::string Mixer::openLibrary() {
    std::string notice;
    if (const std::string& missing = mixLibrary().failure; !missing.empty()) {
        settle(Library::CLOSED, "no sound library: " + missing);
        return _output == AudioOutput::DEVICE ? "no sound library: " + missing : notice;
    }
    if (_output == AudioOutput::DEVICE && openDriver(nullptr)) {
        _tracks.resize(static_cast<std::size_t>(mix().allocateChannels(TRACKS)));
    } else {
        if (_output == AudioOutput::DEVICE) notice = std::string("no sound device: ") + SDL_GetError();
        // The library decodes only while some driver is open.
        if (!openDriver("dummy")) {
            settle(Library::CLOSED, std::string("no audio driver: ") + SDL_GetError());
            return notice;
        }
    }
    _open = true;
    settle(Library::OPEN);
    return notice;
}

std::shared_ptr<const Samples> Mixer::decode(ByteView file) {
    const std::lock_guard lock(decoding);
    if (library == Library::OPENING) throw std::runtime_error("the sound device is still opening");
    if (library != Library::OPEN) throw std::runtime_error(closedReason);
    const std::unique_ptr<Mix_Chunk, decltype(&freeChunk)> chunk(
        mix().loadWav(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_TRUE), freeChunk);
    if (!chunk) throw std::runtime_error(std::string("not a sound: ") + SDL_GetError());

    const auto* first = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    return std::make_shared<Samples>(Samples{{first, first + chunk->alen / sizeof(std::int16_t)}});
}

Mixer::Voice Mixer::play(std::shared_ptr<const Samples> samples, Clock::Duration start, int plays, double volume) {
    const auto skipped = static_cast<std::size_t>(start * Samples::RATE / 1s) * Samples::CHANNELS;
    if (!_open || _tracks.empty() || skipped >= samples->values.size()) return NO_VOICE;
    const int track = mix().groupAvailable(-1);
    if (track < 0) return NO_VOICE;

    const auto rest = std::span(samples->values).subspan(skipped);
    auto* data = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(rest.data()));
    std::shared_ptr<Mix_Chunk> chunk(mix().quickLoadRaw(data, static_cast<Uint32>(rest.size_bytes())), freeChunk);
    mix().volume(track, level(volume));
    if (mix().playChannel(track, chunk.get(), plays - 1) < 0) return NO_VOICE;
    _tracks[static_cast<std::size_t>(track)] = {++_lastVoice, std::move(samples), std::move(chunk)};
    return _lastVoice;
}

void Mixer::setVolume(Voice voice, double volume) {
    if (const int track = trackOf(voice); track >= 0) mix().volume(track, level(volume));
}

void Mixer::stop(Voice voice) {
    if (const int track = trackOf(voice); track >= 0) mix().haltChannel(track);
}

int Mixer::trackOf(Voice voice) const {
    if (voice == NO_VOICE || !_open) return -1;
    const auto found = std::ranges::find(_tracks, voice, &Track::voice);
    return found == _tracks.end() ? -1 : static_cast<int>(found - _tracks.begin());
}

} // namespace qm
