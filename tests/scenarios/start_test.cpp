#include "support/scenario/scenario.hpp"

namespace qm::test {
namespace {

using namespace testing;
using Start = Scenario;

TEST_F(Start, ReachesTheCity) {
    launch();
    saveShot("preloader");
    waitForCity();
    EXPECT_TRUE(isOpen("cityPanel"));
    saveShot("city");
}

} // namespace
} // namespace qm::test
