#include "kit_test.hpp"
#include "support/runtime/allocation_count.hpp"

namespace qm::test {
namespace {

class ListFling : public KitTest {
protected:
    ListFling() : KitTest({320, 480}) {}

    /// Down to the last row and back, a second each way and the frames of a second more; each frame is drawn. Whether
    /// the last row and then the first were shown; the allocations of the frames are added to `allocations`.
    static bool fling(List<int>& list, std::size_t& allocations) {
        list.scrollTo({0, list.maxVerticalScrollPosition()}, 1);
        allocations += allocationsOf([] { drawFrames(2 * mainLoop().frameRate()); });
        const bool sawTheLast = list.rendererAt(list.length() - 1);
        list.scrollTo({0, 0}, 1);
        allocations += allocationsOf([] { drawFrames(2 * mainLoop().frameRate()); });
        return sawTheLast && list.rendererAt(0);
    }

    static void drawFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            mainLoop().runFrame();
            display().drawIfChanged();
        }
    }
};

TEST_F(ListFling, OnceItsRowsHaveBeenMadeAFlingAllocatesNothing) {
    auto list = addList(100);
    std::size_t allocations = 0;
    ASSERT_TRUE(fling(*list, allocations));
    const auto drawn = display().stats().framesDrawn;

    // Each frame moves the rows, and most give some of them other items and texts.
    allocations = 0;
    EXPECT_TRUE(fling(*list, allocations));
    EXPECT_EQ(allocations, 0U);
    EXPECT_GE(display().stats().framesDrawn, drawn + mainLoop().frameRate());
    EXPECT_LE(list->renderers().size(), 12U);
}

} // namespace
} // namespace qm::test
