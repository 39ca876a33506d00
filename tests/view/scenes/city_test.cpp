/*
 * Sets up a main city in the model, opens the City view on a test stage and checks how the two
 * work together, from loading and taps to constructions, walkers and the pictures kept for the
 * next start. The fixture fills the model from the slots of the sample pack; a test adds to it
 * before opening the city, or changes it later and dispatches the notice that the view listens
 * for. The view works with timers and background decoding, so most results are read after the
 * clock has advanced or the work has settled.
 */
#include "view/scenes/city/city.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/research.hpp"
#include "game/core/events/scene.hpp"
#include "game/core/events/server/connection.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/events/user.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/logger.hpp"
#include "game/core/panels/building.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/runtime/storage.hpp"
#include "support/harness/bus_recorder.hpp"
#include "support/harness/faults.hpp"
#include "support/harness/files.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/view/view_test.hpp"
#include "support/windows/recording_windows.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/city/pictures_ahead.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::ElementsAre;
using Info = std::shared_ptr<model::BuildingInfo>;

/// The main city with its fixed buildings, each keyed by its id.
class CityTest : public test::ViewTest {
protected:
    // The body reads _slots and counts in _copies, which is possible because members are
    // initialised before it runs. Each slot gets every building of the main city whose type it
    // lists, at level 3 or at the building's highest level if that is lower.
    CityTest() : ViewTest(COLD) {
        PanelManager::updateScaleAndCoef(768, 1024);
        user().level = 10;
        for (const auto& slot : _slots.items()) {
            for (const auto& type : slot["types"].items()) {
                for (const auto& [id, record] : DictionaryInfo::buildings()) {
                    if (record->cityId == 1 && record->type == type.toInt())
                        put(id, slot, std::min(3, record->maxLevelUpgrade));
                }
            }
        }
    }
    // The city goes first, while the recorded windows and the base's stage, on which it was made,
    // still exist.
    ~CityTest() override { _city.reset(); }

    // Returned by reference, so that adding or removing here changes the very list that the city
    // reads.
    SharedList<model::BuildingInfo>& buildings() { return user().cities[model::MAIN_CITY]->listBuildings; }

    // Changes the model alone: a city that is already open learns of the building when the test
    // dispatches BUILDING_ADD with the result.
    Info put(int id, const Json& slot, int level) {
        // Keys stay unique by a plus sign for each earlier copy: the first building of id 20 is
        // "20", the next "20+", then "20++".
        const auto key = std::to_string(id) + std::string(_copies[id]++, '+');
        return buildings().emplace_back(std::make_shared<model::BuildingInfo>(key, id, level, slot["x"].toInt(),
                                                                              slot["y"].toInt(), slot["z"].toInt()));
    }
    /// On the first free slot of its zone; null when there is none.
    Info build(int id, int level = 1) {
        for (const auto& slot : _slots.items()) {
            // A slot counts as taken when a building stands at the same x and y; z is left out, as
            // it is the zone and is compared below.
            const bool taken = std::any_of(buildings().begin(), buildings().end(), [&](const Info& each) {
                return each->x == slot["x"].toInt() && each->y == slot["y"].toInt();
            });
            if (!taken && slot["z"].toInt() == DictionaryInfo::buildings()[id]->zone) return put(id, slot, level);
        }
        return nullptr;
    }
    // Twelve rounds over all the buildings fill the zones until build finds no free slot and
    // returns null, which is ignored here. A single building is skipped once it has a copy,
    // including one that the constructor placed.
    void fillCity() {
        for (int round = 0; round < 12; ++round) {
            for (const auto& [id, record] : DictionaryInfo::buildings()) {
                if (record->cityId != 1 || (record->single && _copies[id] > 0)) continue;
                // Spreads the levels over 1 to 12, held to what the building allows: id 20 in
                // round 0 asks for 1 + 20 % 12 = 9, and in round 4 for 1 + 24 % 12 = 1.
                build(id, std::min(1 + (id + round) % 12, record->maxLevelUpgrade));
            }
        }
    }

