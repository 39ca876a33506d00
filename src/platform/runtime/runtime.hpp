#pragma once

#include "platform/runtime/audio.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/input.hpp"
#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/storage.hpp"
#include "platform/runtime/window.hpp"

namespace qm {

struct RuntimeOptions {
    /// Where everything is kept between runs, and where the content that ships with the program lies.
    std::filesystem::path dataDirectory;
    std::filesystem::path applicationDirectory;
    WindowOptions window{};
    AudioOutput audio = AudioOutput::DEVICE;
    Clock::Kind clock = Clock::Kind::SYSTEM;
    /// Without one the random source is seeded by the system.
    std::optional<std::uint64_t> seed{};
    /// Left empty it makes a `DesktopDevice` with its defaults.
    std::function<std::unique_ptr<Device>()> makeDevice{};
};

/// The platform under the game. While one exists it is installed: `mainLoop()`, `window()`, `input()`, `storage()`,
/// `audio()`, `device()`, timers, sockets and HTTP all reach it, so that nobody passes it around.
///
///     Runtime runtime(options);
///     auto game = make<Game>();
///     mainLoop().run();
///
/// Timers, requests, sockets and sounds may outlive it; they only fall silent.
class Runtime {
public:
    /// Throws when one is installed already, or when the window cannot be opened.
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    struct Parts;

private:
    std::unique_ptr<Parts> _parts;
};

} // namespace qm
