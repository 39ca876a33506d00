/*
 * Paints a fixed scene from back to front, so the order of the calls is what hides one thing
 * behind another. `drawPreloaderPicture` puts the sky and the land into one shape and lays the
 * title over it as further children. `drawLand` sets the castle between two ridges, so that the
 * nearer one covers its foot. Positions are in units of PRELOADER_SIZE with y growing downward,
 * and the irregular details come from `scatter`.
 */
#include "app/start/preloader_picture.hpp"

#include "platform/display/shape.hpp"

namespace qm {

namespace {

constexpr double WIDTH = PRELOADER_SIZE.width;
constexpr double MIDDLE = WIDTH / 2;
constexpr double CASTLE_FOOT = 730;

constexpr Color STONE = 0x3B2B4C;
constexpr Color STONE_LOW = 0x1F182F;
constexpr Color SUNLIT = 0xE8935A;
constexpr Color LAMP = 0xFFD36B;

/// An even scatter in [0, 1). The game's random source is left alone, and the picture is the same every time.
double scatter(int index, double salt) {
    // Keeps the fraction of a large, fast-changing sine. Subtracting the floor works below zero
    // too: -0.25 gives 0.75. Another salt gives another series for the same index, so a star's
    // place and size do not move together.
    const double wave = std::sin(index * 12.9898 + salt * 78.233) * 43758.5453;
    return wave - std::floor(wave);
}

void drawSky(Shape& shape) {
    struct Stop {
        double y;
        Color color;
    };
    constexpr std::array<Stop, 6> STOPS{
        {{0, 0x0E1534}, {230, 0x26295C}, {400, 0x63407A}, {520, 0xC2606A}, {610, 0xF59E56}, {700, 0xFFD98A}}};
    for (std::size_t i = 1; i < STOPS.size(); ++i) {
        // Each band begins 2 above its stop and so overlaps the one before, which leaves no seam.
        // The bands also reach 2 past both sides, which puts their soft edges outside the picture.
        shape.addRect(Rect::fromEdges(-2, STOPS[i - 1].y - 2, WIDTH + 2, STOPS[i].y),
                      {.color = STOPS[i - 1].color, .bottom = STOPS[i].color});
    }
    for (int star = 0; star < 70; ++star) {
        // The depth sets both the height and the fading: at 0.5 a star lies at y 190 with an alpha
        // of 0.45, and near 380 it is all but gone.
        const double depth = scatter(star, 2);
        shape.addCircle({scatter(star, 1) * WIDTH, depth * 380}, 0.7 + scatter(star, 3) * 1.1,
                        {.color = 0xFFF6DC, .alpha = 0.9 * (1 - depth)});
    }
    const Point sun{590, 590};
    // The glow is stacked from faint discs with radii from 51.6 to 128.4. Where all seven overlap
    // they add up to about 0.44, and each ring outward has one layer less.
    for (int ring = 1; ring <= 7; ++ring)
        shape.addCircle(sun, 50 + ring * ring * 1.6, {.color = 0xFFE2A0, .alpha = 0.08});
    shape.addCircle(sun, 48, {.color = 0xFFF7D6, .bottom = 0xFFD77A});
    for (const Rect& cloud : {Rect(30, 452, 210, 12), Rect(84, 470, 190, 9), Rect(520, 420, 220, 11),
                              Rect(574, 438, 170, 8), Rect(490, 548, 150, 7), Rect(-20, 532, 170, 8)}) {
        shape.addRect(cloud, {.color = 0xFFC59A, .alpha = 0.3}, cloud.height / 2);
    }
}

/// A line of hills, and the ground below it.
struct Ridge {
    double level, swell, wavelength, phase;
    double mound; ///< how far it rises in the middle
    Color color;

    // A smaller result is higher ground. The rolling part stays within 1.4 swells of the level.
    // The mound is flat on top and falls off steeply: HILL's 56 lift the ground by 56 at the
    // middle, by about 44 at 175 from it and by almost nothing at the picture's sides. A negative
    // mound makes a dip.
    double heightAt(double x) const {
        const double rolling = std::sin(x / wavelength + phase) + 0.4 * std::sin(2.3 * x / wavelength + 2 * phase);
        return level - swell * rolling - mound * std::exp(-std::pow((x - MIDDLE) / 250, 4));
    }

