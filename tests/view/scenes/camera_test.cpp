/*
 * Drives a BaseScene on a test stage with simulated touches, wheel steps and keys, and checks
 * where its camera comes to rest and how its layers are ordered. The fixture gives each scene a
 * background of its own size and looks at its middle at zoom 1, so the numbers in the tests follow
 * from that start. A glide or a zoom needs time, so the clock is advanced before the result is
 * read. The last tests cover the scene, change what the sort depends on, and read the order before
 * and after uncovering it.
 */
#include "game/core/events/lifecycle.hpp"
#include "support/stage/stage_test.hpp"
#include "view/scenes/camera/base_scene.hpp"

namespace qm {
namespace {

class CameraTest : public test::StageTest {
protected:
    // The window is 768 by 1024, so with the default size the scene starts at x = 384 - 1536 =
    // -1152 and y = 512 - 1024 = -512, well inside its edges.
    Ref<BaseScene> makeScene(Size size = {3072, 2048}, bool unlimited = false) {
        const auto scene = stage().add<BaseScene>(size, Rect(0, 0, 768, 1024), unlimited);
        scene->getLayer(BaseScene::LAYER_BACKGROUND)->addImage(test::solidTexture(4, 4))->setSize(size);
        scene->lookAt({size.width / 2, size.height / 2}, 1);
        return scene;
    }
};

TEST_F(CameraTest, ADragFollowsPastItsThresholdThenGlidesAndStopsAtTheEdge) {
    const auto scene = makeScene();
    const auto start = scene->position();
    press({400, 400});
    moveTo({440, 400});
    EXPECT_EQ(scene->position(), start);
    // The 40 pixels before the threshold are not made up for: the scene moves by 460 - 440 and
    // then by 470 - 460, which is 30 and not 70.
    moveTo({460, 400});
    moveTo({470, 400});
    EXPECT_EQ(scene->x(), start.x + 30);
    release({470, 400});
    advance(2s);
    // 15 * (0.92 + ... + 0.92^11)
    EXPECT_NEAR(scene->x(), start.x + 30 + 103.6, 1);

    // By now x is near -1152 + 30 + 103.6 = -1018, so a drag of 600 does not reach 0 by itself;
    // the glide does the rest and has to stop at the corner.
    drag({100, 100}, {700, 900}, 3);
    advance(3s);
    EXPECT_EQ(scene->position(), Point(0, 0));
    key(Key::RIGHT);
    EXPECT_EQ(scene->position(), Point(-35, 0));
}

TEST_F(CameraTest, PinchWheelAndDoubleTapZoomWithinTheLimits) {
    const auto scene = makeScene();
    // The spot in the scene under the pointer, taken before the zoom: it has to stay there, within
    // 3 units, while the scale changes.
    const auto under = scene->globalToLocal({100, 200});
    wheel({100, 200}, 1);
    advance(200ms);
    EXPECT_NEAR(scene->getAbsoluteZoom(), 1.16, 1e-9);
    EXPECT_LT(distance(scene->globalToLocal({100, 200}), under), 3);

    // Closing the gap from 400 to 100 asks for 1.16 / 4 = 0.29, and the lower limit holds the
    // scene at 0.6.
    pinch({384, 512}, 400, 100);
    EXPECT_EQ(scene->getAbsoluteZoom(), 0.6);
    advance(1s);

    // getZoom is relative to the limits, so 0 is the 0.6 that the pinch left. Taps 600ms apart
    // stay two single taps; 100ms apart, even with 10 pixels between them, they zoom in, and the
    // next pair zooms out again.
    for (const auto& [gap, zoom] : {std::pair(600ms, 0.0), std::pair(100ms, 1.0), std::pair(100ms, 0.0)}) {
        tap(Point(300, 300));
        advance(gap);
        tap(Point(310, 300));
        advance(1s);
        EXPECT_NEAR(scene->getZoom(), zoom, 1e-9);
    }
}

TEST_F(CameraTest, ASceneSmallerThanTheScreenIsScaledToFillItAndDoesNotCreep) {
    // Filling the window takes the larger of 768 / 700 and 1024 / 1000, about 1.097, so the width
    // fits exactly and the keys have no room sideways.
    const auto scene = makeScene({700, 1000});
    for (int i = 0; i < 3; ++i) key(Key::LEFT);
    EXPECT_EQ(scene->x(), 0);
    EXPECT_NEAR(scene->width(), 768, 1e-6);
}

TEST_F(CameraTest, AnUnlimitedSceneHasNoEdge) {
    const auto scene = makeScene({768, 1024}, true);
    scene->lookAt({-5000, 9000});
    EXPECT_EQ(scene->getShowRectangle().center(), Point(-5000, 9000));
}

TEST_F(CameraTest, LayersSortByTopOrByBottom) {
    const auto scene = makeScene();
    const auto& layer = scene->getLayer(BaseScene::LAYER_MAIN);
    // The tops are 50 and 0, the bottoms 60 and 100: by top, low comes last and so in front; by
    // bottom, tall does.
    const auto low = layer->addQuad({0, 50, 10, 10}, WHITE), tall = layer->addQuad({0, 0, 10, 100}, WHITE);
    scene->updateZSorting();
    EXPECT_EQ(layer->children().back(), low);
    scene->updateZSorting(BaseScene::LAYER_MAIN, ZSorting::SORT_ON_DISTNCE);
    EXPECT_EQ(layer->children().back(), tall);
    scene->updateZSorting(BaseScene::LAYER_MAIN, ZSorting::Kind(3));
    EXPECT_EQ(layer->children().back(), tall);

    // Numbers that name no layer: nothing is sorted or cleared, and a child goes on top.
    EXPECT_EQ(scene->getLayer(7), nullptr);
    scene->updateZSorting(0);
    scene->clearLayer(5);
    const auto stray = scene->addToLayer(make<Sprite>(), 7);
    EXPECT_EQ(stray->parent(), scene->getLayer(BaseScene::LAYER_TOP).get());

    // Emptying the scene unflattens its layers and disposes nothing.
    layer->flatten();
    scene->removeAllObjects();
    EXPECT_FALSE(layer->isFlattened());
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(low->parent(), nullptr);
    EXPECT_FALSE(low->disposed() || stray->disposed());
}

// Under a dialog over the whole screen a layer's order serves no picture: its sort waits, and is done as the scene is
// uncovered, before the first picture of it.
TEST_F(CameraTest, ACoveredSceneSortsItsLayersAsItIsUncovered) {
    const auto scene = makeScene();
    const auto& layer = scene->getLayer(BaseScene::LAYER_MAIN);
    const auto building = layer->addQuad({1500, 1000, 60, 60}, 0xFF0000);
    const auto walker = layer->addQuad({1520, 990, 20, 40}, 0x0000FF);
    scene->updateZSorting();
    // This point lies inside both quads whether the walker's top is at 990 or at 1010, so its
    // colour tells which of them is in front.
    const Point overlap = layer->localToGlobal({1530, 1020});
    const auto shownAtOverlap = [&] {
        runFrames();
        display().drawIfChanged();
        return display().windowPicture().pixel(toInt(overlap.x), toInt(overlap.y));
    };
    ASSERT_TRUE(test::isColor(shownAtOverlap(), 0xFF0000)) << "the walker behind the building";

    scene->setCovered(true);
    runFrames();
    walker->setY(1010);
    scene->updateZSorting();
    // A sort of another kind on another layer must not take the place of the one that waits for
    // the main layer.
    scene->updateZSorting(BaseScene::LAYER_TOP, ZSorting::SORT_ON_DISTNCE);
    EXPECT_EQ(layer->children().back(), building) << "the sort waits while covered";
    scene->setCovered(false);
    EXPECT_EQ(layer->children().back(), walker) << "sorted before any frame";
    EXPECT_TRUE(test::isColor(shownAtOverlap(), 0x0000FF)) << "the walker now in front";
    EXPECT_EQ(repairedAgainstWhole(), 0);

    // Sorted at once while in sight, as before.
    walker->setY(900);
    scene->updateZSorting();
    EXPECT_EQ(layer->children().back(), building);
}

// A scene kept sorted sorts its main layer at its period and at each of the game's seconds. Covered, it hears neither
// from the first that finds it so; it sorts as it is uncovered, and from then on at its period and seconds again.
TEST_F(CameraTest, ASceneKeptSortedWaitsWithoutItsTimerOrSecondsWhileCovered) {
    const auto scene = makeScene();
    const auto& layer = scene->getLayer(BaseScene::LAYER_MAIN);
    const auto low = layer->addQuad({1500, 1000, 60, 60}, 0xFF0000);
    const auto high = layer->addQuad({1500, 900, 60, 60}, 0x0000FF);
    scene->keepSorted(150ms);
    const auto frontmost = [&] { return layer->children().back(); };
    // keepSorted does not sort at once: high, added last, is still in front although its top, 900,
    // is less than low's 1000.
    ASSERT_EQ(frontmost(), high);
    advance(200ms);
    EXPECT_EQ(frontmost(), low) << "at its period";
    const auto second = [] { dispatch(ManagerStream::UPDATE_TIME); };
    high->setY(1100);
    second();
    EXPECT_EQ(frontmost(), high) << "at the second";

    const auto registrations = Registration::liveCount();
    scene->setCovered(true);
    // One period passes with no second dispatched, and that is enough for both registrations to
    // go.
    advance(200ms);
    EXPECT_EQ(Registration::liveCount(), registrations - 2) << "neither its timer nor the seconds";
    low->setY(1200);
    second();
    advance(1s);
    EXPECT_EQ(Registration::liveCount(), registrations - 2);
    EXPECT_EQ(frontmost(), high) << "the sort waits while covered";
    scene->setCovered(false);
    EXPECT_EQ(frontmost(), low) << "sorted before any frame";
    EXPECT_EQ(Registration::liveCount(), registrations);

    high->setY(1300);
    advance(200ms);
    EXPECT_EQ(frontmost(), high) << "at its period again";
    low->setY(1400);
    second();
    EXPECT_EQ(frontmost(), low) << "and at the seconds";
}

} // namespace
} // namespace qm
