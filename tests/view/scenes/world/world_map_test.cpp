/*
 * Opens a world map on the test stage and checks what it shows: the sectors around the camera, the
 * remembered zoom, the batched places, the home pointer, the marches and the centre coordinates.
 * Tests put cells, settings and marches in place first and then call open(), so the view meets
 * them as it starts; later changes reach it as events or as direct moves of its scene. Frames pass
 * through runFrames() and advance(), so a check between two such calls pins the moment at which
 * something happens. The table test of the march clips needs no view at all.
 */
#include "game/core/events/hud.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/scene.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/hud.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/protocol/records/march.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "platform/display/display.hpp"
#include "platform/display/frame_clip.hpp"
#include "support/harness/bus_recorder.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/world/location_city.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/map_view.hpp"
#include "view/scenes/world/world_marsh.hpp"
#include "view/windows/view_manager.hpp"
#include "world_fixture.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::ElementsAre;

class MapViewTest : public test::WorldViewTest {
protected:
    explicit MapViewTest(PixelSize size = {768, 1024}) : WorldViewTest(size) {}
    ~MapViewTest() override {
        if (_view) _view->finalize();
    }

    // Replaces the held view without finalizing the old one, so a test that opens twice has to
    // finalize the first itself. The two frames let the start settle before a test looks at
    // sectors or figures.
    void open(Point at = {0, 0}) {
        _view = make<MapView>();
        _view->initialize(at, Weak<Sprite>(&stage()));
        runFrames(2);
    }
    std::vector<std::string> sectorKeys() const {
        std::vector<std::string> keys;
        for (const auto& [key, sector] : _view->sectors()) keys.push_back(key);
        return keys;
    }
    // Makes a march from home and returns the queue, which the test goes on changing through the
    // same pointer. Direction 1 walks out, 2 stands at the target and 3 walks home; with `total`
    // 100 and `left` 50 an outbound march is half way. The default marshal of -1 means a march
    // without a marshal. A march made before open() has its figure when the map starts, while a
    // later one needs UNITS_MARCH_ADD_QUEUE.
    std::shared_ptr<model::QueueMarch> march(std::string key, Point target, int direction, int total, int left,
                                             int targetType = 9, int marshalId = -1) {
        MarchDataObject data;
        data.cityId = model::MAIN_CITY;
        data.key = std::move(key);
        data.direction = direction;
        data.marshalId = marshalId;
        data.type = 1;
        data.timeLeft = left;
        data.allTime = total;
        auto attacked = std::make_shared<LocationDataObject>();
        attacked->x = toInt(target.x);
        attacked->y = toInt(target.y);
        attacked->type = targetType;
        data.attacked = attacked;
        auto queue = std::make_shared<model::QueueMarch>(data);
        user().queueMarch.push_back(queue);
        game().taskManager->startTask(model::Task::MARCH, queue);
        return queue;
    }
    /// The countdown keeps a second of slack above what the server said.
    void setLeft(const std::shared_ptr<model::QueueMarch>& queue, int seconds) {
        // For example setLeft(queue, 50) passes 49, the second of slack makes it 50 again, and a
        // march of 100 seconds stands half way.
        game().taskManager->updateTask(queue->cityId, model::Task::MARCH, queue->key, seconds - 1);
    }
    /// In full-screen mode, with home far above and a little to the left, at both ends of the zoom.
    void expectThePointerBelowTheKeys() {
        PanelManager::open(Panels::WORLD_HOME_POINTER_RPANEL);
        HomePointerCoords placed;
        listen(_scope, ManagerStream::HOME_POINTER_PLACE, [&](const HomePointerCoords& coords) { placed = coords; });
        for (const char* zoom : {"0", "1"}) {
            SCOPED_TRACE(zoom);
            GameProxy::settings().setParamsDampMemory("13*", zoom);
            open();
            dispatch(ManagerStream::UPDATE_WORLD_PANELS, true);
            // Cell (1, 30) in the middle leaves home 30 cells up and one to the left, so the
            // pointer sits on the left half of the top edge, where the keys are.
            _view->lookAt({1, 30});
            EXPECT_LT(placed.point.x, ViewManager::stageWidth() / 2.0);
            EXPECT_NEAR(placed.point.y, 100 + 65, 1e-6);
            _view->finalize();
            _view.reset();
        }
    }
    // Searches the live sectors and gives null when none holds the cell. The pointer does not own
    // the location, so it must not be kept across a camera move that ends the sector.
    LocationCity* locationAt(Point cell) const {
        for (const auto& [key, sector] : _view->sectors()) {
            for (const auto& location : sector->locations()) {
                if (location->locPosition() == cell) return location.get();
            }
        }
        return nullptr;
    }
    // Figures stand in the order in which their marches were added. A missing index throws through
    // at(), while the cast is unchecked and relies on the figures being WorldMarsh objects.
    WorldMarsh& figure(std::size_t index = 0) {
        return static_cast<WorldMarsh&>(*_view->marches()->figures().at(index));
    }

