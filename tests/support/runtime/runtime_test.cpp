/*
 * Keeps a runtime on a virtual clock in step with real sockets. `advance` and `runFrames` both
 * rest on `settle`, which pumps the main loop and the loopback peers until `isQuiet` holds, so
 * that the clock moves only once pending work is done.
 */
#include "support/runtime/runtime_test.hpp"

#include "platform/runtime/network.hpp"

namespace qm::test {
namespace {

/// Generous, for a machine that is busy with other things.
constexpr auto PATIENCE = 30s;

// Stalled requests stay open for good, so they are counted instead of awaited: with two stalled,
// exactly two open requests mean quiet.
bool isQuiet() {
    const NetworkActivity activity = networkActivity();
    const auto connecting = [](const auto& socket) { return socket.state == SocketActivity::State::CONNECTING; };
    return activity.requests.size() == HttpPeer::allStalled() && std::ranges::none_of(activity.sockets, connecting) &&
           TcpPeer::allQuiet();
}

} // namespace

TestRuntime::TestRuntime(WindowOptions window) : _window(std::move(window)) {
    relaunch();
}

void TestRuntime::relaunch() {
    // `emplace` destroys the old runtime before it builds the new one, so references into the old
    // one end here.
    _runtime.emplace(RuntimeOptions{
        .dataDirectory = dataDirectory(),
        .applicationDirectory = applicationDirectory(),
        .window = _window,
        .audio = AudioOutput::NONE,
        .clock = Clock::Kind::VIRTUAL,
        .seed = 1,
        .makeDevice =
            [] { return std::make_unique<DesktopDevice>(DesktopOptions{.language = "en", .interactive = false}); },
    });
}

void TestRuntime::pumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (std::chrono::steady_clock::now() < deadline) {
        const bool peersBusy = TcpPeer::pollAll();
        // `done` is asked only after a pass in which neither side had work.
        if (mainLoop().poll() || peersBusy) continue;
        if (done()) return;
        mainLoop().poll(1ms);
    }
    throw std::runtime_error("waited in vain for the network or the queued calls");
}

void TestRuntime::settle() {
    pumpUntil(isQuiet);
}

void TestRuntime::advance(Clock::Duration time) {
    mainLoop().advance(time, [this] { settle(); });
    settle();
}

void TestRuntime::runFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        settle();
        mainLoop().runFrame();
    }
    settle();
}

} // namespace qm::test
