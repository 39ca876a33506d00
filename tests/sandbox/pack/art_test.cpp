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

const Art& art() {
    static const Art art(Sources(places::sources()), places::icons());
    return art;
}

TEST(Art, AWrongRecipeNamesItsRow) {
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
        EXPECT_THAT(
            [&] {
                art().draw(40, 40, mistake.first, {"a.tbl", 7});
            },
            ThrowsMessage<SourceError>(StrEq(std::string("a.tbl:7: ") + mistake.second)));
    }
}

TEST(Art, LayersArePlacedAnimatedAndGreyed) {
    const auto pixel = [](std::string_view recipe, double time, int x) {
        Svg svg(40, 10);
        art().draw(svg, svg.box(), recipe, {}, time);
        return Bitmap::decode(render(svg, Encoding::PNG)).pixel(x, 5);
    };
    constexpr std::string_view SLIDING = "fill #ff0000; fill #0000ff at=0,0,25%,100% dx=0>40";
    EXPECT_EQ(pixel(SLIDING, 0, 5), BLUE);
    EXPECT_EQ(pixel(SLIDING, 0.5, 5), RED);
    EXPECT_EQ(pixel(SLIDING, 0.5, 25), BLUE);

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
    const auto isGrey = [](Rgba pixel) { return std::abs(pixel.r - pixel.b) < 12 && std::abs(pixel.g - pixel.b) < 12; };

    const Bitmap rimmed = picture("badge #606060 gold");
    EXPECT_GT(brightness(rimmed.pixel(16, 16)), brightness(rimmed.pixel(44, 44)) + 60);
    EXPECT_FALSE(isGrey(rimmed.pixel(1, 30))) << "the left edge is the gold rim";
    EXPECT_GT(rimmed.pixel(1, 30).r, rimmed.pixel(1, 30).b + 40);

    const Bitmap bare = picture("badge #606060 gold rim=0");
    EXPECT_TRUE(isGrey(bare.pixel(1, 30))) << "without its rim the ground reaches the edge";
    EXPECT_EQ(bare.pixel(1, 30).a, 255);

    const Bitmap coin = picture("coin #606060 gold");
    EXPECT_EQ(coin.pixel(2, 2).a, 0) << "a coin is round";
    EXPECT_EQ(coin.pixel(30, 30).a, 255);
}

TEST(SamplePack, HoldsEveryGuiTextureInsideItsAtlas) {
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
            EXPECT_LT(sprite.attribute("x").as_int() + sprite.attribute("width").as_int(), texture.width());
            EXPECT_LT(sprite.attribute("y").as_int() + sprite.attribute("height").as_int(), texture.height());
            ++count;
        }
        EXPECT_EQ(count, counts[number - 1]) << base;
    }
    EXPECT_EQ(names.size(), 918u);
    EXPECT_TRUE(names.contains("tutorial_arrow0019"));
}

} // namespace
} // namespace qm::pack
