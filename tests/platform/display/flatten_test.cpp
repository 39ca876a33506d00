#include "platform/display/frame_clip.hpp"
#include "platform/display/picture_memory.hpp"
#include "platform/display/text/vector_text.hpp"
#include "support/harness/files.hpp"

#include "render_test.hpp"

#include <gmock/gmock.h>

#include <filesystem>

namespace qm::test {
namespace {

/// A small scene of two textures, a fill and a caption, flattened or not.
class FlattenTest : public RenderTest {
protected:
    FlattenTest() {
        group = stage().add<Sprite>();
        group->setPosition(20, 30);
        group->addImage(first.region({0, 0, 4, 4}), {0, 0})->setScale(5);
        group->addQuad({25, 5, 30, 10}, 0x336699, 0.5);
        picture = group->addImage(second.region({4, 4, 4, 4}), {10, 30});
        picture->setScale(6);
        group->addText("12", TextStyle::white(20), {60, 0});
        group->flatten();
    }

    /// The picture and its draw calls, once the batch of a flattened group has been kept.
    std::pair<Bitmap, int> settled() {
        screenshot();
        Bitmap shot = screenshot();
        return {std::move(shot), display().stats().drawCalls};
    }
    std::pair<Bitmap, int> unflattened() {
        group->unflatten();
        auto result = settled();
        group->flatten();
        return result;
    }

