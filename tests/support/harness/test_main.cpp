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

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    // Tests already run side by side, so the software rasteriser's own threads would only crowd them.
    setenv("LP_NUM_THREADS", "0", /*overwrite=*/0);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Housekeeper);
    return RUN_ALL_TESTS();
}