    void open() {
        // A test that opens the city a second time resets the first one before, since this
        // assignment would make the new city while the old one is still alive.
        _city = make<City>(&stage());
        advance(4s);
    }
    // The key must belong to a building that has a view, because the result of find is
    // dereferenced at once.
    Building& view(std::string_view key) { return *_city->buildingManager().find(key); }
    void tapBuilding(std::string_view key) {
        // The camera has to move first: the tap's point is worked out from where the building then
        // stands on the screen. The point is 20 above the building's origin, on its picture.
        dispatch(ManagerStream::GAME_CAMERA_LOOK_AT, view(key).position());
        tap(view(key).localToGlobal({0, -20}));
    }
    // The 1 and "q" given to the queue are what the tests hand to removeTask to end this
    // construction again.
    void startConstruction(const std::string& key, int allTime = 60) {
        game().taskManager->startTask(
            model::Task::BUILDING, std::make_shared<model::QueueBuilding>(model::Queue(1, "q", 60, allTime), key, 2));
    }

    // Each slot has its x and y, its zone as z, and the building types that belong on it.
    const Json _slots = Json::parse(test::samplePack().read("assets/city/city1/s_1.jex"))["grid"];
    std::map<int, int> _copies;
    test::RecordingWindows _windows;
    Ref<City> _city;
};

TEST_F(CityTest, AFullCityComesAliveCheaplyAndLeavesNothingBehind) {
    fillCity();
    user().rolete.roleteFreeCount = 1;
    // Counted before the city exists, so that the same count after the reset shows that it left no
    // display object behind.
    const auto objects = DisplayObject::liveCount();
    test::BusRecorder bus(ManagerStream::CITY_LOAD_BUILDINGS_COMPLETE);
    _city = make<City>(&stage());
    EXPECT_THAT(_windows.openNames(), ElementsAre("cityWaitResponseDialog"));
    advance(40s);
    EXPECT_TRUE(_windows.openNames().empty());
    EXPECT_EQ(bus.take().size(), 1u);
    EXPECT_GT(AnimationManager::countPlayed(), 10);
    EXPECT_THAT(_city->characterManager().listCharacter().size(), testing::AllOf(testing::Ge(3u), testing::Le(10u)));
    saveScreenshot("city_near");
    _city->scene().setZoom(0);
    saveScreenshot("city_far");

    int inView = 0;
    // Counts the leaves that are visible and reach into the stage: a sprite adds nothing itself,
    // just its children, and a hidden object or a LabelContainer is passed over with all that it
    // holds.
    const std::function<void(const DisplayObject&)> count = [&](const DisplayObject& object) {
        if (!object.visible() || dynamic_cast<const LabelContainer*>(&object)) return;
        if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
            for (const auto& child : sprite->children()) count(*child);
        } else {
            inView += object.boundsIn(nullptr).intersects(stage().localBounds());
        }
    };
    count(stage());
    // The far view was the last picture drawn, and the count was made at the same zoom, so the two
    // fit together: about one draw call for each leaf in view at the most, with 5 to spare.
    EXPECT_LE(display().stats().drawCalls, inView + 5);

    _city.reset();
    EXPECT_EQ(DisplayObject::liveCount(), objects);
    EXPECT_EQ(AnimationManager::count(), 0);

    // Every use was given back, so a cache over its budget forgets it all.
    TextureManager::setBudget(0);
    // With no budget left, adding even one pixel sets off the clearing, and this low-priority
    // texture goes with the rest, so the size ends at 0 and not at 1.
    TextureManager::addTexture("last straw", test::solidTexture(1, 1), TextureManager::PRIORITY_LOW);
    advance(3s);
    EXPECT_EQ(TextureManager::sizeTextures(), 0);
}

