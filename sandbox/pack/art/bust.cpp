/*
 * Turns a layer's words and options into an SVG bust by painting from back to front, so that later
 * shapes cover earlier ones. Both styles fill a HeadLook, open a transform onto the square of 100,
 * then call drawHeadBehind, drawMantle and drawHeadFront in that order and close the group. Skins
 * and headgear come from two fixed tables searched by name, and an unknown name ends in
 * layer.fail. The two head functions look the headgear up again from the HeadLook, so they share
 * nothing else with each other.
 */
#include <array>

#include "sandbox/pack/art/layer.hpp"

// A marshal's bust in the manner of drawings/marshal.svg: a mantle and collar in his colour, a face, and what he
// wears on his head, all drawn in a square of 100 with one dark outline.
namespace qm::pack {
namespace {

// Widths are in units of the square of 100 and grow with the transform: in a box 200 wide this
// outline is 1.8 thick.
constexpr std::string_view LINE = R"(stroke="#22141a" stroke-width="0.9" stroke-linejoin="round")";

struct Skin {
    std::string_view name;
    Color face;
};

// drawFace tests for "skull", "shadow" and "orc" by name, so renaming one of these rows must be
// matched there.
constexpr std::array<Skin, 9> SKINS{{{"fair", {0xe9b48a}},
                                     {"tan", {0xc98b5e}},
                                     {"dark", {0x8d5a3b}},
                                     {"pale", {0xe4ddd6}},
                                     {"orc", {0x86a85a}},
                                     {"grey", {0xb9b2a6}},
                                     {"shadow", {0x2c2430}},
                                     {"storm", {0x9fb8d6}},
                                     {"skull", {0xe6dcc4}}}};

/// The outer shape of a face, and its lower half, where a beard grows.
constexpr std::string_view FACE = "M35 34H65V52C65 62 58 69 50 69S35 62 35 52Z";
constexpr std::string_view BEARD = "M35 49C38 56 42 55 50 54C58 55 62 56 65 49C68 64 60 78 50 84C40 78 32 64 35 49Z";
constexpr std::string_view MOUSTACHE =
    "M50 55C45 53 41 58 37 61C43 63 48 61 50 58.5C52 61 57 63 63 61C59 58 55 53 50 55Z";

// One piece of headgear as up to three SVG paths, painted in the order behind, over, trim; an
// empty path is skipped.
struct Headgear {
    std::string_view name;
    /// Drawn before the face: long hair, the back of a hood.
    std::string_view behind;
    /// Over the face, and its parts in gold.
    std::string_view over;
    std::string_view trim;
    /// Metal rather than cloth.
    bool metal;
};

// Rows are found by name, so their order is free. Some names also choose hair, plume, trim or
// jewel colours in drawHeadBehind and drawHeadFront, and must stay the same in both places.
constexpr std::array<Headgear, 14> HEADGEAR{{
    {"helm", "", "M31 38C30 22 40 14 50 13C60 14 70 22 69 38Z",
     "M29 33Q50 29 71 33V39.5Q50 35.5 29 39.5ZM48 13H52L52.5 47L50 50L47.5 47Z", true},
    {"barbute", "", "M29 42C28 22 38 12 50 12S72 22 71 42V68Q50 78 29 68ZM37 39H63V49H55V74H45V49H37Z",
     "M48.5 12H51.5V38H48.5Z", true},
    {"greathelm", "", "M31 30C31 16 40 11 50 11S69 16 69 30V66Q50 75 31 66Z",
     "M34 41H66V45H34ZM49 45H51V62H49ZM31 28Q50 24 69 28V31Q50 27 31 31Z", true},
    {"crest", "M34 18C36 2 64 2 66 18C58 12 42 12 34 18Z",
     "M30 40C29 22 39 13 50 13S71 22 70 40V64Q50 74 30 64ZM37 38H63V48H56V71H44V48H37Z",
     "M29 33Q50 29 71 33V36Q50 32 29 36Z", true},
    {"horns", "M33 32C22 28 15 16 19 4C23 16 29 21 38 23ZM67 32C78 28 85 16 81 4C77 16 71 21 62 23Z",
     "M31 38C30 22 40 14 50 13C60 14 70 22 69 38Z", "M29 33Q50 29 71 33V39.5Q50 35.5 29 39.5Z", true},
    {"elfhelm", "M31 34C18 30 12 20 14 10C20 18 26 22 33 24ZM69 34C82 30 88 20 86 10C80 18 74 22 67 24Z",
     "M32 38C31 23 40 15 50 14C60 15 69 23 68 38Z", "M30 34Q50 30 70 34V39Q50 35 30 39ZM50 14L53 24L50 30L47 24Z",
     true},
    {"crownhelm", "", "M31 38C30 24 40 17 50 16C60 17 70 24 69 38Z",
     "M32 24L34 8L41 16L50 4L59 16L66 8L68 24Q50 20 32 24ZM29 34Q50 30 71 34V39.5Q50 35.5 29 39.5Z", true},
    {"hood", "M24 78C22 44 28 14 50 9C72 14 78 44 76 78Z",
     "M27 72C26 44 31 17 50 12C69 17 74 44 73 72L65 68C67 50 63 30 50 27C37 30 33 50 35 68Z",
     "M30 70L35 68M70 70L65 68", false},
    {"cowl", "M22 80C20 44 27 12 50 6C73 12 80 44 78 80Z",
     "M25 74C24 44 30 14 50 9C70 14 76 44 75 74L66 70C68 50 64 28 50 25C36 28 32 50 34 70Z", "", false},
    {"witch", "", "M14 33Q50 19 86 33Q50 43 14 33ZM33 30L60 -2L57 12L68 29Q50 24 33 30Z",
     "M34 29Q50 24 67 28V32Q50 28 34 33Z", false},
    {"wizard", "", "M16 34Q50 22 84 34Q50 42 16 34ZM32 31Q44 18 50 -3Q56 18 68 31Q50 26 32 31Z",
     "M50 10l1.6 3.4l3.7 .4l-2.8 2.5l.8 3.6l-3.3-1.9l-3.3 1.9l.8-3.6l-2.8-2.5l3.7-.4z", false},
    {"crown", "", "", "M33 30L35 14L42 22L50 10L58 22L65 14L67 30Q50 26 33 30Z", true},
    {"cap", "", "M32 36C31 22 40 15 50 15S69 22 68 36Q50 31 32 36Z", "M31 33Q50 28 69 33V37Q50 32 31 37Z", false},
    {"bare", "", "", "", false},
}};

// Returns a reference into the table itself, which is constant and lives as long as the program,
// so callers may keep it.
template <class T, std::size_t N>
const T& named(const std::array<T, N>& list, std::string_view name, Layer& layer) {
    for (const T& each : list) {
        if (each.name == name) return each;
    }
    // layer.fail must not return, since there is no row to give back after it. The word in the
    // message is picked by the table's length, 9 against 14, so the two tables must not come to
    // have the same size.
    layer.fail(fmt::format("no such {} as \"{}\"", N == SKINS.size() ? "skin" : "headgear", name));
}

std::string shaded(Svg& svg, Color color) {
    return svg.linear({{0, color.lighter(0.35), 1}, {0.55, color, 1}, {1, color.darker(0.4), 1}});
}

// Long hair adds locks down to y 76 on both sides and is meant to go behind the face; the short
// cap alone is painted over it.
void drawHair(Svg& svg, Color hair, bool longHair) {
    const auto paint = shaded(svg, hair);
    if (longHair) svg.path("M30 40C27 20 39 12 50 12S73 20 70 40L73 76Q63 70 64 46H36Q37 70 27 76Z", paint, LINE);
    svg.path("M34 37C32 22 40 15 50 15S68 22 66 37C61 28 56 25 50 25S39 28 34 37Z", paint, LINE);
}

void drawFace(Svg& svg, const Skin& skin, Color hair, std::optional<Color> beard, bool elf) {
    const Color face = skin.face;
    if (elf) {
        // The ears go down before the face, which hides their inner edge. Being an elf is tested
        // first, so even a skull gets pointed ears then.
        svg.path("M35 42L24 30L35 50ZM65 42L76 30L65 50Z", face.darker(0.1).hex(), LINE);
    } else if (skin.name != "skull") {
        // The box is a corner and a size: this ear spans x 31 to 38, and the face, starting at x
        // 35, covers its inner 3 units.
        svg.ellipse({31, 42, 7, 10}, face.darker(0.12).hex(), LINE);
        svg.ellipse({62, 42, 7, 10}, face.darker(0.12).hex(), LINE);
    }
    // The neck reaches up to y 62, under the chin at y 69, so no gap shows between head and
    // collar.
    svg.path("M42 62H58V74Q50 78 42 74Z", face.darker(0.25).hex(), LINE);
    svg.path(FACE, svg.linear({{0, face.lighter(0.15), 1}, {1, face.darker(0.18), 1}}, 0, 0, 1, 0), LINE);
    if (skin.name == "shadow") {
        // Nothing of the face shows under the cowl but two eyes.
        svg.ellipse({40, 43, 6, 3.4}, "#f2d36b", "");
        svg.ellipse({54, 43, 6, 3.4}, "#f2d36b", "");
        return;
    }
    // A skull, like a shadow, returns early, so neither gets brows, a mouth or a beard, even when
    // a beard is asked for.
    if (skin.name == "skull") {
        svg.path("M37 40Q42 37 47 41Q46 49 40 49Q36 47 37 40ZM53 41Q58 37 63 40Q64 47 60 49Q54 49 53 41Z", "#2a1d24",
                 "");
        svg.ellipse({40.5, 42.5, 3, 3}, "#8ff0d8", "");
        svg.ellipse({56.5, 42.5, 3, 3}, "#8ff0d8", "");
        svg.path("M50 50L47.5 55H52.5Z", "#2a1d24", "");
        svg.path("M41 60H59V64Q50 67 41 64ZM44.5 60V65.5M48.2 60V66.4M51.8 60V66.4M55.5 60V65.5", "#f4eede",
                 R"(stroke="#2a1d24" stroke-width="0.7")");
        return;
    }
    svg.path("M39 45Q42.5 42 46 45Q42.5 47 39 45ZM54 45Q57.5 42 61 45Q57.5 47 54 45Z", "#fff",
             R"(stroke="#22141a" stroke-width="0.6")");
    // Each pupil is a line only .01 long, so its size comes from the stroke's width of 2.8, and it
    // needs round caps to show as a dot.
    svg.path("M43 44.6h.01M57 44.6h.01", "none", stroke("#1d2a33", 2.8));
    svg.path("M38 41L46 41.5M54 41.5L62 41", "none", stroke(hair.darker(0.2).hex(), 1.8));
    svg.path("M50 46L48 52H52", "none", stroke(face.darker(0.45).hex(), 0.8));
    // The beard lies over the place of the mouth, so the mouth is drawn only without one.
    if (beard) {
        const auto paint = shaded(svg, *beard);
        svg.path(BEARD, paint, LINE);
        svg.path(MOUSTACHE, beard->lighter(0.2).hex(), LINE);
    } else {
        svg.path("M45 59Q50 62 55 59", "none", stroke("#7a2c26", 1.2));
    }
    // The tusks come last so that a beard can't cover them.
    if (skin.name == "orc") svg.path("M44 60L45 54L47 60ZM56 60L55 54L53 60Z", "#f4eede", LINE);
}

const Headgear& headgear(const HeadLook& look, Layer& layer) {
    return named(HEADGEAR, look.headgear, layer);
}

// Metal takes only a tint of his colour from a mix with pale steel, while cloth keeps the colour
// itself.
Color metalOf(const Headgear& gear, Color colour) {
    return gear.metal ? colour.mixed(Color{0xcfd9e4}, 0.65) : colour;
}

/// The mantle in his colour, its collar lighter, trimmed and clasped in gold.
void drawMantle(Svg& svg, Color colour) {
    // The hem lies at y 101, just past the square, so its outline falls below the edge of a full
    // bust.
    svg.path("M6 101C6 80 19 69 36 66H64C81 69 94 80 94 101Z", shaded(svg, colour.darker(0.35)), LINE);
    svg.path("M30 101L32 70H68L70 101Z", shaded(svg, colour.lighter(0.45)), LINE);
    svg.path("M8 96C7 78 18 68 34 69C38 80 30 92 8 96ZM92 96C93 78 82 68 66 69C62 80 70 92 92 96Z", shaded(svg, colour),
             LINE);
    // The gold trim starts along the same curves as the inner edges of the two shoulder pieces
    // above, so a change to one path must be made in the other.
    svg.path("M8 96C30 92 38 80 34 69L37 70C41 83 32 96 8 100ZM92 96C70 92 62 80 66 69L63 70C59 83 68 96 92 100Z",
             "#edbb45", LINE);
    svg.path("M50 84l2.4 5l5.4 .6l-4 3.7l1.1 5.3l-4.9-2.7l-4.9 2.7l1.1-5.3l-4-3.7l5.4-.6z", "#edbb45", LINE);
}

/// bust HEADGEAR SKIN COLOUR, with `hair=`, `beard=` and `elf=1`; `head=1` keeps only the head, for a roundel.
void bust(Svg& svg, Layer& layer) {
    HeadLook look{layer.word(0), layer.word(1), {}};
    // The result is dropped: this lookup and the next only make a wrong name fail before anything
    // is drawn.
    headgear(look, layer);
    named(SKINS, look.skin, layer);
    look.colour = layer.color(2);
    const auto hairName = layer.option("hair");
    const auto beardName = layer.option("beard");
    // Without hair= the look has no hair colour, and drawHeadFront falls back on brown for the
    // brows and for short hair.
    if (hairName) look.hair = layer.art().color(*hairName, layer.where());
    if (beardName) look.beard = layer.art().color(*beardName, layer.where());
    look.elf = layer.number("elf", 0) != 0;
    const bool head = layer.number("head", 0) != 0;
    const Color colour = look.colour;

    // The head alone fills the box from brow to chin; the bust shows the shoulders too.
    const Box& box = layer.box().square();
    // SVG applies the transforms from right to left: shift, scale, then move to the box. For the
    // head the window is x 14 to 86 and y 10 to 82, so in a box 144 wide the scale is 2 and the
    // point (50, 46) lands at its centre, (72, 72). The mantle is drawn either way; only the
    // window changes.
    const double from = head ? 14 : 0;
    const double side = head ? 72 : 100;
    svg.open(fmt::format(R"svg(transform="translate({} {}) scale({}) translate({} {})")svg", box.x, box.y,
                         box.width / side, -from, -from + (head ? 4 : 0)));

    drawHeadBehind(svg, layer, look);
    drawMantle(svg, colour);
    drawHeadFront(svg, layer, look);
    svg.close();
}

/// advisor COLOUR: the guide of the lessons, a bust in his colour under a plumed helm, a rolled plan in his hand,
/// lit from the upper left. He stands on nothing, as the lessons show him before the city.
void advisor(Svg& svg, Layer& layer) {
    const Color colour = layer.color(0);
    const HeadLook look{"helm", "fair", colour, std::nullopt, Color{0xddd6cb}};
    const Box& box = layer.box().square();
    svg.open(fmt::format(R"svg(transform="translate({} {}) scale({})")svg", box.x, box.y, box.width / 100));

    // The plume streams back from the helm's crown, in two tones of his colour.
    const Color plume = colour.lighter(0.35);
    // Painted before the helm, which then covers the plume's root at (50, 16).
    svg.path("M50 16C48 2 66-1 76 8C83 15 81 30 87 38C74 36 70 22 56 20Z", shaded(svg, plume), LINE);
    svg.path("M54 13C60 5 72 8 77 24", "none", stroke(plume.lighter(0.55).hex(), 1.2));
    drawHeadBehind(svg, layer, look);
    drawMantle(svg, colour);
    drawHeadFront(svg, layer, look);

    // The plan, rolled and tied, held up in a gauntlet before his chest.
    svg.path("M62 74L86 66L90 78L66 86Z",
             svg.linear({{0, Color{0xf4e6c4}}, {0.6, Color{0xe0c894}}, {1, Color{0xa8875a}}}), LINE);
    // The open end of the roll turns about its own centre, (87, 72). The 18 degrees follow the
    // plan's end edge, which runs from (86, 66) to (90, 78), a slope of 4 across to 12 down.
    svg.ellipse({83.5, 65.5, 7, 13}, svg.linear({{0, Color{0xf4e6c4}}, {1, Color{0xb8965f}}}),
                std::string(LINE) + R"svg( transform="rotate(-18 87 72)")svg");
    svg.path("M75 70.5L78.5 81.5", "none", stroke("#b3342a", 2.2));
    // The gauntlet comes after the plan so that it closes over its near end.
    svg.path("M60 80C60 74 66 72 70 74L74 82C72 88 64 90 61 86Z", shaded(svg, Color{0xcfd9e4}), LINE);
    svg.path("M63 77Q67 76 70 78M62 81Q66 80 70 82", "none", stroke("#22141a", 0.7));

    // The light falls on his left shoulder and the helm's brow; the far side sinks into shade.
    svg.path("M6 101C6 80 19 69 36 66L40 72C26 76 14 86 12 101Z", "#ffffff", opacity(0.14));
    // Both light and shade are laid over the finished figure, thin enough for the colours below to
    // show through.
    svg.path("M94 101C94 80 81 69 64 66L60 72C74 76 86 86 88 101Z", "#1a0e06", opacity(0.18));
    svg.close();
}

} // namespace

// Call this before the mantle and the face, which must cover the inner parts of what it paints.
void drawHeadBehind(Svg& svg, Layer& layer, const HeadLook& look) {
    const Headgear& gear = headgear(look, layer);
    const Color metal = metalOf(gear, look.colour);
    // The crest's plume is red whatever his colour; other back parts take the colour of the
    // headgear.
    if (!gear.behind.empty()) svg.path(gear.behind, shaded(svg, gear.name == "crest" ? Color{0xcf3b2e} : metal), LINE);
    // The locks spread to x 27 and 73 and would stick out beside these two helms, which are
    // narrower. Hair given here is not drawn again in front.
    if (look.hair && gear.name != "barbute" && gear.name != "greathelm") drawHair(svg, *look.hair, true);
}

// Call this after drawMantle, as the neck must lie over the collar.
void drawHeadFront(Svg& svg, Layer& layer, const HeadLook& look) {
    const Headgear& gear = headgear(look, layer);
    const Skin& skin = named(SKINS, look.skin, layer);
    const Color metal = metalOf(gear, look.colour);
    const Color hair = look.hair.value_or(Color{0x5a3a22});
    drawFace(svg, skin, hair, look.beard, look.elf);
    // Short hair is drawn only when no colour was given, he isn't bald and nothing covers the
    // head, so a helm shows no stray hair.
    if (!look.hair && !look.bald && gear.over.empty()) drawHair(svg, hair, false);
    if (!gear.over.empty()) {
        // The barbute and the crest cut their face opening as an inner path running the same way
        // round as the outer one. The default fill rule would fill it in; evenodd leaves it open
        // to the face below.
        svg.path(gear.over, shaded(svg, metal), std::string(LINE) + R"( fill-rule="evenodd")");
    }
    // Trim is gold on metal and for the wizard's star, though his hat is cloth; other cloth gets a
    // lighter tone of its own colour.
    if (!gear.trim.empty())
        svg.path(gear.trim, gear.metal || gear.name == "wizard" ? "#edbb45" : metal.lighter(0.5).hex(), LINE);
    // The jewel goes over the gold, centred on x 50, and sits higher on the crownhelm, whose
    // points rise further.
    if (gear.name == "crown" || gear.name == "crownhelm") {
        svg.ellipse({48, gear.name == "crown" ? 20.0 : 14.0, 4, 4}, "#cf3b2e", LINE);
    }
}

// The array is static because the span only points to it and must stay valid after the return.
std::span<const Style> bustStyles() {
    static constexpr Style STYLES[] = {{"bust", bust}, {"advisor", advisor}};
    return STYLES;
}

} // namespace qm::pack
