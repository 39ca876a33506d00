/*
 * Drives a 200 by 200 sprite with presses, moves and waits, and compares the words its listeners
 * append to a shared string. That string records the order of events as well as their presence, so
 * it has to be emptied between steps, which gesture does by taking it. Calls with a finger's
 * number act as touches, and those without one as the mouse, which also brings hovering. Later
 * tests cover polygon hits, the edit cursor and a skinned button lying on the sprite.
 */
#include "view/graphics/sprite_sex.hpp"

#include "game/core/events/building.hpp"
#include "support/view/view_test.hpp"
#include "view/graphics/glintel_pl.hpp"
#include "view/graphics/glintel_utils.hpp"

namespace qm {
namespace {

using namespace std::chrono_literals;

class SpriteSEXTest : public test::ViewTest {
protected:
    SpriteSEXTest() : ViewTest(COLD) {
        _sprite->addQuad({0, 0, 200, 200}, WHITE);
        using namespace TouchEXEvent;
        for (const auto& [event, word] : {std::pair(TOUCH_DOWN, "down "),
                                          {TOUCH_UP, "up "},
                                          {TOUCH_CLICK, "click "},
                                          {TOUCH_LONG, "long "},
                                          {TOUCH_OVER, "over "},
                                          {TOUCH_OUT, "out "}}) {
            _sprite->addEventListenerEX(scope(), event, [this, text = word] { _heard += text; });
        }
    }

    /// A finger from (50, 50) through these places on the x axis.
    std::string gesture(std::vector<int> stops, Milliseconds hold = 0ms) {
        press({50, 50}, 1);
        for (const int x : stops) moveTo({x, 50}, 1);
        // The wait follows the moves, so a finger that has already strayed is not reported as
        // long.
        advance(hold);
        release({stops.empty() ? 50 : stops.back(), 50}, 1);
        return std::exchange(_heard, {});
    }

    Ref<GameModeCursorSpriteSEXHIT> _sprite = stage().add<GameModeCursorSpriteSEXHIT>();
    std::string _heard;
};

TEST_F(SpriteSEXTest, AClickIsNeitherDraggedNorLong) {
    EXPECT_EQ(gesture({60}), "down up click ");
    EXPECT_EQ(gesture({61}), "down up ");
    // Travel adds up along the path: 9 out and 9 back make 18, past the 10 that still clicks,
    // though the finger ends where it began.
    EXPECT_EQ(gesture({59, 50}), "down up ");
    EXPECT_EQ(gesture({}, 2500ms), "down long up ");
    EXPECT_EQ(gesture({70}, 2500ms), "down up ");

    // The up event comes before the click, so a listener to it can still call the click off.
    _sprite->addEventListenerEX(scope(), TouchEXEvent::TOUCH_UP, [&] { _sprite->resetclick(); });
    EXPECT_EQ(gesture({}), "down up ");
}

TEST_F(SpriteSEXTest, APressIsNoClickWhenItEndsOffTheSprite) {
    press({195, 50}, 1);
    // 8 units are within the travel allowed for a click, so it is the sprite's edge at 200 that
    // rules it out.
    moveTo({203, 50}, 1);
    release({203, 50}, 1);
    EXPECT_EQ(std::exchange(_heard, {}), "down up ");

    press({50, 50}, 1);
    const auto cover = stage().add<Sprite>();
    cover->addQuad({0, 0, 400, 400}, BLACK);
    release({50, 50}, 1);
    EXPECT_EQ(std::exchange(_heard, {}), "down up ");

    cover->removeFromParent();
    EXPECT_EQ(gesture({}), "down up click ");
}

TEST_F(SpriteSEXTest, AReleaseWhileUntouchableEndsThePress) {
    // One press stays put and one travels 50; neither its travel nor a late long press may leak
    // into the next gesture.
    for (const int x : {50, 100}) {
        press({50, 50}, 1);
        moveTo({x, 50}, 1);
        _sprite->setTouchable(false);
        release({x, 50}, 1);
        _sprite->setTouchable(true);
        advance(2s);
        EXPECT_EQ(gesture({}), "down down up click ");
    }
}

TEST_F(SpriteSEXTest, TheOverlayEndsAHoverAndJudgesEachFingerByItsOwnPlace) {
    overlay().add<Sprite>()->addQuad({100, 0, 100, 100}, BLACK);
    EXPECT_TRUE(make<GlintelPl>()->hitTestNativeStage({150, 50}));
    moveTo({50, 50});
    // Still inside the sprite, but the overlay's quad covers 100 to 200, so the hover ends.
    moveTo({150, 50});
    EXPECT_EQ(std::exchange(_heard, {}), "over out ");
    press({150, 50}, 2);
    EXPECT_EQ(gesture({}), "down up click ");
}

TEST_F(SpriteSEXTest, ABuildingIsHitByItsPolygonAndShowsTheEditCursor) {
    _sprite->creatHitTest({{10, 10}, {110, 10}, {110, 110}, {10, 110}}, 10, 10);
    EXPECT_EQ(_sprite->hitTest({100, 100}), _sprite.get());
    // The point lies on the 200 wide quad; with a polygon set, the quad no longer counts.
    EXPECT_EQ(_sprite->hitTest({150, 150}), nullptr);

    _sprite->setUseHandCursor(true);
    dispatch(UserActionStream::CHANGE_EDIT_STATE_ROTATION);
    moveTo({50, 50});
    EXPECT_EQ(window().cursor(), Cursor::ROTATE);

    _sprite->removeHitTest();
    _sprite->swapChildrenAt(0, 0);
    EXPECT_EQ(_sprite->hitTest({150, 150}), _sprite->childAt(0));
    EXPECT_EQ(_sprite->childIndex(_sprite->topLayer()), 1);
}

TEST_F(SpriteSEXTest, ASkinnedButtonShowsItsStatesAndShieldsItsAncestorWhileDisabled) {
    const auto image = [](Color color) { return make<Image>(test::solidTexture(40, 40, color)); };
    const auto button = GlintelUtils::createBtn2DFromImages(*_sprite, image(0xFF0000), image(0x00FF00), image(0x0000FF),
                                                            nullptr, 30, 30);
    EXPECT_TRUE(test::isColor(pixelAt(50, 50), 0x0000FF));
    press({50, 50});
    EXPECT_TRUE(test::isColor(pixelAt(50, 50), 0xFF0000));
    release({50, 50});
    EXPECT_TRUE(test::isColor(pixelAt(50, 50), 0x00FF00));
    // While the mouse stays on the button after the release it shows the second image; it has to
    // leave before the third returns.
    moveTo({500, 500});
    runFrames(5);
    EXPECT_TRUE(test::isColor(pixelAt(50, 50), 0x0000FF));

    // The mouse press above may have left words here, which would spoil the check for silence.
    _heard.clear();
    button->setDisable(true);
    EXPECT_EQ(gesture({}), "");
}

} // namespace
} // namespace qm