TEST_F(CityTest, ATapBlinksAndThenOpensOneDialog) {
    build(BuildingData::FOOD_1);
    open();
    tapBuilding("20");
    EXPECT_TRUE(view("20").colorMatrix());
    // Tapped while "20" still blinks, this building is ignored: one dialog opens a second later,
    // and its data names "20".
    tapBuilding("1");
    EXPECT_TRUE(_windows.openNames().empty());
    advance(1s);
    EXPECT_FALSE(view("20").colorMatrix());
    EXPECT_THAT(_windows.openNames(), ElementsAre("buildingDialog"));
    EXPECT_EQ(_windows.dataOf(Panels::BUILDING_DIALOG)->key, "20");

    const auto point = view("1").localToGlobal({0, -20});
    // A press that travels 30 pixels is no tap, so building "1" opens nothing; the next window in
    // the list comes from "74".
    drag(point, point + Point(30, 0));
    advance(1s);
    tapBuilding("74");
    advance(1s);
    EXPECT_THAT(_windows.openNames(), ElementsAre("buildingDialog", "roleteDialog"));
    EXPECT_EQ(stage().find<Building>("@40"), &view("74"));

    // The pointer over a building, and a press on it, are told; a release ends the hover.
    auto& farm = view("20");
    int presses = 0;
    // Declared after the counter and the building, so the listening ends before either of them is
    // gone.
    Scope watching;
    farm.on(watching, Building::BUILDING_MOUSE_DOWN, [&] { ++presses; });
    const auto onFarm = farm.localToGlobal({0, -20});
    // Two moves, so that the pointer really travels over the building before the hover is read.
    moveTo(onFarm + Point(1, 0));
    moveTo(onFarm);
    EXPECT_TRUE(farm.mouseOver());
    press(onFarm);
    EXPECT_EQ(presses, 1);
    release(onFarm);
    EXPECT_FALSE(farm.mouseOver());
}

TEST_F(CityTest, APressReleasedOverWhatOpenedOnTopOfItsBuildingOpensNothing) {
    build(BuildingData::FOOD_1);
    open();
    dispatch(ManagerStream::GAME_CAMERA_LOOK_AT, view("20").position());
    const auto onFarm = view("20").localToGlobal({0, -20});
    press(onFarm);
    // As an alert's dim area would, opening while the finger is still down.
    const auto cover = stage().add<Sprite>();
    cover->addQuad(stage().localBounds(), BLACK, 0.5);
    release(onFarm);
    advance(1s);
    EXPECT_TRUE(_windows.openNames().empty());
    EXPECT_FALSE(view("20").colorMatrix());

    cover->removeFromParent();
    // The press that was lost to the cover leaves nothing behind: the same building blinks and
    // opens as usual.
    tapBuilding("20");
    advance(1s);
    EXPECT_THAT(_windows.openNames(), ElementsAre("buildingDialog"));
}

TEST_F(CityTest, AConstructionShowsUntilItEndsEvenIfTheLevelArrivesFirst) {
    const auto academy = build(BuildingData::ACADEMY);
    open();
    auto& building = view("2");
    EXPECT_TRUE(building.buildingLabel()->canUpgrade());
    startConstruction("2");
    EXPECT_TRUE(building.hasEffect(Building::EFFECTS_UPGRADE_START));
    EXPECT_FALSE(building.buildingLabel()->canUpgrade());
    EXPECT_TRUE(building.buildingLabel()->build());
    // With labels switched off, a building under construction keeps its label and the others lose
    // theirs.
    GameProxy::settings().setBuildingShowLabel(false);
    EXPECT_TRUE(building.buildingLabel()->showed());
    EXPECT_FALSE(view("1").buildingLabel()->showed());
    dispatch(ManagerStream::GAME_BUILDING_SHOW_ARROW, {BuildingData::ACADEMY});
    _city->scene().lookAt(building.position());
    saveScreenshot("city_construction");

    // The view shares this model object, so the level is set first and the notice then tells the
    // view to read it. The task is still running at that moment, and the construction has to end
    // with the task.
    academy->level = 2;
    dispatch(ManagerStream::BUILDING_UPDATE, academy);
    game().taskManager->removeTask(1, model::Task::BUILDING, "q");
    advance(300ms);
    EXPECT_FALSE(building.hasEffect(Building::EFFECTS_UPGRADE_START));
    EXPECT_TRUE(building.hasEffect(Building::EFFECTS_UPGRADE_STOP));
    EXPECT_EQ(building.buildingLabel()->levelText(), "2");
    // The construction was all that kept the label up while the setting is off, so it hides as
    // soon as the task is gone.
    EXPECT_FALSE(building.buildingLabel()->showed());
    EXPECT_FALSE(building.buildingLabel()->build());
}