    Ref<MapView> _view;
};

TEST_F(MapViewTest, OpensCentredWithTheSectorsOfTheScreenAndTheirCells) {
    cell(0, 0, 3, 5)->location->user = owner(1, 5);
    cell(1, 0, 9, 1);
    open();
    const auto anchor = MapTile::getTilePosition({0, 0});
    const auto centre = _view->scene()->localToGlobal(anchor);
    EXPECT_NEAR(centre.x, 384, 1);
    EXPECT_NEAR(centre.y, 512, 1);
    EXPECT_EQ(_view->scene()->getZoom(), 1) << "a new run opens fully in";
    EXPECT_GE(_view->sectors().size(), 2u);
    for (const auto& [key, sector] : _view->sectors()) EXPECT_EQ(sector->locations().size(), 9u) << key;
    saveScreenshot("world_map_fixture");
}

TEST_F(MapViewTest, SectorsComeAndGoWithTheCameraAndComeBackAsked) {
    open();
    const auto first = sectorKeys();
    const int askedAtFirst = _cache.asked;
    drag({700, 500}, {100, 500}, 10);
    advance(2s);
    const auto moved = sectorKeys();
    EXPECT_NE(moved, first);
    drag({100, 500}, {700, 500}, 10);
    advance(2s);
    EXPECT_EQ(sectorKeys(), first);
    // Asks for at least as many new requests as there were sectors at first: with 6 of them and 6
    // requests so far, the count has to reach 12.
    EXPECT_GT(_cache.asked, askedAtFirst + int(first.size()) - 1) << "a sector that came back asks the cache again";

    runFrames(5);
    const int asked = _cache.asked;
    runFrames(5);
    EXPECT_EQ(_cache.asked, asked) << "a still frame touches no sector";
}

TEST_F(MapViewTest, APanMakesASectorAFrameAndEndsThoseBehindOneAFrameUnlessTheyComeBackFirst) {
    open();
    // A copy that holds references, so ended tiles can still be examined and compared by identity
    // after the view has dropped them.
    const auto first = _view->sectors();
    const auto& range = _view->sectorRange();
    // Rows in the range, which is how many sectors one column holds; with at least two, ending one
    // leaves another still waiting.
    const int column = range.endRow - range.firstRow;
    ASSERT_GE(column, 2);
    const double startX = _view->scene()->x();
    // One sector's width on the screen: moving the scene left by it puts one column behind the
    // view and brings one in ahead.
    const double step = MapTile::WIDTH_SIZE * _view->scene()->scaleX();

    _view->scene()->setX(startX - step);
    runFrames(1);
    // With a column of 3, one frame ends one sector and leaves 2 waiting, and makes just one of
    // the new ones.
    EXPECT_EQ(_view->leavingSectors(), std::size_t(column - 1)) << "one of the column behind is ended a frame";
    int made = 0;
    for (const auto& [key, sector] : _view->sectors()) made += !first.contains(key);
    EXPECT_EQ(made, 1);
    Ref<MapTile> ended;
    for (const auto& [key, sector] : first) {
        if (!_view->sectors().contains(key) && sector->disposed()) ended = sector;
    }
    ASSERT_TRUE(ended) << "the first of them is ended at once";

    _view->scene()->setX(startX);
    runFrames(1);
    // The waiting sectors have to be the very same objects again, while the one already ended is
    // made anew under its key within this single frame.
    for (const auto& [key, sector] : first) {
        ASSERT_TRUE(_view->sectors().contains(key)) << key;
        if (sector != ended) EXPECT_EQ(_view->sectors().at(key), sector) << key << " came back before its end";
    }
    // The column that had begun to come in now lies behind and has to end in its turn; a frame for
    // each of its rows is enough.
    runFrames(column);
    EXPECT_EQ(_view->leavingSectors(), 0u);
    EXPECT_EQ(_view->sectors().size(), first.size());
    for (const auto& [key, sector] : first) EXPECT_FALSE(_view->sectors().at(key)->disposed()) << key;
}