    const Texture first = Texture::fromBitmap(quarters(4)), second = Texture::fromBitmap(quarters(4));
    Ref<Sprite> group;
    Ref<Image> picture;
};

TEST_F(FlattenTest, AFlattenedSpriteDrawsTheSamePicturesFromItsKeptQuads) {
    const auto [plain, plainCalls] = unflattened();
    const auto [flat, flatCalls] = settled();
    EXPECT_GT(group->flatQuads(), 3);
    EXPECT_TRUE(flat == plain);
    EXPECT_LE(flatCalls, plainCalls);

    // Moved by whole pixels, tinted, or with a texture gone from the GPU, it draws from the same quads.
    const int quads = group->flatQuads();
    const auto moves = std::vector<std::function<void()>>{
        [&] { group->setPosition(47, -12); },
        [&] { first.evict(); },
        [&] { group->setColorMatrix(ColorMatrix::saturation(-1)); },
        [&] { group->setX(70); },
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        settled();
        moves[i]();
        const Bitmap kept = screenshot();
        EXPECT_EQ(group->flatQuads(), quads);
        EXPECT_LE(display().stats().drawCalls, plainCalls);
        EXPECT_TRUE(kept == unflattened().first);
    }

    // Anything else of its placement is drawn as usual first.
    settled();
    group->setX(70.5);
    screenshot();
    EXPECT_EQ(group->flatQuads(), 0);
}

TEST_F(FlattenTest, ASpriteThatMovedBeforeItWasKeptIsDrawnWhereItStands) {
    screenshot();
    group->setPosition(21, 28); // between the picture that arms the batch and the one that keeps it
    screenshot();
    const Bitmap kept = screenshot();
    EXPECT_GT(group->flatQuads(), 0);
    EXPECT_TRUE(kept == unflattened().first);
}

TEST_F(FlattenTest, AClipPlaysOnInItsPlaceAmongTheKeptQuads) {
    // Between the fill and the picture, and over both, so that a place out of order would show.
    const auto clip = make<FrameClip>(std::vector{solidTexture(4, 4, RED), solidTexture(4, 4, GREEN)}, 30);
    clip->setScale(6);
    clip->setPosition(20, 15);
    group->addChildAt(clip, 2);
    settled();
    const int quads = group->flatQuads();
    ASSERT_GT(quads, 0);
    EXPECT_EQ(group->flatLivePlaces(), 1);

    const auto steps = std::vector<std::function<void()>>{
        [&] { runFrames(); }, // its next picture
        [&] { clip->setPosition(33.5, 21.25); },
        [&] { clip->setAlpha(0.5); },
        [&] { clip->setVisible(false); },
        [&] { group->setPosition(47, -12); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        settled();
        const int frame = clip->currentFrame();
        steps[i]();
        const Bitmap shown = screenshot();
        EXPECT_EQ(group->flatQuads(), quads) << "the batch stays";
        EXPECT_EQ(group->flatLivePlaces(), 1);
        EXPECT_TRUE(shown == unflattened().first);
        if (i == 0) EXPECT_NE(clip->currentFrame(), frame);
    }

    // Taking it out, or putting it back, is a change below the sprite.
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back);
        settled();
        ASSERT_GT(group->flatQuads(), 0);
        if (back) {
            group->addChild(clip);
        } else {
            clip->removeFromParent();
        }
        EXPECT_EQ(group->flatQuads(), 0);
        const Bitmap shown = settled().first;
        EXPECT_EQ(group->flatLivePlaces(), back ? 1 : 0);
        EXPECT_TRUE(shown == unflattened().first);
    }
}

TEST_F(FlattenTest, ABatchOfLivePlacesAloneFollowsAnyMove) {
    const auto army = stage().add<Sprite>();
    const auto ranks = army->add<Sprite>();
    for (int i = 0; i < 3; ++i) {
        const auto clip = ranks->add<FrameClip>(std::vector{solidTexture(4, 4, BLUE), solidTexture(4, 4, WHITE)}, 30);
        clip->setPosition(100 + 9 * i, 120);
        clip->setScale(2);
    }
    ranks->flatten();
    const auto shot = [&](bool flat) {
        if (!flat) ranks->unflatten();
        screenshot();
        Bitmap picture = screenshot();
        ranks->flatten();
        return picture;
    };
    shot(true);
    ASSERT_EQ(ranks->flatLivePlaces(), 3);
    for (const double x : {0.5, 13.25, -7.75}) {
        SCOPED_TRACE(x);
        army->setX(x);
        runFrames();
        const Bitmap shown = screenshot();
        EXPECT_EQ(ranks->flatLivePlaces(), 3);
        EXPECT_TRUE(shown == shot(false));
        shot(true);
    }
}

TEST_F(FlattenTest, AChangeBelowTheSpriteIsDrawnAndKeptAnew) {
    const Ref<Quad> fill(dynamic_cast<Quad*>(group->childAt(1)));
    const Ref<BitmapText> caption(dynamic_cast<BitmapText*>(group->childAt(3)));
    const auto inner = group->add<Sprite>();
    inner->setPosition(100, 60);
    const auto deep = inner->add<Sprite>();
    settled();
    ASSERT_GT(group->flatQuads(), 0);
    const auto changes = std::vector<std::function<void()>>{
        [&] { fill->setColor(GREEN); },
        [&] { fill->setAlpha(1); },
        [&] { caption->setText("345"); },
        [&] { caption->setVisible(false); },
        [&] {
            deep->addQuad({0, 0, 20, 20}, BLUE);
        },
        [&] { inner->setAlpha(0.5); },
        [&] { picture->setX(100); },
        [&] {
            picture->setTexture(first.region({4, 0, 4, 4}));
        },
        [&] {
            group->addQuad({0, 100, 10, 10}, RED);
        },
        [&] { group->setChildIndex(picture, 0); },
        [&] { group->childAt(1)->removeFromParent(); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        EXPECT_EQ(group->flatQuads(), 0);
        const Bitmap changed = screenshot(); // the first picture after a change is drawn as usual
        EXPECT_EQ(group->flatQuads(), 0);
        EXPECT_TRUE(settled().first == changed);
        EXPECT_GT(group->flatQuads(), 0);
        EXPECT_TRUE(unflattened().first == changed);
    }
    const Bitmap last = screenshot();
    EXPECT_TRUE(isColor(last.pixel(25, 135), RED));
    EXPECT_TRUE(isColor(last.pixel(130, 100), 0x000080)); // the half-transparent blue, deep below the sprite
}

/// Parts that say they are live in batches, or not, as a clip does.
class LiveSprite : public Sprite {
public:
    using Sprite::setLiveInBatches;
};
class LiveQuad : public Quad {
public:
    LiveQuad() : Quad(4, 4, BLUE) { setLiveInBatches(true); }
    using Quad::setLiveInBatches;
};

TEST_F(FlattenTest, AChangeFindsTheBatchesAboveItFromWhatItsHoldersKnow) {
    // A branch beside the flattened group, eight deep, which a flattened sprite of the dialog's kind makes ask.
    std::vector<Ref<Sprite>> branch{stage().add<Sprite>()};
    for (int depth = 1; depth < 8; ++depth) branch.push_back(branch.back()->add<Sprite>());
    const auto leaf = branch.back()->addQuad({0, 0, 5, 5}, RED);
    settled();
    ASSERT_GT(group->flatQuads(), 0);
    const auto walks = DisplayObject::flatWalks();
    constexpr int CHANGES = 40;
    for (int i = 0; i < CHANGES; ++i) leaf->setX(i % 2);
    EXPECT_LE(DisplayObject::flatWalks() - walks, 2 * CHANGES + 10) << "each change walked up to the root";
    // A clip is live in batches from the start, and a covered scene makes clips: the kept answers of the others stay.
    const auto epoch = DisplayObject::coverEpoch();
    const auto clip = make<FrameClip>(std::vector{solidTexture(4, 4, RED)}, 30);
    branch.back()->add<Sprite>()->flatten();
    EXPECT_EQ(DisplayObject::coverEpoch(), epoch);

    // Whatever changes what holds a part, or which holders are flattened or live, it still drops what keeps it. (A
    // mask below keeps a sprite from keeping a batch at all.)
    const auto inner = group->add<Sprite>();
    const auto live = group->add<LiveSprite>();
    live->setLiveInBatches(true);
    const auto beneathLive = live->addQuad({0, 0, 4, 4}, BLUE);
    const auto liveLeaf = group->add<LiveQuad>();
    liveLeaf->setPosition(150, 150);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> change;
        Sprite* keeper; ///< whose batch the change drops
    };
    const std::vector<Case> cases{
        {"a leaf moved into the group", [&] { group->addChild(leaf); }, [&] { leaf->setColor(GREEN); }, group.get()},
        {"a leaf moved out again", [&] { branch.back()->addChild(leaf); }, [&] { leaf->setColor(GREEN); }, nullptr},
        {"its holder flattened", [&] { branch[5]->flatten(); }, [&] { leaf->setX(4); }, branch[5].get()},
        {"its holder unflattened", [&] { branch[5]->unflatten(); }, [&] { leaf->setX(5); }, nullptr},
        {"a branch moved into the group", [&] { inner->addChild(branch[2]); }, [&] { leaf->setX(1); }, group.get()},
        {"beneath a part that is live", [] {}, [&] { beneathLive->setX(2); }, nullptr},
        {"beneath a part no longer live", [&] { live->setLiveInBatches(false); }, [&] { beneathLive->setX(1); },
         group.get()},
        {"a live part", [] {}, [&] { liveLeaf->setColor(RED); }, nullptr},
        {"a part no longer live", [&] { liveLeaf->setLiveInBatches(false); }, [&] { liveLeaf->setColor(GREEN); },
         group.get()},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Asked just before, so that an answer kept from then that no longer holds would show.
        leaf->setAlpha(leaf->alpha() == 1 ? 0.9 : 1);
        leaf->setColor(leaf->color() == RED ? BLUE : RED);
        beneathLive->setAlpha(beneathLive->alpha() == 1 ? 0.9 : 1);
        liveLeaf->setColor(liveLeaf->color() == BLUE ? WHITE : BLUE);
        each.arrange();
        settled();
        ASSERT_GT(group->flatQuads(), 0);
        if (each.keeper && each.keeper != group.get()) ASSERT_GT(each.keeper->flatQuads(), 0);
        each.change();
        if (each.keeper) EXPECT_EQ(each.keeper->flatQuads(), 0);
        if (each.keeper != group.get()) EXPECT_GT(group->flatQuads(), 0);
        const Bitmap changed = screenshot();
        EXPECT_TRUE(settled().first == changed);
        EXPECT_TRUE(unflattened().first == changed);
    }
}

/// The same to the eye: a picture blended in two steps may round a channel the other way.
testing::AssertionResult looksTheSame(const Bitmap& shown, const Bitmap& expected) {
    if (shown.width() != expected.width() || shown.height() != expected.height()) {
        return testing::AssertionFailure() << "of another size";
    }
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const Rgba a = shown.pixel(x, y), b = expected.pixel(x, y);
            if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)}) > 1) {
                return testing::AssertionFailure() << "unlike at " << x << ", " << y;
            }
        }
    }
    return testing::AssertionSuccess();
}