TEST_F(CityTest, AConstructionOfAnyDurationThatTheServerClaimsCountsDown) {
    build(BuildingData::ACADEMY);
    open();
    // Zero cannot be divided by, the smallest int overflows when it is negated, and 30 is less
    // than the 60 given along with it: whatever the label works out from these totals has to cope
    // with them.
    for (const int allTime : {-1, std::numeric_limits<int>::min(), 0, 30}) {
        SCOPED_TRACE(allTime);
        startConstruction("2", allTime);
        advance(2s);
        EXPECT_TRUE(view("2").buildingLabel()->build());
        // Removed in each round, so that the next one can start its construction under the same
        // number and name.
        game().taskManager->removeTask(1, model::Task::BUILDING, "q");
        advance(300ms);
    }
}

TEST_F(CityTest, TheAcademysBadgeTakesAnyResearchLevelThatTheServerClaims) {
    build(BuildingData::ACADEMY);
    open();
    // A level at the largest int overflows as soon as one is added to look for the next. No
    // expectation follows: the test is that the update and a second of running get through it.
    for (const auto& [id, research] : DictionaryInfo::research()) {
        user().listResearches.push_back(std::make_shared<model::ResearchInfo>(
            model::ResearchInfo{.id = id, .key = std::to_string(id), .level = std::numeric_limits<int>::max()}));
    }
    dispatch(ManagerStream::RESEARCH_UPDATE);
    advance(1s);
}

TEST_F(CityTest, TheAcademysBadgeWaitsUnderADialogOverTheCityAndTellsOfAResearchAsTheCityShows) {
    const auto academy = build(BuildingData::ACADEMY);
    open();
    const auto& badge = *view(academy->key).buildingLabel();
    ASSERT_FALSE(badge.isActionShown());
    // A second of the game takes both steps, because advancing the clock does not dispatch
    // UPDATE_TIME here.
    const auto tick = [&](int seconds) {
        for (int second = 0; second < seconds; ++second) {
            advance(1s);
            dispatch(ManagerStream::UPDATE_TIME);
        }
    };

    // Stocks grow without a notice: the badge learns of them at its next look, only while the city shows.
    auto& stocks = user().cities[model::MAIN_CITY]->resources;
    for (int id = 1; id < model::ResourceSlots::COUNT; ++id) stocks.value.set(id, 1e9);
    // Covered, neither the academy nor the scene's depth sort hears the seconds.
    const auto listeners = [] { return ManagerStream::Bus::dispatcher().listenerCount(); };
    const std::size_t listening = listeners();
    _city->scene().setCovered(true);
    // 25 seconds are more than twice the 11 that are enough for a look further down, so a badge
    // that still looked while covered would have changed by now.
    tick(25);
    EXPECT_FALSE(badge.isActionShown());
    EXPECT_EQ(listeners(), listening - 2);
    _city->scene().setCovered(false);
    EXPECT_TRUE(badge.isActionShown()) << "before the first picture";
    EXPECT_EQ(listeners(), listening);

    for (int id = 1; id < model::ResourceSlots::COUNT; ++id) stocks.value.set(id, 0);
    // Nothing tells the badge that the stocks are empty either, so it has to find out by a look of
    // its own within these 11 seconds.
    tick(11);
    EXPECT_FALSE(badge.isActionShown()) << "and at its pace again";
}

// The log tells how long the check waited after the last model of a burst, once a burst, at the start and after a
// level's new model: a measure of the start takes that wait, which no machine shortens, from the client's own part.
TEST_F(CityTest, TheLogTellsHowLongTheCityWaitedAfterItsLastModel) {
    const auto academy = build(BuildingData::ACADEMY);
    Logger::Mark mark = 0;
    // Moves the mark past what has been logged so far, so that waits reads the lines of this city
    // and, at each later call, those since the last one.
    Logger::messagesSince(mark);
    const auto waits = [&] {
        std::vector<double> milliseconds;
        for (const auto& line : Logger::messagesSince(mark)) {
            if (!line.starts_with(CityBuildingManager::LOADED_LINE)) continue;
            EXPECT_THAT(line, testing::EndsWith(" ms after the last model"));
            // What follows the prefix starts with the number, and stod stops at the " ms" behind
            // it.
            milliseconds.push_back(std::stod(line.substr(CityBuildingManager::LOADED_LINE.size())));
        }
        return milliseconds;
    };
    // The timer's delay, and at most a frame more where the model came in a frame's work.
    const auto waited = testing::AllOf(testing::Ge(100.0), testing::Le(117.0));
    open();
    EXPECT_THAT(waits(), ElementsAre(waited));
    academy->level = 2;
    dispatch(ManagerStream::BUILDING_UPDATE, academy);
    // Less than the timer's 100ms, so the second model arrives before the check and starts the
    // wait again. Measured from the first model the log would tell about 160.
    advance(60ms);
    academy->level = 3;
    dispatch(ManagerStream::BUILDING_UPDATE, academy);
    advance(1s);
    EXPECT_THAT(waits(), ElementsAre(waited)) << "from the second model";
}