TEST_F(MapViewTest, TheZoomIsRememberedForTheRunAfterItSettles) {
    open();
    _view->scene()->setZoom(0);
    // The save waits for the zoom to rest: nothing is stored after 200 ms, and the value is there
    // by 400 ms.
    advance(200ms);
    EXPECT_EQ(GameProxy::settings().getParamsDampMemory("13*"), std::nullopt);
    advance(200ms);
    EXPECT_EQ(GameProxy::settings().getParamsDampMemory("13*"), "0");
    _view->finalize();
    open();
    EXPECT_EQ(_view->scene()->getZoom(), 0);
    saveScreenshot("world_map_far");
    const auto range = _view->sectorRange();
    EXPECT_GE(range.count(), 4);
}

TEST_F(MapViewTest, ItOpensFullyInDuringTheTutorial) {
    // The far zoom is stored on purpose, to show that an unfinished tutorial overrides it.
    GameProxy::settings().setParamsDampMemory("13*", "0");
    game().tutorialComplete = false;
    open();
    EXPECT_EQ(_view->scene()->getZoom(), 1);
}

TEST_F(MapViewTest, ABurstOfUpdatesSortsTheLocationsOnce) {
    open();
    advance(100ms);
    auto& layer = *_view->scene()->getLayer(BaseScene::LAYER_MAIN);
    // Put the topmost last, and see it back in order after one sort.
    layer.setChildIndex(layer.childAt(0), layer.numChildren() - 1);
    for (int i = 0; i < 5; ++i) {
        arrive(cell(0, 0, 5, 1));
        advance(20ms);
    }
    // The last record is shown in the frame after the one that took it in, and the sort comes after that.
    advance(100ms);
    for (int i = 1; i < layer.numChildren(); ++i) EXPECT_LE(layer.childAt(i - 1)->y(), layer.childAt(i)->y());
}

TEST_F(MapViewTest, AWholeScreenOfCellsIsShownOverAFewFrames) {
    open();
    WorldCells arrived;
    for (const auto& [key, sector] : _view->sectors()) {
        for (const auto& location : sector->locations()) {
            const auto point = location->locPosition();
            arrived[location->keyXY()] = cell(toInt(point.x), toInt(point.y), 5, 2);
        }
    }
    // With no more cells than one frame's share, the spread over frames could not be seen.
    ASSERT_GT(int(arrived.size()), MapView::LOCATIONS_A_FRAME);
    const auto shown = [&] {
        int count = 0;
        for (const auto& [key, sector] : _view->sectors()) {
            for (const auto& location : sector->locations()) count += location->locationType() == 5;
        }
        return count;
    };
    dispatch(ManagerStream::WORLD_UPDATE_LOCATION, arrived);
    runFrames(1);
    EXPECT_EQ(shown(), 0) << "the frame that took the reply in shows none of it";
    runFrames(1);
    EXPECT_EQ(shown(), MapView::LOCATIONS_A_FRAME);
    // One share is already shown, so the integer division covers the rest: 36 cells at 10 a frame
    // would need 3 more frames, and 36 / 10 is 3. An exact multiple gets one frame to spare.
    runFrames(int(arrived.size()) / MapView::LOCATIONS_A_FRAME);
    EXPECT_EQ(shown(), int(arrived.size()));

    // A pan makes a few new sectors a frame; a jump makes all at once.
    _view->lookAt({300, 300});
    // No frame has run since the jump, so the sectors were made inside lookAt() itself.
    EXPECT_EQ(_view->sectorRange().count(), int(_view->sectors().size()));
}

