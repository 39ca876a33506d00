#include "game/core/events/world.hpp"
#include "game/model/game_utils.hpp"
#include "platform/display/display.hpp"
#include "support/harness/bus_recorder.hpp"
#include "support/view/view_test.hpp"
#include "support/windows/recording_windows.hpp"
#include "view/graphics/animation/animation_manager.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/map_view.hpp"
#include "view/scenes/world/world_constants_2d.hpp"
#include "view/scenes/world/world_panel.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::ElementsAre;

/// The controller on the pack's own world atlas, over a world manager that is not there: every cell stays loading.
class WorldControllerTest : public test::ViewTest {
protected:
    WorldControllerTest() : ViewTest(LOADED) { PanelManager::updateScaleAndCoef(768, 1024); }
    ~WorldControllerTest() override { _world.reset(); }

    void open(WorldTarget target = {.position = Point(10, 10)}) {
        _world = make<World>(std::move(target), Weak<Sprite>(&stage()));
        _world->initialize();
        advance(3s);
    }
    void close() {
        _world->finalize();
        _world.reset();
        runFrames(2);
    }

    test::RecordingWindows _windows;
    Ref<World> _world;
};

TEST_F(WorldControllerTest, LoadsTheAtlasOnceAndStartsBehindTheWaitOverlay) {
    test::BusRecorder bus(ManagerStream::WORLD_LOADED);
    _world = make<World>(WorldTarget{.position = Point(3, 3)}, Weak<Sprite>(&stage()));
    _world->initialize();
    EXPECT_THAT(_windows.openNames(), ElementsAre("cityWaitResponseDialog"));
    EXPECT_EQ(_world->view(), nullptr) << "until the atlas is in";
    advance(3s);
    ASSERT_NE(_world->view(), nullptr);
    EXPECT_TRUE(_windows.openNames().empty());
    EXPECT_THAT(bus.take(), ElementsAre("worldLoaded"));
    EXPECT_TRUE(TextureManager::isTextureAtlas(WorldConstants2D::worldAtlasTexture));
    EXPECT_EQ(MapTile::getTexture("main_tail").size(), Size(670, 670)) << "the pack's ground";
    saveScreenshot("world_controller_empty");

    close();
    EXPECT_TRUE(TextureManager::isTextureAtlas(WorldConstants2D::worldAtlasTexture)) << "kept for the next opening";
    _world = make<World>(WorldTarget{.position = Point(3, 3)}, Weak<Sprite>(&stage()));
    _world->initialize();
    EXPECT_NE(_world->view(), nullptr) << "the second opening starts at once";
}

TEST_F(WorldControllerTest, TheOpeningsPopUpAndMarchActOnceAndLookAtMovesTheMap) {
    std::vector<std::string> heard;
    Scope listening;
    listen(listening, ManagerStream::WORLD_LOCATON_OPEN_INFO,
           [&](Point at) { heard.push_back(fmt::format("info {}", at.x)); });
    listen(listening, ManagerStream::WORLD_LOCATON_OPEN_ATTACK, [&](const WorldAttack& attack) {
        heard.push_back(fmt::format("attack {} {}", attack.marchType, attack.position.x));
    });
    open({.position = Point(4, 4), .showInfo = true, .marchType = 2});
    EXPECT_THAT(heard, ElementsAre("info 4", "attack 2 4"));

    heard.clear();
    const auto before = _world->view()->scene()->position();
    dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, {.position = Point(60, -40)});
    EXPECT_NE(_world->view()->scene()->position(), before);
    dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON,
             {.position = Point(61, -40), .showInfo = true, .marchType = 0});
    dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, {.position = std::nullopt, .showInfo = true, .marchType = 3});
    EXPECT_THAT(heard, ElementsAre("info 61"));
    const auto anchor = _world->view()->scene()->localToGlobal(MapTile::getTilePosition({61, -40}));
    EXPECT_NEAR(anchor.x, 384, 1);
    EXPECT_NEAR(anchor.y, 512, 1);
}

TEST_F(WorldControllerTest, TwentyOpeningsLeaveWhatOneLeaves) {
    open();
    close();
    const auto objects = DisplayObject::liveCount();
    const auto registrations = Registration::liveCount();
    const auto textures = TextureManager::sizeTextures();
    for (int i = 0; i < 20; ++i) {
        open({.position = Point(i * 7, -i * 5)});
        close();
    }
    EXPECT_EQ(DisplayObject::liveCount(), objects);
    EXPECT_EQ(Registration::liveCount(), registrations);
    EXPECT_EQ(TextureManager::sizeTextures(), textures);
    EXPECT_EQ(AnimationManager::count(), 0);
}

} // namespace
} // namespace qm
