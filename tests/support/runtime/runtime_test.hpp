#pragma once

#include "platform/runtime/desktop/desktop_device.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/timer.hpp"
#include "support/harness/files.hpp"
#include "support/runtime/loopback_peer.hpp"

#include <gtest/gtest.h>

namespace qm::test {

/// An installed runtime on a virtual clock, with a fixed seed, no sound and empty directories of its own. No time
/// passes, and nothing arrives, but inside the calls below.
class TestRuntime {
public:
    explicit TestRuntime(WindowOptions window = {.kind = WindowKind::NONE});

    /// Runs queued calls and the network, without moving the clock, until every request has been answered (but for
    /// those that a peer stalls) and every socket and its peer have handled all that the other wrote.
    void settle();

    /// Moves the clock on by exactly `time`, or by whole frames, settling before each frame and at the end.
    void advance(Clock::Duration time);
    void runFrames(int count = 1);

    /// Like `settle`, for what it cannot see. Like it, throws after some seconds of real time.
    void pumpUntil(const std::function<bool()>& done);

    /// Ends the runtime and starts another on the same directories, as the next launch would.
    void relaunch();

    /// The device with its stand-ins, to script them and to see what they were told.
    DesktopDevice& desktop() { return static_cast<DesktopDevice&>(device()); }

    std::filesystem::path dataDirectory() const { return _folder / "data"; }
    std::filesystem::path applicationDirectory() const { return _folder / "application"; }

private:
    TempDir _folder;
    WindowOptions _window;
    std::optional<Runtime> _runtime;
};

/// The fixture of every test that needs time, the network, storage or the device.
class RuntimeTest : public testing::Test, public TestRuntime {
protected:
    using TestRuntime::TestRuntime;

    /// Owns the test's own callbacks.
    Scope& scope() { return _scope; }

private:
    Scope _scope;
};

} // namespace qm::test
