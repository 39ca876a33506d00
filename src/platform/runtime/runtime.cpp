/*
 * Builds the platform's parts as one object, points a global at it and lets the accessors reach
 * each part through that global. The pointer is set before the first part is built and cleared
 * after the last has gone, so parts may call the accessors meanwhile. The constructor then seeds
 * the random source and ties window events and the close request to the loop.
 */
#include "platform/runtime/runtime.hpp"

#include "platform/base/crypto.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "platform/runtime/detail/network_host.hpp"
#include "platform/runtime/random.hpp"

namespace qm {
namespace {

Runtime::Parts* installed = nullptr;

Runtime::Parts& parts() {
    if (!installed) throw std::logic_error("no runtime is installed");
    return *installed;
}

std::uint64_t systemSeed() {
    const Bytes bytes = crypto::randomBytes(8);
    // The braces widen the first half to 64 bits before the shift, which a 32-bit value could not
    // take.
    return std::uint64_t{readUint32(bytes, 0)} << 32 | readUint32(bytes, 4);
}

} // namespace

struct Runtime::Parts {
    /// First in and last out, since the parts reach one another as they are made and as they go.
    struct Installation {
        explicit Installation(Parts* parts) {
            if (installed) throw std::logic_error("a runtime is installed already");
            installed = parts;
        }
        ~Installation() { installed = nullptr; }
    };

    explicit Parts(const RuntimeOptions& options)
        : loop(options.clock),
          storage(options.dataDirectory, options.applicationDirectory),
          window(options.window, input),
          audio(options.audio),
          device(options.makeDevice ? options.makeDevice() : std::make_unique<DesktopDevice>()) {}

    // Members are built in this order, whatever the initializer list says, and go in reverse:
    // `input` must precede `window`, which takes it.
    Installation installation{this};
    MainLoop loop;
    Storage storage;
    NetworkHost network;
    Input input;
    Window window;
    Audio audio;
    std::unique_ptr<Device> device;
    Scope scope;
};

Runtime::Runtime(const RuntimeOptions& options) : _parts(std::make_unique<Parts>(options)) {
    Random::seed(options.seed ? *options.seed : systemSeed());
    _parts->loop.readInput.connect(_parts->scope, [] { window().pumpEvents(); });
    _parts->window.closeRequested.connect(_parts->scope, [] { mainLoop().quit(); });
}

Runtime::~Runtime() {
    sweep(); // While the graphics context is still there for what is freed.
    _parts.reset();
    // This takes what the parts let go of as they went; the accessors throw by now.
    sweep();
}

MainLoop& mainLoop() {
    return parts().loop;
}

bool hasMainLoop() {
    return installed != nullptr;
}

Storage& storage() {
    return parts().storage;
}

NetworkHost& networkHost() {
    return parts().network;
}

Input& input() {
    return parts().input;
}

Window& window() {
    return parts().window;
}

Audio& audio() {
    return parts().audio;
}

Device& device() {
    return *parts().device;
}

} // namespace qm