TEST_F(FlattenTest, APictureOfTheKeptQuadsStandsForThemInOneDrawCall) {
    const Ref<Quad> fill(dynamic_cast<Quad*>(group->childAt(1)));
    // The quads are drawn into their own picture in the first frame.
    const auto pictured = [&] {
        group->unflatten();
        group->flattenToPicture();
        screenshot();
        return settled();
    };
    const auto [plain, plainCalls] = unflattened();
    const std::size_t bytes = display().stats().textureBytes;
    const auto [shown, calls] = pictured();
    EXPECT_TRUE(looksTheSame(shown, plain));
    EXPECT_EQ(calls, 1);
    EXPECT_LT(calls, plainCalls);
    EXPECT_GT(display().stats().textureBytes, bytes);

    // Whatever happens, it shows what the sprite drawn as usual shows.
    const auto events = std::vector<std::function<void()>>{
        [&] { group->setPosition(47, -12); },                        // the picture moves
        [&] { first.evict(); },                                      // it keeps its pixels
        [&] { fill->setColor(GREEN); },                              // it is drawn anew
        [&] { window().loseContext(); },                             // likewise
        [&] { group->setColorMatrix(ColorMatrix::saturation(-1)); }, // its quads are drawn
        [&] { group->setColorMatrix(std::nullopt); },
        [&] { group->setX(20.5); },    // it is kept anew, and so drawn anew
        [&] { group->setScale(1.5); }, // likewise
        [&] { group->setAlpha(0.5); }, // likewise
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        pictured();
        events[i]();
        const Bitmap next = screenshot();
        const Bitmap later = settled().first;
        const Bitmap expected = unflattened().first;
        EXPECT_TRUE(looksTheSame(next, expected));
        EXPECT_TRUE(looksTheSame(later, expected));
    }
    pictured();
    const std::size_t withPicture = display().stats().textureBytes;
    group->unflatten();
    EXPECT_LT(display().stats().textureBytes, withPicture) << "the picture goes with the batch";
}

