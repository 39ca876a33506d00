/*
 * Drives the pointer, fingers, wheel and keys through the stage fixture and checks which display
 * objects hear them, and in what order. Where order matters, handlers append short words to one
 * shared log that is compared as a whole, so an extra event fails a test as surely as a missing
 * one. The log grows until heard() empties it, which tests that check in several steps rely on.
 */
#include "support/stage/stage_test.hpp"

namespace qm::test {
namespace {

using testing::ElementsAre;

class InputTest : public StageTest {
protected:
    /// A square of 100 that logs the phases of its touches.
    Ref<Sprite> pad(Sprite& parent, const std::string& name, Point position) {
        auto sprite = parent.add<Sprite>();
        sprite->setPosition(position);
        // The quad has alpha 0: nothing shows, yet it gives the sprite an area that touches can
        // land on.
        sprite->addQuad({0, 0, 100, 100}, WHITE, 0);
        sprite->on(scope(), Events::TOUCH, [=, this](const TouchEvent& event, const DisplayEvent& delivery) {
            // Indexed by the value of the phase, so the words must stand in the order of the enum.
            constexpr const char* PHASES[] = {"hover", "began", "moved", "still", "ended"};
            // Looked up for the object whose handler runs, so a parent also finds a touch on its
            // child; null means that no touch is on it any longer.
            const Touch* touch = event.touch(delivery.currentTarget());
            log.push_back(name + " " + (touch ? PHASES[int(touch->phase)] : "left"));
        });
        return sprite;
    }
    template <class... Event>
    void record(DisplayPtr object, const Event&... events) {
        (object->on(scope(), events, [this, name = std::string(events.name())] { log.push_back(name); }), ...);
    }
    std::vector<std::string> heard() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

TEST_F(InputTest, TheFirstTargetHoldsATouchAndTheHoveredOneLearnsOfLeaving) {
    pad(stage(), "a", {0, 0})->setUseHandCursor(true);
    pad(stage(), "b", {200, 0});
    moveTo({50, 50});
    EXPECT_EQ(window().cursor(), Cursor::HAND);
    // Released over b, yet the move and the end go to a. The next plain move tells a that it was
    // left, and b that it is hovered.
    drag({50, 50}, {250, 50}, 1);
    moveTo({251, 50});
    EXPECT_EQ(window().cursor(), Cursor::ARROW);
    input().pointerLeft.emit();
    runFrames();
    EXPECT_THAT(log, ElementsAre("a hover", "a began", "a moved", "a ended", "a left", "b hover", "b left"));
}

TEST_F(InputTest, AncestorsHearATouchToItsEndThoughItsTargetIsDisposed) {
    const auto list = pad(stage(), "list", {0, 0});
    const auto row = pad(*list, "row", {0, 0});
    press({50, 50});
    row->dispose();
    moveTo({50, 80});
    release({50, 80});
    EXPECT_THAT(log, ElementsAre("row began", "list began", "list moved", "list ended"));
}

TEST_F(InputTest, FingersThatMoveTogetherArriveInOneEvent) {
    pad(stage(), "a", {0, 0});
    pad(stage(), "b", {100, 0});
    std::vector<double> spreads;
    stage().on(scope(), Events::TOUCH, [&](const TouchEvent& event) {
        const auto moved = event.touchesOf(stage(), TouchPhase::MOVED);
        if (moved.size() == 2) spreads.push_back(moved[1].movementIn(stage()).x - moved[0].movementIn(stage()).x);
    });
    // The spread grows from 40 to 120 in 2 steps, so by 40 in each. Were the fingers reported one
    // by one, no event would hold two moved touches and the list would stay empty.
    pinch({100, 50}, 40, 120, 2);
    EXPECT_THAT(spreads, ElementsAre(40, 40));
}

TEST_F(InputTest, TapRules) {
    const auto button = stage().addQuad({0, 0, 100, 100}, WHITE);
    for (const auto& [rule, letter] :
         {std::pair(Tap::INSIDE, "i"), {Tap::SHORT, "s"}, {Tap::STILL, "t"}, {Tap::RELEASE, "r"}}) {
        button->onTap(
            scope(), [this, letter = letter] { log.back() += letter; }, rule);
    }
    // A travel of 3 passes all four rules and 8 loses STILL. 30 also loses SHORT and INSIDE,
    // though x = 80 is still on the button; 80 ends outside it, at x = 130, where RELEASE still
    // fires.
    for (const double travel : {3, 8, 30, 80}) {
        // The handlers append to log.back(), so an entry must exist before the press.
        log.emplace_back();
        drag({50, 50}, {50 + travel, 50}, 1);
    }
    log.emplace_back();
    press({50, 50});
    // 30 away, then released 2 from the start: the farthest point counts, not the last.
    moveTo({50, 80});
    runFrames();
    release({52, 50});
    EXPECT_THAT(log, ElementsAre("istr", "isr", "r", "r", "r")) << "a swipe, also out and back, is no tap";
}

TEST_F(InputTest, ADialogMayCloseItselfInItsTapHandler) {
    struct Dialog : Sprite {
        void onCreate() override { onTap(addText("Close", TextStyle::white(30)), &Dialog::close); }
        void close() {
            removeFromParent();
            // Uses the object after it has left its parent, so it must live until the handler
            // returns.
            setName("still mine to touch");
        }
    };
    const Weak dialog = stage().add<Dialog>();
    tapText("Close");
    EXPECT_FALSE(dialog);
}

TEST_F(InputTest, HitTestsRespectClipsPolygonsAndFlags) {
    const auto sprite = stage().add<Sprite>();
    const auto quad = sprite->addQuad({0, 0, 100, 100}, WHITE);
    const auto hit = [](double x, double y) { return &display().hitTest({x, y}); };
    sprite->setClipRect(Rect(0, 0, 60, 200));
    EXPECT_EQ(hit(50, 50), quad.get());
    EXPECT_EQ(hit(70, 50), &stage());
    // (25, 25) lies exactly on the slanted edge of this triangle; (40, 40) is past it and misses,
    // though the quad is there.
    sprite->setHitArea({{0, 0}, {50, 0}, {0, 50}});
    EXPECT_EQ(hit(25, 25), sprite.get()) << "the outline counts";
    EXPECT_EQ(hit(40, 40), &stage());
    sprite->setHitArea(std::vector<Point>());
    sprite->setTouchGroup(true);
    EXPECT_EQ(hit(40, 40), sprite.get());
    quad->setTouchable(false);
    EXPECT_EQ(hit(40, 40), &stage());
    // With false, the search passes over both the touchable flag and the touch group.
    EXPECT_EQ(stage().hitTest({40, 40}, false), quad.get());
}

TEST_F(InputTest, TheOverlayComesFirstAndEachRootKeepsItsTouches) {
    const auto below = pad(stage(), "stage", {0, 0});
    below->setScale(3);
    const auto above = pad(overlay(), "overlay", {0, 0});
    record(overlay(), Events::TOUCH_OUT);
    record(below, Events::SCROLL);
    drag({50, 50}, {200, 50}, 1);
    EXPECT_THAT(heard(), ElementsAre("overlay began", "touchOut", "overlay moved", "overlay ended"));
    // Begun beside the overlay's pad, the touch stays with the stage even when it moves beneath
    // that pad.
    drag({200, 50}, {50, 50}, 1);
    EXPECT_THAT(heard(), ElementsAre("overlay left", "stage began", "stage moved", "stage ended"));
    wheel({50, 50}, 1);
    EXPECT_THAT(heard(), ElementsAre());
    above->setAlpha(0);
    overlay().addQuad({0, 0, 100, 100}, WHITE); // no sprite, so it never blocks
    wheel({50, 50}, 1);
    EXPECT_THAT(heard(), ElementsAre("scroll"));
}

TEST_F(InputTest, OverlayObjectsGetMouseEvents) {
    const auto button = overlay().add<Sprite>();
    button->addQuad({0, 0, 100, 100}, WHITE);
    // Like a skin that shows only while it is pressed.
    button->on(scope(), Events::MOUSE_DOWN, [&] { button->addQuad({0, 0, 100, 100}, BLACK); });
    record(button, Events::ROLL_OVER, Events::ROLL_OUT, Events::MOUSE_DOWN, Events::MOUSE_UP, Events::CLICK,
           Events::RELEASE_OUTSIDE);
    moveTo({50, 50});
    // The press puts a new quad under the pointer; the release must still make a click.
    tap({50, 50});
    EXPECT_THAT(heard(), ElementsAre("rollOver", "mouseDown", "mouseUp", "click"));
    drag({50, 50}, {300, 50}, 1);
    EXPECT_THAT(heard(), ElementsAre("mouseDown", "rollOut", "releaseOutside"));
}

TEST_F(InputTest, KeysAreCapturedThenBubbleFromTheFocus) {
    const auto field = stage().add<Sprite>();
    record(field, Events::FOCUS_IN, Events::FOCUS_OUT, Events::TEXT_INPUT);
    stage().on(scope(), Events::KEY_DOWN_CAPTURE, [&](const KeyInput& key, const DisplayEvent& event) {
        log.push_back("capture");
        // Stopped while captured, X reaches neither the field nor the stage's bubbling handler.
        if (key.code == 'X') event.stopPropagation();
    });
    field->on(scope(), Events::KEY_DOWN, [&] { log.push_back("field"); });
    stage().on(scope(), Events::KEY_DOWN, [&] { log.push_back("stage"); });
    display().setFocus(field);
    key('A');
    key('X');
    type("a");
    // Removal takes the focus away, and the next key goes to the stage alone.
    field->removeFromParent();
    key('A');
    EXPECT_THAT(log, ElementsAre("focusIn", "capture", "field", "stage", "capture", "textInput", "focusOut", "capture",
                                 "stage"));
}

} // namespace
} // namespace qm::test