// The places' layer is one kept batch: it must look as the places drawn one by one, before and after a place
// changes, while the clips in it play on.
TEST_F(MapViewTest, ThePlacesAreDrawnFromOneKeptBatchThatShowsEachChangeAndPlaysTheirClips) {
    cell(0, 0, 3, 5)->location->user = owner(1, 5);
    cell(1, 0, 9, 1);
    cell(-1, 1, 5, 3);
    cell(0, 1, 12, 1)->location->subtype = 1;
    open();
    // A clip on the wonder, as its smoke would be.
    const auto smoke = locationAt({0, 1})->addChild(
        make<FrameClip>(std::vector{test::solidTexture(20, 20, 0xFF0000), test::solidTexture(20, 20, 0x0000FF)}, 10));
    smoke->setPosition(-10, -120);
    Sprite& places = *_view->scene()->getLayer(BaseScene::LAYER_MAIN);
    // Kept from the second picture that finds nothing changed.
    const auto kept = [&] {
        screenshot();
        return screenshot();
    };
    // The reference picture: with the batch off, the layer draws child by child. That takes the
    // batch apart, which is why kept() is called again before the batch is next examined.
    const auto drawnOneByOne = [&] {
        places.unflatten();
        const Bitmap picture = screenshot();
        places.flatten();
        return picture;
    };
    const Bitmap first = kept();
    ASSERT_GT(places.flatQuads(), 0);
    // Read before drawnOneByOne() drops the batch, to be compared with the count after the clip
    // has played.
    const int quads = places.flatQuads();
    EXPECT_EQ(places.flatLivePlaces(), 1) << "the clip keeps a place";
    EXPECT_EQ(first, drawnOneByOne());

    kept();
    const int frame = smoke->currentFrame();
    advance(150ms);
    EXPECT_NE(smoke->currentFrame(), frame) << "the clip plays";
    const Bitmap played = screenshot();
    EXPECT_EQ(places.flatQuads(), quads) << "and the batch stays";
    EXPECT_NE(played, first);
    EXPECT_EQ(played, drawnOneByOne());

    // The camp grows: its badge shows the new level in the next picture, and the batch is kept anew.
    kept();
    arrive(cell(1, 0, 9, 12));
    runFrames(3);
    ASSERT_EQ(locationAt({1, 0})->cell()->location->level, 12);
    const Bitmap grown = screenshot();
    EXPECT_NE(grown, played);
    EXPECT_EQ(grown, drawnOneByOne());
    kept();
    EXPECT_GT(places.flatQuads(), 0);
    EXPECT_EQ(screenshot(), grown);
}

TEST_F(MapViewTest, TheHomePointerShowsOnlyWithTheHomeOutOfTheFrame) {
    PanelManager::open(Panels::WORLD_HOME_POINTER_RPANEL);
    // Listens before open(), since the first hide is sent while the map starts.
    test::BusRecorder bus(ManagerStream::HOME_POINTER_PLACE, ManagerStream::HOME_POINTER_HIDE);
    open();
    EXPECT_EQ(bus.take().back(), "homePointerHide");

    HomePointerCoords placed;
    listen(_scope, ManagerStream::HOME_POINTER_PLACE, [&](const HomePointerCoords& coords) { placed = coords; });
    _view->lookAt({20, 0});
    EXPECT_EQ(bus.take().back(), "homePointerPlace");
    EXPECT_NEAR(placed.point.x, 150, 1) << "on the frame's left edge";
    EXPECT_GT(placed.distance, 10);
    EXPECT_NEAR(std::abs(placed.angle), 0, 10) << "from home, pointing right toward the frame";
}

// In full-screen mode a pointer on the top edge's left half steps below the world top bar's keys, at every zoom.
TEST_F(MapViewTest, InFullScreenThePointerOnTheTopEdgeStepsBelowTheKeys) {
    expectThePointerBelowTheKeys();
}

