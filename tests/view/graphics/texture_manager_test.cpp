#include "view/graphics/texture_manager.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/server/connection.hpp"
#include "support/harness/faults.hpp"
#include "support/view/view_test.hpp"
#include "view/graphics/bitmap_font_manager.hpp"
#include "view/graphics/glintel_utils.hpp"
#include "view/graphics/gui_tiles_atlas.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <atomic>
#include <optional>

namespace qm {
namespace {

using namespace std::chrono_literals;
using namespace TextureManager;
using testing::ElementsAre;

class TextureManagerTest : public test::ViewTest {
protected:
    TextureManagerTest() : ViewTest(COLD) {}

    Callback<> note(std::string what) {
        return {scope(), [this, what] { _notes.push_back(what); }};
    }
    void create(const std::string& alias, int priority, std::string what) {
        createTexture(alias, false, std::make_shared<const Bitmap>(2, 2), "", priority, note(std::move(what)));
    }

    std::vector<std::string> _notes;
};

TEST_F(TextureManagerTest, TheIndexAgreesWithTheSamplePack) {
    preloadGuiAtlases();
    settle();
    std::vector<std::size_t> sizes;
    for (const auto atlas : GuiTilesAtlas::ATLAS_NAMES) {
        const auto listed = GuiTilesAtlas::texturesOf(atlas);
        EXPECT_THAT(getTextureAtlas(atlas)->names(), testing::UnorderedElementsAreArray(listed));
        sizes.push_back(listed.size());
    }
    EXPECT_THAT(sizes, ElementsAre(371, 218, 169, 123, 31, 6));
    const auto first = GuiTilesAtlas::texturesOf("atlas_1");
    EXPECT_THAT(std::vector(first.begin(), first.begin() + 3),
                ElementsAre("AllianceTabButton", "AllianceTabButtonPressed", "alliance_default_logo"));
    EXPECT_EQ(GuiTilesAtlas::texturesOf("atlas_4").front(), "action_mark");
    EXPECT_THROW(getGuiTexture("progress_food"), std::invalid_argument);
    EXPECT_EQ(GuiTilesAtlas::textureForConstant("PROGRESS_FOOD_CCC"), "PROGRESS_FOOD_ccc");
    EXPECT_EQ(GuiTilesAtlas::textureForConstant("CONTEST_9"), std::nullopt);
}

TEST_F(TextureManagerTest, ASweepFreesWholePrioritiesAndNothingOnScreenVanishes) {
    setBudget(4 * 500);
    for (const auto& [alias, priority] : {std::pair("low", 1), {"used", 1}, {"medium", 2}, {"high", 3}}) {
        addTexture(alias, test::solidTexture(10, 10, 0xFF0000), priority);
    }
    getTexture("used");
    stage().addImage(getTexture("low"));
    removeTexture("low");
    advance(3s);
    EXPECT_EQ(sizeTextures(), 2000) << "exactly the budget is not too much";

    const auto tile = make<Quad>(10.7, 10, 0x00FF00);
    stage().addChild(GlintelUtils::createImage(tile, "tile", 20, 0));
    advance(1900ms);
    EXPECT_TRUE(isTexture("low"));
    advance(200ms);
    EXPECT_FALSE(isTexture("low") || isTexture("medium"));
    EXPECT_TRUE(isTexture("used") && isTexture("high") && isTexture("tile"));
    EXPECT_TRUE(test::isColor(pixelAt(5, 5), 0xFF0000));
    EXPECT_TRUE(test::isColor(pixelAt(25, 5), 0x00FF00));

    setBudget(0);
    addTexture("more", test::solidTexture(1, 1), PRIORITY_LOW);
    advance(3s);
    EXPECT_EQ(sizeTextures(), 1000) << "the two in use";
    EXPECT_THROW(addTexture("used", {}, PRIORITY_LOW), std::logic_error);
}

TEST_F(TextureManagerTest, WhatTheUtilitiesMakeIsMadeOnceAndCountsAsUsed) {
    const auto clip = make<Sprite>();
    clip->setPosition(30, 40);
    for (const char* name : {"skinUp", "skinOver", "skinDown"}) clip->addQuad({0, 0, 20.7, 10}, WHITE)->setName(name);

    setBudget(1);
    const auto button = GlintelUtils::createBtn2D(*clip, stage(), "down", "over", "up");
    const auto empty = GlintelUtils::factoryEmptyTexture("empty", 40, 20, PRIORITY_LOW);
    advance(3s);
    EXPECT_EQ(button->bounds(), Rect(30, 40, 20, 10));
    EXPECT_TRUE(isTexture("up") && isTexture("over") && isTexture("down"));
    EXPECT_EQ(GlintelUtils::factoryEmptyTexture("empty", 1, 1, PRIORITY_LOW), empty);
}

TEST_F(TextureManagerTest, TheQueueServesUrgentRequestsFirstAndRecoversFromBrokenData) {
    create("c", PRIORITY_MEDIUM, "c");
    create("a", PRIORITY_HIGH, "a");
    create("b", PRIORITY_HIGH, "b");
    create("a", PRIORITY_LOW, "a again");
    createTexture("d.atf", false, Bytes{1, 2, 3}, "", PRIORITY_LOW, note("broken"));
    runFrames(6);
    EXPECT_THAT(_notes, ElementsAre("b", "a", "a again", "c"));

    _notes.clear();
    create("a", PRIORITY_LOW, "at once");
    createTexture("d.atf", false, Bitmap(2, 2).encodePng(), "", PRIORITY_LOW, note("mended"));
    EXPECT_THAT(_notes, ElementsAre("at once"));
    runFrames(2);
    EXPECT_THAT(_notes, ElementsAre("at once", "mended"));
    EXPECT_EQ(sizeTextures(), 3 * 20 + 4);
}

// A large picture that others wait for reaches them before it reaches the GPU, in a turn with nothing else to do: its
// upload takes the loop long enough to hold up the pictures decoded beside it.
TEST_F(TextureManagerTest, ALargePictureGoesToTheGpuInATurnWithNothingElseToDo) {
    const auto gpuBytes = [] { return display().stats().textureBytes; };
    constexpr std::size_t LARGE = 1024 * 1024 * 4, SMALL = 4 * 4 * 4;
    const std::size_t before = gpuBytes();
    std::optional<std::size_t> atLarge, atSmall;
    createTexture("large", false, Bitmap(1024, 1024).encodePng(), "", PRIORITY_HIGH,
                  {scope(), [&] { atLarge = gpuBytes() - before; }});
    createTexture("small", false, Bitmap(4, 4).encodePng(), "", PRIORITY_HIGH,
                  {scope(), [&] { atSmall = gpuBytes() - before; }});
    for (int turn = 0; turn < 100 && !(atLarge && atSmall); ++turn) {
        if (!mainLoop().poll()) runFrames(1);
    }
    ASSERT_TRUE(atLarge && atSmall);
    EXPECT_LT(*atLarge, LARGE);
    EXPECT_GE(*atSmall, SMALL);
    settle();
    EXPECT_EQ(gpuBytes() - before, LARGE + SMALL);
    EXPECT_TRUE(isTexture("large") && isTexture("small"));
}

// Nor does the upload of a large picture that has come back hold up another that is still decoding and that others
// wait for: it waits until that one has been handed on, and goes to the GPU all the same.
TEST_F(TextureManagerTest, ALargePictureWaitsForTheGpuWhileAnotherThatOthersWaitForIsDecoding) {
    const auto gpuBytes = [] { return display().stats().textureBytes; };
    constexpr std::size_t FIRST = 1024 * 1024 * 4, SECOND = 2048 * 2048 * 4;
    const std::size_t before = gpuBytes();
    std::vector<std::pair<std::string, std::size_t>> arrivals;
    const auto arrive = [&](std::string name) {
        return Callback<>(scope(), [&, name] { arrivals.emplace_back(name, gpuBytes() - before); });
    };
    createTexture("first", false, Bitmap(1024, 1024).encodePng(), "", PRIORITY_HIGH, arrive("first"));
    createTexture("second", false, Bitmap(2048, 2048).encodePng(), "", PRIORITY_HIGH, arrive("second"));
    for (int turn = 0; turn < 100 && arrivals.size() < 2; ++turn) {
        if (!mainLoop().poll()) runFrames(1);
    }
    ASSERT_EQ(arrivals.size(), 2u);
    // Whichever came back first, nothing was on the GPU when the second was handed on.
    EXPECT_EQ(arrivals[1].second, 0u);
    runFrames(2);
    settle();
    EXPECT_EQ(gpuBytes() - before, FIRST + SECOND);
}

// A picture decoded ahead of its scene is read and decoded once, also for a request that comes meanwhile, and reaches
// the GPU only once somebody takes it; one that cannot be read or decoded leaves no entry, and may be asked for again.
TEST_F(TextureManagerTest, APictureDecodedAheadGoesToTheGpuOnlyOnceItIsTaken) {
    const auto gpuBytes = [] { return display().stats().textureBytes; };
    const std::size_t before = gpuBytes();
    std::atomic<int> reads = 0;
    const auto file = Bitmap(64, 32).encodePng();
    const auto read = [&reads, file] {
        ++reads;
        return std::optional(file);
    };
    decodeAhead("ahead", read, PRIORITY_HIGH);
    createTexture("ahead", false, file, "", PRIORITY_LOW, note("joined"));
    decodeAhead("ahead", read, PRIORITY_HIGH);
    decodeAhead(
        "unreadable", [] { return std::optional<Bytes>(); }, PRIORITY_HIGH);
    decodeAhead(
        "broken",
        [] {
            return std::optional(Bytes{1, 2, 3});
        },
        PRIORITY_HIGH);
    settle();
    EXPECT_THAT(_notes, ElementsAre("joined"));
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(isTexture("ahead"));
    EXPECT_FALSE(isTexture("unreadable") || isTexture("broken"));
    EXPECT_EQ(gpuBytes(), before) << "nobody has taken it yet";

    decodeAhead("ahead", read, PRIORITY_HIGH);
    getTexture("ahead");
    EXPECT_EQ(gpuBytes(), before) << "it waits for a turn with nothing else to do";
    settle();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(gpuBytes() - before, 64u * 32 * 4);
    getTexture("ahead");
    settle();
    EXPECT_EQ(gpuBytes() - before, 64u * 32 * 4);

    createTexture("broken", false, file, "", PRIORITY_LOW, note("mended"));
    runFrames(2);
    settle();
    EXPECT_THAT(_notes, ElementsAre("joined", "mended"));
}

// A picture decoded elsewhere goes into the cache as it is, and to the GPU only once somebody takes it; one that holds
// an error makes nothing, and one whose alias is in already is left alone.
TEST_F(TextureManagerTest, APictureDecodedElsewhereGoesToTheGpuOnlyOnceItIsTaken) {
    const auto gpuBytes = [] { return display().stats().textureBytes; };
    const std::size_t before = gpuBytes();
    EXPECT_TRUE(addDecoded("elsewhere", Texture::decodeAhead(Bitmap(16, 8).encodePng(), "elsewhere"), PRIORITY_HIGH));
    EXPECT_FALSE(addDecoded("broken", Texture::decodeAhead(Bytes{1, 2, 3}, "broken"), PRIORITY_HIGH));
    EXPECT_FALSE(isTexture("broken"));
    EXPECT_TRUE(addDecoded("elsewhere", Texture::decodeAhead(Bitmap(4, 4).encodePng(), "elsewhere"), PRIORITY_HIGH));
    settle();
    EXPECT_EQ(gpuBytes(), before) << "nobody has taken it yet";
    const Texture texture = getTexture("elsewhere");
    EXPECT_EQ(texture.nativeWidth(), 16);
    settle();
    EXPECT_EQ(gpuBytes() - before, 16u * 8 * 4);
}

// A request that joins a picture decoding ahead, whose file then cannot be read or is broken, has it made from the
// file that it brought, as it would have without the decoding ahead; with no such file, it hears of the failure.
TEST_F(TextureManagerTest, ARequestThatJoinsAFailedDecodingAheadHasItMadeFromItsOwnFile) {
    const auto file = Bitmap(8, 4).encodePng();
    struct Case {
        std::string alias;
        std::function<std::optional<Bytes>()> read;
        Bytes brought;
        bool made;
    };
    const std::vector<Case> cases{
        {"unreadable", [] { return std::optional<Bytes>(); }, file, true},
        {"broken",
         [] {
             return std::optional(Bytes{1, 2, 3});
         },
         file, true},
        {"both broken",
         [] {
             return std::optional(Bytes{1, 2, 3});
         },
         Bytes{4, 5, 6}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.alias);
        _notes.clear();
        decodeAhead(test.alias, test.read, PRIORITY_HIGH);
        createTexture(test.alias, false, test.brought, "", PRIORITY_LOW, note("made"), note("failed"));
        createTexture(test.alias, false, Bytes{7}, "", PRIORITY_LOW, note("made too"), note("failed too"));
        settle();
        runFrames(2);
        settle();
        if (test.made) {
            EXPECT_THAT(_notes, ElementsAre("made", "made too"));
            EXPECT_TRUE(isTexture(test.alias));
        } else {
            EXPECT_THAT(_notes, ElementsAre("failed", "failed too"));
            EXPECT_FALSE(isTexture(test.alias));
        }
    }
}

// A reset drops the uploads still held back, even of a picture that someone still holds, and a picture made afterwards
// goes to the GPU as ever.
TEST_F(TextureManagerTest, AResetDropsTheUploadsHeldBack) {
    const auto gpuBytes = [] { return display().stats().textureBytes; };
    const std::size_t before = gpuBytes();
    std::vector<std::string> arrivals;
    const auto arrive = [&](std::string name) { return Callback<>(scope(), [&, name] { arrivals.push_back(name); }); };
    createTexture("first", false, Bitmap(1024, 1024).encodePng(), "", PRIORITY_HIGH, arrive("first"));
    createTexture("second", false, Bitmap(2048, 2048).encodePng(), "", PRIORITY_HIGH, arrive("second"));
    for (int turn = 0; turn < 100 && arrivals.empty(); ++turn) {
        if (!mainLoop().poll()) runFrames(1);
    }
    ASSERT_FALSE(arrivals.empty());
    std::vector<Texture> kept;
    for (const auto& name : arrivals) kept.push_back(getTexture(name));
    const std::size_t atReset = gpuBytes();
    ASSERT_LT(atReset, before + (1024 * 1024 + 2048 * 2048) * 4);
    reset();
    runFrames(12);
    settle();
    EXPECT_EQ(gpuBytes(), atReset);
    createTexture("third", false, Bitmap(1024, 1024).encodePng(), "", PRIORITY_HIGH, arrive("third"));
    for (int turn = 0; turn < 100 && arrivals.back() != "third"; ++turn) {
        if (!mainLoop().poll()) runFrames(1);
    }
    runFrames(2);
    settle();
    EXPECT_EQ(gpuBytes(), atReset + 1024 * 1024 * 4);
    EXPECT_TRUE(kept.front());
}

// The pictures queued for a scene go to the workers before an interface atlas is read, but a queue that is never
// empty at the end of a frame does not keep the atlas out for ever.
TEST_F(TextureManagerTest, AGuiAtlasIsReadOnceThePicturesQueuedBeforeItAreOnTheirWay) {
    int made = 0;
    const auto feed = [&] {
        // More than a frame builds.
        for (int picture = 0; picture < 100; ++picture) {
            createTexture(fmt::format("picture{}", made++), false, std::make_shared<const Bitmap>(2, 2), "",
                          PRIORITY_LOW, {scope(), [] {}});
        }
    };
    feed();
    EXPECT_FALSE(checkTextureAtlasReady({"bank_chest"}, note("ready")));
    for (int frame = 0; frame < 5; ++frame) {
        feed();
        runFrames(1);
    }
    EXPECT_TRUE(_notes.empty());
    for (int frame = 0; frame < 20 && _notes.empty(); ++frame) {
        feed();
        runFrames(1);
    }
    EXPECT_THAT(_notes, ElementsAre("ready"));
}

TEST_F(TextureManagerTest, AGuiAtlasThatFailedIsLoadedAnew) {
    listen(scope(), ServerStream::ERROR, [&](int code) { _notes.push_back(std::to_string(code)); });
    const auto root = FileList::contentPath();
    FileList::setContentPath(root + "missing/");
    {
        test::ExpectedFaults assertion;
        EXPECT_FALSE(checkTextureAtlasReady({"keyhole"}, note("first")));
        advance(30s);
    }
    EXPECT_THAT(_notes, ElementsAre("403"));

    FileList::setContentPath(root);
    checkTextureAtlasReady({"keyhole", "wait_responce_back"}, note("second"));
    settle();
    EXPECT_THAT(_notes, ElementsAre("403", "first", "second"));
}

TEST_F(TextureManagerTest, TheInterfaceSurvivesALostContext) {
    checkTextureAtlasReady({"bank_chest"}, note("ready"));
    settle();
    stage().addImage(getGuiTexture("bank_chest"));
    stage().addText("Gold", {.font = BitmapFontManager::getFont(BitmapFontManager::TITLE_GOLD), .size = 40});
    addTexture("scene", test::solidTexture(2, 2), PRIORITY_HIGH);
    create("queued", PRIORITY_LOW, "queued");
    const auto before = screenshot();

    removeAllTextuere();
    window().loseContext();
    runFrames(2);
    EXPECT_TRUE(screenshot() == before);
    EXPECT_TRUE(checkTextureAtlasReady({"bank_chest"}) && isTextureAtlas(BitmapFontManager::ATLAS_NAME));
    EXPECT_FALSE(isTexture("scene"));
    EXPECT_THAT(_notes, ElementsAre("ready"));
}

} // namespace
} // namespace qm
