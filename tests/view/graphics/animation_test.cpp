/*
 * Runs animations, their holders, timelines and walking figures against a small catalogue built in
 * the fixture, with time advanced by hand. The constructor fills an atlas, loads the catalogue
 * from JSON and turns loading and playing on; a test then places entries by id under _parent and
 * reads which picture or which ids can be seen. The switches and counts of AnimationManager are
 * shared by the holders, so the order in which a test flips a switch and makes a holder decides
 * what plays.
 */
#include "game/core/events/server/connection.hpp"
#include "game/core/logger.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/view/view_test.hpp"
#include "view/graphics/animation/character_move_manager.hpp"
#include "view/graphics/animation/timeline_container.hpp"
#include "view/graphics/texture_manager.hpp"

namespace qm {
namespace {

/// Every animation of its catalogue has four pictures, and so takes 400 ms at the 10 frames a second of most.
class AnimationTest : public test::ViewTest {
protected:
    AnimationTest() : ViewTest(COLD) {
        TextureAtlas atlas(test::solidTexture(8, 8));
        // The frames must come out as a, B, c, d. Were the capital sorted first, as in ASCII,
        // frame 1 would be picture 0 and the index checks below would fail.
        for (const auto* name : {"a", "B", "c", "d"}) atlas.add(name, _pictures.emplace_back(test::solidTexture(8, 8)));
        TextureManager::addTextureAtlas("/four.atf", atlas, TextureManager::PRIORITY_LOW);

        auto list = Json::array();
        const auto entries = Json::parse(R"([
            {"id": 1}, {"id": 2, "repeat": 2}, {"id": 3, "loop": false}, {"id": 4, "reverse": true}, {"id": 5, "fps": 0},
            {"id": 6, "timeOutGroup": "VLE", "startTimeOut": 500, "timeOut": 1000},
            {"id": 7, "timeOutGroup": "?", "startTimeOut": 500, "flip": true}, {"id": 8, "timeOutGroup": "D"},
            {"id": 9, "scriptObject": {"scriptType": "MoveType", "startX": 10, "endX": 50, "endY": 20, "fps": 4}},
            {"id": 10, "scriptObject": {"scriptType": "RandomBezierMove"}},
            {"id": 11, "repeat": 1, "scriptObject": {"scriptType": "GoToAndStop", "frame": 2}}, {"id": 385}])");
        for (auto entry : entries.items()) {
            if (!entry.has("fps")) entry.set("fps", 10);
            list.push(entry.set("pathTexture", "/four").set("pathXml", "/four.xml"));
        }
        // Timeline 1 names animation 99, which the catalogue lacks, and timeline 2 has no frames:
        // both gaps must be passed over.
        CollectionAnimation::initialize(Json::object({{"list", list}}).dump(), R"({"list": [
            {"id": 1, "loop": true, "timeout": 500, "frames": [
                {"fps": 300, "removeAfterPlay": true, "anims": [{"animId": 1}, {"animId": 99}]},
                {"anims": [{"animId": 2}]}]},
            {"id": 2, "loop": true}]})",
                                        "");
        // Both switches belong to AnimationManager and some tests end with one off, so each test
        // begins by setting them.
        AnimationManager::loadAnimation(true);
        AnimationManager::changePlay(true);
    }

    Ref<AnimationConteiner> hold(int id, HolderOptions options = {}) {
        return make<AnimationConteiner>(*CollectionAnimation::place(id), _parent, options);
    }
    // Position in _pictures of the picture now shown, 0 to 3, or 4 when the clip shows none of
    // them.
    std::ptrdiff_t pictureOf(const Animation& view) const {
        return std::find(_pictures.begin(), _pictures.end(), view.clip().texture()) - _pictures.begin();
    }
    /// The animations that can be seen.
    std::vector<int> shownIds(const Sprite& parent) const {
        std::vector<int> ids;
        for (const auto& child : parent.children()) {
            // Every visible child has to be an Animation, as the result of the cast is not
            // checked.
            if (child->visible()) ids.push_back(child.as<Animation>()->parameters().id);
        }
        return ids;
    }
    /// Its idle clip is 3, and all its walking clips are 1.
    Ref<Character> walker(bool idles, double speed) {
        auto entry = Json::object({{"speedX", speed}});
        for (const auto* key : {"t", "tr", "r", "dr", "d", "dl", "l", "tl"}) entry.set(key, Json::object({{"id", 1}}));
        if (idles) entry.set("a1", Json::object({{"id", 3}}));
        return make<Character>(std::make_shared<CharacterData>(entry), 1);
    }

    std::vector<Texture> _pictures;
    Ref<Sprite> _parent = stage().add<Sprite>();
};