TEST_F(MapViewTest, DecorStandsWhereItsRulesSay) {
    // Builds one sector on its own, without a map view, and names its decor in the order of
    // decor(). Pictures other than the six listed are passed over in silence.
    const auto names = [&](int sx, int sy) {
        auto scene = make<BaseScene>(Size(768, 1024), Rect(0, 0, 768, 1024), true);
        const auto placed = make<MapTile>(sx, sy, scene);
        placed->initialize();
        std::vector<std::string> found;
        for (const auto& image : placed->decor()) {
            for (const auto name : {"midle_4", "big_mountain", "big_canyon", "midle_2", "bottom_1", "bottom_2"}) {
                if (image->texture() == MapTile::getTexture(name)) found.emplace_back(name);
            }
        }
        placed->finalize();
        return found;
    };
    EXPECT_TRUE(names(0, 0).empty());
    EXPECT_THAT(names(3, 0), ElementsAre("bottom_2", "midle_4"));
    // Column 15 is a multiple of both 3 and 5 and gets what those columns get apart: the two of
    // (3, 0) and then the mountain of (5, 0).
    EXPECT_THAT(names(15, 0), ElementsAre("bottom_2", "midle_4", "big_mountain"));
    EXPECT_THAT(names(5, 0), ElementsAre("big_mountain"));
    EXPECT_THAT(names(0, 3), ElementsAre("bottom_1", "big_canyon"));
    EXPECT_THAT(names(3, 3), ElementsAre("midle_2"));
    EXPECT_THAT(names(-3, -3), ElementsAre("midle_2"));
}

TEST_F(MapViewTest, AMarchWalksItsLineWithItsCountdown) {
    const auto attack = march("m1", {6, 0}, 1, 100, 100);
    open();
    ASSERT_EQ(_view->marches()->figures().size(), 1u);
    auto& walk = figure();
    ASSERT_TRUE(walk.ends());
    const auto& ends = *walk.ends();
    EXPECT_EQ(walk.armyPoint(), ends.start);
    // One tile for each full 60 pixels of the line; a remainder gets none, so a line of 150 would
    // have 2.
    EXPECT_EQ(walk.line()->tiles().size(), std::size_t(ends.length / 60));

    setLeft(attack, 50);
    dispatch(ManagerStream::UPDATE_TIME);
    EXPECT_NEAR(distance(walk.armyPoint(), ends.start), ends.length / 2.0, 1);
    advance(1100ms);
    EXPECT_NEAR(distance(walk.marker()->position(), ends.start), ends.length / 2.0, 1) << "it glided there";

    // Called back at half way: it waits until the way home is as long as the way it came.
    attack->direction = 3;
    // All 100 seconds are left, which taken plainly would put it at the far end; it is held at the
    // half way where it turned. Later, with 25 seconds left, it is a quarter of the line from
    // home.
    setLeft(attack, 100);
    dispatch(ManagerStream::UNITS_MARCH_UPDATE_QUEUE, attack);
    EXPECT_NEAR(distance(walk.armyPoint(), ends.start), ends.length / 2.0, 1);
    EXPECT_EQ(walk.clip()->choice().clip, MarshAnimation::DIRECTION_LEFT);
    EXPECT_FALSE(walk.clip()->choice().mirrored) << "coming back it faces home";
    setLeft(attack, 25);
    dispatch(ManagerStream::UPDATE_TIME);
    EXPECT_NEAR(distance(walk.armyPoint(), ends.start), ends.length / 4.0, 1);

    user().queueMarch.clear();
    dispatch(ManagerStream::UNITS_MARCH_DELETE_QUEUE, attack);
    EXPECT_TRUE(_view->marches()->figures().empty());
}