TEST_F(FlattenTest, APictureIsMadeInTheFirstFrameThatDrawsIt) {
    const Ref<Quad> fill(dynamic_cast<Quad*>(group->childAt(1)));
    const auto [plain, plainCalls] = unflattened();
    group->unflatten();
    const std::size_t bytes = display().stats().textureBytes;
    group->flattenToPicture();
    EXPECT_TRUE(looksTheSame(screenshot(), plain));
    EXPECT_GT(display().stats().textureBytes, bytes) << "the subtree is not drawn as usual first";
    const auto [later, calls] = settled();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(looksTheSame(later, plain));

    // A change is drawn as usual, and kept after a frame without one.
    fill->setColor(GREEN);
    const Bitmap changed = screenshot();
    EXPECT_GT(display().stats().drawCalls, 1);
    EXPECT_TRUE(looksTheSame(settled().first, changed));
    EXPECT_EQ(display().stats().drawCalls, 1);
    EXPECT_TRUE(looksTheSame(changed, unflattened().first));
}

TEST_F(FlattenTest, APicturesPixelsOutliveTheProcessWhileWhatItShowsStaysTheSame) {
    const TempDir folder;
    const std::filesystem::path file = folder / "picture";
    std::string notices;
    const TextSink formerSink = setNoticeSink([&](std::string_view text) { notices += std::string(text) + "\n"; });
    // Each start flattens the group anew over its own memory of the same file, which it has written when it ends.
    const auto start = [&] {
        const auto memory = std::make_shared<PictureFile>(file);
        memory->readAhead();
        group->unflatten();
        group->flattenToPicture(memory);
        Bitmap shot = screenshot();
        const int calls = display().stats().drawCalls;
        group->unflatten();
        return std::pair(std::move(shot), calls);
    };
    const Ref<Quad> fill(dynamic_cast<Quad*>(group->childAt(1)));
    const Bitmap plain = unflattened().first;

    const auto [drawn, drawnCalls] = start();
    EXPECT_TRUE(looksTheSame(drawn, plain));
    EXPECT_GT(drawnCalls, 1) << "its quads are drawn into the picture";
    const auto [kept, keptCalls] = start();
    EXPECT_TRUE(kept == drawn);
    EXPECT_EQ(keptCalls, 1) << "the picture comes from the file";

    // Another picture, or the same one at another size or place, is drawn anew and then kept instead.
    const auto changes = std::vector<std::function<void()>>{
        [&] { fill->setColor(GREEN); },
        [&] { group->setScale(2); },
        [&] { group->setPosition(21, 30); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        const Bitmap expected = unflattened().first;
        const auto [anew, anewCalls] = start();
        EXPECT_TRUE(looksTheSame(anew, expected));
        EXPECT_GT(anewCalls, 1);
        const auto [again, againCalls] = start();
        EXPECT_TRUE(again == anew);
        EXPECT_EQ(againCalls, 1);
    }
    EXPECT_EQ(notices, "");

    // A file that is not whole is told of and drawn anew, and then written again.
    const Bitmap expected = unflattened().first;
    const Bytes whole = test::readFile(file);
    const auto spoilt = std::vector<std::pair<Bytes, std::string>>{
        {[&] {
             Bytes bytes = whole;
             bytes[bytes.size() / 2] ^= 0x40;
             return bytes;
         }(),
         "is damaged"},
        {Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2)), "is damaged"},
        {Bytes(whole.begin(), whole.begin() + 20), "ends early"},
        {toBytes("an unrelated file"), "is not a kept picture"},
    };
    for (const auto& [bytes, why] : spoilt) {
        SCOPED_TRACE(why);
        notices.clear();
        test::writeFile(file, bytes);
        const auto [anew, anewCalls] = start();
        EXPECT_TRUE(looksTheSame(anew, expected));
        EXPECT_GT(anewCalls, 1);
        EXPECT_THAT(notices, testing::HasSubstr(why));
        EXPECT_EQ(test::readFile(file), whole);
    }
    setNoticeSink(formerSink);
}