using Ids = std::vector<int>;

TEST_F(AnimationTest, GroupsDecideTheWaitsAndPlacementsTheMirror) {
    const auto& records = CollectionAnimation::animations();
    // The same startTimeOut of 500 is kept under group VLE and dropped under the group "?"; group
    // D brings waits of its own, 1000 and a random 2000.
    EXPECT_EQ(records[6]->startTimeOut, 500);
    EXPECT_EQ(records[7]->startTimeOut, 0);
    EXPECT_EQ(std::pair(records[8]->timeOut, records[8]->startTimeOutRandom), std::pair(1000, 2000));

    // The mirror comes from the placement: the catalogue's own flip of 7 is ignored. A placement
    // may give a coordinate as text, and the mirrored clip still fills the 8 by 8 square at x 5.
    EXPECT_FALSE(CollectionAnimation::place(7)->flip);
    const auto placed = *CollectionAnimation::place(1, Json::parse(R"({"flip": true, "layerUp": false, "x": "5"})"));
    EXPECT_TRUE(placed.flip && !placed.layerUp);
    EXPECT_EQ(make<Animation>(_pictures, placed)->bounds(), Rect(5, 0, 8, 8));
}

TEST_F(AnimationTest, ABrokenCatalogueIsAContentError) {
    Ids errors;
    listen(scope(), ServerStream::ERROR, [&](int code) { errors.push_back(code); });
    EXPECT_FALSE(CollectionAnimation::initialize("{", R"({"list": []})", ""));
    EXPECT_FALSE(CollectionAnimation::initialize(R"({"list": []})", "{}", ""));
    EXPECT_EQ(errors, Ids({403, 403}));
}

TEST_F(AnimationTest, ClipsCountReverseAndWait) {
    const auto counted = hold(2), once = hold(3), reversed = hold(4), waiting = hold(6);
    // 150 ms falls in the second of four frames of 100 ms: picture 1 forwards, 3 - 1 = 2 in
    // reverse, and 0 for clip 6, which waits out its first 500.
    advance(150ms);
    EXPECT_EQ(pictureOf(*once->movie()), 1);
    EXPECT_EQ(pictureOf(*reversed->movie()), 2);
    EXPECT_EQ(pictureOf(*waiting->movie()), 0);
    // At 650 ms the clip without a loop, over at 400, has been disposed; two passes need 800.
    advance(500ms);
    EXPECT_TRUE(once->disposed());
    EXPECT_FALSE(counted->disposed());
    // At 1650 ms clip 6 has played from 500 to 900 and rests on its last picture for its timeOut
    // of 1000, until 1900; at 2100 it is in its second pass.
    advance(1000ms);
    EXPECT_TRUE(counted->disposed());
    EXPECT_EQ(pictureOf(*waiting->movie()), 3);
    advance(450ms);
    EXPECT_LT(pictureOf(*waiting->movie()), 3);
    EXPECT_EQ(shownIds(*_parent), Ids({4, 6}));
}

TEST_F(AnimationTest, ScriptsMoveStopAndFly) {
    const auto mover = hold(9), flier = hold(10);
    const auto stopper = make<Animation>(_pictures, *CollectionAnimation::place(11));
    advance(1900ms);
    EXPECT_EQ(mover->movie()->position(), Point(50, 20));
    EXPECT_EQ(pictureOf(*stopper), 2);
    EXPECT_FALSE(flier->movie()->clip().visible());
    advance(21s);
    EXPECT_TRUE(flier->movie()->clip().visible() && Tween::isTweening(flier->movie()));
}

TEST_F(AnimationTest, AClipWithoutAFrameRateShowsNothing) {
    EXPECT_EQ(hold(5)->movie(), nullptr);
}