TEST_F(CityTest, PlacingThatIsAskedForEarlyWaitsForTheBuildings) {
    std::optional<BuildingAdd> chosen;
    listen(scope(), UserActionStream::BUILDING_ADD, [&](const BuildingAdd& add) { chosen = add; });
    test::BusRecorder bus(UserActionStream::CLICK_START_ADD_BUILDING, UserActionStream::CLICK_STOP_ADD_BUILDING);
    user().level = 1;
    _city = make<City>(&stage());
    // Asked for right after the city is made, with its buildings still to load. The building added
    // next has to be waited for too, and so the recorder has heard no start of placing yet.
    dispatch(UserActionStream::BUILDING_ADD_CITY_VIEW, {BuildingData::ACADEMY, true});
    dispatch(ManagerStream::BUILDING_ADD, build(BuildingData::FOOD_1));
    EXPECT_TRUE(bus.take().empty());
    advance(10s);
    EXPECT_EQ(_city->buildingManager().buildings().size(), buildings().size());
    // While a place is being chosen the buildings take no touches and no walkers are about, so a
    // tap can reach the slots.
    EXPECT_FALSE(view("1").touchable());
    EXPECT_TRUE(_city->characterManager().listCharacter().empty());
    saveScreenshot("city_placing");

    const auto slot = stage().find("slot");
    // Each slot is brought into view and hit at its origin: what the stage finds there must belong
    // to the slot and not to a building drawn over it.
    for (const auto& each : slot->parent()->children()) {
        _city->scene().lookAt(each->position());
        EXPECT_TRUE(each.as<Sprite>()->contains(display().hitTest(each->localToGlobal({}))));
    }
    _city->scene().lookAt(slot->position());
    tap(slot->localToGlobal({}));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(Point(chosen->x, chosen->y), slot->position());
    EXPECT_TRUE(chosen->id == BuildingData::ACADEMY && chosen->real);
    EXPECT_THAT(bus.take(), ElementsAre("clickStartAddBuilding", "clickStopAddBuilding"));
    // Choosing a slot ends the mode: buildings can be touched again, and the slots are off the
    // stage.
    EXPECT_TRUE(view("1").touchable() && !CityProxy::createMode && !stage().find("slot"));
}

TEST_F(CityTest, OnlyTheBuildingsOfTheCityOnScreenComeAndGo) {
    open();
    auto& views = _city->buildingManager();
    dispatch(ManagerStream::BUILDING_ADD, std::make_shared<model::BuildingInfo>("far", BuildingData::FOOD_2, 1));
    // The model still lists "1", so its view stays in spite of the notice, just as "far", which
    // the list does not hold, gets none.
    dispatch(ManagerStream::BUILDING_DELETE, "1");
    EXPECT_TRUE(views.find("1") && !views.find("far"));

    // The arrow needs the model's height, and so waits for it.
    dispatch(ManagerStream::BUILDING_ADD, build(BuildingData::STASH_1));
    dispatch(ManagerStream::GAME_BUILDING_SHOW_ARROW, {BuildingData::STASH_1});
    advance(1s);
    const auto& parts = view("5").children();
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](const Ref<DisplayObject>& part) {
        const auto animation = part.as<Animation>();
        return animation && animation->parameters().id == CollectionAnimation::EFFECTS_ARROW_ID;
    }));

    // The stash was added last, so this takes it out of the list; with its model gone, the notice
    // now removes the view.
    buildings().pop_back();
    dispatch(ManagerStream::BUILDING_DELETE, "5");
    EXPECT_FALSE(views.find("5"));
}

