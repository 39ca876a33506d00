/*
 * Plays clips cut from a small generated atlas and compares the frame numbers seen tick by tick.
 * Sheet supplies the bitmap and the matching XML, and framesOf drives the clock and reads the clip
 * after each tick. The clips share one overlay and one clock, so earlier ones go on playing while
 * a later one is sampled.
 */
#include "support/view/view_test.hpp"
#include "view/graphics/animation/movie_clip_a.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::ElementsAre;
using MovieClipATest = test::ViewTest;

/// A sheet of coloured squares, and an atlas that lists them under these names, in this order.
struct Sheet {
    // Room for four squares of 16; a fifth name would list a region outside the bitmap.
    Bitmap bitmap{64, 16};
    std::string xml;

    explicit Sheet(std::vector<std::string> names) {
        std::string entries;
        for (std::size_t i = 0; i < names.size(); ++i) {
            bitmap.fill(Rect(16.0 * i, 0, 16, 16), Rgba{std::uint8_t(40 * i + 40), 0, 0, 255});
            entries += fmt::format(
                R"(<SubTexture name="{}" x="{}" y="0" width="16" height="16" frameX="-2" frameY="-4" frameWidth="20" frameHeight="24"/>)",
                names[i], 16 * i);
        }
        xml = "<TextureAtlas>" + entries + "</TextureAtlas>";
    }
};

std::vector<int> framesOf(MovieClipA& clip, int ticks, test::RuntimeTest& test) {
    std::vector<int> shown;
    for (int i = 0; i < ticks; ++i) {
        // 42 ms is just over a 24th of a second, so one step moves a clip on by one frame, and the
        // first number noted is 1, not 0.
        test.advance(Milliseconds(42));
        shown.push_back(clip.currentFrame());
    }
    return shown;
}

TEST_F(MovieClipATest, ShowsItsFramesInTheFilesOrderWithItsHoldsAndLoops) {
    const Sheet sheet({"anim_b", "other", "anim_a", "xanim_c"});
    const auto looping = overlay().add<MovieClipA>(sheet.bitmap, sheet.xml, 100, 100);
    EXPECT_EQ(looping->totalFrames(), 3) << "names that contain the prefix";
    EXPECT_EQ(looping->picture().width(), 0) << "nothing before the first tick";
    EXPECT_THAT(framesOf(*looping, 6, *this), ElementsAre(1, 2, 0, 1, 2, 0));
    EXPECT_EQ(looping->picture().width(), 20);
    EXPECT_EQ(looping->picture().boundsIn(nullptr).right(), 100) << "mirrored, it reaches to the left";

    const auto held = overlay().add<MovieClipA>(sheet.bitmap, sheet.xml, 100, 300, true, "anim", 24, 2);
    // Frame 2 stays for three ticks, its own and two held, before the clip wraps to 0.
    EXPECT_THAT(framesOf(*held, 8, *this), ElementsAre(1, 2, 2, 2, 0, 1, 2, 2));
    EXPECT_EQ(held->picture().boundsIn(nullptr).x, 100) << "upright, to the right";

    const auto once = overlay().add<MovieClipA>(sheet.bitmap, sheet.xml, 0, 0, true, "anim", 24, -1, false);
    EXPECT_THAT(framesOf(*once, 5, *this), ElementsAre(1, 2, 2, 2, 2));

    // The frame keeps the region at its offset within the full size.
    const Bitmap cut = display().drawToBitmap(&held->picture(), 20, 24);
    EXPECT_EQ(cut.pixel(1, 1).a, 0);
    EXPECT_EQ(cut.pixel(5, 8).a, 255);

    const auto broken = overlay().add<MovieClipA>(sheet.bitmap, "<TextureAtlas", 0, 0);
    EXPECT_EQ(broken->totalFrames(), 0);
    broken->dispose();
    held->dispose();
    EXPECT_EQ(held->totalFrames(), 0);
}

} // namespace
} // namespace qm
