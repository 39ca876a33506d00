#include "platform/display/display.hpp"
#include "platform/runtime/main_loop.hpp"

#include "render_test.hpp"
#include "support/runtime/allocation_count.hpp"

namespace qm::test {
namespace {

/// More sprites than the damage keeps a list of, which all move and turn at every frame, as in a battle's fireworks.
class SteadyFrame : public StageTest {
protected:
    static constexpr int SPRITES = int(DisplayDamage::MOST_OBJECTS) + 1000;

    SteadyFrame() : StageTest({320, 480}) {
        const Texture atlas = Texture::fromBitmap(quarters(4));
        for (int i = 0; i < SPRITES; ++i) stage().addImage(atlas.region({i % 2 * 4, 0, 4, 4}))->centerPivot();
    }

    void frame(int number) {
        for (int i = 0; i < SPRITES; ++i) {
            DisplayObject& sprite = *stage().childAt(i);
            sprite.setPosition((i * 37 + number * 3) % 320, (i * 91 + number * 2) % 480);
            sprite.setRotation(i + number * 0.05);
        }
        mainLoop().runFrame();
        display().drawIfChanged();
    }

    /// Those of so many frames, after a few that fill what the display keeps from one frame to the next.
    std::size_t allocationsIn(int frames) {
        constexpr int FIRST = 3;
        for (int number = 0; number < FIRST; ++number) frame(number);
        return allocationsOf([&] {
            for (int number = FIRST; number < FIRST + frames; ++number) frame(number);
        });
    }
};

TEST_F(SteadyFrame, WhereEverythingMovesAFrameIsDrawnInFullAndAllocatesNothing) {
    const std::size_t drawn = display().stats().framesDrawn;
    // As many as a queue of the pictures' changes would take to need a block of its own.
    EXPECT_EQ(allocationsIn(30), 0U);
    EXPECT_EQ(display().stats().framesDrawn, drawn + 33);
    EXPECT_EQ(display().stats().damagedPixels, display().stats().windowPixels);
}

TEST_F(SteadyFrame, UnderSheetsThatCoverPartOfTheWindowAFrameAllocatesNothing) {
    // The upper one, inside a dialog of its own, is the cover; only what lies outside it is drawn below it.
    auto dialog = stage().add<Sprite>();
    dialog->addQuad({40, 60, 240, 300}, 0x304050)->setOpaque(true);
    stage().addQuad({0, 0, 320, 100}, 0x503020)->setOpaque(true);
    stage().bringToFront(dialog);
    EXPECT_EQ(allocationsIn(10), 0U);
}

} // namespace
} // namespace qm::test