// A picture that cannot be kept, its folder being no folder, is told of once each start and drawn anew at the next.
TEST_F(FlattenTest, APictureThatCannotBeKeptIsDrawnAnewAtTheNextStart) {
    const TempDir folder;
    test::writeFile(folder / "plain", toBytes("a file, not a folder"));
    const std::filesystem::path file = folder / "plain" / "picture";
    std::string notices;
    const TextSink formerSink = setNoticeSink([&](std::string_view text) { notices += std::string(text) + "\n"; });
    const Bitmap plain = unflattened().first;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        notices.clear();
        {
            const auto memory = std::make_shared<PictureFile>(file);
            memory->readAhead();
            group->unflatten();
            group->flattenToPicture(memory);
            EXPECT_TRUE(looksTheSame(screenshot(), plain));
            EXPECT_GT(display().stats().drawCalls, 1) << "nothing was kept to show";
            group->unflatten();
        }
        EXPECT_THAT(notices, testing::HasSubstr("cannot write"));
    }
    setNoticeSink(formerSink);
}

TEST_F(FlattenTest, VectorTextIsKeptWhileItsGlyphPageLasts) {
    group->add<VectorText>(80, 30, "ab", VectorStyle{.size = 16})->setPosition(0, 60);
    const auto [plain, plainCalls] = unflattened();
    const auto [flat, flatCalls] = settled();
    EXPECT_GT(group->flatQuads(), 5);
    EXPECT_TRUE(flat == plain);
    EXPECT_LE(flatCalls, plainCalls);

    // A new context has a new glyph page, so the glyphs are drawn and kept anew.
    window().loseContext();
    EXPECT_TRUE(screenshot() == plain);
    EXPECT_TRUE(settled().first == plain);
    EXPECT_GT(group->flatQuads(), 5);
}

TEST_F(FlattenTest, WhatABatchCannotHoldIsDrawnAsUsual) {
    const auto changes = std::vector<std::function<void()>>{
        [&] { picture->setClipRect(Rect(0, 0, 2, 2)); },
        [&] { picture->setColorMatrix(ColorMatrix::saturation(-1)); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        const auto [plain, plainCalls] = unflattened();
        const auto [flat, flatCalls] = settled();
        EXPECT_EQ(group->flatQuads(), 0);
        EXPECT_TRUE(flat == plain);
        EXPECT_EQ(flatCalls, plainCalls);
    }

    // Without them it is kept again.
    picture->setClipRect(std::nullopt);
    picture->setColorMatrix(std::nullopt);
    const Bitmap plain = unflattened().first;
    EXPECT_TRUE(settled().first == plain);
    EXPECT_GT(group->flatQuads(), 0);
}

} // namespace
} // namespace qm::test