TEST_F(AnimationTest, TheSwitchStopsAndHidesAllButTheRequiredAndTheBadge) {
    const auto plain = hold(1), required = hold(4, {.requiredLoad = true}), badge = hold(385);
    AnimationManager::changePlay(false);
    // Visible is not the same as playing: the required clip and 385 stay, but one of the two
    // stands still.
    EXPECT_EQ(shownIds(*_parent), Ids({4, 385}));
    EXPECT_EQ(AnimationManager::countPlayed(), 1);

    AnimationManager::loadAnimation(false);
    const auto late = hold(7);
    EXPECT_EQ(late->movie(), nullptr);
    AnimationManager::changePlay(true);
    EXPECT_EQ(AnimationManager::countPlayed(), 4);
}

TEST_F(AnimationTest, TheLoadPassReachesHoldersThatRegisterDuringIt) {
    AnimationManager::changePlay(false);
    AnimationManager::loadAnimation(false);
    const auto first = hold(1);
    Ref<AnimationConteiner> second;
    // The second holder is made from inside the load pass, by the first one's signal, so the pass
    // has to cope with a list that grows under it.
    first->created.connect(scope(), [&] { second = hold(4); });
    EXPECT_EQ(first->movie(), nullptr);

    AnimationManager::changePlay(true);
    ASSERT_TRUE(first->movie() && second);
    EXPECT_NE(second->movie(), nullptr);
}

TEST_F(AnimationTest, TheResumeAlsoStartsWhatWasMadeDuringThePause) {
    const auto before = hold(1);
    AnimationManager::changePlay(false, AnimationManager::PAUSE_STATE);
    const auto during = hold(4);
    AnimationManager::loadAnimation(false);
    const auto unloaded = hold(7);
    EXPECT_EQ(AnimationManager::countPlayed(), 0);
    AnimationManager::changePlay(true, AnimationManager::PLAY_STATE);
    EXPECT_EQ(AnimationManager::countPlayed(), 3);
}

TEST_F(AnimationTest, ATimelineWaitsForTimeThenForPassesThenPauses) {
    const auto& effects = CollectionAnimation::configTimelineAnimation();
    const auto empty = make<TimelineContainer>(effects[2], _parent);
    const auto timeline = make<TimelineContainer>(effects[1], _parent);
    int passes = 0;
    timeline->playComplete.connect(scope(), [&] { ++passes; });

    // Samples fall at 200, 900, 1400 and 1800 ms: the first frame, then animation 2, whose two
    // passes take 800 ms, then the timeout of 500 with nothing shown, then the first frame again.
    const std::pair<Milliseconds, Ids> steps[] = {{200ms, {1}}, {700ms, {2}}, {500ms, {}}, {400ms, {1}}};
    for (const auto& [time, ids] : steps) {
        advance(time);
        EXPECT_EQ(shownIds(*_parent), ids);
    }
    EXPECT_EQ(passes, 1);

    const auto marker = make<TimelineContainerNotStoped>(effects[1], _parent);
    AnimationManager::changePlay(false);
    EXPECT_EQ(timeline->countPlayed(), 0);
    EXPECT_EQ(marker->countPlayed(), 1);
}

TEST_F(AnimationTest, AWalkerIsSlowerInDepthAndRefusesOtherAngles) {
    const auto figure = _parent->addChild(walker(false, 0.1));
    figure->move({0, 100});
    advance(1500ms);
    EXPECT_EQ(figure->direction(), Character::GO_DOWN);
    // At a speed of 0.1 a millisecond, 100 would take 1000 ms on the level; straight down it takes
    // 1650, so 1500 ms brings the figure to about 91.
    EXPECT_NEAR(figure->y(), 100 * 1.5 / 1.65, 3);
    advance(300ms);
    // The figure has arrived at 0, 100. A move of 100 across and 100 down, at 45 degrees, is
    // refused; 100 across and 54 up, about 28 degrees, is accepted.
    EXPECT_FALSE(figure->move({100, 200}));
    EXPECT_TRUE(figure->move({100, 46}));
    EXPECT_EQ(figure->direction(), Character::GO_TOP_RIGHT);
}