TEST_F(MapViewTest, TheMarkerAndTheArmyGlideTogetherAtAnEvenPaceAndCatchUpAfterACover) {
    const auto attack = march("m1", {6, 0}, 1, 100, 100);
    open();
    auto& walk = figure();
    const Point start = walk.ends()->start;
    const auto along = [&] { return distance(walk.marker()->position(), start); };
    // 20 of 100 seconds have gone, so the army's point jumps to a fifth of the line, and the
    // marker takes about a second to get there: half way after 500 ms, arrived after 1100.
    setLeft(attack, 80);
    dispatch(ManagerStream::UPDATE_TIME);
    const double goal = distance(walk.armyPoint(), start);
    ASSERT_GT(goal, 50);
    EXPECT_NEAR(along(), 0, 1e-9) << "it sets out in the next frame";
    advance(500ms);
    EXPECT_NEAR(along(), goal / 2, goal / 20);
    EXPECT_EQ(walk.clip()->position(), walk.marker()->position());
    advance(600ms);
    EXPECT_EQ(walk.marker()->position(), walk.armyPoint());
    EXPECT_EQ(walk.clip()->position(), walk.armyPoint());

    // Under a cover it stands, and the first frame after shows where its time has got to.
    _view->scene()->setCovered(true);
    // The countdown goes on under the cover: 60 seconds left puts the army at two fifths of the
    // line, which the marker has to reach afterwards.
    setLeft(attack, 60);
    dispatch(ManagerStream::UPDATE_TIME);
    const Point covered = walk.marker()->position();
    advance(500ms);
    EXPECT_EQ(walk.marker()->position(), covered);
    _view->scene()->setCovered(false);
    advance(600ms);
    EXPECT_EQ(walk.marker()->position(), walk.armyPoint());
    EXPECT_EQ(walk.clip()->position(), walk.armyPoint());

    // Turned home, it first stands where the last glide led.
    setLeft(attack, 40);
    dispatch(ManagerStream::UPDATE_TIME);
    // Stopped 100 ms into the glide, so the marker is still short of `led`; turning round takes it
    // there at once.
    advance(100ms);
    const Point led = walk.armyPoint();
    attack->direction = 3;
    setLeft(attack, 100);
    dispatch(ManagerStream::UNITS_MARCH_UPDATE_QUEUE, attack);
    EXPECT_EQ(walk.marker()->position(), led);
    EXPECT_EQ(walk.clip()->position(), led);
}

TEST_F(MapViewTest, ALongLineIsRedrawnWhenTheViewMovesAtTheSameDistanceFromTheOrigin) {
    march("far", {40, 0}, 1, 100, 100);
    open();
    auto& walk = figure();
    ASSERT_TRUE(walk.line());
    const auto tilesOf = [&] {
        std::vector<int> indices;
        for (const auto& [index, tile] : walk.line()->tiles()) indices.push_back(index);
        return indices;
    };
    const auto before = tilesOf();
    ASSERT_FALSE(before.empty());

    // Mirrored about the vertical axis, the view's corner keeps its distance from the map's origin.
    const Rect shown = _view->scene()->getShowRectangle();
    // With the corner farther than REDRAW_STEP from the origin, the move that follows, twice as
    // long, is well past the step.
    ASSERT_GT(std::abs(shown.x), WorldMarshManager::REDRAW_STEP);
    Sprite& scene = *_view->scene();
    // The view's left edge is -x / scale, so adding 2 * shown.x * scale to x turns it into
    // -shown.x: an edge at -384 goes to 384.
    scene.setX(scene.x() + 2 * shown.x * scene.scaleX());
    runFrames(2);
    ASSERT_NEAR(_view->scene()->getShowRectangle().x, -shown.x, 1);
    const auto after = tilesOf();
    ASSERT_FALSE(after.empty());
    EXPECT_NE(after, before) << "the tiles follow the view";
    // Indices grow towards the target, which lies to the right: a view that moved right (shown.x
    // below 0) must end on a higher index, one that moved left on a lower.
    EXPECT_EQ(after.back() > before.back(), shown.x < 0) << "they reach as far as the view's new edge";
}