// What the main city showed as it opened, its ground and its models, is kept for the next start, which decodes it
// before the city asks for it; a city that has changed meanwhile loads the rest as ever.
TEST_F(CityTest, TheNextStartDecodesAheadThePicturesThatTheCityShowed) {
    open();
    const auto kept = CityPicturesAhead::remembered();
    ASSERT_GT(kept.size(), 3u);
    EXPECT_THAT(std::vector(kept.begin(), kept.begin() + 2),
                ElementsAre(testing::HasSubstr("/city1/ground_0"), testing::HasSubstr("/city1/ground_1")));
    for (const auto& path : kept) EXPECT_TRUE(TextureManager::isTexture(path)) << path;

    // Another start, after the portal has gone.
    _city.reset();
    settle();
    // Empties the cache, so that a texture found in it from here on was decoded by this start.
    TextureManager::reset();
    const auto& root = FileList::contentPath();
    // The first path climbs out of the content root and the second does not begin with it, so both
    // are dropped and the other three keep their order.
    CityPicturesAhead::remember({root + "../outside.png", "elsewhere/a.png", kept[0], kept[1], kept[2]});
    EXPECT_THAT(CityPicturesAhead::remembered(), ElementsAre(kept[0], kept[1], kept[2]));
    CityPicturesAhead::decode(scope());
    settle();
    for (const auto& path : {kept[0], kept[1], kept[2]}) EXPECT_TRUE(TextureManager::isTexture(path)) << path;
    EXPECT_FALSE(TextureManager::isTexture(kept[3]));

    // The picture of building 74 stands last in kept, so without it the city remembers the same
    // list but for its final entry.
    std::erase_if(buildings(), [](const Info& info) { return info->id == 74; });
    int completed = 0;
    listen(scope(), ManagerStream::CITY_LOAD_BUILDINGS_COMPLETE, [&] { ++completed; });
    open();
    EXPECT_EQ(completed, 1);
    for (const auto& building : _city->buildingManager().buildings()) EXPECT_TRUE(building->isTextureLoaded());
    EXPECT_THAT(CityPicturesAhead::remembered(), testing::ElementsAreArray(kept.begin(), kept.end() - 1))
        << "what it shows now";
}

// What the city showed is kept once it has opened, in a turn with nothing else to do rather than before the frame that
// shows it; a city closed before then keeps nothing.
TEST_F(CityTest, ThePicturesThatTheCityShowedAreKeptOnlyOnceItHasOpened) {
    bool closing = true;
    _city = make<City>(&stage());
    listen(scope(), ManagerStream::CITY_LOAD_BUILDINGS_COMPLETE, [&] {
        EXPECT_THAT(CityPicturesAhead::remembered(), testing::IsEmpty());
        // Closes the city from within its own notice, before the idle turn in which the pictures
        // would be kept.
        if (closing) _city.reset();
    });
    advance(4s);
    EXPECT_FALSE(_city);
    EXPECT_THAT(CityPicturesAhead::remembered(), testing::IsEmpty());

    closing = false;
    open();
    EXPECT_GT(CityPicturesAhead::remembered().size(), 3u);
}

// A list of kept pictures that has been damaged on the device gives no more than the most, and none that would leave
// the content root; those that the index does not name are passed over.
TEST_F(CityTest, ADamagedListOfKeptPicturesIsReadOnlyAsFarAsItIsSafe) {
    // Each of these is refused: a step up, an absolute path, a drive, a path that goes one folder
    // down and two up, and an empty line.
    std::string kept = "../up.png\n/from/the/root.png\nC:\\drive.png\ncity1/../../out.png\n\n";
    for (std::size_t each = 0; each < CityPicturesAhead::MOST + 50; ++each)
        kept += "city1/none_" + std::to_string(each) + ".png\n";
    ASSERT_TRUE(storage().sharedObject("city").set("picturesAhead", kept));

    const auto paths = CityPicturesAhead::remembered();
    // The refused lines take up none of the places: the 50 entries to spare are cut at the end,
    // and the first path is none_0.
    ASSERT_EQ(paths.size(), CityPicturesAhead::MOST);
    const auto& root = FileList::contentPath();
    EXPECT_EQ(paths.front(), root + "city1/none_0.png");
    CityPicturesAhead::decode(scope());
    settle();
    for (const auto& path : paths) EXPECT_FALSE(TextureManager::isTexture(path)) << path;
}