    /// In slices, since a figure must be convex. They overlap, so that their soft edges leave no seams.
    void draw(Shape& shape, double bottom) const {
        constexpr double SLICE = 12;
        for (double left = -4; left < WIDTH; left += SLICE) {
            const double right = left + SLICE + 3;
            shape.addPolygon({{left, heightAt(left)}, {right, heightAt(right)}, {right, bottom}, {left, bottom}},
                             {.color = color});
        }
    }

    /// Firs, away from the middle.
    void plant(Shape& shape, int count, double size) const {
        for (int tree = 0; tree < count; ++tree) {
            const double fromEdge = scatter(tree, level) * 170;
            const double x = tree % 2 == 0 ? fromEdge : WIDTH - fromEdge;
            // The factor after the scatter shortens trees toward the middle, down to 0.575 at 170
            // from the edge, so that the woods slope toward the castle.
            const double height = size * (0.6 + 0.6 * scatter(tree, size)) * (1 - fromEdge / 400);
            // Three triangles of the same height, each set higher and narrower than the last. A
            // tree of 100 has them start 0, 25 and 50 above its root with half widths of 27, 21.5
            // and 16. The root is sunk 4 into the ridge, whose colour it shares.
            for (const double tier : {0.0, 0.25, 0.5}) {
                const double foot = heightAt(x) + 4 - height * tier;
                const double half = height * (0.27 - 0.22 * tier);
                shape.addPolygon({{x - half, foot}, {x, foot - height * 0.55}, {x + half, foot}}, {.color = color});
            }
        }
    }
};

/// A wall or a tower, placed by its middle's distance from the castle's.
struct Block {
    double offset, width, top;
    double roof; ///< the height of its spire; without one it has battlements
    int windows;
};

void drawSpire(Shape& shape, const Rect& body, double height) {
    const Point tip{body.center().x, body.y - height};
    // The pole and the flag come first, so that the roof covers the pole's lower end. The lighter
    // strip is on the right, the side of the sun.
    shape.addLine(tip + Point(0, 6), tip - Point(0, 26), 2, {.color = STONE_LOW})
        .addPolygon({tip - Point(0, 26), tip + Point(28, -19), tip - Point(0, 12)}, {.color = 0xE0483A})
        .addPolygon({{body.x - 8, body.y + 1}, tip, {body.right() + 8, body.y + 1}}, {.color = 0x4A1F3A})
        .addPolygon({{body.right() - body.width / 4, body.y + 1}, tip, {body.right() + 8, body.y + 1}},
                    {.color = 0xB4483F, .alpha = 0.8});
}

void drawBlock(Shape& shape, const Block& block) {
    const Rect body(MIDDLE + block.offset - block.width / 2, block.top, block.width, CASTLE_FOOT - block.top);
    shape.addRect(body, {.color = STONE, .bottom = STONE_LOW})
        .addRect({body.right() - 7, body.y, 7, body.height}, {.color = SUNLIT, .alpha = 0.5, .bottom = STONE_LOW})
        .addRect({body.x, body.y, 6, body.height}, {.color = BLACK, .alpha = 0.18});
    if (block.roof > 0) {
        drawSpire(shape, body, block.roof);
    } else {
        // The merlons are spread so that the first and the last are flush with the wall's ends: a
        // width of 112 gives 6 of them at a pitch of 20.2. A block without a roof must be at least
        // 20 wide, since the pitch divides by one less than their number.
        const int merlons = int(body.width / 20) + 1;
        const double pitch = (body.width - 11) / (merlons - 1);
        for (int i = 0; i < merlons; ++i) shape.addRect({body.x + i * pitch, body.y - 11, 11, 13}, {.color = STONE});
    }
    for (int storey = 0; storey < block.windows; ++storey) {
        const Rect window(body.center().x - 4, body.y + 22 + storey * 44, 8, 18);
        shape.addRect(window.inflated(4, 4), {.color = LAMP, .alpha = 0.14}, 8).addRect(window, {.color = LAMP}, 4);
    }
}

void drawCastle(Shape& shape) {
    constexpr std::array<Block, 10> BACK_TO_FRONT{{
        {0, 52, 428, 78, 1},
        {-62, 38, 490, 58, 1},
        {66, 38, 474, 62, 2},
        {0, 112, 520, 0, 1},
        {0, 300, 622, 0, 0},
        {-150, 50, 566, 58, 2},
        {150, 50, 566, 58, 2},
        {0, 84, 604, 0, 0},
        {-52, 34, 590, 0, 1},
        {52, 34, 590, 0, 1},
    }};
    for (const Block& block : BACK_TO_FRONT) drawBlock(shape, block);
    // The corner radius of 19 is half the width, which makes the top a round arch. The rounded
    // lower end disappears behind HILL.
    const Rect gate(MIDDLE - 19, 644, 38, 80);
    shape.addRect(gate.inflated(6, 6), {.color = LAMP, .alpha = 0.16}, 25)
        .addRect(gate, {.color = 0xFFE08A, .bottom = 0xE8762A}, 19);
    for (const double bar : {-10, 0, 10}) {
        shape.addLine({MIDDLE + bar, gate.y}, {MIDDLE + bar, gate.y + 24}, 2, {.color = STONE_LOW});
    }
    shape.addLine({gate.x, gate.y + 16}, {gate.right(), gate.y + 16}, 2, {.color = STONE_LOW});
}

void drawLand(Shape& shape) {
    constexpr Ridge FAR{632, 22, 70, 1.2, 0, 0xB5687A};
    constexpr Ridge NEARER{676, 16, 85, 4, 0, 0x6F4670};
    constexpr Ridge HILL{752, 4, 60, 0.4, 56, 0x1C162C};
    constexpr Ridge FRONT{826, 10, 110, 2.2, -8, 0x0E0B19};
    // A ridge's lower edge must lie below the lowest point of the next ridge's line, or a gap
    // opens between them. NEARER's line stays above 676 + 1.4 * 16 = 698.4, so FAR may end at 710.
    // Check this when changing a level, a swell or a mound.
    FAR.draw(shape, 710);
    NEARER.draw(shape, 770);
    NEARER.plant(shape, 18, 34);
    drawCastle(shape);
    // Buries the castle's foot: within 175 of the middle, where the walls stand, this line stays
    // above y 714, while the walls go down to 730.
    HILL.draw(shape, 860);
    HILL.plant(shape, 14, 84);
    // The road widens from the gate's 38 to 168 and fades into the hill's colour. FRONT, drawn
    // next, hides its lower edge.
    shape.addPolygon({{MIDDLE - 19, 698}, {MIDDLE + 19, 698}, {MIDDLE + 84, 850}, {MIDDLE - 84, 850}},
                     {.color = 0xC77A3A, .alpha = 0.55, .bottom = HILL.color});
    FRONT.draw(shape, PRELOADER_SIZE.height + 2);
    FRONT.plant(shape, 8, 170);
}

void drawTitle(Sprite& picture) {
    const auto title = TextStyle::of("titles_gold", 96).centered().boxed(WIDTH);
    // The same words 5 lower and half transparent serve as a shadow, so they must be added before
    // the title.
    picture.addText("Quillmoor", title.colored(BLACK), {0, 121})->setAlpha(0.5);
    picture.addText("Quillmoor", title, {0, 116});

    constexpr double Y = 256;
    constexpr Fill GOLD{.color = 0xEDBB45};
    const auto rule = picture.add<Shape>();
    rule->addPolygon({{MIDDLE, Y - 8}, {MIDDLE + 8, Y}, {MIDDLE, Y + 8}, {MIDDLE - 8, Y}}, GOLD);
    for (const double side : {-1, 1}) {
        rule->addPolygon({{MIDDLE + side * 18, Y - 2}, {MIDDLE + side * 190, Y}, {MIDDLE + side * 18, Y + 2}}, GOLD);
    }
}

} // namespace

Ref<Sprite> drawPreloaderPicture() {
    auto picture = make<Sprite>();
    const auto scene = picture->add<Shape>();
    drawSky(*scene);
    drawLand(*scene);
    drawTitle(*picture);
    return picture;
}

} // namespace qm
