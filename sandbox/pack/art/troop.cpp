/*
 * Turns a layer's words into one unit's picture, painting SVG shapes from back to front. troop()
 * checks the words, gathers them into a Look (a row of the body table, resolved colours and held
 * pieces) and paints the backdrop. drawFigure() then arranges the figure by mount, and
 * drawStanding() assembles a person from wings, head, legs, torso, arms and held things. Paint
 * order is the sole source of depth, so moving a call changes what hides what. Figures are drawn
 * in a square of 100 units with y growing downwards, and the nested groups opened on the shared
 * Svg must be closed in step.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

#include "sandbox/pack/art/layer.hpp"

// A unit as a figure of its own: a drawn body in the manner of the marshals' busts (shaded, outlined, with a face),
// and what it holds, each in its own colour.
//
//     troop CITY GROUP BODY:COLOUR[:COLOUR] [WEAPON:COLOUR [SHIELD:COLOUR]]
//
// BODY is one of `BODIES` below; its second colour trims it or colours its wings. The weapon and the shield are
// icons, held in the right hand and on the left arm. The figure stands on the land and under the sky of its city's
// season; with `upper=1` its upper half fills a plate in its group's colour that bears the group's sign.
namespace qm::pack {
namespace {

// Ready-made attributes for the outline most shapes share. The dark colour is also spelled out in
// several strokes further down, so a change here has to be repeated there and in INK.
constexpr std::string_view LINE = R"(stroke="#22141a" stroke-width="0.9" stroke-linejoin="round")";
constexpr Color INK{0x22141a};
constexpr Color LEATHER{0x6b4226};
constexpr Color GOLD{0xedbb45};
constexpr Color STEEL{0xb7c3cf};

// Indexed by city - 1. The size of this array bounds the check in troop(), but the wording of that
// error names the cities itself.
constexpr std::array<std::string_view, 3> SEASON_SKIES{"day", "dusk", "dawn"};

struct Group {
    Color back;
    std::string_view sign;
};

// Indexed by group - 1. The group number is checked for every figure, yet its colour and sign are
// painted only when `upper` is set.
constexpr std::array<Group, 4> GROUPS{{
    {{0x34557e}, "broadsword"},
    {{0x7c3430}, "bow-arrow"},
    {{0x336b43}, "horse-head"},
    {{0x755423}, "spartan-helmet"},
}};

// Decides more than the chest: drawStanding() picks the sleeves by it, drawTorso() the belt, and
// STONE also swaps the usual head for a block.
enum class Torso { TUNIC, MAIL, BARE, ROBE, DRESS, STONE };
// Ignored for a rider, who gets a single bent leg instead. GOAT also selects the ram's horns in
// drawHorns().
enum class Legs { TROUSERS, BARE, GOAT, TALONS, ROBE, SMOKE, STONE };
// FEATHER takes the place of the arms, so such a body has no fists and shows nothing it holds. BAT
// wings come on top of ordinary arms.
enum class Wings { NONE, FEATHER, BAT };
// HORSE and WYVERN carry a separately drawn rider. LION is the creature itself with a head set in
// its mane, so the body's torso, legs, build and held pieces play no part in it.
enum class Mount { NONE, HORSE, LION, WYVERN };

struct Body {
    std::string_view name;
    std::string_view headgear; ///< as the busts name them
    // A key for skinOf() and for the head drawing, not a colour. A key that skinOf() does not list
    // gets its last, fair tone.
    std::string_view skin;
    Torso torso;
    Legs legs;
    /// Across the shoulders, 1 for a man.
    double build = 1;
    Wings wings = Wings::NONE;
    Mount mount = Mount::NONE;
    std::optional<Color> hair = std::nullopt;
    // Also colours the mane of a LION body; without it the mane is a darker shade of the coat.
    std::optional<Color> beard = std::nullopt;
    /// The trim, the wings or the cape, unless the body's word names another.
    Color accent = GOLD;
    bool cape = false;
    // Asks for drawHorns(), which is separate from the "horns" headgear that is handed to the head
    // drawing.
    bool horns = false;
    bool tail = false;
    // Covers the lower face with a cloth in the accent colour.
    bool mask = false;
    // Besides the head, this governs the strap across a BARE torso; see drawTorso().
    bool bald = false;
};

// Rows are filled by position, so a new field belongs at the end of Body or every row that reaches
// past it must change. The trailing flags run cape, horns, tail, mask, bald: the spy's "true,
// false, false, true" means a cape and a mask. Keep the array's size equal to the number of rows,
// because a larger size would add blank bodies with an empty name. The lookup takes the first row
// whose name matches.
constexpr std::array<Body, 18> BODIES{{
    {"soldier", "helm", "fair", Torso::MAIL, Legs::TROUSERS, 1, Wings::NONE, Mount::NONE, std::nullopt,
     Color{0x6b4a2e}},
    {"faun", "bare", "tan", Torso::BARE, Legs::GOAT, 0.95, Wings::NONE, Mount::NONE, Color{0x4a2f1c}, Color{0x4a2f1c},
     GOLD, false, true},
    {"spy", "hood", "fair", Torso::TUNIC, Legs::TROUSERS, 0.9, Wings::NONE, Mount::NONE, std::nullopt, std::nullopt,
     Color{0x3b3a44}, true, false, false, true},
    {"knight", "crest", "fair", Torso::MAIL, Legs::TROUSERS, 1, Wings::NONE, Mount::HORSE},
    {"harpy", "bare", "fair", Torso::DRESS, Legs::TALONS, 0.9, Wings::FEATHER, Mount::NONE, Color{0xa8391f},
     std::nullopt, Color{0xd9832f}},
    {"succubus", "bare", "pale", Torso::DRESS, Legs::TROUSERS, 0.9, Wings::BAT, Mount::NONE, Color{0x2a1a2e},
     std::nullopt, Color{0x7c2a3a}, false, true, true},
    {"warlock", "hood", "pale", Torso::ROBE, Legs::ROBE, 1, Wings::NONE, Mount::NONE, std::nullopt, Color{0xcfc9bd}},
    {"troll", "bare", "orc", Torso::BARE, Legs::BARE, 1.3, Wings::NONE, Mount::NONE, std::nullopt, std::nullopt, GOLD,
     false, false, false, false, true},
    {"manticore", "bare", "tan", Torso::BARE, Legs::BARE, 1, Wings::BAT, Mount::LION, std::nullopt, Color{0x8a4b1c},
     Color{0xa8392e}, false, false, false, false, true},
    {"berserker", "horns", "fair", Torso::BARE, Legs::TROUSERS, 1.12, Wings::NONE, Mount::NONE, Color{0xb8562a},
     Color{0xb8562a}},
    {"executioner", "cowl", "shadow", Torso::BARE, Legs::TROUSERS, 1.18, Wings::NONE, Mount::NONE},
    {"golem", "bare", "grey", Torso::STONE, Legs::STONE, 1.3, Wings::NONE, Mount::NONE, std::nullopt, std::nullopt,
     Color{0x5fe0d0}},
    {"reaper", "cowl", "skull", Torso::ROBE, Legs::ROBE, 1, Wings::NONE, Mount::NONE, std::nullopt, std::nullopt,
     Color{0x1e2a2a}},
    {"shade", "cowl", "shadow", Torso::ROBE, Legs::SMOKE, 0.95, Wings::NONE, Mount::NONE, std::nullopt, std::nullopt,
     Color{0x2a2236}},
    {"ranger", "hood", "tan", Torso::TUNIC, Legs::TROUSERS, 1, Wings::NONE, Mount::NONE, std::nullopt, std::nullopt,
     Color{0x4a3a2a}, true, false, false, true},
    {"wyvern", "helm", "fair", Torso::MAIL, Legs::TROUSERS, 1, Wings::NONE, Mount::WYVERN, std::nullopt, std::nullopt,
     Color{0xd9832f}},
    {"giant", "crown", "storm", Torso::BARE, Legs::BARE, 1.3, Wings::NONE, Mount::NONE, Color{0xeef2f5},
     Color{0xeef2f5}},
    {"monk", "bare", "tan", Torso::ROBE, Legs::ROBE, 1, Wings::NONE, Mount::NONE, std::nullopt, Color{0xd8d2c6},
     Color{0x7a4a22}, false, false, false, false, true},
}};

struct Piece {
    std::string icon;
    Color color;
};

/// Where a held icon's grip lies in its square, and how it is turned: most of the icon set's weapons lie from the
/// lower left up to the right.
struct Grip {
    std::string_view icon;
    // x and y are fractions of the icon's own square and mark the point that lies in the hand. The
    // size is a fraction of the figure's 100 units, and the rotation is in degrees about the hand.
    double x, y, size, rotate;
};
// Exceptions to the diagonal lie. An icon missing from this table is still drawn, held by
// DIAGONAL.
constexpr std::array<Grip, 7> GRIPS{{
    {"bow-arrow", 0.5, 0.55, 0.46, 0},
    {"crossbow", 0.45, 0.6, 0.44, 0},
    {"daggers", 0.5, 0.7, 0.36, 0},
    {"quiver", 0.5, 0.5, 0.3, -10},
    {"round-shield", 0.5, 0.5, 0.34, 0},
    {"templar-shield", 0.5, 0.5, 0.34, 0},
    {"spiked-shield", 0.5, 0.5, 0.38, 0},
}};
// Grip near the lower left corner of a square 50 units wide. For a hand at (69, 63) the square
// starts at 69 - 12 = 57 and 63 - 38 = 25, so the weapon rises up and to the right, past the
// figure's own edge at 100.
constexpr Grip DIAGONAL{"", 0.24, 0.76, 0.5, 0};

struct Look {
    // Refers to a row of BODIES, which lives as long as the program, so a Look may be passed about
    // freely.
    const Body& body;
    Color colour;
    Color accent;
    // Order carries meaning: the first piece goes to the right hand, the second to the left arm.
    // troop() admits no more than two.
    std::vector<Piece> held;
};

// Makes a light-to-dark gradient from one colour and returns the paint to use as a fill. The three
// numbers in a stop are offset, colour and opacity.
std::string shaded(Svg& svg, Color color) {
    return svg.linear({{0, color.lighter(0.35), 1}, {0.55, color, 1}, {1, color.darker(0.4), 1}});
}

// Like shaded(), but the gradient runs from the left edge to the right, which makes an upright
// limb look round.
std::string across(Svg& svg, Color color) {
    return svg.linear({{0, color.lighter(0.3), 1}, {0.5, color, 1}, {1, color.darker(0.35), 1}}, 0, 0, 1, 0);
}

/// A limb from (x1, y1) to (x2, y2), as wide as twice its radius at each end, with round ends.
std::string capsule(double x1, double y1, double r1, double x2, double y2, double r2) {
    const double length = std::hypot(x2 - x1, y2 - y1);
    // Two equal ends would make the division below one by zero, so a tiny dash stands in for the
    // limb.
    if (length <= 0) return fmt::format("M{} {}h.01", x1, y1);
    // (nx, ny) is the unit vector at right angles to the limb; adding or subtracting it times the
    // radius gives the corners at each end. For an upper arm from (37, 41) with radius 4.4 to (32,
    // 53), the length is 13 and the normal (-0.92, -0.38), so the outline starts at (32.94,
    // 39.31).
    const double nx = -(y2 - y1) / length;
    const double ny = (x2 - x1) / length;
    // One side, the far cap, the other side, the near cap. The sweep flag 0 makes both half
    // circles bulge outwards for this order of corners; reversing the order would turn the caps
    // inwards.
    return fmt::format("M{:.2f} {:.2f}L{:.2f} {:.2f}A{:.2f} {:.2f} 0 0 0 {:.2f} {:.2f}L{:.2f} {:.2f}A{:.2f} {:.2f} 0 0 "
                       "0 {:.2f} {:.2f}Z",
                       x1 + nx * r1, y1 + ny * r1, x2 + nx * r2, y2 + ny * r2, r2, r2, x2 - nx * r2, y2 - ny * r2,
                       x1 - nx * r1, y1 - ny * r1, r1, r1, x1 + nx * r1, y1 + ny * r1);
}

// Each limb has its own closed outline, so where two meet, the one drawn later shows its round end
// over the earlier one. That is how elbows and knees appear.
void limb(Svg& svg, double x1, double y1, double r1, double x2, double y2, double r2, Color color) {
    svg.path(capsule(x1, y1, r1, x2, y2, r2), across(svg, color), LINE);
}

// Maps x to 100 - x, so it fits only drawings made in a square of 100. The raw string needs its
// own delimiter because the text itself contains a bracket followed by a quote.
std::string mirrored() {
    return R"x(transform="translate(100 0) scale(-1 1)")x";
}

// Scales first and moves second: a point p lands at x + scale * p. With (11, 6, 0.7), a hand at x
// = 69 comes to 59.3.
std::string placed(double x, double y, double scale) {
    return fmt::format(R"x(transform="translate({:.2f} {:.2f}) scale({:.3f})")x", x, y, scale);
}

Color skinOf(const Body& body) {
    if (body.skin == "orc") return Color{0x86a85a};
    if (body.skin == "storm") return Color{0x9fb8d6};
    if (body.skin == "tan") return Color{0xc98b5e};
    if (body.skin == "pale") return Color{0xe4ddd6};
    if (body.skin == "skull") return Color{0xe6dcc4};
    if (body.skin == "shadow") return Color{0x3a3040};
    if (body.skin == "grey") return Color{0x9c968c};
    return Color{0xe9b48a};
}

// Draws the wing on the viewer's left, rooted near (42, 45); callers mirror it for the other side.
// NONE paints nothing.
void drawWing(Svg& svg, Wings wings, Color color) {
    if (wings == Wings::FEATHER) {
        // Long flight feathers along the trailing edge, each scalloped.
        svg.path("M42 44C34 34 20 22 4 8C6 16 7 20 10 24C7 26 7 30 10 33C6 36 7 40 11 42C8 46 10 50 14 51C12 55 15 58 "
                 "19 58C19 62 24 64 28 61C30 64 35 63 37 58Z",
                 svg.linear({{0, color.lighter(0.3)}, {0.6, color}, {1, color.darker(0.45)}}, 1, 0, 0, 1), LINE);
        // Quills fan out from the shoulder to the notches and tips of the outline above, so the
        // two paths must be altered together.
        svg.path("M40 46L10 24M40 48L10 33M40 50L11 42M39 53L14 51M38 56L19 58M37 58L28 61", "none",
                 stroke(color.darker(0.5).hex(), 0.8));
        svg.path("M40 45C32 38 24 32 14 28C22 36 30 42 38 50Z", color.lighter(0.35).hex(),
                 R"(stroke="none" opacity="0.6")");
    } else if (wings == Wings::BAT) {
        svg.path("M43 44C34 30 22 22 6 20C10 26 10 32 7 38C13 36 17 40 17 46C21 42 27 44 28 50C31 46 37 46 42 52Z",
                 shaded(svg, color), LINE);
        svg.path("M42 44L7 38M42 46L17 46M42 48L28 50", "none", stroke(color.darker(0.5).hex(), 0.8));
    }
}

// Legs begin at about y = 60 to 68 so that the torso, painted afterwards, covers their tops, and
// they end near the ground at 97. There is no default branch: a new kind of legs stays invisible
// until it has a case here.
void drawLegs(Svg& svg, const Look& look, Color skin) {
    const Body& body = look.body;
    // Trousers are a darker shade of the unit's colour, which sets them off from the tunic or
    // tabard above.
    const Color cloth = look.colour.darker(0.45);
    switch (body.legs) {
    case Legs::TROUSERS:
        limb(svg, 44.5, 68, 5, 43, 88, 4, cloth);
        limb(svg, 55.5, 68, 5, 57, 88, 4, cloth);
        svg.path("M38.5 85H47.5V94Q47 97 44 97H35Q35 92 38.5 90Z", shaded(svg, LEATHER), LINE);
        svg.path("M52.5 85H61.5V90Q65 92 65 97H56Q53 97 52.5 94Z", shaded(svg, LEATHER), LINE);
        break;
    case Legs::BARE:
        limb(svg, 44, 68, 5.5, 42.5, 90, 4.5, skin);
        limb(svg, 56, 68, 5.5, 57.5, 90, 4.5, skin);
        svg.ellipse({34.5, 90.5, 11, 6.5}, shaded(svg, skin), LINE);
        svg.ellipse({54.5, 90.5, 11, 6.5}, shaded(svg, skin), LINE);
        break;
    case Legs::GOAT: {
        const Color fur{0x7a5534};
        // side is 1 for the viewer's left leg and -1 for the right. The left thigh starts at x =
        // 44 and leans out to 41, then the shank returns to 44.5; the right leg mirrors this with
        // 56, 59 and 55.5.
        for (const double side : {1.0, -1.0}) {
            const double x = 50 - 6 * side;
            limb(svg, x, 66, 6, x - 3 * side, 79, 5, fur);
            limb(svg, x - 3 * side, 79, 3, x + 0.5 * side, 92, 2.4, fur);
            svg.path(fmt::format("M{:.1f} 91H{:.1f}L{:.1f} 97H{:.1f}Z", x - 3.5, x + 4, x + 4.6, x - 4.2),
                     shaded(svg, Color{0x2e2320}), LINE);
        }
        svg.path("M40 70Q42 73 41 76M58 70Q60 73 59 76M44 80Q45 82 44 84M56 80Q57 82 56 84", "none",
                 stroke(fur.darker(0.5).hex(), 0.7));
        break;
    }
    case Legs::TALONS: {
        const Color scale{0xd9a63a};
        for (const double side : {1.0, -1.0}) {
            const double x = 50 - 6 * side;
            limb(svg, x, 64, 5.5, x - side, 77, 4, look.colour);
            limb(svg, x - side, 77, 1.8, x - side, 91, 1.5, scale);
            // An open stroke cannot take an outline of its own, so the claw is drawn twice: broad
            // and dark, then narrow in the scale colour. Both calls must keep the same path. For
            // the left foot the toes end at x = 37, 43 and 49.
            svg.path(fmt::format("M{0:.1f} 90L{1:.1f} 97L{0:.1f} 93L{0:.1f} 97.5L{0:.1f} 93L{2:.1f} 97Z", x - side,
                                 x - side - 6, x - side + 6),
                     "none", R"(stroke="#22141a" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round")");
            svg.path(fmt::format("M{0:.1f} 90L{1:.1f} 97L{0:.1f} 93L{0:.1f} 97.5L{0:.1f} 93L{2:.1f} 97Z", x - side,
                                 x - side - 6, x - side + 6),
                     "none", stroke(scale.hex(), 1.1));
        }
        break;
    }
    case Legs::ROBE:
        // The shoes come first so that the hem of the robe hides their upper part.
        svg.path("M38 91h9v6h-11q-1-4 2-6ZM53 91h9q3 2 2 6h-11Z", shaded(svg, LEATHER), LINE);
        svg.path("M35 60H65L71 93Q50 98 29 93Z", shaded(svg, look.colour.darker(0.1)), LINE);
        svg.path("M43 66L40 94M57 66L60 94M50 64V96", "none", stroke(look.colour.darker(0.5).hex(), 0.8));
        break;
    case Legs::SMOKE:
        // No feet here: the gradient's opacity falls from 1 to 0 towards its end, so the body
        // dissolves. The outline is half transparent for the same reason and therefore does not
        // use LINE.
        svg.path(
            "M35 60H65C68 72 60 80 63 90C58 85 55 92 50 98C46 90 43 85 37 91C41 80 32 72 35 60Z",
            svg.linear({{0, look.colour, 1}, {0.6, look.colour.darker(0.3), 0.85}, {1, look.colour.darker(0.5), 0}}),
            R"(stroke="#22141a" stroke-width="0.9" stroke-linejoin="round" stroke-opacity="0.5")");
        break;
    case Legs::STONE:
        // Stone legs take the skin colour, as the stone torso does; the unit's own colour does not
        // appear on them.
        svg.path("M35 66H48V93Q48 97 44 97H33Q31 94 34 90Z", shaded(svg, skin), LINE);
        svg.path("M52 66H65L66 90Q69 94 67 97H56Q52 97 52 93Z", shaded(svg, skin), LINE);
        svg.path("M35 80L42 78L48 81M53 79L60 82L65 79", "none", stroke(skin.darker(0.5).hex(), 0.8));
        break;
    }
}

// Painted after the legs, so each hem covers the hips, and before the arms, whose shoulders lie
// over its upper corners. Skin is passed in because drawStanding() may replace the body's own
// tone.
void drawTorso(Svg& svg, const Look& look, Color skin) {
    const Color colour = look.colour;
    switch (look.body.torso) {
    case Torso::TUNIC:
        svg.path("M37 62H63L66 74Q50 77 34 74Z", shaded(svg, colour.darker(0.15)), LINE);
        svg.path("M37 38Q50 34 63 38L66 47L63 64H37L34 47Z", shaded(svg, colour), LINE);
        svg.path("M44 37Q50 44 56 37", "none", stroke(colour.darker(0.5).hex(), 0.9));
        break;
    case Torso::MAIL:
        svg.path("M36 38Q50 34 64 38L67 48L64 73Q50 76 36 73L33 48Z", shaded(svg, STEEL), LINE);
        svg.path("M36 48Q38 50 40 48Q42 50 44 48M56 48Q58 50 60 48Q62 50 64 48M36 56Q38 58 40 56Q42 58 44 56M56 "
                 "56Q58 58 60 56Q62 58 64 56",
                 "none", stroke(STEEL.darker(0.45).hex(), 0.7));
        // The tabard in the unit's colour lies over the mail, leaving rings visible on both sides.
        svg.path("M42 38H58L60 75Q50 78 40 75Z", shaded(svg, colour), LINE);
        svg.path("M42 38H58L58.4 41H41.6ZM40.3 72Q50 75 59.7 72L60 75Q50 78 40 75Z", GOLD.hex(), LINE);
        break;
    case Torso::BARE:
        // The loincloth goes down before the chest, and the belt at the end of the function hides
        // the seam between them.
        svg.path("M37 61H63L65 74L56 72L50 76L44 72L35 74Z", shaded(svg, colour), LINE);
        svg.path("M37 38Q50 35 63 38L66 47L62 63H38L34 47Z", shaded(svg, skin), LINE);
        svg.path("M41 46Q45 49 49 47M51 47Q55 49 59 46M47 55Q50 56 53 55M50 58V59", "none",
                 stroke(skin.darker(0.4).hex(), 0.8));
        // Bald bodies wear no strap over the bare chest, with the troll excepted by its name.
        // Renaming that row in BODIES would silently take the strap away.
        if (!look.body.bald || look.body.name == "troll") {
            svg.path("M37 39L43 37.5L63 60L58 63Z", shaded(svg, LEATHER), LINE);
        }
        break;
    case Torso::ROBE:
        svg.path("M37 38Q50 34 63 38L66 48L65 62H35L34 48Z", shaded(svg, colour), LINE);
        svg.path("M45 37L50 48L55 37", "none", stroke(colour.darker(0.5).hex(), 0.9));
        break;
    case Torso::DRESS:
        svg.path("M41 60H59L64 74Q50 78 36 74Z", shaded(svg, colour.darker(0.15)), LINE);
        // Skin first, then the bodice from about y = 43 down, which leaves the shoulders bare.
        svg.path("M39 38Q50 35 61 38L62 47L58 62H42L38 47Z", shaded(svg, skin), LINE);
        svg.path("M39 46Q44 43 50 47Q56 43 61 46L58 62H42Z", shaded(svg, colour), LINE);
        break;
    case Torso::STONE:
        svg.path("M31 36H69L71 56L63 68H37L29 56Z", shaded(svg, skin), LINE);
        svg.path("M38 44L46 48L44 56M62 42L56 50L60 58M40 62L50 64L60 62", "none", stroke(skin.darker(0.5).hex(), 0.9));
        svg.path("M50 45L54 51L50 57L46 51Z", svg.radial({{0, look.accent.lighter(0.6)}, {1, look.accent}}), LINE);
        // Returns rather than breaks, so that stone gets no belt.
        return;
    }
    // A belt, buckled in gold.
    if (look.body.torso != Torso::DRESS) {
        // On a robe the belt is a sash in the accent colour; elsewhere it is leather.
        svg.path("M36.5 60H63.5V64.5H36.5Z", shaded(svg, look.body.torso == Torso::ROBE ? look.accent : LEATHER), LINE);
        svg.path("M47.5 59.2H52.5V65.3H47.5Z", GOLD.hex(), LINE);
    }
}

/// Ram's horns for a faun, short ones for a demon; in the head's square of 100.
void drawHorns(Svg& svg, const Body& body) {
    const Color horn{0xd9ccb0};
    // The kind of legs tells the two sorts of horns apart, so a horned body with any legs but GOAT
    // gets the short pair.
    if (body.legs == Legs::GOAT) {
        // The dark stroke is 7 wide and the horn over it 5, which leaves an edge of 1 on either
        // side. The same curve is written four times and has to stay identical.
        svg.path("M37 30C28 22 18 28 20 38C22 46 30 44 30 38C28 34 25 36 26 38", "none",
                 R"(stroke="#22141a" stroke-width="7" stroke-linecap="round")");
        svg.path("M37 30C28 22 18 28 20 38C22 46 30 44 30 38C28 34 25 36 26 38", "none", stroke(horn.hex(), 5));
        // Nested inside the head's group, so the mirror acts about the middle of the head's own
        // square of 100.
        svg.open(mirrored());
        svg.path("M37 30C28 22 18 28 20 38C22 46 30 44 30 38C28 34 25 36 26 38", "none",
                 R"(stroke="#22141a" stroke-width="7" stroke-linecap="round")");
        svg.path("M37 30C28 22 18 28 20 38C22 46 30 44 30 38C28 34 25 36 26 38", "none", stroke(horn.hex(), 5));
        svg.close();
    } else {
        svg.path("M38 30C34 22 34 14 38 8C40 16 43 22 44 28ZM62 30C66 22 66 14 62 8C60 16 57 22 56 28Z",
                 shaded(svg, Color{0x3a2230}), LINE);
    }
}

// Called twice for a standing figure, with front false before the body is painted and true after
// it, so that what belongs behind the head falls behind the shoulders. (x, y) is where the centre
// of the head's square lands.
void drawHeadAt(Svg& svg, Layer& layer, const Look& look, double x, double y, double scale, bool front) {
    const Body& body = look.body;
    // Hoods and cowls are cloth and keep the unit's colour; other headgear is mixed with steel.
    const Color gear = body.headgear == "hood" || body.headgear == "cowl" ? look.colour : look.colour.mixed(STEEL, 0.3);
    // The head receives the body's skin key, not the colour chosen in drawStanding(). The
    // executioner's face therefore stays in shadow while his arms and chest are tanned.
    const HeadLook head{body.headgear, body.skin, gear, body.hair, body.beard, false, body.bald};
    // Read from right to left: centre the head's square on the origin, scale it, then move it into
    // place. At (50, 25) with scale 0.5 it covers x from 25 to 75 and y from 0 to 50.
    svg.open(fmt::format(R"x(transform="translate({:.2f} {:.2f}) scale({:.3f}) translate(-50 -50)")x", x, y, scale));
    if (body.torso == Torso::STONE) {
        // A golem's head is a block with a glowing slit.
        if (front) {
            const Color stone = skinOf(body);
            svg.path("M33 26H67L71 58L61 70H39L29 58Z", shaded(svg, stone), LINE);
            svg.path("M38 42H62L60 49H40Z", svg.radial({{0, look.accent.lighter(0.7)}, {1, look.accent}}), LINE);
            svg.path("M36 32L44 36M60 30L56 38M42 60L50 63L58 60", "none", stroke(stone.darker(0.5).hex(), 1.4));
        }
        // This branch leaves early and has to close the group itself. For the pass behind the body
        // the group simply stays empty.
        svg.close();
        return;
    }
    if (front) {
        drawHeadFront(svg, layer, head);
        // Over the finished face, since the mask must hide the nose and mouth that drawHeadFront()
        // may have painted.
        if (body.mask) {
            svg.path("M35 50Q50 56 65 50V58C65 64 58 70 50 70S35 64 35 58Z", shaded(svg, look.accent), LINE);
        }
        if (body.horns) drawHorns(svg, body);
    } else {
        drawHeadBehind(svg, layer, head);
    }
    svg.close();
}

// Returns a reference to a constant table entry, never a temporary, so the caller may keep it. The
// table is short enough for a plain scan.
const Grip& gripOf(std::string_view icon) {
    for (const Grip& grip : GRIPS) {
        if (grip.icon == icon) return grip;
    }
    return DIAGONAL;
}

/// A rider's lance is longer than any icon: a pole with a steel head and a pennant in the unit's colour.
void drawLance(Svg& svg, const Piece& piece, Color pennant, double x, double y) {
    // The tip lies 24 to the right of the hand and 50 above it. For a hand at (69, 63) that is
    // (93, 13), with the pole running from (64, 73) to (90, 20) under the head.
    const double tipX = x + 24;
    const double tipY = y - 50;
    // The shaft keeps its wooden colour; the piece's colour goes to the head alone.
    limb(svg, x - 5, y + 10, 1.5, tipX - 3, tipY + 7, 1.3, Color{0x8a5a32});
    svg.path(fmt::format("M{:.1f} {:.1f}L{:.1f} {:.1f}L{:.1f} {:.1f}L{:.1f} {:.1f}Z", tipX, tipY, tipX - 1, tipY + 10,
                         tipX - 3.5, tipY + 8.5, tipX - 5.5, tipY + 7),
             shaded(svg, piece.color), LINE);
    // The inner point at tipX + 3, between two at tipX + 8 and tipX + 9, cuts the swallowtail into
    // the pennant.
    svg.path(fmt::format("M{0:.1f} {1:.1f}L{2:.1f} {3:.1f}L{4:.1f} {5:.1f}L{6:.1f} {7:.1f}L{8:.1f} {9:.1f}Z", tipX - 4,
                         tipY + 11, tipX + 8, tipY + 14, tipX + 3, tipY + 16, tipX + 9, tipY + 19.5, tipX - 6,
                         tipY + 16),
             shaded(svg, pennant), LINE);
}

void drawHeld(Svg& svg, Layer& layer, const Piece& piece, Color pennant, double x, double y) {
    // This icon name is a request for the drawn lance, whether the holder rides or stands. It
    // skips the grips and the icon drawing below.
    if (piece.icon == "spear-hook") return drawLance(svg, piece, pennant, x, y);
    const Grip& grip = gripOf(piece.icon);
    const double side = 100 * grip.size;
    // Shifts the square so that the grip point falls exactly on the hand. A round shield is 34
    // wide and gripped in the middle, so at (31, 62) its corner is (14, 45).
    const Box box{x - side * grip.x, y - side * grip.y, side, side};
    // Turning about the hand keeps the grip point where it is, whatever the angle.
    svg.open(fmt::format(R"x(transform="rotate({} {:.1f} {:.1f})")x", grip.rotate, x, y));
    drawIcon(svg, layer.art().icon(piece.icon, layer.where()), box, piece.color.lighter(0.12),
             piece.color.darker(0.38));
    svg.close();
}

/// A man or a creature on two legs, feet on the ground at 97, in a square of 100; `riding` hides the legs behind a
/// mount but one, bent at the knee.
void drawStanding(Svg& svg, Layer& layer, const Look& look, bool riding) {
    const Body& body = look.body;
    // A face in the shadow of a hood belongs to a man all the same, whose bare arms show.
    const Color skin = body.skin == "shadow" && body.torso == Torso::BARE ? Color{0xc98b5e} : skinOf(body);
    // Widens the body sideways only; height stays the same, so the feet still meet the ground.
    const double w = body.build;
    const bool armsAreWings = body.wings == Wings::FEATHER;
    // Arms are bare skin, stone, steel or cloth according to the torso. The test is on the torso
    // alone, so a new kind of torso gets sleeves in the unit's colour.
    const Color sleeve = body.torso == Torso::BARE || body.torso == Torso::DRESS ? skin
                         : body.torso == Torso::STONE                            ? skin
                         : body.torso == Torso::MAIL                             ? STEEL
                                                                                 : look.colour;
    // Above a build of 1.2 the head sits lower and is slightly smaller, which makes the body look
    // massive. The troll, golem and giant at 1.3 qualify; the executioner at 1.18 does not.
    const double headY = body.build > 1.2 ? 27 : 25;
    const double headScale = body.build > 1.2 ? 0.48 : 0.5;

    // Wings, cape and tail come before everything else and so end up behind the body. The tail
    // starts at (54, 66), where the hips hide its root.
    if (body.wings != Wings::NONE) {
        drawWing(svg, body.wings, look.accent);
        svg.open(mirrored());
        drawWing(svg, body.wings, look.accent);
        svg.close();
    }
    if (body.cape) svg.path("M36 39Q50 36 64 39L70 90Q50 94 30 90Z", shaded(svg, look.accent), LINE);
    if (body.tail) {
        svg.path("M54 66C64 74 76 72 80 86", "none", R"(stroke="#22141a" stroke-width="3.4" stroke-linecap="round")");
        svg.path("M54 66C64 74 76 72 80 86", "none", stroke(look.accent.hex(), 1.8));
        svg.path("M80 83L86 90L78 90Z", shaded(svg, look.accent), LINE);
    }
    drawHeadAt(svg, layer, look, 50, headY, headScale, false);

    // Scales about the middle line x = 50. With a build of 1.3 a hand at 69 moves to 50 + 19 * 1.3
    // = 74.7. Both passes of the head stay outside this group and keep their proportions.
    svg.open(fmt::format(R"x(transform="translate(50 0) scale({} 1) translate(-50 0)")x", w));
    if (riding) {
        // One bent leg for the side the viewer sees; the other is taken to be behind the mount.
        limb(svg, 50, 66, 5.5, 42, 75, 4.5, look.colour.darker(0.45));
        limb(svg, 42, 75, 4.2, 44, 86, 3.6, look.colour.darker(0.45));
        svg.path("M39 83H48V90L50 94H39Z", shaded(svg, LEATHER), LINE);
    } else {
        drawLegs(svg, look, skin);
    }
    drawTorso(svg, look, skin);
    // A feathered body skips arms here and hands below. Pieces it was given are still checked in
    // troop() but are not drawn.
    if (!armsAreWings) {
        // Upper arm, then forearm, meeting at the elbow (32, 53). The wrists end at x = 31 and 69,
        // the 19 units from the middle that the hand positions below repeat.
        limb(svg, 37, 41, 4.4, 32, 53, 3.8, sleeve);
        limb(svg, 32, 53, 3.8, 31, 62, 3.4, body.torso == Torso::MAIL ? STEEL.darker(0.1) : sleeve);
        limb(svg, 63, 41, 4.4, 68, 53, 3.8, sleeve);
        limb(svg, 68, 53, 3.8, 69, 62, 3.4, body.torso == Torso::MAIL ? STEEL.darker(0.1) : sleeve);
        if (body.torso == Torso::MAIL) {
            // Shoulder plates go over the tops of the finished arms.
            svg.path(capsule(37, 41, 5.2, 39, 43, 4.8), shaded(svg, look.colour.mixed(STEEL, 0.4)), LINE);
            svg.path(capsule(63, 41, 5.2, 61, 43, 4.8), shaded(svg, look.colour.mixed(STEEL, 0.4)), LINE);
        }
    }
    svg.close();

    drawHeadAt(svg, layer, look, 50, headY, headScale, true);

    // The hands are worked out afresh because the widening group is closed by now. Held icons are
    // thus placed at the widened wrists without being stretched themselves.
    const double right = 50 + 19 * w;
    const double left = 50 - 19 * w;
    const Color fist = body.skin == "skull" ? skinOf(body) : skin;
    if (!armsAreWings) {
        // The weapon goes under the fist, which then seems to close round it. The second piece is
        // painted after the fists, so a shield hides the hand that bears it.
        if (!look.held.empty()) drawHeld(svg, layer, look.held[0], look.colour, right, 63);
        svg.ellipse({right - 3.4, 60, 6.8, 6.8}, shaded(svg, fist), LINE);
        svg.ellipse({left - 3.4, 60, 6.8, 6.8}, shaded(svg, fist), LINE);
        if (look.held.size() > 1) drawHeld(svg, layer, look.held[1], look.colour, left, 62);
    }
}

// Drawn facing left; drawFigure() mirrors it. The coat is the same for every unit, and the unit's
// colour appears on the cloths alone.
void drawHorse(Svg& svg, const Look& look) {
    const Color coat{0xe9e3d6};
    const Color hair{0x8c8476};
    const Color hoof{0x3a2c26};
    // The far legs, in shade.
    limb(svg, 70, 70, 3.8, 73, 84, 2.6, coat.darker(0.3));
    limb(svg, 73, 84, 2.4, 74, 94, 2.2, coat.darker(0.3));
    limb(svg, 34, 72, 3.4, 30, 84, 2.6, coat.darker(0.3));
    limb(svg, 30, 84, 2.4, 30, 94, 2.2, coat.darker(0.3));
    // Tail, trunk, neck, then mane: each covers the root of the one before, and the near legs
    // follow so that they stand in front of the belly.
    svg.path("M78 60C91 62 93 78 87 92C84 82 80 72 75 66Z", shaded(svg, hair), LINE);
    svg.path("M30 60C30 50 44 48 56 50C68 48 80 52 80 64C80 74 70 78 56 76C44 78 30 74 30 60Z", shaded(svg, coat),
             LINE);
    svg.path("M40 60C34 50 30 42 28 34C26 28 22 24 18 24L9 31C7 33 8 36 10 37L17 38C20 42 22 50 24 62Z",
             shaded(svg, coat), LINE);
    svg.path("M20 25L23 16L27 25Z", shaded(svg, coat), LINE);
    svg.path("M19 24C27 22 33 30 37 40C39 48 41 53 43 57L37 59C35 50 31 40 25 30Z", shaded(svg, hair), LINE);
    svg.ellipse({15, 27.5, 2.6, 2.6}, "#22141a");
    svg.path("M10 34.5L13 34", "none", stroke("#22141a", 0.8));
    // The near legs.
    for (const auto& [x1, y1, x2, y2, x3] :
         std::array<std::array<double, 5>, 2>{{{38, 72, 40, 84, 38}, {64, 72, 62, 84, 65}}}) {
        // Each row holds the hip, the knee and the x of the ankle, which is fixed at y = 93. The
        // hoof overlaps it slightly from 92.5 down to the ground.
        limb(svg, x1, y1, 4, x2, y2, 2.8, coat);
        limb(svg, x2, y2, 2.6, x3, 93, 2.3, coat);
        svg.path(fmt::format("M{:.1f} 92.5H{:.1f}L{:.1f} 97H{:.1f}Z", x3 - 3, x3 + 3, x3 + 3.4, x3 - 3.4),
                 shaded(svg, hoof), LINE);
    }
    // The caparison in the unit's colours, hemmed in gold, and the saddle.
    svg.path("M36 52C46 49 66 49 78 55L80 70Q76 79 69 75Q63 81 57 75Q51 81 45 75Q39 79 34 71Z",
             shaded(svg, look.colour), LINE);
    // Retraces the scalloped lower edge of the caparison in the opposite direction, so both paths
    // must change together.
    svg.path("M34 71Q39 79 45 75Q51 81 57 75Q63 81 69 75Q76 79 80 70", "none", stroke(GOLD.hex(), 1.6));
    // Once mirrored, the saddle spans x from 36 to 53. The rider's middle line at 46 falls within
    // it.
    svg.path("M47 51Q56 46 64 51L62 56H49Z", shaded(svg, LEATHER), LINE);
    svg.path("M24 39L29 35L32 44L27 47Z", shaded(svg, look.colour), LINE);
}

// A complete creature facing left, with no rider. It takes the coat from the unit's colour, the
// wings from the accent and the mane from the beard.
void drawLion(Svg& svg, Layer& layer, const Look& look) {
    const Color coat = look.colour;
    const Color mane = look.body.beard.value_or(coat.darker(0.4));
    const Color chitin = look.accent.darker(0.35);
    // Bat's wings from the back, the far one in shade.
    svg.open(R"x(transform="translate(112 4) scale(-1 1)")x");
    // The enclosing group maps x to 112 - x, which brings the wing's root from about 42 to 70. The
    // near wing uses 104 and so sits a little further forward, at 62.
    drawWing(svg, Wings::BAT, look.accent.darker(0.3));
    svg.close();
    // The scorpion's tail, curled over the back.
    const std::array<std::array<double, 3>, 8> joints{{{80, 64, 4.6},
                                                       {87, 57, 4.4},
                                                       {91, 48, 4.2},
                                                       {90, 38, 3.9},
                                                       {86, 30, 3.6},
                                                       {80, 25, 3.3},
                                                       {74, 24, 3},
                                                       {69, 26, 2.7}}};
    for (const auto& [x, y, r] : joints) {
        svg.ellipse({x - r, y - r, 2 * r, 2 * r},
                    svg.radial({{0, chitin.lighter(0.4)}, {1, chitin.darker(0.3)}}, 0.4, 0.35, 0.6), LINE);
    }
    // The sting is placed by hand at the last joint, (69, 26), and has to follow if that joint is
    // moved.
    svg.path("M68 23C62 22 57 27 58 34C61 30 65 29 69 30Z", shaded(svg, Color{0x2e2320}), LINE);
    // The far legs, in shade.
    limb(svg, 72, 70, 5, 78, 82, 3.6, coat.darker(0.3));
    limb(svg, 78, 82, 3.4, 75, 93, 3, coat.darker(0.3));
    limb(svg, 38, 68, 5, 35, 93, 3.4, coat.darker(0.3));
    // The trunk covers the tops of the far legs; the near ones are painted after it.
    svg.path(
        "M30 61C32 50 44 47 56 50C66 48 78 50 84 58C88 66 85 76 77 78L70 77C63 80 51 80 45 77L38 78C32 76 28 69 30 61Z",
        svg.radial({{0, coat.lighter(0.3)}, {0.7, coat}, {1, coat.darker(0.35)}}, 0.45, 0.3, 0.7), LINE);
    svg.path("M44 74Q56 79 68 75M60 56Q66 60 64 66", "none", stroke(coat.darker(0.4).hex(), 0.8));
    // The haunch, and the near legs: the fore straight, the hind bent back.
    svg.ellipse({60, 56, 20, 20},
                svg.radial({{0, coat.lighter(0.25)}, {0.8, coat}, {1, coat.darker(0.3)}}, 0.4, 0.3, 0.6), LINE);
    limb(svg, 44, 66, 6.6, 42, 81, 4.8, coat);
    limb(svg, 42, 81, 4.4, 43, 91, 4, coat);
    limb(svg, 70, 70, 6, 76, 82, 4, coat);
    limb(svg, 76, 82, 3.8, 71, 91, 3.4, coat);
    // These are the x positions where the near fore and hind legs end, so the paws must move with
    // the limbs above.
    for (const double x : {43.0, 71.0}) {
        svg.path(fmt::format("M{0:.1f} 88H{1:.1f}Q{2:.1f} 91 {2:.1f} 97H{3:.1f}Q{3:.1f} 91 {0:.1f} 88Z", x - 4.4,
                             x + 4.4, x + 5, x - 7),
                 shaded(svg, coat), LINE);
        svg.path(fmt::format("M{0:.1f} 94V97M{1:.1f} 94V97", x - 3.5, x + 0.5), "none",
                 stroke(coat.darker(0.5).hex(), 0.8));
    }
    // Bat's wing, the near one.
    svg.open(R"x(transform="translate(104 8) scale(-1 1)")x");
    drawWing(svg, Wings::BAT, look.accent);
    svg.close();
    // A man's face in a lion's mane.
    std::string spikes;
    // A star has two vertices per point: 32 in all, 11.25 degrees apart, alternating between 21
    // and 15 units from (27, 47). The first falls at (48, 47), the next at about (41.71, 49.93).
    constexpr int POINTS = 16;
    for (int i = 0; i < 2 * POINTS; ++i) {
        const double angle = i * std::numbers::pi / POINTS;
        const double reach = i % 2 == 0 ? 21 : 15;
        spikes += fmt::format("{}{:.2f} {:.2f}", i == 0 ? "M" : "L", 27 + reach * std::cos(angle),
                              47 + reach * std::sin(angle));
    }
    svg.path(spikes + "Z", svg.radial({{0.4, mane.lighter(0.2)}, {1, mane.darker(0.3)}}), LINE);
    // The front of the head alone is drawn, since the mane already fills the space behind it.
    drawHeadAt(svg, layer, look, 27, 44, 0.46, true);
}

// Faces left and is not mirrored. The far wing goes first and the near wing last, over the flank;
// the rider is added by drawFigure() on top of both.
void drawWyvern(Svg& svg, const Look& look) {
    const Color scales = look.colour;
    const Color belly{0xe3cf8a};
    // Shared by both wings so their shapes agree. The argument darkens membrane and ribs together:
    // 0.35 for the far wing, 0 for the near one.
    const auto wing = [&](double dark) {
        svg.path("M56 54C60 36 66 20 80 6C82 16 88 20 96 22C92 30 94 38 98 44C90 42 84 46 80 52C76 48 70 50 66 58Z",
                 shaded(svg, look.accent.darker(dark)), LINE);
        svg.path("M58 54L80 6M62 56L96 22M64 57L98 44", "none", stroke(scales.darker(0.3 + dark).hex(), 1.2));
    };
    // The far wing is the same shape, moved left and up so that it shows beyond the body and neck.
    svg.open(R"x(transform="translate(-22 -8)")x");
    wing(0.35);
    svg.close();
    svg.path("M68 80C80 84 86 92 98 90C92 96 80 96 66 88Z", shaded(svg, scales), LINE);
    svg.path("M96 86L100 92L94 94Z", shaded(svg, scales.darker(0.2)), LINE);
    svg.path("M40 50C50 44 66 50 72 62C76 74 68 86 54 86C42 86 36 74 38 62Z", shaded(svg, scales), LINE);
    svg.path("M42 56C46 52 52 54 54 60L56 82C50 84 44 82 42 74Z", shaded(svg, belly), LINE);
    svg.path("M43 62H53M43 68H55M44 74H55", "none", stroke(belly.darker(0.4).hex(), 0.7));
    svg.path("M45 56C38 44 34 34 31 26L21 24C25 34 29 46 37 60Z", shaded(svg, scales), LINE);
    svg.path("M31 27C29 18 23 14 15 16L5 21C3 23 5 25 7 25L15 26C13 29 15 31 19 31L31 33Z", shaded(svg, scales), LINE);
    svg.path("M24 17L33 7L30 19ZM28 19L38 13L32 22Z", shaded(svg, belly), LINE);
    svg.ellipse({18, 19.5, 3.2, 2.6}, "#f2d36b", LINE);
    svg.path("M8 24.5L13 25M10 27L12 31L14 27", "none", stroke("#22141a", 0.8));
    limb(svg, 58, 76, 6.5, 52, 88, 4, scales);
    svg.path("M44 86H56L58 92H42ZM42 92L40 96M47 92L46 97M52 92L52 97", shaded(svg, scales.darker(0.2)), LINE);
    limb(svg, 42, 62, 3.4, 34, 68, 2.6, scales);
    svg.path("M31 66L29 71M34 68L33 73", "none", stroke("#22141a", 1.2));
    wing(0);
}

void drawFigure(Svg& svg, Layer& layer, const Look& look, const Box& figure) {
    // The scale comes from the width alone, so the box passed in should be square; its height is
    // not consulted.
    svg.open(
        fmt::format(R"x(transform="translate({:.2f} {:.2f}) scale({:.4f})")x", figure.x, figure.y, figure.width / 100));
    switch (look.body.mount) {
    case Mount::NONE:
        // Moves a figure on foot three units to the left, giving some room to a weapon that
        // reaches past the right edge.
        svg.open(R"x(transform="translate(-3 0)")x");
        drawStanding(svg, layer, look, false);
        svg.close();
        break;
    case Mount::HORSE:
        // Facing right, where the rider's lance points.
        svg.open(mirrored());
        drawHorse(svg, look);
        svg.close();
        // A smaller rider over the horse: hips at y = 66 come to 6 + 0.7 * 66 = 52.2, level with
        // the saddle. The horse must already be painted, or it would hide the bent leg.
        svg.open(placed(11, 6, 0.7));
        drawStanding(svg, layer, look, true);
        svg.close();
        break;
    case Mount::LION: drawLion(svg, layer, look); break;
    case Mount::WYVERN:
        drawWyvern(svg, look);
        // The rider's hips land at 8 + 0.56 * 66, about 45, just above the wyvern's back. These
        // numbers depend on the shape drawn in drawWyvern().
        svg.open(placed(28, 8, 0.56));
        drawStanding(svg, layer, look, true);
        svg.close();
        break;
    }
    svg.close();
}

// Checks all words before painting anything. The code after each check relies on fail() not
// returning: the lookup result is dereferenced and the tables are indexed without a second test.
void troop(Svg& svg, Layer& layer) {
    const Box& box = layer.box();
    // Accepts one or two digits and gives 0 for anything else, which the range checks then reject.
    // "3" gives 3, while "-1", "2a" and "007" all give 0. The length limit also keeps std::stoi
    // within range.
    const auto whole = [&](std::size_t index) {
        const std::string& word = layer.word(index);
        return !word.empty() && std::all_of(word.begin(), word.end(), ::isdigit) && word.size() < 3 ? std::stoi(word)
                                                                                                    : 0;
    };
    const int city = whole(0);
    const int group = whole(1);
    if (city < 1 || city > int(SEASON_SKIES.size())) layer.fail("the city is 1, 2 or 3");
    if (group < 1 || group > int(GROUPS.size())) layer.fail("the group is 1 to 4");
    // City, group and body make three words, and two held pieces bring the count to five.
    if (layer.count() < 3 || layer.count() > 5) layer.fail("a figure is a body and up to two things it holds");

    const auto bodyParts = splitList(layer.word(2), ':');
    if (bodyParts.size() != 2 && bodyParts.size() != 3) layer.fail("the body is BODY:COLOUR[:COLOUR]");
    const auto found =
        std::find_if(BODIES.begin(), BODIES.end(), [&](const Body& each) { return each.name == bodyParts[0]; });
    if (found == BODIES.end()) layer.fail(fmt::format("no such body as \"{}\"", bodyParts[0]));
    // A third part in the body's word overrides the accent from the table, which otherwise serves
    // for trim, wings or cape.
    Look look{*found,
              layer.art().color(bodyParts[1], layer.where()),
              bodyParts.size() == 3 ? layer.art().color(bodyParts[2], layer.where()) : found->accent,
              {}};
    for (std::size_t index = 3; index < layer.count(); ++index) {
        const auto parts = splitList(layer.word(index), ':');
        if (parts.size() != 2) layer.fail("a piece is ICON:COLOUR");
        // The result is dropped on purpose: the lookup happens here even for icons that are not
        // drawn later, such as the lance or the pieces of a feathered body.
        layer.art().icon(parts[0], layer.where());
        look.held.push_back({parts[0], layer.art().color(parts[1], layer.where())});
    }
    const bool upper = layer.number("upper", 0) != 0;
    // Comes after the checks, so a box too small to paint still has its words examined.
    if (box.side() < 1) return;

    // Everything up to the last close() is cut to the box. The enlarged figure and long weapons
    // depend on this.
    svg.open(clippedTo(svg, box, 0));
    if (upper) {
        const Group& sign = GROUPS[group - 1];
        svg.rect(box, 0, svg.radial({{0, sign.back.lighter(0.35)}, {1, sign.back.darker(0.35)}}, 0.5, 0.35, 0.8));
        // Larger, so that its upper half fills the plate.
        const double side = box.side() * 1.45;
        // For a box of 100 by 100 the side is 145 and the figure starts at (-22.5, 3). The lower
        // edge then cuts it at (100 - 3) / 1.45, about 67 of its own units, near the hips.
        drawFigure(svg, layer, look, {box.centerX() - side / 2, box.y + box.height * 0.03, side, side});
        const double mark = box.side() * 0.3;
        const Box corner{box.right() - mark - box.width * 0.04, box.bottom() - mark - box.height * 0.04, mark, mark};
        // The negative inset makes the disc larger than the corner square, and the positive one
        // below keeps the icon well inside its rim. Both come after the figure, so the sign stays
        // readable over it.
        svg.ellipse(corner.inset(-mark * 0.08), sign.back.darker(0.5).hex(), stroke(GOLD.darker(0.2).hex(), 1));
        drawIcon(svg, layer.art().icon(sign.sign, layer.where()), corner.inset(mark * 0.14), Color{0xf3e6c4},
                 Color{0xb79a62});
    } else {
        // Derives the landscape's seed from the words, so the same words give the same seed on
        // each run, while another colour or weapon gives a different scene. A leading "1" turns 7
        // into 7 * 31 + 49 = 266.
        unsigned seed = 7;
        for (std::size_t index = 0; index < layer.count(); ++index) {
            // The remainder keeps the seed below 1000003, so the next product stays near 31
            // million and fits an unsigned int. The cast stops letters beyond ASCII from counting
            // as negative where char is signed.
            for (const char letter : layer.word(index))
                seed = (seed * 31 + static_cast<unsigned char>(letter)) % 1000003;
        }
        // Has to precede the figure, because it fills the background and yields the light whose
        // colour makes the glow behind the unit.
        const auto light = paintLandscape(svg, box, SEASON_SKIES[city - 1], seed);
        // In a box of 100 by 100 the side is 86 and the figure's square runs from (7, 11) to (93,
        // 97). The feet, at 97 of its units, stand at about y = 94.4.
        const double side = std::min(box.height * 0.86, box.width * 0.86);
        const Box figure{box.centerX() - side / 2, box.y + box.height * 0.97 - side, side, side};
        svg.ellipse(figure.inset(-side * 0.1), svg.radial({{0, *light, 0.5}, {1, *light, 0}}));
        // A soft shadow centred close to the height of the feet. It must be painted before the
        // figure so that the boots stand on it.
        svg.ellipse({figure.x + side * 0.14, figure.bottom() - side * 0.07, side * 0.72, side * 0.1},
                    svg.radial({{0, INK, 0.45}, {1, INK, 0}}));
        drawFigure(svg, layer, look, figure);
        // A vignette over the finished scene, the figure included: clear up to 0.6 of the radius,
        // then darkening towards the corners.
        svg.rect(box, 0, svg.radial({{0.6, {}, 0}, {1, {}, 0.35}}, 0.5, 0.5, 0.75));
    }
    svg.close();
}

} // namespace

// The way into this file from outside, since all the rest is in an unnamed namespace. The table is
// static, so the returned span stays valid after the call.
std::span<const Style> troopStyles() {
    static constexpr Style STYLES[] = {{"troop", troop}};
    return STYLES;
}

} // namespace qm::pack
