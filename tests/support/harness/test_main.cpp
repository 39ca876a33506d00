#include "platform/base/object.hpp"

#include <cstdlib>

#include <gmock/gmock.h>

namespace {

/// Gives every test the same ground: faults fail it, and what it let go is freed before the next.
class Housekeeper : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        qm::setFaultSink([](std::string_view what) { ADD_FAILURE() << "Unexpected fault: " << what; });
    }
    void OnTestEnd(const testing::TestInfo&) override { qm::sweep(); }
};

} // namespace

// The graphics driver is loaded at run time, and the sanitizer's record of the thread-local blocks that such a module
// allocates can be wrong: in some layouts of a test program the leak scan at exit then reads a bogus block and
// crashes. Leaving that record out keeps the scan of every stack, static block and heap object.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// The system's message bus library, which the video system starts on an X server, keeps a block of its own to the end.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    // Tests already run side by side, so the software rasteriser's own threads would only crowd them.
    setenv("LP_NUM_THREADS", "0", /*overwrite=*/0);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Housekeeper);
    return RUN_ALL_TESTS();
}