TEST_F(MapViewTest, WaitingMarchesStandAtTheirTargetAndAMarchHomeHasNoLine) {
    march("waits", {0, 6}, 2, 100, 40);
    march("home", {0, 0}, 3, 100, 100, 3);
    march("early", {6, 6}, 1, 100, 101);
    open();
    auto& waits = figure(0);
    EXPECT_NEAR(distance(waits.armyPoint(), waits.ends()->end), 0, 1);
    auto& home = figure(1);
    // This march targets its own city, so start and end coincide and the line has no length or
    // direction; its point still has to be finite.
    EXPECT_FALSE(home.ends());
    EXPECT_EQ(home.line(), nullptr);
    EXPECT_TRUE(std::isfinite(home.armyPoint().x));
    auto& early = figure(2);
    // 101 seconds left of 100 would put it behind the start, so progress has to stop at zero.
    EXPECT_EQ(early.armyPoint(), early.ends()->start) << "a second of slack stands it at home";
}

TEST_F(MapViewTest, ATapOnTheMarkerOpensTheMarchsDetails) {
    const auto attack = march("m1", {3, 0}, 1, 100, 100);
    open();
    // The tap goes 60 units above the marker's origin, in the marker's own coordinates, so zoom
    // and camera do not matter.
    tap(figure().marker()->localToGlobal({0, -60}));
    EXPECT_EQ(_windows.timesOpened("infoMarchDialog"), 1);
    EXPECT_EQ(_windows.dataOf(Panels::INFO_MARCH_DIALOG).march, attack);
}

TEST_F(MapViewTest, MarkersOfOneMarshalShareOnePortraitCutOnceAndDrawnWithoutAMask) {
    constexpr int MARSHAL = 2;
    const auto path = DictionaryInfo::marshal()[MARSHAL]->iconSource();
    TextureManager::addTexture(path, test::solidTexture(124, 124, 0xC04020), TextureManager::PRIORITY_HIGH);
    march("first", {3, 0}, 1, 100, 100, 9, MARSHAL);
    march("second", {0, 3}, 1, 100, 100, 9, MARSHAL);
    march("none", {-3, 0}, 1, 100, 100);
    open();
    ASSERT_EQ(_view->marches()->figures().size(), 3u);
    const auto* first = figure(0).marker();
    const auto* second = figure(1).marker();
    ASSERT_TRUE(first->portrait() && second->portrait());
    EXPECT_FALSE(figure(2).marker()->hasPortrait()) << "a march without a marshal shows the bare marker";

    EXPECT_EQ(first->portrait()->texture(), second->portrait()->texture()) << "one picture for both";
    EXPECT_EQ(first->portrait()->texture().width(), 124) << "as sharp as the portrait";
    EXPECT_EQ(first->portrait()->naturalSize(), Size(MarshTile::PORTRAIT_SIDE, MarshTile::PORTRAIT_SIDE));
    // Counts masks on the object and down through its children. It is a std::function because the
    // lambda has to call itself.
    const std::function<int(const DisplayObject&)> masks = [&](const DisplayObject& object) {
        int count = object.mask() ? 1 : 0;
        if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
            for (const auto& child : sprite->children()) count += masks(*child);
        }
        return count;
    };
    EXPECT_EQ(masks(*first) + masks(*second), 0) << "nothing is masked at every picture";

    // A marker made later takes the cut picture that is there.
    march("third", {3, 3}, 1, 100, 100, 9, MARSHAL);
    // march() does not tell an open map of the new queue; this event does.
    dispatch(ManagerStream::UNITS_MARCH_ADD_QUEUE, user().queueMarch.back());
    ASSERT_EQ(_view->marches()->figures().size(), 4u);
    ASSERT_TRUE(figure(3).marker()->portrait());
    EXPECT_EQ(figure(3).marker()->portrait()->texture(), first->portrait()->texture());
}

