/*
 * Builds small scenes on a stage 200 pixels square, draws them, and checks chosen pixels, whole
 * bitmaps, or counts of draw calls, frames and texture bytes. Many scenes use quarters(n), a
 * picture of 2n by 2n with red and green squares above blue and white ones, so that a wrong flip,
 * turn or region shows as a wrong colour. Where two ways of drawing must agree, the same scene is
 * drawn by both and the bitmaps are compared. The count of draw calls belongs to the latest
 * drawing, so it is read right after it.
 */
#include "platform/display/quad_batch.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/stats_overlay.hpp"
#include "platform/display/text/vector_text.hpp"

#include "render_test.hpp"

#include <algorithm>
#include <cstdlib>
#include <numbers>

namespace qm::test {
namespace {

TEST_F(RenderTest, TransformsNest) {
    const auto parent = stage().add<Sprite>();
    parent->setPosition(100, 100);
    parent->setScale(-2, 2);
    const auto image = parent->addImage(Texture::fromBitmap(quarters(10)));
    image->centerPivot();
    image->setRotation(toRadians(90));
    // The turn applies before the mirror. The middle of the red square starts at (-5, -5) from the
    // pivot, turns to (5, -5) and scales to (-10, -10), so red stays at the top left while green
    // and blue change places. The picture ends at 100 + 2 * 10 = 120.
    expectPixels({{90, 90, RED}, {90, 110, GREEN}, {110, 90, BLUE}, {110, 110, WHITE}, {121, 100, BLACK}});
}

TEST_F(RenderTest, TheWindowShowsWhatAScreenshotDoes) {
    stage().addImage(Texture::fromBitmap(quarters(40)))->setClipRect(Rect(0, 0, 60, 50));
    overlay().addQuad({10, 10, 10, 10}, WHITE)->setShadow(Shadow{.distance = 5});
    display().drawIfChanged();
    Bitmap window(200, 200);
    // OpenGL counts rows from the bottom, so row 0 of the bitmap is row 199 of the window.
    for (int y = 0; y < 200; ++y)
        glReadPixels(0, 199 - y, 200, 1, GL_RGBA, GL_UNSIGNED_BYTE, &window.pixels()[y * 200]);
    EXPECT_TRUE(window == screenshot());
}

TEST_F(RenderTest, TintAndAlphaMultiplyWithoutDarkFringes) {
    display().setBackground(WHITE);
    Bitmap dot(4, 4); // transparent black around white
    dot.fill({1, 1, 2, 2}, Rgba::fromRgb(WHITE));
    stage().addImage(Texture::fromBitmap(dot))->setScale(20);
    // Enlarged 20 times, the white dot blends into transparent black at its edge. Over a white
    // background that blend must stay white, give or take 2 steps; a grey rim would mean that the
    // black had leaked in.
    const Bitmap shot = screenshot();
    EXPECT_TRUE(std::ranges::all_of(shot.pixels(), [](Rgba pixel) { return pixel.r >= 253; }));

    const auto parent = stage().add<Sprite>();
    parent->setAlpha(0.5);
    // Yellow tinted green is green, at 128 / 255 * 0.5 or about a quarter. Over white, red and
    // blue fall to three quarters of 255, which is 191 or 0xBF.
    parent->addImage(solidTexture(10, 10, 0xFFFF00, 128), {100, 0})->setColor(GREEN);
    // Half of white over black is grey, not white: the pixels were multiplied by their alpha before upload.
    stage().addQuad({150, 0, 10, 10}, BLACK);
    stage().addImage(solidTexture(10, 10, WHITE, 128), {150, 0});
    expectPixels({{105, 5, 0xBFFFBF}, {155, 5, 0x808080}});
}

// Fills go through the program of pictures, on a white texel: no channel of theirs may move by even one step, nor take
// anything of a picture drawn before or between them.
TEST_F(RenderTest, FillsKeepTheirExactColoursBesidePictures) {
    const Texture picture = Texture::fromBitmap(quarters(4));
    constexpr std::array<Color, 5> COLORS{0x010203, 0x7F8081, 0xFEFDFC, 0x3C9A55, WHITE};
    for (std::size_t i = 0; i < COLORS.size(); ++i) {
        const double x = 30.0 * double(i);
        stage().addQuad({x, 0, 20, 20}, COLORS[i]);
        stage().addImage(picture.region({0, 0, 4, 4}), {x + 10, 10})->setScale(5); // red, over the fill's corner
        stage().addQuad({x + 15, 15, 10, 10}, COLORS[i]);                          // and a fill over that
    }
    stage().addQuad({0, 100, 20, 20}, 0xFEFDFC, 0.5);
    const Bitmap shot = screenshot();
    for (std::size_t i = 0; i < COLORS.size(); ++i) {
        const int x = 30 * int(i);
        EXPECT_TRUE(isColor(shot.pixel(x + 5, 5), COLORS[i], 0)) << i;
        EXPECT_TRUE(isColor(shot.pixel(x + 12, 12), RED, 0)) << i;
        EXPECT_TRUE(isColor(shot.pixel(x + 20, 20), COLORS[i], 0)) << i;
    }
    // Half of it over black: the fill's own premultiplied colour, as it was given to the GPU.
    const Rgba half = shot.pixel(5, 105);
    // Half of 254, 253 and 252 is 127, 126.5 and 126; the middle one is rounded up.
    EXPECT_EQ((std::array<int, 4>{half.r, half.g, half.b, half.a}), (std::array<int, 4>{127, 127, 126, 255}));
}

// Whatever a fill goes through, its pixels are those of a white picture tinted with its colour: alone and half seen,
// in a layer that is seen through, cut out of one, masked, shadowed and recoloured.
TEST_F(RenderTest, FillsDrawAsTintedWhitePicturesInEveryComposition) {
    const Texture background = Texture::fromBitmap(quarters(2));
    const Texture white = solidTexture(20, 20);
    constexpr Color FILL = 0x3C9A55;
    // Draws seven holders with the same background and one fill each, composed in different ways.
    // Only the kind of fill differs between the two calls, and clearing the stage first keeps the
    // earlier scene out of the later picture.
    const auto scene = [&](bool asPicture) {
        stage().removeChildren();
        std::vector<Ref<Sprite>> holders;
        for (int i = 0; i < 7; ++i) {
            const auto holder = stage().add<Sprite>();
            holder->setPosition(50.0 * (i % 4), 50.0 * (i / 4));
            holder->addImage(background)->setScale(10);
            holders.push_back(holder);
        }
        const auto fill = [&](const Ref<Sprite>& in, double alpha) -> Ref<DisplayObject> {
            if (!asPicture) return in->addQuad({5, 5, 20, 20}, FILL, alpha);
            const auto image = in->addImage(white, {5, 5});
            image->setColor(FILL);
            image->setAlpha(alpha);
            return image;
        };
        fill(holders[0], 1);
        fill(holders[1], 0.5);
        holders[2]->setBlendMode(BlendMode::LAYER);
        holders[2]->setAlpha(0.5);
        fill(holders[2], 0.75);
        holders[3]->setBlendMode(BlendMode::LAYER);
        fill(holders[3], 0.5)->setBlendMode(BlendMode::ERASE);
        fill(holders[4], 1)->setMask(make<Quad>(10, 10));
        fill(holders[5], 0.5)->setShadow(Shadow{.distance = 3});
        fill(holders[6], 1)->setColorMatrix(ColorMatrix::saturation(-0.5));
        return screenshot();
    };
    const Bitmap fills = scene(false);
    EXPECT_TRUE(fills == scene(true));
    // Two equal pictures might both lack the fill. It lies over the red square of the first
    // background here, so red would give that away.
    EXPECT_FALSE(isColor(fills.pixel(15, 15), RED, 0)) << "the fill was drawn";
}

TEST_F(RenderTest, ClipsIntersectAndEnd) {
    const auto outer = stage().add<Sprite>();
    outer->setClipRect(Rect(10, 10, 50, 50));
    const auto inner = outer->add<Sprite>();
    inner->setScale(2);
    // Clips are in the object's own units: at scale 2 this one spans x 40 to 140 and y 0 to 40,
    // and the outer one cuts it down to x 40 to 60 and y 10 to 40.
    inner->setClipRect(Rect(20, 0, 50, 20));
    inner->addQuad({0, 0, 100, 100}, RED);
    outer->addQuad({0, 50, 200, 200}, GREEN);
    stage().addQuad({100, 100, 10, 10}, BLUE);
    expectPixels({{40, 10, RED},
                  {59, 39, RED},
                  {39, 20, BLACK},
                  {60, 20, BLACK},
                  {50, 9, BLACK},
                  {50, 40, BLACK},
                  {10, 59, GREEN},
                  {10, 60, BLACK},
                  {105, 105, BLUE}});
}

TEST_F(RenderTest, MasksUseAlphaMoveAndNest) {
    const auto outer = stage().add<Sprite>();
    outer->setPosition(20, 20);
    const auto fill = outer->addQuad({0, 0, 100, 100}, RED);
    // Alpha 128 lets half of the red through; the blue of the mask must leave no trace.
    const auto mask = make<Image>(solidTexture(50, 50, BLUE, 128));
    fill->setMask(mask);
    expectPixels({{30, 30, 0x800000}, {80, 80, BLACK}});

    const std::size_t frames = framesAfterAnotherTurn();
    mask->setPosition(50, 50);
    // The mask is attached through setMask() alone, yet moving it must cause a new frame. It now
    // covers 70 to 120 on the stage in both directions.
    EXPECT_EQ(framesAfterAnotherTurn(), frames + 1);
    // Spans x 20 to 95 on the stage, so (80, 80) lies within both masks and (100, 80) within the
    // inner one alone.
    outer->setMask(make<Quad>(75, 200));
    expectPixels({{30, 30, BLACK}, {80, 80, 0x800000}, {100, 80, BLACK}});
    // Disposing of a mask uncovers its object rather than hiding it, while the outer mask stays in
    // force.
    mask->dispose();
    expectPixels({{30, 30, RED}});
}

// A plain rectangle is drawn as a clip rather than through a layer; an opaque picture of one takes the layer's way.
TEST_F(RenderTest, ARectangleMaskKeepsWhatALayerWould) {
    struct Case {
        Point position;
        double scale, alpha;
        Rect mask;
        /// Of a parent: a mirror keeps the mask upright, a turn sends it through a layer.
        bool mirrored = false;
        double turn = 0;
    };
    // Fractional positions, scales and sizes put mask edges between pixels, where a clip and a
    // layer could round differently.
    for (const auto& [position, scale, alpha, area, mirrored, turn] :
         {Case{{10.3, 20.7}, 1.37, 1, {5.5, 2.25, 33.4, 21.6}}, Case{{0, 0}, 1, 1, {10.5, 10.5, 40, 40}},
          Case{{-3.2, 4.9}, 0.61, 1, {7.3, -1.5, 120.2, 55.5}}, Case{{12.6, 8.1}, 2.05, 0.5, {3.1, 4.7, 22.8, 17.3}},
          Case{{10.3, 20.7}, 1.37, 1, {5.5, 2.25, 33.4, 21.6}, true},
          Case{{0, 0}, 1, 1, {10.5, 10.5, 40, 40}, false, 0.4},
          Case{{0, 0}, 1, 1, {10.5, 10.5, 40, 40}, false, std::numbers::pi / 2}}) {
        const auto pictureOf = [&](Ref<Quad> mask) {
            const auto parent = stage().add<Sprite>();
            // A mirror or a turn about the origin would carry the content off the stage, so the
            // parent is moved to bring it back.
            parent->setPosition(mirrored ? 200 : turn > 0 ? 120 : 0, turn > 0 ? 10 : 0);
            parent->setScale(mirrored ? -1 : 1, 1);
            parent->setRotation(turn);
            const auto masked = parent->add<Sprite>();
            masked->setPosition(position);
            masked->setScale(scale);
            masked->setAlpha(alpha);
            masked->addQuad({0, 0, 90, 60}, RED, 0.6);
            masked->addQuad({20, 10, 90, 60}, BLUE, 0.6);
            // The mask is placed in the units of the masked sprite. Both kinds are set to the same
            // area, whatever size they were made with.
            mask->setPosition(area.origin());
            mask->setNaturalSize(area.size());
            masked->setMask(mask);
            const Bitmap shot = screenshot();
            const int drawCalls = display().stats().drawCalls;
            parent->dispose();
            return std::pair(shot, drawCalls);
        };
        const auto [clipped, clippedCalls] = pictureOf(make<Quad>(1, 1));
        const auto [layered, layeredCalls] = pictureOf(make<Image>(solidTexture(4, 4)));
        EXPECT_TRUE(clipped == layered) << area.x << (mirrored ? ", mirrored" : "") << ", turned " << turn;
        // The mirrored case counts as upright and also takes one call. With an alpha below 1 or a
        // turn, the quad needs as many calls as the picture.
        EXPECT_EQ(clippedCalls, alpha == 1 && turn == 0 ? 1 : layeredCalls)
            << area.x << ": both quads in one call, with no layer";
    }
    // Translucent as a whole, the overlap is no darker than the rest.
    const auto whole = stage().add<Sprite>();
    whole->setAlpha(0.5);
    whole->addQuad({0, 0, 20, 20}, RED);
    whole->addQuad({10, 0, 20, 20}, RED);
    whole->setMask(make<Quad>(25, 20));
    expectPixels({{5, 5, 0x800000}, {15, 5, 0x800000}, {27, 5, BLACK}});
}

TEST_F(RenderTest, ColorMatricesApplyInsideOut) {
    const auto parent = stage().add<Sprite>();
    parent->setColorMatrix(ColorMatrix::tint(0xFF8000));
    // The quad's own matrix runs first: red without saturation is grey 0x4C, about 0.3 of 255, and
    // the parent's tint turns that into 0x4C2600. In the other order the result would be plain
    // grey.
    parent->addQuad({0, 0, 10, 10}, RED)->setColorMatrix(ColorMatrix::saturation(-1));
    parent->addQuad({10, 0, 10, 10}, WHITE, 0.5);
    // 0.2 of 255 is 51 or 0x33, added to each channel: 0x10 becomes 0x43.
    stage().addQuad({20, 0, 10, 10}, 0x102030)->setColorMatrix(ColorMatrix::brightness(0.2));
    // Fully transparent pixels must stay so, however much brightness is added.
    stage().addImage(solidTexture(10, 10, BLACK, 0), {30, 0})->setColorMatrix(ColorMatrix::brightness(1));
    stage().addQuad({40, 0, 10, 10}, BLUE);
    expectPixels({{5, 5, 0x4C2600}, {15, 5, 0x804000}, {25, 5, 0x435363}, {35, 5, BLACK}, {45, 5, BLUE}});
}

TEST_F(RenderTest, LayersEraseShadeAndBlur) {
    display().setBackground(WHITE);
    const auto layer = stage().add<Sprite>();
    layer->setBlendMode(BlendMode::LAYER);
    layer->setAlpha(0.5);
    layer->addQuad({0, 0, 30, 30}, RED);
    layer->addQuad({0, 0, 30, 30}, BLUE);
    // Cuts a hole in the layer alone, so the white background shows at (15, 15). Elsewhere blue
    // hides red before the layer's alpha applies: half blue over white is 0x8080FF.
    layer->addQuad({10, 10, 10, 10}, GREEN)->setBlendMode(BlendMode::ERASE);
    stage().addQuad({50, 0, 30, 30}, RED)->setShadow(Shadow{.distance = 12, .blur = 3});
    // An inner shadow colours the rim and fades before the middle; none of it falls outside, so
    // (98, 20) stays white.
    stage().addQuad({100, 0, 40, 40}, BLUE)->setShadow(Shadow{.color = RED, .blur = 8, .strength = 4, .inner = true});
    stage().addQuad({50, 100, 60, 10}, BLACK)->setHorizontalBlur(40);
    expectPixels({{5, 5, 0x8080FF},
                  {15, 15, WHITE},
                  {65, 25, RED},
                  {65, 35, BLACK},
                  {65, 48, WHITE},
                  {100, 20, RED},
                  {120, 20, BLUE},
                  {98, 20, WHITE},
                  {80, 105, BLACK},
                  {80, 98, WHITE}});
    // The bar's left edge lies at x = 50, where the blur leaves about half of the black; the wide
    // tolerance allows for its exact shape.
    EXPECT_TRUE(isColor(pixelAt(50, 105), 0x808080, 24));
}

TEST_F(RenderTest, TilesAndSlicesTakeNothingFromTheirAtlasNeighbours) {
    const Texture atlas = Texture::fromBitmap(quarters(8));
    // The red square has green and blue texels right beside it, and at scale 1.3 samples fall
    // between texels. One foreign texel would spoil the comparison over 50 * 1.3 = 65 by 30 * 1.3
    // = 39 pixels.
    const auto tiled = stage().add<TiledImage>(atlas.region({0, 0, 8, 8}));
    tiled->setSize(50, 30);
    tiled->setScale(1.3);
    EXPECT_TRUE(screenshot().cropped({0, 0, 65, 39}) == Bitmap(65, 39, Rgba::fromRgb(RED)));

    const auto pattern = stage().add<TiledImage>(atlas);
    pattern->setY(50);
    // At 16 pixels a tile this would be 62.5 million tiles across, of which the stage shows 13.
    // Pixel 167 is 7 into its tile and still red; 168 is 8 into it and green.
    pattern->setSize(1e9, 20);
    // Of the 16 by 16 picture this leaves borders of 8 at the left and top and 7 at the right and
    // bottom. Only the column and the row at 8 stretch, so green begins at x = 8.
    const auto sliced = stage().add<SlicedImage>(atlas, Rect(8, 8, 1, 1));
    sliced->setY(100);
    sliced->setSize(100, 100);
    expectPixels({{167, 57, RED},
                  {168, 57, GREEN},
                  {167, 58, BLUE},
                  {167, 69, RED},
                  {167, 70, BLACK},
                  {7, 107, RED},
                  {8, 107, GREEN},
                  {99, 100, GREEN},
                  {7, 199, BLUE},
                  {8, 108, WHITE},
                  {100, 150, BLACK}});
}

TEST_F(RenderTest, AtlasesHaveTrimmedFramesAndListInNameOrder) {
    const TextureAtlas atlas(Texture::fromBitmap(quarters(8)), R"(<TextureAtlas>
        <SubTexture name="walk_B" x="8" y="0" width="8" height="8" frameX="-4" frameY="-2" frameWidth="20" frameHeight="12"/>
        <SubTexture name="walk_a" x="0" y="0" width="8" height="8"/>
        <SubTexture name="idle" x="0" y="8" width="8" height="8"/></TextureAtlas>)",
                             "a.xml");
    // The order ignores case: by character codes, B would come before a.
    EXPECT_THAT(atlas.names("walk"), testing::ElementsAre("walk_a", "walk_B"));
    EXPECT_FALSE(atlas.find("run"));
    // The size is that of the frame, not of the 8 by 8 piece. Negative frame offsets put the piece
    // at (4, 2), so it covers x 4 to 11 and y 2 to 9, with a transparent border around it.
    EXPECT_EQ(stage().addImage(atlas.find("walk_B"))->size(), Size(20, 12));
    expectPixels({{3, 5, BLACK}, {4, 2, GREEN}, {11, 9, GREEN}, {12, 9, BLACK}});
    EXPECT_EQ(atlas.find("walk_B").toBitmap().pixel(4, 2), Rgba::fromRgb(GREEN));
}

TEST_F(RenderTest, BadFilesAreRefusedByName) {
    const auto namesTheFile = testing::ThrowsMessage<DataError>(testing::HasSubstr("bad.file"));
    Bytes cutShort = quarters(8).encodePng();
    cutShort.resize(cutShort.size() / 2);
    // No bytes at all, a PNG that ends halfway, and a complete one that is a single pixel too
    // wide.
    for (const Bytes& file : {Bytes(), cutShort, Bitmap(Texture::MAX_SIDE + 1, 1).encodePng()}) {
        EXPECT_THAT([&] { Texture::decode(file, "bad.file"); }, namesTheFile);
        EXPECT_THAT([&] { Texture::fromDecoded(Texture::decodeAhead(file, "bad.file")); }, namesTheFile);
    }
    // For a texture of 10 by 10: a region that ends at 11, a negative width, a word in place of a
    // number, a quote that never closes, and an enormous frame.
    for (const std::string attributes :
         {R"(x="9" width="2")", R"(width="-1")", R"(x="here")", R"(x="1)", R"(frameWidth="1e30" frameHeight="1")"}) {
        const std::string xml = "<TextureAtlas><SubTexture " + attributes + "/></TextureAtlas>";
        EXPECT_THAT([&] { TextureAtlas(solidTexture(10, 10), xml, "bad.file"); }, namesTheFile) << attributes;
    }
}

TEST_F(RenderTest, APictureDecodedAheadIsTheOneDecodedAtOnceAndLeavesMainMemoryOnUpload) {
    Bitmap picture = quarters(10);
    // Red at half alpha survives the multiplication and its reversal: 255 * 128 / 255 is exactly
    // 128, so toBitmap() can return the same bytes.
    picture.fill({0, 0, 10, 10}, Rgba::fromRgb(RED, 128));
    const Texture atOnce = Texture::decode(picture.encodePng(), "a.png");
    const Texture ahead = Texture::fromDecoded(Texture::decodeAhead(picture.encodePng(), "a.png"));
    EXPECT_TRUE(ahead.toBitmap() == picture);

    const std::size_t bytes = display().stats().textureBytes;
    display().upload(ahead);
    // A second upload must add nothing: the count grows once, by 20 * 20 * 4 = 1600 bytes.
    display().upload(ahead);
    EXPECT_EQ(display().stats().textureBytes, bytes + 20 * 20 * 4);
    EXPECT_TRUE(ahead.toBitmap() == picture);

    stage().addImage(atOnce);
    const Bitmap expected = screenshot();
    stage().removeChildren();
    stage().addImage(ahead);
    EXPECT_TRUE(screenshot() == expected);
}

TEST(DecodedPictures, AreMultipliedByTheirAlphaRoundedToTheNearestForEveryPairOfBytes) {
    // Each column a channel's value, each row an alpha; green and blue in other orders, to see them apart.
    Bitmap picture(256, 256);
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int value = 0; value < 256; ++value) {
            // 255 - value and value ^ 0x5a also take 256 different values along a row, so each
            // colour channel meets all 65536 pairs.
            picture.setPixel(
                value, alpha,
                {std::uint8_t(value), std::uint8_t(255 - value), std::uint8_t(value ^ 0x5a), std::uint8_t(alpha)});
        }
    }
    // Adding 127 before the integer division rounds to the nearest: 4 * 100 is 1.57 times 255 and
    // gives 527 / 255 = 2, while 3 * 100 gives 427 / 255 = 1. Ties cannot occur, as 255 is odd.
    const auto times = [](int channel, int alpha) { return std::uint8_t((channel * alpha + 127) / 255); };
    // The whole table, and a piece of it whose rows are not a whole number of groups of four pixels.
    for (const Bitmap& table : {picture, picture.cropped({249, 200, 7, 3})}) {
        const DecodedPicture decoded = Texture::decodeAhead(table.encodePng(), "a.png");
        ASSERT_EQ(decoded.error, "");
        int wrong = 0;
        for (int y = 0; y < table.height(); ++y) {
            for (int x = 0; x < table.width(); ++x) {
                const Rgba source = table.pixel(x, y);
                const Rgba expected{times(source.r, source.a), times(source.g, source.a), times(source.b, source.a),
                                    source.a};
                // Counts all wrong pixels but reports just the first five, to keep the output
                // readable.
                if (decoded.pixels.pixel(x, y) != expected && ++wrong <= 5) {
                    ADD_FAILURE() << table.width() << " wide, at " << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(RenderTest, DrawsSubtreesIntoTexturesAndBitmaps) {
    const auto emblem = make<Sprite>();
    // The subtree's own position must not count: only the matrix places it, or the circle would
    // miss the picture.
    emblem->setPosition(500, 500);
    emblem->add<Shape>()->addCircle({10, 10}, 10, {RED, 0.5});
    const Bitmap bitmap = display().drawToBitmap(emblem, 40, 40, Matrix::scaling(2, 2));
    // A bitmap keeps colour and alpha apart: full red at 128, not the darker red that appears over
    // black below. (2, 2) is about 25 from the centre of a circle whose radius is now 20, so it
    // stays clear.
    EXPECT_EQ(bitmap.pixel(20, 20), Rgba::fromRgb(RED, 128));
    EXPECT_EQ(bitmap.pixel(2, 2), Rgba());

    const Texture target = Texture::renderTarget(40, 40);
    stage().addImage(target, {100, 100});
    display().drawToTexture(target, make<Image>(Texture::fromBitmap(quarters(10))));
    // Adds to the first drawing without clearing it: red and blue from the picture remain beside
    // the circle.
    display().drawToTexture(target, emblem, Matrix::translation({20, 20}));
    expectPixels({{105, 105, RED}, {105, 115, BLUE}, {130, 130, 0x800000}, {135, 105, BLACK}});
}

// Over a background colour a subtree comes out as it would drawn apart and then laid on a sheet of that colour, but
// for the rounding of its soft edges, and the colour fills the picture whatever the matrix.
TEST_F(RenderTest, DrawsASubtreeOverABackgroundColourAsOntoASheetOfIt) {
    constexpr Color SHEET = 0xBCBCBC;
    const auto emblem = make<Sprite>();
    emblem->setPosition(500, 500);
    emblem->add<Shape>()->addCircle({10, 10}, 10, {RED, 0.5});
    emblem->add<Shape>()->addCircle({14, 6}, 4, {BLUE, 1});
    const Matrix matrix = Matrix::scaling(2, 2);
    const Bitmap over = display().drawToBitmap(emblem, 48, 48, matrix, SHEET);

    const auto sheet = make<Sprite>();
    sheet->add<Quad>(48, 48, SHEET);
    sheet->addImage(Texture::fromBitmap(display().drawToBitmap(emblem, 48, 48, matrix)));
    const Bitmap apart = display().drawToBitmap(sheet, 48, 48);

    EXPECT_EQ(over.pixel(47, 47), Rgba::fromRgb(SHEET));
    EXPECT_EQ(over.pixel(2, 2), Rgba::fromRgb(SHEET));
    EXPECT_EQ(over.pixel(28, 12), Rgba::fromRgb(BLUE));
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const Rgba one = over.pixel(x, y), other = apart.pixel(x, y);
            EXPECT_EQ(one.a, 255);
            const int most =
                std::max({std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b)});
            EXPECT_LE(most, 1) << x << "," << y;
        }
    }
    // About 11 from the centre of the blue circle, whose scaled radius is 8, this point lies in
    // flat red with no soft edge, so the match is exact.
    EXPECT_EQ(over.pixel(20, 20), apart.pixel(20, 20));
}

// A picture read back soon is the one drawn at the call, whatever changes before it is read; it comes in a later
// turn, to its owner only, and is drawn anew if the graphics were lost in between.
TEST_F(RenderTest, APictureReadBackSoonIsTheOneDrawnAtTheCall) {
    const auto emblem = make<Sprite>();
    emblem->add<Shape>()->addCircle({10, 10}, 10, {RED, 0.5});
    stage().addChild(emblem);
    const Bitmap drawn = display().drawToBitmap(emblem, 40, 40, Matrix::scaling(2, 2), GREEN);
    display().beforeDraw.emit();
    const Bitmap shot = display().screenshot();
    std::vector<std::shared_ptr<const Bitmap>> pictures;
    const auto keep = [&](Scope& owner) {
        return Callback<std::shared_ptr<const Bitmap>>{owner, [&](auto picture) { pictures.push_back(picture); }};
    };

    display().drawToBitmapSoon(emblem, 40, 40, keep(scope()), Matrix::scaling(2, 2), GREEN);
    display().screenshotSoon(keep(scope()));
    Scope gone;
    display().screenshotSoon(keep(gone));
    gone.clear();
    EXPECT_TRUE(pictures.empty());
    // Changed after the calls but before the pictures arrive; a drawing put off until settle()
    // would show blue.
    emblem->removeChildren();
    emblem->add<Shape>()->addCircle({10, 10}, 10, {BLUE, 1});
    settle();
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_TRUE(*pictures[0] == drawn);
    EXPECT_TRUE(*pictures[1] == shot);

    pictures.clear();
    display().drawToBitmapSoon(emblem, 40, 40, keep(scope()), Matrix::scaling(2, 2), GREEN);
    emblem->removeChildren();
    emblem->add<Shape>()->addCircle({10, 10}, 10, {RED, 1});
    // The drawing made at the call is lost, so it is made again from the emblem as it is now: red,
    // not the blue it had when the picture was asked for.
    window().loseContext();
    settle();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(*pictures[0] == display().drawToBitmap(emblem, 40, 40, Matrix::scaling(2, 2), GREEN));
    EXPECT_EQ(pictures[0]->pixel(20, 20), Rgba::fromRgb(RED));
}

TEST_F(RenderTest, EverythingComesBackAfterEvictionAndALostContext) {
    const Texture decoded = Texture::decode(quarters(20).encodePng(), "quarters.png");
    stage().addImage(decoded)->setMask(make<Quad>(30, 30));
    stage().addImage(solidTexture(10, 10, GREEN), {50, 0});
    stage().addText("Gold", TextStyle::of("titles_gold", 30), {0, 50});
    overlay().add<VectorText>("Vector", VectorStyle{.size = 20, .color = WHITE})->setY(100);
    stage().addQuad({80, 0, 10, 10}, 0x3C9A55, 0.5); // a fill samples a texel of the device's own
    const Bitmap before = screenshot();
    const std::size_t bytes = display().stats().textureBytes;
    // Frees the 40 * 40 * 4 = 6400 bytes at once; the next screenshot must bring them back without
    // a call to upload().
    decoded.evict();
    EXPECT_EQ(display().stats().textureBytes, bytes - 40 * 40 * 4);
    EXPECT_TRUE(screenshot() == before);

    int restored = 0;
    display().contextRestored.connect(scope(), [&] { ++restored; });
    const std::size_t frames = framesAfterAnotherTurn();
    window().loseContext();
    EXPECT_EQ(restored, 1);
    // Nothing in the scene has changed, but the lost context alone makes one new frame due.
    EXPECT_EQ(framesAfterAnotherTurn(), frames + 1);
    EXPECT_TRUE(screenshot() == before);
    // The same as before the eviction, so what was uploaded again is not counted twice.
    EXPECT_EQ(display().stats().textureBytes, bytes);
}

TEST_F(RenderTest, BatchesAcrossObjectsAndSkipsWhatCannotBeSeen) {
    const Texture atlas = Texture::fromBitmap(quarters(4));
    const auto batch = stage().add<QuadBatch>();
    // Twenty pieces in one object and twenty images in sprites of their own share a texture, and
    // so a single call, even with different alphas. The quads at x = 300 and the texts at y = 1e30
    // lie off the stage and must add none.
    for (int i = 0; i < 20; ++i) {
        batch->add(atlas.region({4, 0, 4, 4}), {i * 10, 50});
        stage().add<Sprite>()->addImage(atlas.region({0, 0, 4, 4}), {i * 10, 0})->setAlpha(0.5);
        stage().addQuad({300, 0, 10, 10}, RED);
        stage().addText("far", TextStyle::white(20), {0, 1e30});
    }
    expectPixels({{191, 1, 0x800000}, {191, 51, GREEN}});
    EXPECT_EQ(display().stats().drawCalls, 1);
}

TEST_F(RenderTest, InterleavedTexturesBatchWhereNothingBetweenCoversThem) {
    const Texture first = Texture::fromBitmap(quarters(4)), second = Texture::fromBitmap(quarters(4));
    // A picture and its caption, ten times over, side by side: two calls.
    for (int i = 0; i < 10; ++i) {
        // Each is 8 pixels square, at y 0 or 10 and 20 apart in x. Nothing overlaps, so all
        // pictures may be drawn before all captions with the same result.
        stage().addImage(first.region({0, 0, 4, 4}), {i * 20, 0})->setScale(2);
        stage().addImage(second.region({4, 0, 4, 4}), {i * 20, 10})->setScale(2);
    }
    expectPixels({{181, 1, RED}, {181, 11, GREEN}});
    EXPECT_EQ(display().stats().drawCalls, 2);

    // Each covering the one before: the order stands, and so does every call.
    stage().removeChildren();
    for (int i = 0; i < 4; ++i) {
        // 16 wide and 4 apart, each image covers 12 pixels of the one before. Drawing both red
        // ones first would leave green at x = 10, where the third image must show red.
        stage().addImage((i % 2 ? second : first).region({i % 2 ? 4 : 0, 0, 4, 4}), {i * 4, 100})->setScale(4);
    }
    expectPixels({{2, 102, RED}, {6, 102, GREEN}, {10, 102, RED}, {27, 102, GREEN}});
    EXPECT_EQ(display().stats().drawCalls, 4);
}

TEST_F(RenderTest, AStillScreenDrawsNoFrames) {
    const auto shown = stage().addQuad({0, 0, 10, 10}, RED);
    const auto hidden = stage().add<Sprite>();
    hidden->setVisible(false);
    const auto text = hidden->addText("1", TextStyle::white(20));
    EXPECT_EQ(framesAfterAnotherTurn(), 1u);
    // None of these may cost a frame: an x that is already set, a text under an invisible parent,
    // an object that is on no stage, and a mere move of the pointer.
    shown->setX(0);
    text->setText("2");
    make<Quad>(1, 1)->setX(5);
    moveTo({5, 5});
    EXPECT_EQ(framesAfterAnotherTurn(), 1u);
    shown->setVisible(false);
    EXPECT_EQ(framesAfterAnotherTurn(), 2u);
    overlay().add<StatsOverlay>();
    EXPECT_EQ(framesAfterAnotherTurn(), 3u);
    runFrames(30);
    EXPECT_TRUE(shows("Frames drawn: 1"));
    display().setBackground(0xD9C59A); // so that its box shows
    saveScreenshot("stats_overlay");
}

} // namespace
} // namespace qm::test
