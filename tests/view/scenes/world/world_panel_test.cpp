/*
 * Opens and closes the world controller against the pack's atlas and a window recorder, checks
 * what it shows and leaves behind, and then tries the hint and the level badge of a place on that
 * same atlas. The first opening has no view until the atlas is in, while later ones find it kept
 * and start at once. The hint fixture relies on this by opening and closing a world once before
 * its tests. Openings and requests to look elsewhere carry a target that may also ask for an info
 * window or a march.
 */
#include "game/core/events/world.hpp"
#include "game/model/game_utils.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/codes/location_codes.hpp"
#include "platform/display/display.hpp"
#include "support/harness/bus_recorder.hpp"
#include "support/view/view_test.hpp"
#include "support/windows/recording_windows.hpp"
#include "view/graphics/animation/animation_manager.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/world/location_level_hint.hpp"
#include "view/scenes/world/location_level_icon.hpp"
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

    // Three seconds are enough for the first loading of the atlas, so view() is there when this
    // returns.
    void open(WorldTarget target = {.position = Point(10, 10)}) {
        _world = make<World>(std::move(target), Weak<Sprite>(&stage()));
        _world->initialize();
        advance(3s);
    }
    // Finalizes before letting go, and then runs two frames so that work put off to a later frame
    // is over before a test counts what is left.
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

TEST_F(WorldControllerTest, AMapLeftBeforeItsFirstFrameLeavesNoOverlay) {
    open();
    close();
    _world = make<World>(WorldTarget{.position = Point(3, 3)}, Weak<Sprite>(&stage()));
    _world->initialize();
    ASSERT_NE(_world->view(), nullptr) << "the atlas is in: it starts at once";
    // No frame has run since initialize(), so the world is ended in the middle of its opening; an
    // overlay opened by then must still go away.
    _world->finalize();
    runFrames(2);
    EXPECT_TRUE(_windows.openNames().empty());
}

TEST_F(WorldControllerTest, TheOpeningsPopUpAndMarchActOnceAndLookAtMovesTheMap) {
    std::vector<std::string> heard;
    // Declared after `heard`, so it is destroyed first and the listeners that write to the list
    // are gone before the list is.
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
    // March type 0 asks for no march, so the target before this one gives just its info. Without a
    // position this target is dropped whole, its info and march with it, which also leaves the map
    // at (61, -40) for the check below.
    dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, {.position = std::nullopt, .showInfo = true, .marchType = 3});
    EXPECT_THAT(heard, ElementsAre("info 61"));
    const auto anchor = _world->view()->scene()->localToGlobal(MapTile::getTilePosition({61, -40}));
    EXPECT_NEAR(anchor.x, 384, 1);
    EXPECT_NEAR(anchor.y, 512, 1);
}

TEST_F(WorldControllerTest, TwentyOpeningsLeaveWhatOneLeaves) {
    // One opening first pays for what stays on purpose, such as the atlas. Counts taken after it
    // must not grow, so a single object lost per opening would show as 20.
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

namespace qm {
namespace {

class LocationHintTest : public WorldControllerTest {
protected:
    LocationHintTest() {
        // The atlas outlives the world that loaded it, so opening and closing one is enough for
        // the hints and badges to find their pictures.
        open(); // for the pack's atlas
        close();
        WorldConstants2D::buildAnimationDictionary();
    }
    // An alliance id of 0 leaves the owner without an alliance record, which is how a test gets a
    // hint with no emblem and no tag.
    std::shared_ptr<LocationDataObject> city(std::string firstName, std::string lastName, int allianceId) {
        auto record = std::make_shared<LocationDataObject>();
        record->type = LocationCodes::TYPE_CITY;
        record->level = 12;
        record->name = "Highmoor";
        record->user = std::make_shared<UserDataObject>();
        record->user->firstName = std::move(firstName);
        record->user->lastName = std::move(lastName);
        if (allianceId) {
            record->user->alliance = std::make_shared<AllianceDataObject>();
            record->user->alliance->id = allianceId;
            record->user->alliance->tag = "OAK";
        }
        return record;
    }
    // Gives the hint a holder of its own at `at`, and returns after a second, when it has slid
    // out. Hints of one test share `_closed`, so it counts their closings together.
    Ref<LocationLevelHint> show(std::shared_ptr<LocationDataObject> record, Point at = {400, 400}) {
        const auto holder = stage().add<Sprite>();
        holder->setPosition(at);
        auto hint = make<LocationLevelHint>(std::move(record), Callback<>(scope(), [this] { ++_closed; }), holder);
        advance(1s);
        return hint;
    }
    int _closed = 0;
};

TEST_F(LocationHintTest, SlidesOutWithTheOwnerCutToItsWidthAndBackOnClose) {
    const auto shortName = show(city("Aldric", "Vane", 0), {420, 200});
    EXPECT_EQ(shortName->ownerLine(), "Aldric Vane");
    EXPECT_EQ(shortName->cityLine(), "Highmoor");
    EXPECT_EQ(shortName->emblem(), nullptr) << "no alliance, no emblem";
    const auto longName =
        show(city("Bartholomew-Maximilian", "Featherstonehaugh of the Northern Marches", 5), {420, 400});
    // Just the start is compared, because the end of so long a name is cut to the width.
    EXPECT_TRUE(longName->ownerLine().starts_with("[OAK] Bartholomew"));
    longName->addAlliance(MapTile::getTexture("allance_member"));
    EXPECT_NE(longName->statusIcon(), nullptr);

    auto camp = std::make_shared<LocationDataObject>();
    camp->type = LocationCodes::TYPE_ENEMY;
    camp->level = 4;
    const auto campHint = show(camp, {420, 600});
    EXPECT_FALSE(campHint->ownerLine().empty()) << "the name of its type";
    EXPECT_EQ(campHint->cityLine(), "");
    ASSERT_NE(campHint->avatar(), nullptr);
    EXPECT_NE(campHint->avatar()->picture(), nullptr) << "the camp's icon from the world atlas";
    saveScreenshot("location_hints");

    longName->close();
    advance(1s);
    EXPECT_EQ(_closed, 1);
    longName->removeAlliance();
    EXPECT_EQ(longName->statusIcon(), nullptr);
}

TEST_F(LocationHintTest, ABadgeLaysOutItsLevelInTheWorldAtlasDigits) {
    auto record = std::make_shared<LocationDataObject>();
    record->type = LocationCodes::TYPE_FOOD;
    record->level = 123;
    const auto badge = stage().add<Sprite>();
    badge->setPosition(200, 500);
    const auto wide = badge->addChild(makeLocationLevelIcon(record));
    // Copies the record before changing its type, so that the one given to the first badge stays
    // as it was.
    record = std::make_shared<LocationDataObject>(*record);
    record->type = LocationCodes::TYPE_OBELUS;
    const auto infinite = badge->addChild(makeLocationLevelIcon(record));
    infinite->setX(infinite->x() + 120);
    runFrames(2);
    saveScreenshot("location_badges");
    // Three digits at 0.8 and the background: all within the background.
    const auto box = wide->boundsIn(wide.get());
    EXPECT_LE(box.width, MapTile::getTexture("levelLocation").width() + 1);
    // The level is still 123 in the copy, yet no digits are added for this type.
    EXPECT_EQ(infinite->numChildren(), 2) << "background and the infinity sign";
}

} // namespace
} // namespace qm