TEST(MarshAnimationTest, TheClipFollowsTheLinesDirection) {
    using Choice = MarshAnimation::Choice;
    const double pi = std::numbers::pi;
    // Angle, march direction, and the expected sector, clip and mirroring. Angle 0 points right
    // and pi / 2 down the screen. Sectors run from 1 to 8 clockwise from up, and clips 52, 53 and
    // 54 serve two sectors each, mirrored for the right-hand one. Directions 2 and 3 turn the
    // figure round, so angle 0 gives sector 7 instead of 3.
    const std::vector<std::tuple<double, int, Choice>> cases{
        {0, 1, {3, 52, true}},           {pi / 2, 1, {5, 51, false}},      {-pi / 2, 1, {1, 55, false}},
        {pi, 1, {7, 52, false}},         {-pi / 4, 1, {2, 54, true}},      {pi / 4, 1, {4, 53, true}},
        {3 * pi / 4, 1, {6, 53, false}}, {-3 * pi / 4, 1, {8, 54, false}}, {0, 3, {7, 52, false}},
        {0, 2, {7, 52, false}},
    };
    for (const auto& [angle, direction, expected] : cases) {
        EXPECT_EQ(MarshAnimation::choose(angle, direction), expected) << angle << " " << direction;
    }
    // Degrees count clockwise from just past straight up: 90 gives an angle of 0.5 degrees, nearly
    // right. The samples lie on both sides of three borders, so sector 2 spans 28 to 72, 45 whole
    // degrees, while sector 1 runs from 334 round to 27 and takes 54.
    const auto at = [pi](int degrees) { return MarshAnimation::choose((degrees - 89.5) * pi / 180, 1).sector; };
    EXPECT_EQ(at(27), 1);
    EXPECT_EQ(at(28), 2);
    EXPECT_EQ(at(72), 2);
    EXPECT_EQ(at(73), 3);
    EXPECT_EQ(at(333), 8);
    EXPECT_EQ(at(334), 1);
}

class MapViewTallTest : public MapViewTest {
protected:
    MapViewTallTest() : MapViewTest({1080, 1920}) {}
};

TEST_F(MapViewTallTest, TheFarZoomOfATallScreenCoversItWithSectors) {
    GameProxy::settings().setParamsDampMemory("13*", "0");
    open();
    EXPECT_NEAR(_view->scene()->scaleX(), 0.6, 1e-9) << "1080 is within the narrow screens' 1280";
    const auto range = _view->sectorRange();
    EXPECT_GE((range.endColumn - range.firstColumn) * 670 * 0.75, 1080);
    EXPECT_GE((range.endRow - range.firstRow) * 670 * 0.75, 1920);
    saveScreenshot("world_map_tall_far");
}

TEST_F(MapViewTallTest, InFullScreenThePointerOnTheTopEdgeStepsBelowTheKeys) {
    expectThePointerBelowTheKeys();
}

// The coordinates of the screen's middle, on a screen wider than the logical stage and at either zoom: the cell that
// the map looks at, wherever it is, and a cell farther for each 224 pixels from the middle.
TEST_F(MapViewTallTest, TheCentreCoordinatesAreThoseOfTheScreensMiddle) {
    PanelManager::open(Panels::WORLD_HOME_POINTER_RPANEL);
    // Starts far from the expected values, so a map that sends no coordinates fails the first
    // check. In the second round it still holds about (2, 3), which fails the check for home in
    // the same way.
    Point shown{-1000, -1000};
    listen(_scope, ManagerStream::WORLD_LOCATON_POSITION, [&](Point point) { shown = point; });
    for (const char* zoom : {"0", "1"}) {
        SCOPED_TRACE(zoom);
        GameProxy::settings().setParamsDampMemory("13*", zoom);
        open();
        // Home, whose anchor the look-at puts in the middle of the screen to within a pixel.
        EXPECT_NEAR(shown.x, 0, 1);
        EXPECT_NEAR(shown.y, 0, 1);
        // 224 pixels of the map right of and below home.
        const double scale = _view->scene()->scaleX();
        // Moving the scene left and up shows what lies right and below. At a scale of 0.6, two
        // cells are 268.8 pixels on the screen and three are 403.2.
        _view->scene()->setPosition(_view->scene()->x() - 2 * 224 * scale, _view->scene()->y() - 3 * 224 * scale);
        dispatch(ManagerStream::UPDATE_WORLD_PANELS, false);
        EXPECT_NEAR(shown.x, 2, 1);
        EXPECT_NEAR(shown.y, 3, 1);
        _view->finalize();
        _view.reset();
    }
}

} // namespace
} // namespace qm
