/*
 * Draws recipes to PNG, decodes the result and reads single pixels back, then applies the same
 * kind of reading to finished pictures from the sample pack. The recipe tests share one `Art`,
 * built on first use. The pack tests decode textures and look sprites up in the XML beside each
 * atlas. Flat colours are compared exactly, while shaded or textured areas are judged by margins
 * of brightness and warmth, so a change of drawing passes as long as the contrast survives.
 */
#include "platform/base/bitmap.hpp"
#include "sandbox/pack/places.hpp"
#include "sandbox/pack/steps/steps.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <pugixml.hpp>

#include <cstdlib>

namespace qm::pack {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba BLUE{0, 0, 255, 255};

// The function's static is built on the first call and then reused by each test that draws, so the
// sources and icons are loaded once.
const Art& art() {
    static const Art art(Sources(places::sources()), places::icons());
    return art;
}

TEST(Art, AWrongRecipeNamesItsRow) {
    // Each pair holds a recipe with one mistake and the message expected for it, without the place
    // that the loop puts in front.
    const std::pair<const char*, const char*> cases[] = {
        {"icon no-such gold", "unknown icon \"no-such\""},
        {"emblem anvil gold mauve", "unknown colour \"mauve\""},
        {"fill #12345g", "unknown colour \"#12345g\""},
        {"fill red; sparkle", "unknown style \"sparkle\""},
        {"emblem anvil gold", "emblem: needs at least 3 argument(s)"},
        {"strip red", "strip: does not take \"red\""},
        {"fill red raduis=4", "fill: has no option \"raduis\""},
        {"fill red at=1,2,3", "fill: at= takes x,y,width,height"},
        {"scene noon", "scene: the sky is day, dawn, dusk, night or storm"},
        {"troop 4 1 soldier:steel", "troop: the city is 1, 2 or 3"},
        {"troop one 1 soldier:steel", "troop: the city is 1, 2 or 3"},
        {"troop 1 5 soldier:steel", "troop: the group is 1 to 4"},
        {"troop 1 1 soldier", "troop: the body is BODY:COLOUR[:COLOUR]"},
        {"troop 1 1 swordman:steel", "troop: no such body as \"swordman\""},
        {"troop 1 1 soldier:steel broadsword", "troop: a piece is ICON:COLOUR"},
        {"troop 1 1 soldier:steel no-such:red", "unknown icon \"no-such\""},
        {"troop 1 1 soldier:red b:red c:red d:red", "troop: a figure is a body and up to two things it holds"},
        {"troop 1 1 soldier:steel uper=1", "troop: has no option \"uper\""},
    };
    for (const auto& mistake : cases) {
        // `StrEq` compares the whole message, so the file and row must lead it: "fill red;
        // sparkle" has to give `a.tbl:7: unknown style "sparkle"`. The lambda puts off the drawing
        // until the matcher can catch what it throws.
        EXPECT_THAT(
            [&] {
                art().draw(40, 40, mistake.first, {"a.tbl", 7});
            },
            ThrowsMessage<SourceError>(StrEq(std::string("a.tbl:7: ") + mistake.second)));
    }
}

TEST(Art, LayersArePlacedAnimatedAndGreyed) {
    // Reads row 5, the middle of a picture 10 high, so that only the column and the time vary
    // between the checks.
    const auto pixel = [](std::string_view recipe, double time, int x) {
        Svg svg(40, 10);
        art().draw(svg, svg.box(), recipe, {}, time);
        return Bitmap::decode(render(svg, Encoding::PNG)).pixel(x, 5);
    };
    // The blue strip is 25% of 40 wide and covers columns 0 to 9 at first. Half of the way from 0
    // to 40 moves it by 20, over columns 20 to 29, so column 5 shows the red beneath and column 25
    // turns blue.
    constexpr std::string_view SLIDING = "fill #ff0000; fill #0000ff at=0,0,25%,100% dx=0>40";
    EXPECT_EQ(pixel(SLIDING, 0, 5), BLUE);
    EXPECT_EQ(pixel(SLIDING, 0.5, 5), RED);
    EXPECT_EQ(pixel(SLIDING, 0.5, 25), BLUE);

    // The place of `grey` in the list matters: it drains the red layer before it, while the blue
    // drawn after it must keep its exact colour.
    constexpr std::string_view GREYED = "fill #ff0000; grey; fill #0000ff at=0,0,10,10";
    EXPECT_EQ(pixel(GREYED, 0, 5), BLUE);
    EXPECT_NEAR(pixel(GREYED, 0, 25).r, pixel(GREYED, 0, 25).b, 8);
}

TEST(Art, ABadgeIsLitFromTheUpperLeftAndKeepsOrLeavesItsRim) {
    const auto picture = [](std::string_view recipe) {
        Svg svg(60, 60);
        art().draw(svg, svg.box(), recipe, {});
        return Bitmap::decode(render(svg, Encoding::PNG));
    };
    const auto brightness = [](Rgba pixel) { return pixel.r + pixel.g + pixel.b; };
    // Red and green are each held against blue with a tolerance of 11, which leaves room for small
    // tints from shading and rendering.
    const auto isGrey = [](Rgba pixel) { return std::abs(pixel.r - pixel.b) < 12 && std::abs(pixel.g - pixel.b) < 12; };

    const Bitmap rimmed = picture("badge #606060 gold");
    // The two points mirror each other about the centre (16 + 44 = 60), so a ground lit evenly
    // would give equal sums. The margin of 60 is about 20 for each channel.
    EXPECT_GT(brightness(rimmed.pixel(16, 16)), brightness(rimmed.pixel(44, 44)) + 60);
    EXPECT_FALSE(isGrey(rimmed.pixel(1, 30))) << "the left edge is the gold rim";
    // Not being grey would also hold for a bluish rim; red well above blue requires a warm one.
    EXPECT_GT(rimmed.pixel(1, 30).r, rimmed.pixel(1, 30).b + 40);

    const Bitmap bare = picture("badge #606060 gold rim=0");
    EXPECT_TRUE(isGrey(bare.pixel(1, 30))) << "without its rim the ground reaches the edge";
    // A fully transparent black pixel would pass as grey too, so the alpha proves that the ground
    // is really painted there.
    EXPECT_EQ(bare.pixel(1, 30).a, 255);

    const Bitmap coin = picture("coin #606060 gold");
    // The point (2, 2) lies about 40 from the centre, outside a circle of radius 30 that fills the
    // picture.
    EXPECT_EQ(coin.pixel(2, 2).a, 0) << "a coin is round";
    EXPECT_EQ(coin.pixel(30, 30).a, 255);
}

/// The lightest and the darkest of a square around a point, as sums of the three channels, and the mean.
struct Tones {
    int lightest = 0;
    // Starts at the largest possible sum, 765, so that the first pixel read replaces it.
    int darkest = 255 * 3;
    double mean = 0;
    /// How much redder than blue, on average: warm light.
    double warmth = 0;
};
// Covers 2 * reach + 1 pixels each way, both ends included, so a reach of 10 reads 441 pixels. The
// coordinates go to the bitmap as they are: the caller keeps the square inside it and `reach` at
// zero or more, since the means divide by the count.
Tones tonesAround(const Bitmap& bitmap, int x, int y, int reach) {
    Tones tones;
    int count = 0;
    for (int row = y - reach; row <= y + reach; ++row) {
        for (int column = x - reach; column <= x + reach; ++column) {
            const Rgba pixel = bitmap.pixel(column, row);
            const int sum = pixel.r + pixel.g + pixel.b;
            tones.lightest = std::max(tones.lightest, sum);
            tones.darkest = std::min(tones.darkest, sum);
            tones.mean += sum;
            tones.warmth += pixel.r - pixel.b;
            ++count;
        }
    }
    tones.mean /= count;
    tones.warmth /= count;
    return tones;
}

// The forge's pieces hang on an armoury's wall in a torch's light, not on a dark tile, and the slot of the combining
// page in which the new piece appears is a lit, rayed badge of its class, not a flat disc.
TEST(SamplePack, TheForgesPiecesHangInALitArmouryAndItsResultSlotIsNoFlatDisc) {
    for (const auto* path : {"assets/craft/armor/1/icon_156x156.jxr", "assets/craft/armor/18/icon_120x120.jxr",
                             "assets/gui/storeroom_back.jxr"}) {
        const auto picture = Bitmap::decode(test::samplePack().read(path));
        const int side = picture.width();
        // For a picture 156 wide this is the point (31, 31) with a reach of 15, rows and columns
        // 16 to 46: the upper left part, clear of the edges.
        const Tones lit = tonesAround(picture, side / 5, side / 5, side / 10);
        // The mean is of sums of three channels, so 240 stands for an average of 80 in each.
        EXPECT_GT(lit.mean, 240) << path << ": the wall by the torch is light";
        EXPECT_GT(lit.warmth, 10) << path << ": in the torch's warm light";
        EXPECT_GT(lit.lightest - lit.darkest, 90) << path << ": courses of stone";
    }
    const auto texture = Bitmap::decode(test::samplePack().read("assets/gui/atlas/atlas_2.atf"));
    pugi::xml_document description;
    ASSERT_TRUE(description.load_string(test::samplePack().read("assets/gui/atlas/atlas_2.xml").c_str()));
    int slots = 0;
    for (const auto* name : {"secondRate", "common", "unusual", "rare", "epic"}) {
        const auto sprite = description.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", name);
        // Stops the test here, because pugixml reads the attributes of a missing node as 0 and the
        // check would go on at the atlas's corner.
        ASSERT_TRUE(sprite) << name;
        const int x = sprite.attribute("x").as_int() + sprite.attribute("width").as_int() / 2;
        const int y = sprite.attribute("y").as_int() + sprite.attribute("height").as_int() / 2;
        // A reach of a fifth of the width keeps the square to the middle two fifths of the sprite,
        // away from its neighbours in the atlas.
        const Tones disc = tonesAround(texture, x, y, sprite.attribute("width").as_int() / 5);
        EXPECT_GT(disc.lightest - disc.darkest, 120) << name << " is one flat colour";
        ++slots;
    }
    EXPECT_EQ(slots, 5);
}

TEST(SamplePack, HoldsEveryGuiTextureInsideItsAtlas) {
    // Sprites expected in atlases 1 to 6, in that order; they add up to 918, the number of names
    // checked at the end.
    const int counts[] = {371, 218, 169, 123, 31, 6};
    std::set<std::string> names;
    for (int number = 1; number <= 6; ++number) {
        const auto base = fmt::format("assets/gui/atlas/atlas_{}", number);
        const auto texture = Bitmap::decode(test::samplePack().read(base + ".atf"));
        pugi::xml_document description;
        ASSERT_TRUE(description.load_string(test::samplePack().read(base + ".xml").c_str()));
        int count = 0;
        for (const auto& sprite : description.child("TextureAtlas").children("SubTexture")) {
            names.insert(sprite.attribute("name").value());
            // The comparison is strict, so at least one column, and below one row, stays free past
            // each sprite: in a texture 1024 wide a sprite may end at 1023 but not at 1024.
            EXPECT_LT(sprite.attribute("x").as_int() + sprite.attribute("width").as_int(), texture.width());
            EXPECT_LT(sprite.attribute("y").as_int() + sprite.attribute("height").as_int(), texture.height());
            ++count;
        }
        EXPECT_EQ(count, counts[number - 1]) << base;
    }
    // The set drops repeats, so reaching the full sum of the counts means that no name occurs
    // twice, within an atlas or across them.
    EXPECT_EQ(names.size(), 918u);
    EXPECT_TRUE(names.contains("tutorial_arrow0019"));
}

} // namespace
} // namespace qm::pack
