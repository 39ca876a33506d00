#include "platform/display/frame_clip.hpp"
#include "support/stage/stage_test.hpp"

namespace qm::test {
namespace {

class AnimationTest : public StageTest {
protected:
    const Ref<Quad> quad = stage().addQuad({0, 0, 10, 10}, WHITE);
    int completed = 0;
    const std::function<void()> count = [this] { ++completed; };
};

TEST_F(AnimationTest, TweensEaseWaitAndEndExactly) {
    Tween::start(scope(), quad, 1, {.x = 100, .onComplete = count});
    Tween::start(scope(), quad, 1, {.y = 100, .ease = Ease::LINEAR, .delay = 0.5});
    runFrames(10);
    quad->setY(20); // still within the delay, so this is where it starts
    runFrames(5);
    EXPECT_NEAR(quad->x(), 75, 1e-6);
    runFrames(15);
    EXPECT_EQ(quad->x(), 100);
    EXPECT_NEAR(quad->y(), 60, 1e-6);
    EXPECT_EQ(completed, 1);
    runFrames(15);
    EXPECT_EQ(Tween::activeCount(), 0u);

    Tween::start(scope(), quad, 0, {.alpha = 0.5, .onComplete = count});
    EXPECT_EQ(quad->alpha(), 0.5);
    EXPECT_EQ(completed, 2);
}

TEST_F(AnimationTest, ALaterTweenTakesOverOnlyItsOwnValues) {
    Tween::start(scope(), quad, 1, {.x = 100, .y = 100});
    Tween::start(scope(), quad, 1, {.alpha = 0, .onComplete = count});
    runFrames(5);
    Tween::start(scope(), quad, 0.1, {.x = -7, .alpha = 1});
    runFrames(30);
    EXPECT_EQ(quad->position(), Point(-7, 100));
    EXPECT_EQ(quad->alpha(), 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(AnimationTest, TweensEndWithTheirOwnerOrTargetOrOnRequest) {
    double zoom = 1;
    Scope owner;
    Tween::startValues(
        owner, &zoom, 1,
        {.values = {{"zoom", [&] { return zoom; }, [&](double v) { zoom = v; }, 4}}, .ease = Ease::LINEAR});
    Tween::start(scope(), quad, 1, {.x = 100, .onComplete = count});
    runFrames(10);
    owner.clear();
    Tween::kill(quad);
    runFrames(30);
    EXPECT_NEAR(zoom, 2, 1e-6);
    EXPECT_EQ(completed, 0);

    Tween::start(scope(), quad, 1, {.x = 5, .delay = 9, .onComplete = count});
    Tween::complete(quad);
    EXPECT_EQ(quad->x(), 5);
    Tween::start(scope(), quad, 0.1, {.x = 0, .onUpdate = [&] { quad->dispose(); }, .onComplete = count});
    runFrames(30);
    EXPECT_EQ(completed, 1);
}

TEST_F(AnimationTest, APathTurnsItsObject) {
    Tween::start(scope(), quad, 1, {.path = {{100, 0}, {100, 100}}, .ease = Ease::LINEAR});
    runFrames(15);
    EXPECT_NEAR(distance(quad->position(), {75, 25}), 0, 1e-6);
    EXPECT_NEAR(toDegrees(quad->rotation()), 45, 1e-6);
    runFrames(15);
    EXPECT_EQ(quad->position(), Point(100, 100));
}

TEST_F(AnimationTest, ClipsLoopWhileHiddenAndHoldTheirLastFrame) {
    const auto clip =
        stage().add<FrameClip>(std::vector{solidTexture(4, 4, 1), solidTexture(4, 4, 2), solidTexture(4, 4, 3)}, 30);
    clip->on(scope(), Events::COMPLETE, count);
    clip->setFrameDuration(1, 0.1);
    clip->setVisible(false);
    display().drawIfChanged();
    std::string frames;
    for (int i = 0; i < 7; ++i) {
        runFrames();
        display().drawIfChanged();
        frames += std::to_string(clip->currentFrame());
    }
    EXPECT_EQ(frames, "1112211");
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(display().stats().framesDrawn, 1u);

    clip->setLoop(false);
    runFrames(20);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(completed, 2);

    const auto empty = stage().add<FrameClip>(std::vector<Texture>(), 0);
    empty->gotoAndPlay(5);
    runFrames();
    EXPECT_EQ(empty->currentFrame(), 0);
}

} // namespace
} // namespace qm::test
