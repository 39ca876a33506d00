#include "platform/display/frame_clip.hpp"
#include "support/stage/stage_test.hpp"

namespace qm::test {
namespace {

class AnimationTest : public StageTest {
protected:
    const Ref<Quad> quad = stage().addQuad({0, 0, 10, 10}, WHITE);
    int completed = 0;
    const std::function<void()> count = [this] { ++completed; };

    /// Of ten frames, each of its own colour, at 30 a second.
    static std::vector<Ref<FrameClip>> addClips(Sprite& holder, int clips) {
        std::vector<Texture> frames;
        for (int i = 0; i < 10; ++i) frames.push_back(solidTexture(4, 4, i + 1));
        std::vector<Ref<FrameClip>> added;
        for (int i = 0; i < clips; ++i) added.push_back(holder.add<FrameClip>(frames, 30));
        return added;
    }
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

// A clip's listener that disposes a clip yet to step, or makes a new one, changes the clock for the next step only.
TEST_F(AnimationTest, ClipsMadeOrDisposedDuringAStepJoinOrLeaveTheClockFromTheNext) {
    const std::vector frames{solidTexture(4, 4, 1), solidTexture(4, 4, 2), solidTexture(4, 4, 3)};
    const std::size_t before = FrameClip::countOnClock();
    const auto ticker = stage().add<FrameClip>(std::vector{solidTexture(4, 4, 9)}, 30);
    const auto doomed = stage().add<FrameClip>(frames, 30);
    Ref<FrameClip> born;
    ticker->on(scope(), Events::COMPLETE, [&] {
        if (born) return;
        doomed->dispose();
        born = stage().add<FrameClip>(frames, 30);
    });
    EXPECT_EQ(FrameClip::countOnClock(), before + 2);
    runFrames();
    ASSERT_TRUE(born);
    EXPECT_EQ(doomed->currentFrame(), 0) << "disposed before its turn";
    EXPECT_EQ(born->currentFrame(), 0) << "made during the step";
    EXPECT_EQ(FrameClip::countOnClock(), before + 2);
    runFrames();
    EXPECT_EQ(born->currentFrame(), 1);
    EXPECT_EQ(doomed->currentFrame(), 0);

    ticker->dispose();
    born->dispose();
    runFrames();
    EXPECT_EQ(FrameClip::countOnClock(), before);
}

// Covered, as a scene is under a dialog over the whole screen: clips and tweens stand still, and once it is uncovered
// they go on where their twins in sight have got to, ending what would have ended meanwhile.
TEST_F(AnimationTest, UnderACoverClipsAndTweensStandStillAndCatchUpOnceUncovered) {
    std::vector<Texture> frames;
    for (int i = 0; i < 10; ++i) frames.push_back(solidTexture(4, 4, i + 1));
    const auto scene = stage().add<Sprite>();
    const auto clip = scene->add<FrameClip>(frames, 30), twinClip = stage().add<FrameClip>(frames, 30);
    const auto once = scene->add<FrameClip>(frames, 30);
    once->setLoop(false);
    once->on(scope(), Events::COMPLETE, count);
    const auto walker = scene->addQuad({0, 0, 4, 4}, WHITE);
    Tween::start(scope(), walker, 1, {.x = 100, .ease = Ease::LINEAR});
    Tween::start(scope(), quad, 1, {.x = 100, .ease = Ease::LINEAR});
    const auto short_ = scene->addQuad({0, 0, 4, 4}, WHITE);
    Tween::start(scope(), short_, 0.2, {.y = 50, .onComplete = count});
    runFrames(2);

    scene->setCovered(true);
    EXPECT_TRUE(walker->covered() && !quad->covered());
    runFrames(6);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(twinClip->currentFrame(), 8);
    EXPECT_NEAR(walker->x(), 200.0 / 30, 1e-6);
    EXPECT_EQ(completed, 0);

    scene->setCovered(false);
    runFrames();
    EXPECT_EQ(clip->currentFrame(), twinClip->currentFrame());
    EXPECT_NEAR(walker->x(), quad->x(), 1e-6);
    EXPECT_EQ(short_->y(), 50);
    runFrames(3);
    EXPECT_EQ(clip->currentFrame(), twinClip->currentFrame());
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(completed, 2) << "the short tween and the clip that does not loop, each once";

    // A clip stopped while covered does not take the covered time up when it plays again.
    scene->setCovered(true);
    runFrames(5);
    clip->gotoAndPlay(0);
    scene->setCovered(false);
    runFrames();
    EXPECT_EQ(clip->currentFrame(), 1);

    // Of clips side by side, one covered itself stands still; and a scene covered during a step holds those of its
    // clips that come later on the clock.
    const auto held = stage().add<FrameClip>(frames, 30);
    held->setCovered(true);
    const int twinBefore = twinClip->currentFrame();
    runFrames(3);
    EXPECT_EQ(held->currentFrame(), 0);
    EXPECT_EQ(twinClip->currentFrame(), (twinBefore + 3) % 10);
    held->setCovered(false);
    runFrames();
    EXPECT_EQ(held->currentFrame(), 4);
    const auto cover = scene->add<FrameClip>(frames, 30);
    const auto after = scene->add<FrameClip>(frames, 30);
    cover->on(scope(), Events::COMPLETE, [&] { scene->setCovered(true); });
    cover->setCurrentFrame(9);
    const int clipBefore = clip->currentFrame(), afterBefore = after->currentFrame();
    runFrames();
    EXPECT_EQ(clip->currentFrame(), (clipBefore + 1) % 10) << "before the cover on the clock";
    EXPECT_EQ(after->currentFrame(), afterBefore) << "after it";
}

// The clips of a covered scene are left out of the steps, rather than asked at every frame whether they still are
// covered: a dialog over the whole screen pays nothing for the hundred clips of the city beneath it.
TEST_F(AnimationTest, CoveredClipsAreLeftOutOfTheStepsUntilTheCoverGoes) {
    const auto scene = stage().add<Sprite>();
    const auto building = scene->add<Sprite>();
    const auto clips = addClips(*building, 20);
    clips[3]->pause();
    const auto inSight = addClips(stage(), 1).front();
    runFrames();
    const std::size_t before = FrameClip::countParked();

    scene->setCovered(true);
    runFrames();
    EXPECT_EQ(FrameClip::countParked() - before, 20u) << "those that play and the one paused";
    const auto steps = FrameClip::countSteps();
    runFrames(10);
    EXPECT_EQ(FrameClip::countSteps() - steps, 10u) << "only the clip in sight";
    EXPECT_EQ(clips[0]->currentFrame(), 1);
    EXPECT_EQ(inSight->currentFrame(), 2);

    // A part that comes or goes elsewhere leaves them parked; one of them that moves out is stepped again.
    stage().addQuad({0, 0, 4, 4}, WHITE)->dispose();
    runFrames();
    EXPECT_EQ(FrameClip::countParked() - before, 20u);
    stage().addChild(clips[5]);
    runFrames();
    EXPECT_EQ(FrameClip::countParked() - before, 19u);
    EXPECT_EQ(clips[5]->currentFrame(), 9) << "caught up, then stepped";

    scene->setCovered(false);
    runFrames();
    EXPECT_EQ(FrameClip::countParked(), before);
    EXPECT_EQ(clips[0]->currentFrame(), 9) << "at the end of its pass";
    EXPECT_EQ(clips[3]->currentFrame(), 0) << "paused";
    clips.front()->dispose();
    scene->setCovered(true);
    runFrames();
    EXPECT_EQ(FrameClip::countParked() - before, 18u) << "one gone, one moved out";
    building->dispose();
    EXPECT_EQ(FrameClip::countParked(), before) << "disposed";
}

// The tweens of a covered scene are left out of the steps as its clips are, and land, once it is uncovered, exactly
// where their twins in sight stand.
TEST_F(AnimationTest, TweensOfACoveredSceneAreLeftOutOfTheStepsAndCatchUpExactly) {
    const auto scene = stage().add<Sprite>();
    std::vector<Ref<Quad>> covered, inSight;
    const auto pair = [&](double seconds, TweenTo to) {
        covered.push_back(scene->addQuad({0, 0, 4, 4}, WHITE));
        inSight.push_back(stage().addQuad({0, 0, 4, 4}, WHITE));
        Tween::start(scope(), covered.back(), seconds, to);
        Tween::start(scope(), inSight.back(), seconds, to);
    };
    pair(1, {.x = 100});
    pair(0.7, {.x = 50, .ease = Ease::LINEAR, .onComplete = count});
    pair(2, {.x = 30, .delay = 0.5});
    pair(3, {.path = {{40, 80}, {90, 10}}});
    runFrames(2);
    const std::size_t before = Tween::parkedCount();
    scene->setCovered(true);
    runFrames();
    EXPECT_EQ(Tween::parkedCount() - before, 4u);
    const auto steps = Tween::countSteps();
    runFrames(10);
    EXPECT_EQ(Tween::countSteps() - steps, 40u) << "only the twins in sight";

    // One started while covered stands still from its first step; a target that moves out is stepped again.
    Scope owner;
    const auto late = scene->addQuad({0, 0, 4, 4}, WHITE);
    Tween::start(owner, late, 1, {.y = 10});
    runFrames();
    EXPECT_EQ(Tween::parkedCount() - before, 5u);
    stage().addChild(covered[0]);
    runFrames();
    EXPECT_EQ(Tween::parkedCount() - before, 4u);
    EXPECT_EQ(covered[0]->x(), inSight[0]->x()) << "caught up as it came out";
    scene->addChild(covered[0]);
    owner.clear();
    runFrames(5);
    EXPECT_EQ(Tween::parkedCount() - before, 4u) << "one whose owner went is let go";

    runFrames(10); // the second pair ends meanwhile
    EXPECT_EQ(completed, 1);
    scene->setCovered(false);
    runFrames();
    EXPECT_EQ(Tween::parkedCount(), before);
    EXPECT_EQ(completed, 2);
    for (std::size_t i = 0; i < covered.size(); ++i) {
        EXPECT_EQ(covered[i]->position(), inSight[i]->position()) << i;
        EXPECT_EQ(covered[i]->rotation(), inSight[i]->rotation()) << i;
    }
    EXPECT_EQ(late->y(), 0) << "its owner went";
}

// Parked or not, a clip catches up on the time that it stood covered as it did when each asked at every frame: it lands
// on the same frame, whatever it was told while covered and wherever on the clock the one that told it stands.
TEST_F(AnimationTest, AParkedClipCatchesUpToTheFrameThatItsTimeLeadsTo) {
    std::vector<Texture> frames;
    for (int i = 0; i < 10; ++i) frames.push_back(solidTexture(4, 4, i + 1));
    using Told = std::function<void(FrameClip&)>;
    struct Case {
        const char* what;
        double fps;
        Told midway;   ///< after the 3rd of 6 covered frames
        Told atTheEnd; ///< after the 6th
        int expected;  ///< the frame after the first step in sight
    };
    // Each starts on frame 1 and stands covered for 6 steps; the step in sight adds its own time to theirs.
    const std::vector<Case> cases{
        {"plain", 30, nullptr, nullptr, 8},
        {"slower", 20, nullptr, nullptr, 5}, // 8/30 seconds at 1/20 a frame
        {"paused, then played", 30, &FrameClip::pause, &FrameClip::play, 2},
        {"told to play from 0", 30, [](FrameClip& clip) { clip.gotoAndPlay(0); }, nullptr, 4},
        {"told to stop looping", 30, [](FrameClip& clip) { clip.setLoop(false); }, nullptr, 8},
        {"ending its pass meanwhile", 30, [](FrameClip& clip) { clip.setCurrentFrame(6); }, nullptr, 9},
    };
    for (const Case& test : cases) {
        const auto scene = stage().add<Sprite>();
        const auto clip = scene->add<FrameClip>(frames, test.fps);
        runFrames();
        scene->setCovered(true);
        runFrames(3);
        if (test.midway) test.midway(*clip);
        runFrames(3);
        if (test.atTheEnd) test.atTheEnd(*clip);
        scene->setCovered(false);
        runFrames();
        EXPECT_EQ(clip->currentFrame(), test.expected) << test.what;
        scene->dispose();
    }

    // Told by a listener of a clip in sight, during a step: one that the step has passed counts this step up, one that
    // the step has yet to reach counts it in its own place, as both did when they asked for themselves.
    const auto scene = stage().add<Sprite>();
    const auto earlier = scene->add<FrameClip>(frames, 30);
    const auto teller = stage().add<FrameClip>(frames, 30);
    const auto later = scene->add<FrameClip>(frames, 30);
    const auto woken = scene->add<FrameClip>(frames, 30);
    woken->pause();
    teller->setCurrentFrame(7);
    scene->setCovered(true);
    runFrames();
    teller->on(scope(), Events::COMPLETE, [&] {
        earlier->setLoop(false);
        later->setLoop(false);
        woken->play();
    });
    runFrames(3); // the teller ends its pass in the second
    scene->setCovered(false);
    runFrames();
    EXPECT_EQ(earlier->currentFrame(), 5);
    EXPECT_EQ(later->currentFrame(), 5);
    EXPECT_EQ(woken->currentFrame(), 3) << "its time from the step that woke it";
}

// What is covered is asked of each clip and tween at every frame and answered from what was asked before: the answers
// follow each move in and out of a covered scene, each cover and mask that changes, and each holder that goes.
TEST_F(AnimationTest, WhatIsCoveredFollowsEveryChangeOfCoverAndHolder) {
    std::vector<Texture> frames;
    for (int i = 0; i < 10; ++i) frames.push_back(solidTexture(4, 4, i + 1));
    const auto scene = stage().add<Sprite>();
    const auto building = scene->add<Sprite>();
    const auto clip = building->add<FrameClip>(frames, 30);
    const auto elsewhere = stage().add<Sprite>();
    const auto masked = building->addQuad({0, 0, 4, 4}, WHITE);
    const auto mask = make<Quad>(4, 4, WHITE);
    masked->setMask(mask);
    scene->setCovered(true);
    runFrames();
    ASSERT_TRUE(clip->covered() && mask->covered());
    EXPECT_EQ(clip->currentFrame(), 0);

    const auto expectPlays = [&](bool plays, const char* after) {
        const int before = clip->currentFrame();
        runFrames();
        EXPECT_EQ(clip->covered(), !plays) << after;
        EXPECT_EQ(clip->currentFrame() != before, plays) << after;
    };
    elsewhere->addChild(clip);
    expectPlays(true, "moved out of the covered scene");
    building->addChild(clip);
    expectPlays(false, "moved back in");
    building->removeChild(clip);
    expectPlays(true, "taken out");
    building->addChild(clip);
    expectPlays(false, "put back");
    building->setCovered(true);
    scene->setCovered(false);
    expectPlays(false, "covered nearer, the scene uncovered");
    building->setCovered(false);
    expectPlays(true, "nothing covered");
    scene->setCovered(true);
    expectPlays(false, "the scene covered again");

    const auto inSight = elsewhere->addQuad({0, 0, 4, 4}, WHITE);
    inSight->setMask(mask);
    EXPECT_FALSE(mask->covered()) << "a mask now of one in sight";
    masked->setMask(mask);
    EXPECT_TRUE(mask->covered()) << "a mask of one in the covered scene again";

    // What holds a clip further up moves, with the clip.
    const auto holder = scene->add<Sprite>();
    const auto inner = holder->add<FrameClip>(frames, 30);
    runFrames();
    ASSERT_TRUE(inner->covered());
    scene->removeChild(holder);
    EXPECT_FALSE(inner->covered());
    elsewhere->addChild(holder);
    const int before = inner->currentFrame();
    runFrames();
    EXPECT_NE(inner->currentFrame(), before);
    scene->addChild(holder);
    EXPECT_TRUE(inner->covered());
}

// A part without parts of its own that comes or goes, as the picture of a list's reused row does, changes what only it
// hangs from: the clips of a covered scene keep their answers, and the part has its own worked out anew.
TEST_F(AnimationTest, APartWithoutPartsThatMovesLeavesTheAnswersOfOthersAlone) {
    const auto scene = stage().add<Sprite>();
    const auto building = scene->add<Sprite>();
    const auto clips = addClips(*building, 20);
    const auto row = stage().add<Sprite>();
    scene->setCovered(true);
    runFrames();
    ASSERT_TRUE(clips.back()->covered());

    const auto walks = DisplayObject::coverWalks();
    const auto picture = row->addQuad({0, 0, 4, 4}, WHITE);
    runFrames();
    EXPECT_FALSE(picture->covered()) << "added in sight";
    building->addChild(picture);
    runFrames();
    EXPECT_TRUE(picture->covered()) << "moved into the covered scene";
    building->removeChild(picture);
    EXPECT_FALSE(picture->covered()) << "taken out";
    row->addQuad({0, 0, 4, 4}, WHITE)->dispose();
    runFrames();
    EXPECT_LE(DisplayObject::coverWalks() - walks, 3U) << "the clips asked anew";

    // One with parts moves them all.
    const auto holder = row->add<Sprite>();
    const auto inner = addClips(*holder, 1).front();
    runFrames();
    building->addChild(holder);
    EXPECT_TRUE(inner->covered());
    const int before = inner->currentFrame();
    runFrames();
    EXPECT_EQ(inner->currentFrame(), before);
    EXPECT_TRUE(clips.front()->covered());
}

// What is left out of the pictures is asked by each figure and panel beneath it at every second, and answered in the
// same way: the answers follow each part left out or seen again, each move, each mask and each holder that goes.
TEST_F(AnimationTest, WhatIsUnseenFollowsEveryChangeOfWhatIsLeftOutAndOfHolder) {
    const auto hud = stage().add<Sprite>();
    const auto panel = hud->add<Sprite>();
    const auto figure = panel->addQuad({0, 0, 4, 4}, WHITE);
    const auto elsewhere = stage().add<Sprite>();
    const auto other = elsewhere->addQuad({0, 0, 4, 4}, WHITE);
    const auto mask = make<Quad>(4, 4, WHITE);
    figure->setMask(mask);
    EXPECT_FALSE(figure->unseen());
    display().setUnseen(*hud, true);
    ASSERT_TRUE(figure->unseen() && mask->unseen());
    EXPECT_FALSE(other->unseen()) << "asked after one beneath what is left out";

    struct Step {
        const char* what;
        std::function<void()> change;
        bool figureUnseen, otherUnseen;
    };
    const Step steps[]{
        {"moved out", [&] { elsewhere->addChild(figure); }, false, false},
        {"moved back in", [&] { panel->addChild(figure); }, true, false},
        {"taken out", [&] { panel->removeChild(figure); }, false, false},
        {"put back", [&] { panel->addChild(figure); }, true, false},
        {"left out nearer too", [&] { display().setUnseen(*panel, true); }, true, false},
        {"the further one seen", [&] { display().setUnseen(*hud, false); }, true, false},
        {"the nearer one seen", [&] { display().setUnseen(*panel, false); }, false, false},
        {"the other left out", [&] { display().setUnseen(*elsewhere, true); }, false, true},
        {"its holder moved there", [&] { elsewhere->addChild(panel); }, true, true},
        {"its holder moved back", [&] { hud->addChild(panel); }, false, true},
        {"itself left out", [&] { display().setUnseen(*figure, true); }, true, true},
        {"itself seen", [&] { display().setUnseen(*figure, false); }, false, true},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(figure->unseen(), step.figureUnseen) << step.what;
        EXPECT_EQ(mask->unseen(), step.figureUnseen) << "its mask, " << step.what;
        EXPECT_EQ(other->unseen(), step.otherUnseen) << step.what;
    }
    other->setMask(mask);
    EXPECT_TRUE(mask->unseen()) << "a mask now of one left out";
    figure->setMask(mask);
    EXPECT_FALSE(mask->unseen()) << "a mask of one in the pictures again";
}

} // namespace
} // namespace qm::test