// The next start decodes the pictures that the city showed while its window opens, and takes each at once where the
// index names the very file that was decoded, still as it was; a file changed since, or a record that is damaged, has
// them decoded anew from what lies there now. The city's first sight has its ground and every building either way.
TEST_F(CityTest, PicturesDecodedWhileTheWindowOpenedAreTakenOnlyFromTheFilesThatTheIndexNames) {
    const test::TempDir folder;
    const auto record = folder / "city.pictures";
    CityPicturesAhead::handOver(std::make_shared<CityPicturesAhead::Decoded>(record));
    open();
    const auto kept = CityPicturesAhead::remembered();
    ASSERT_GT(kept.size(), 3u);
    CityPicturesAhead::handOver(nullptr);
    ASSERT_TRUE(std::filesystem::exists(record));
    // Goes through the index from a picture's path to the file on the device, the one whose change
    // the test has to bring about.
    const auto fileOf = [](const std::string& path) {
        return *storage().localPath(ResourceManager::global().getFileInfo(path).url());
    };

    // The order matters: the old city and its work must be finished before the cache is emptied,
    // or a late picture could land in it and pass for one that was decoded ahead.
    const auto nextStart = [&] {
        _city.reset();
        settle();
        TextureManager::reset();
        auto decoded = std::make_shared<CityPicturesAhead::Decoded>(record);
        decoded->decodeAhead();
        CityPicturesAhead::handOver(decoded);
        return decoded;
    };
    const auto opens = [&] {
        int completed = 0;
        Scope listening;
        listen(listening, ManagerStream::CITY_LOAD_BUILDINGS_COMPLETE, [&] { ++completed; });
        open();
        EXPECT_EQ(completed, 1);
        for (const auto& path : {kept[0], kept[1]}) EXPECT_TRUE(TextureManager::isTexture(path)) << "ground " << path;
        for (const auto& building : _city->buildingManager().buildings()) EXPECT_TRUE(building->isTextureLoaded());
    };

    // One model changes after the window opened and its file was decoded.
    nextStart()->finishDecoding();
    test::writeFile(fileOf(kept[2]), Bitmap(8, 8).encodePng());
    CityPicturesAhead::decode(scope());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Read before settle, so what is here was taken from the pictures already decoded; the
        // changed file alone is held back.
        EXPECT_EQ(TextureManager::isTexture(kept[i]), i != 2) << kept[i] << " in the cache as soon as the index is in";
    }
    settle();
    // The width of 8 is that of the bitmap just written, which shows that the file was read again.
    EXPECT_EQ(TextureManager::getTexture(kept[2]).nativeWidth(), 8) << "decoded anew";
    // Taken out once more, so that the opening city has to load this model itself.
    TextureManager::removeTexture(kept[2]);
    opens();
    CityPicturesAhead::handOver(nullptr);

    // A record that cannot be read leaves them all to the decoding from the index.
    test::writeFile(record, ByteView(std::string_view("[{\"name\": 3")));
    nextStart();
    CityPicturesAhead::decode(scope());
    for (const auto& path : kept) EXPECT_FALSE(TextureManager::isTexture(path)) << path;
    settle();
    for (const auto& path : kept) EXPECT_TRUE(TextureManager::isTexture(path)) << path;
    opens();
    CityPicturesAhead::handOver(nullptr);
    EXPECT_TRUE(std::filesystem::exists(record));
}

TEST_F(CityTest, AModelThatIsMissingIsOneContentError) {
    // Both buildings have a level for which there is no model, yet the two together must report a
    // single 403.
    build(BuildingData::FOOD_1, 900);
    build(BuildingData::WOOD_1, 900);
    std::vector<int> errors;
    listen(scope(), ServerStream::ERROR, [&](int code) { errors.push_back(code); });
    const test::ExpectedFaults softAssertion;
    open();
    EXPECT_THAT(errors, ElementsAre(403));
}