TEST_F(AnimationTest, AWalkersPauseTogglesAndResumesTheStepWhereItStopped) {
    const auto figure = _parent->addChild(walker(false, 0.1));
    int steps = 0;
    figure->stepEnded.connect(scope(), [&] { ++steps; });
    figure->move({100, 0});
    advance(500ms);
    // The first GO_ON halts the step at about 50 without ending it or turning the figure; the
    // second lets it run on. The remaining 50 take 500 ms, so the step is not over after 400 and
    // is after 600.
    figure->goAction(Character::GO_ON);
    const double stoppedAt = figure->x();
    advance(500ms);
    EXPECT_EQ(std::tuple(figure->x(), figure->direction(), steps), std::tuple(stoppedAt, Character::GO_RIGHT, 0));
    EXPECT_NEAR(stoppedAt, 50, 5);

    figure->goAction(Character::GO_ON);
    advance(400ms);
    EXPECT_EQ(steps, 0);
    advance(200ms);
    EXPECT_EQ(std::pair(figure->x(), steps), std::pair(100.0, 1));
}

TEST_F(AnimationTest, AWalkerTakesItsClipsFromItsEntryAndLogsWhatItLacks) {
    Logger::clear();
    // The entry has no l and names an unknown clip for a1; each leaves its slot empty and is
    // logged. It has no a3 either.
    auto entry = Json::parse(R"({"id": 4, "speedX": 0.5, "pivotX": 3, "pivotY": -7, "tr": {"id": 4, "flip": true},
                                 "a1": {"id": 99}, "a2": {"id": 3}})");
    for (const auto* key : {"t", "r", "dr", "d", "dl", "tl"}) entry.set(key, Json::object({{"id", 1}}));
    const auto figure = _parent->addChild(make<Character>(std::make_shared<CharacterData>(entry), 1));

    const auto& config = figure->config();
    EXPECT_TRUE(config.topRight && config.topRight->id == 4 && config.topRight->flip);
    EXPECT_FALSE(config.right->flip);
    EXPECT_TRUE(!config.left && !config.animation1 && config.animation2 && !config.animation3);
    EXPECT_EQ(std::tuple(figure->speed(), figure->pivotPointX(), figure->pivotPointY()), std::tuple(0.5, 3.0, -7.0));
    EXPECT_THAT(Logger::text(), testing::HasSubstr("walker 4 has no clip l"));
    EXPECT_THAT(Logger::text(), testing::HasSubstr("animation not found 99 for walker 4"));

    // The clips stand at the pivot; a direction without a clip shows none.
    figure->move({100, 0});
    EXPECT_EQ(shownIds(*figure), Ids({1}));
    EXPECT_EQ(figure->children().back()->position(), Point(3, -7));
    EXPECT_TRUE(figure->move({-100, 0}));
    EXPECT_EQ(shownIds(*figure), Ids());
}

TEST_F(AnimationTest, AWalkerIdlesIfItCanAndLeavesNothingBehind) {
    // To and fro on the first step of a sample path, long enough for two idle stops.
    const auto& keys = DictionaryInfo::characterPathData().pathType3.begin()->second->list;
    const auto path = std::make_shared<CharacterPathDataObject>();
    for (int i = 0; i < 112; ++i) path->list.push_back(keys[3 + i % 2]);

    const auto mover = make<CharacterMoveManager>(_parent);
    const auto idler = walker(true, 0.01);
    int stops = 0;
    idler->idleEnded.connect(scope(), [&] { ++stops; });
    mover->add(idler, path);
    mover->add(walker(false, 0.01), path);
    advance(20s);
    EXPECT_EQ(stops, 2);
    // At the end of the path both walkers are gone from the list, no holder is left and the idle
    // clip's skin has been released.
    EXPECT_TRUE(mover->listCharacter().empty());
    EXPECT_EQ(AnimationManager::count(), 0);
    EXPECT_FALSE(CollectionSkin::isSkin("animation_3"));
}

using SampleSkinTest = test::ViewTest;

TEST_F(SampleSkinTest, APreloadedEffectIsReadyAtOnceAndLeavesNoHolder) {
    // Runs on the catalogue that ViewTest brings, not the one made above. Once preloading is over,
    // no holder remains and a new container reports itself loaded at once.
    TimelineContainer::preloadTimeline(CollectionAnimation::ID_EFFECT_GRID_CEIL_OVER);
    advance(300ms);
    EXPECT_EQ(AnimationManager::count(), 0);
    const auto& config = CollectionAnimation::configTimelineAnimation()[CollectionAnimation::ID_EFFECT_GRID_CEIL_OVER];
    EXPECT_TRUE(make<TimelineContainerNotStoped>(config, &stage())->isLoadAnimation());
}

} // namespace
} // namespace qm
