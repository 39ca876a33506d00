/*
 * Takes the alliance world through its life: loading its files behind a wait dialog, opening on a
 * point, keeping its zoom and leaving nothing behind. open() waits until loading is done, and
 * close() finalizes before it lets go and then runs two frames. The atlas, the bit buffer and the
 * stored zoom outlive a single opening, so several tests open the map twice to see what the second
 * finds.
 */
#include "game/core/events/scene.hpp"
#include "game/core/events/server/connection.hpp"
#include "game/core/game_settings.hpp"
#include "game/model/game.hpp"
#include "game/model/game_proxy.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/scope.hpp"
#include "view/scenes/alliance/alliance_map_fixture.hpp"
#include "view/scenes/alliance/cities_map.hpp"
#include "view/scenes/alliance/gexagone.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/camera/camera.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

/// The map as the panel makes it, from the sample pack's files.
class AllianceWorldTest : public test::AllianceMapTest {
protected:
    // Not the fixture's atlas but the pack's, loaded as on a first opening.
    AllianceWorldTest() : AllianceMapTest({768, 1024}, false) {
        // The buffer is static; one left by an earlier test would hide whether this opening loads
        // it.
        AllianceMapConstants::bitBuffer.reset();
        user().cities[model::MAIN_CITY]->position = Point(72, 95);
    }
    // Must come before the fixture's own teardown, which finalizes the proxy and removes the atlas
    // the map draws from.
    ~AllianceWorldTest() override { close(); }

    AllianceWorld& open() {
        _world = make<AllianceWorld>(Point(72, 95), &stage());
        _world->initialize();
        advance(2s);
        return *_world;
    }
    void close() {
        if (_world) _world->finalize();
        _world.reset();
        runFrames(2);
    }
    /// The world position whose mapped point is at the centre of the screen.
    Point centreInMap() {
        // Undoes the scene's shift and scale, giving a point in map pixels. On a 768 px wide stage
        // with the scene at x 100 and scale 0.5 that is (384 - 100) / 0.5 = 568. One scale serves
        // both axes.
        const auto& scene = *_world->view()->scene();
        const auto size = stage().size();
        return {(size.width / 2 - scene.x()) / scene.scaleX(), (size.height / 2 - scene.y()) / scene.scaleX()};
    }

    Ref<AllianceWorld> _world;
};

TEST_F(AllianceWorldTest, LoadsItsFilesOnceAndOpensOnTheCityBehindTheWaitDialog) {
    open();
    ASSERT_NE(_world->view(), nullptr);
    ASSERT_NE(_world->view()->scene(), nullptr);
    EXPECT_EQ(_windows.timesOpened("cityWaitResponseDialog"), 1);
    // Opened once and already closed again by the time the map stands.
    EXPECT_THAT(_windows.openNames(), testing::Not(testing::Contains("cityWaitResponseDialog")));
    ASSERT_TRUE(AllianceMapConstants::bitBuffer);
    EXPECT_EQ(AllianceMapConstants::bitBuffer->size(), Size(100, 100));
    const auto centre = centreInMap();
    const auto city = AllianceWorld::worldCoordsToPixels(72, 95);
    EXPECT_NEAR(centre.x, city.x, 1);
    EXPECT_NEAR(centre.y, city.y, 1);
    EXPECT_FALSE(_world->view()->ground()->tileCount() == 0);
    saveScreenshot("alliance_world_opened");

    // While the cache keeps the atlas, a second opening is built at once.
    close();
    _world = make<AllianceWorld>(Point(72, 95), &stage());
    _world->initialize();
    // No time passes between initialize() and this check, so the scene must be built within the
    // call.
    ASSERT_NE(_world->view()->scene(), nullptr);
}

TEST_F(AllianceWorldTest, AMapLeftWhileItLoadsBuildsNothingAndTakesItsWaitDialogAlong) {
    _world = make<AllianceWorld>(Point(72, 95), &stage());
    _world->initialize();
    EXPECT_THAT(_windows.openNames(), testing::Contains("cityWaitResponseDialog"));
    // Closed before any time passes, so the files would arrive during the two seconds below, when
    // there is no map left to build.
    close();
    advance(2s);
    EXPECT_THAT(_windows.openNames(), testing::Not(testing::Contains("cityWaitResponseDialog")));
    EXPECT_EQ(stage().numChildren(), 0);
}

TEST_F(AllianceWorldTest, ACityOutsideTheMapOpensItOnTheTemple) {
    _world = make<AllianceWorld>(Point(5000, 5000), &stage());
    _world->initialize();
    advance(2s);
    const auto centre = centreInMap();
    // The temple stands at world (0, 0), which maps to (126, 35).
    EXPECT_NEAR(centre.x, 126, 1);
    EXPECT_NEAR(centre.y, 35, 1);
}

TEST_F(AllianceWorldTest, KeepsItsZoomForTheRun) {
    open();
    EXPECT_DOUBLE_EQ(_world->view()->scene()->getZoom(), 1);
    _world->view()->scene()->setZoom(0.25);
    // Gives the zoom time to settle and be stored before the map goes.
    advance(500ms);
    close();
    EXPECT_NEAR(parseNumber(GameProxy::settings().getParamsDampMemory("34*").value_or("")), 0.25, 0.01);
    open();
    EXPECT_NEAR(_world->view()->scene()->getZoom(), 0.25, 0.01);
}

TEST_F(AllianceWorldTest, TwentyOpeningsLeaveWhatOneLeaves) {
    const auto counts = [] {
        return std::tuple(DisplayObject::liveCount(), Registration::liveCount(), TextureManager::sizeTextures());
    };
    // The first round fills the caches that are meant to stay, so the count after it is the
    // baseline, not the count before.
    open();
    close();
    advance(3s);
    const auto once = counts();
    for (int round = 0; round < 20; ++round) {
        open();
        drag({500, 500}, {200, 300});
        close();
    }
    // What is released with a delay must be gone before counting, as it was for the baseline.
    advance(3s);
    EXPECT_EQ(counts(), once);
}

} // namespace
} // namespace qm