TEST_F(CityTest, TheZoomIsRememberedAndAnimationsCanBeOff) {
    fillCity();
    GameProxy::settings().setAnimation(false);
    GameProxy::settings().setWalker(false);
    open();
    // Kept outside the city object: the city made after the reset comes up at 0.75 again.
    _city->scene().lookAt({}, 0.75);
    advance(1s);
    _city.reset();
    open();
    EXPECT_EQ(_city->scene().getAbsoluteZoom(), 0.75);
    EXPECT_TRUE(_city->characterManager().listCharacter().empty());
    saveScreenshot("city_still");

    EXPECT_FALSE(view("74").buildingLabel()->isActionShown());
    // The count alone changes nothing on screen; the notice makes the label look at it.
    user().rolete.roleteFreeCount = 1;
    dispatch(ManagerStream::USER_UPDATE_ROLETE);
    EXPECT_TRUE(view("74").buildingLabel()->isActionShown());
}

TEST_F(CityTest, AStillBuildingIsDrawnFromOneKeptBatchWhileNoEffectRuns) {
    GameProxy::settings().setAnimation(false);
    build(BuildingData::ACADEMY);
    open();
    auto& building = view("2");
    _city->scene().lookAt(building.position());
    ASSERT_TRUE(building.isFlattened());
    screenshot();
    // The first picture is thrown away, and this second one is compared with a picture of the
    // unflattened building: the kept batch has to match it pixel for pixel.
    const Bitmap flat = screenshot();
    EXPECT_GT(building.flatQuads(), 0);
    building.unflatten();
    EXPECT_TRUE(screenshot() == flat);

    // An effect unflattens it for as long as it runs.
    building.addEffects(Building::EFFECTS_UPGRADE_START);
    ASSERT_TRUE(building.hasEffect(Building::EFFECTS_UPGRADE_START));
    EXPECT_FALSE(building.isFlattened());
    building.removeEffects(Building::EFFECTS_UPGRADE_START);
    EXPECT_TRUE(building.isFlattened());
    building.removeEffects(Building::EFFECTS_MOVE_STOP); // that runs no effect, and so leaves it flattened
    EXPECT_TRUE(building.isFlattened());

    // With animations on, the buildings load again and play, unflattened.
    GameProxy::settings().setAnimation(true);
    dispatch(ManagerStream::USER_ANIMATION_UPDATE, {.start = true});
    advance(2s);
    EXPECT_FALSE(building.isFlattened());
    EXPECT_FALSE(view("1").isFlattened());
}

TEST_F(CityTest, EachBuildingSendsOutOneWalkerAlongItsOwnPath) {
    using namespace CharacterConstants;
    const auto farm = build(BuildingData::FOOD_1);
    std::vector<CharacterBuildingData> farms{{"a", BuildingData::TYPE_FOOD, {farm->x, farm->y}}};
    const auto& record =
        DictionaryInfo::character()[CharacterBalancer::getCharacterId(farms, {}, TYPE_CHARACTER_RESOURCE)];
    ASSERT_TRUE(record);
    EXPECT_EQ(record->typeBuilding, BuildingData::TYPE_FOOD);
    // With one such walker already out, the single farm has none left to send.
    EXPECT_EQ(CharacterBalancer::getCharacterId(farms, {make<Character>(record, 1)}, TYPE_CHARACTER_RESOURCE),
              NOT_FOUND);
    EXPECT_EQ(CharacterBalancer::getCharacterId(farms, {}, TYPE_CHARACTER_CIVIL), NOT_FOUND);

    EXPECT_NE(CharacterFindPath::getPathId(farms, record->typeBuilding, record->type, {}), NOT_FOUND);
    // The farm now stands where no path begins, so none is found, although its type still fits.
    farms[0].position = {-100, -100};
    EXPECT_EQ(CharacterFindPath::getPathId(farms, record->typeBuilding, record->type, {}), NOT_FOUND);
    // A homeless walker belongs to no building, so it gets a path even from an empty list.
    EXPECT_NE(CharacterFindPath::getPathId({}, 0, TYPE_CHARACTER_HOMELESS, {}), NOT_FOUND);
}

} // namespace
} // namespace qm
