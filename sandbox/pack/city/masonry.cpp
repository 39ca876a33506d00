/*
 * Draws the built parts of a model, such as halls, towers, ramparts and arches, onto an `Iso`
 * picture. A painter in `parts` queues its work, so most sizes and materials are read only when
 * the queue is drawn, and the `Part` must live until `Iso::finish` has returned. Inside a queued
 * job the order of calls is the order of covering: walls first, then what hangs on them, then the
 * roof or crown. The helpers share one frame: `facesOf` gives the two visible walls, `Face` turns
 * a place on a wall into a point, and `cornersOf` fixes the order of corners. Random window
 * colours come from `iso.dice`, so an added or dropped roll changes those after it.
 */
#include "sandbox/pack/city/masonry.hpp"

#include <algorithm>

namespace qm::pack {
namespace masonry {
namespace {

// `at` is the middle of the base and lies behind both faces, which tells `lay` which way they
// look.
void drawWalls(Iso& iso, Vec at, double du, double dv, double height, const Material& material) {
    for (const auto& face : facesOf(at, du, dv)) {
        const double half = face.width / 2;
        iso.lay(face.at(-half, 0), face.at(half, 0), face.at(-half, height), face.at(half, height), at, material);
    }
}

// A half-pace cube standing on `at`. Both colours of its material are the same worn tone, so no
// odd piece stands out on so small a stone.
void drawMerlon(Iso& iso, Vec at, Color color) {
    constexpr double SIDE = 0.5;
    const Color worn = color.lighter(0.2);
    drawBox(iso, at, SIDE, SIDE, 0.5, {worn, worn, 1, 1, 0.45, 0.06});
}

// `half` is half the width and sets the height too: 0.5 gives a door 1.6 high whose round head
// begins at 1.1. The larger surround is drawn first, and the leaf then covers all but its rim.
void drawDoor(Iso& iso, const Face& face, double half) {
    const double height = 0.6 + half * 2;
    iso.polygon(face.opening(0, 0, half + 0.2, height + 0.22), Iso::lit(TRIM, face.normal).darker(0.1).hex(),
                stroke(Iso::INK.hex(), 0.6, 0.6));
    iso.polygon(face.opening(0, 0, half, height), DOOR.hex(), stroke(Iso::INK.hex(), 1.2));
    // The outer joints end a little lower to stay under the round head. With `half` 0.5 they stop
    // at 1.525, where the curve is at about 1.533.
    for (const double x : {-0.5, 0.0, 0.5}) {
        iso.line({face.at(x * half, 0), face.at(x * half, height - std::abs(x) * half * 0.3)}, Iso::INK,
                 x == 0 ? 1 : 0.5, 0.7);
    }
    for (const double z : {0.22, 0.6})
        iso.line({face.at(-half, z * height), face.at(half, z * height)}, Color{0x33302f}, 1.3);
}

// `top` is the height of the rod on the wall, and `down` counts from there to the point of the
// tail at 2 paces. The cloth hangs 0.06 paces in front of the wall.
void drawBanner(Iso& iso, const Face& face, double x, double top, Color color) {
    const auto at = [&](double dx, double down) { return face.at(x + dx, top - down) + face.normal * 0.06; };
    iso.polygon({at(-0.36, 0), at(0.36, 0), at(0.36, 1.6), at(0, 2), at(-0.36, 1.6)},
                Iso::lit(color, face.normal).hex(), stroke(Iso::lit(GOLD, face.normal).hex(), 1));
    iso.polygon({at(0, 0.5), at(0.2, 0.85), at(0, 1.2), at(-0.2, 0.85)}, GOLD.hex());
    iso.line({at(-0.5, 0), at(0.5, 0)}, TIMBER, 1.6);
}

/// Timbers, windows, the door and banners. Bays are odd in number, so that a door can have the middle one.
void dressWall(Iso& iso, const Part& part, const Face& face, double height, bool sunny) {
    // A wall 2 paces wide has one bay, one of 5 has three and one of 6 has five.
    const int bays = 1 + 2 * static_cast<int>((face.width - 0.2) / 2.7);
    // A wall may lack up to 0.15 of a storey and still count it: 3.9 paces make two storeys, 3.8
    // only one. The real height is then shared out evenly, and a low wall still has one storey.
    const int storeys = std::max(1, static_cast<int>(height / STOREY + 0.15));
    const double bay = face.width / bays;
    const double storey = height / storeys;
    const double half = face.width / 2;
    // Half the door's width, or 0 for none. Only the sunny wall has a door, by default just when
    // the part stands on the ground; `door=0` takes it away.
    const double door = sunny ? part.number("door", part.at.z == 0 ? 0.5 : 0) : 0;
    const Color timber = Iso::lit(TIMBER, face.normal);

    for (int floor = 0; floor < storeys; ++floor) {
        const double z = floor * storey;
        for (int i = 0; i < bays; ++i) {
            const double x = -half + (i + 0.5) * bay;
            // Keeps windows and braces clear of the door. A wide door can reach past its own
            // storey: with `door` 1 it is 2.6 high, so the middle window of a second storey that
            // starts at 2 is left out as well.
            const bool byDoor = door > 0 && std::abs(x) < door + 0.4 && z < door * 2 + 0.3;
            // In a framed wall of five or more bays the odd ones go without a window and get a
            // slanting brace instead.
            const bool glazed = !byDoor && (bays < 5 || i % 2 == 0 || !part.material(0).framed);
            // The outer bays of the top storey lose their windows to the banners that are drawn
            // after the loop.
            const bool bannered = part.is("banner") && floor == storeys - 1 && bays > 1 && (i == 0 || i == bays - 1);
            if (glazed && !bannered && !part.is("blind"))
                drawWindow(iso, face, x, z + storey * 0.5 - 0.4, windowColor(iso, part));
            if (!part.material(0).framed) continue;
            iso.line({face.at(x - bay / 2, z), face.at(x + bay / 2, z), face.at(x + bay / 2, z + storey),
                      face.at(x - bay / 2, z + storey), face.at(x - bay / 2, z)},
                     timber, 2);
            // Braces rise toward the middle of the wall, so the two halves mirror each other.
            const double lean = x < 0 ? bay / 2 : -bay / 2;
            if (!glazed && !byDoor) iso.line({face.at(x - lean, z), face.at(x + lean, z + storey)}, timber, 1.6);
        }
        // Plain walls get a pale band between storeys in place of timbers, but none along the
        // foot.
        if (floor > 0 && !part.material(0).framed) {
            iso.line({face.at(-half, z), face.at(half, z)}, Iso::lit(part.material(0).color.lighter(0.35), face.normal),
                     1.6);
        }
    }
    // The door comes after the loop so that it covers the bands and timbers that cross its place.
    if (door > 0) drawDoor(iso, face, door);
    if (part.is("banner")) {
        for (const double side : {-1, 1}) {
            // This is the middle of an outer bay: a wall of 6 has bays of 1.2, so the banners hang
            // at -2.4 and 2.4.
            drawBanner(iso, face, side * (half - bay / 2), height - 0.55,
                       part.art.color(part.option("banner"), part.where));
        }
    }
}

// The two strips overlap, so the upper 0.55 paces are darkened twice, to about 0.31, and the rest
// down to 0.8 only once. It has to follow `dressWall`, or the windows and banners would stay
// bright under the eaves.
void shadeUnderEaves(Iso& iso, const Face& face, double height) {
    const double half = face.width / 2;
    for (const double depth : {0.55, 0.8}) {
        iso.polygon({face.at(-half, height), face.at(half, height), face.at(half, height - depth),
                     face.at(-half, height - depth)},
                    "#1d1a3c", opacity(0.17));
    }
}

// `at` is the top of the wall. A slab 0.45 high carries a darker floor half a pace in from its
// edges, and the merlon centres run 0.25 inside the edge, which sets their outer sides flush with
// it.
void drawBattlements(Iso& iso, Vec at, double du, double dv, const Material& material) {
    drawBox(iso, at, du, dv, 0.45, material);
    iso.polygon(cornersOf(at.raised(0.45), du - 1, dv - 1), "#2a2233", opacity(0.35));
    const auto corners = cornersOf(at.raised(0.45), du - 0.5, dv - 0.5);
    std::vector<Vec> places;
    for (std::size_t side = 0; side < 4; ++side) {
        const Vec next = corners[(side + 1) % 4];
        // Rounds to whole gaps of about 0.95 paces: a side of 5.5 gets 6, each 0.92 long. Every
        // side starts on its own corner and stops short of the next, so no corner gets two
        // merlons.
        const double count = std::max(1.0, std::round((next - corners[side]).length() / 0.95));
        for (int i = 0; i < count; ++i) places.push_back(corners[side].toward(next, i / count));
    }
    drawMerlons(iso, places, material.color);
}

} // namespace

// The faces look along v and along u, the directions that run down the screen. Their order
// matters, since `parts::hall` takes the second for the sunny one. `foot` is the middle of the
// edge, so places on a face run from minus half its width to plus half.
std::array<Face, 2> facesOf(Vec at, double du, double dv) {
    return {Face{at + V * (dv / 2), U, V, du}, Face{at + U * (du / 2), V, U, dv}};
}

// Goes around from the farthest corner: 0 is at the back, 1 at the end of u, 2 nearest the viewer
// and 3 at the end of v. Callers pick corners by these numbers.
std::vector<Vec> cornersOf(Vec at, double du, double dv) {
    return {at + Vec{-du / 2, -dv / 2}, at + Vec{du / 2, -dv / 2}, at + Vec{du / 2, dv / 2}, at + Vec{-du / 2, dv / 2}};
}

// Adds a raised copy of the base and then the peaks. The loop runs over a copy of `base`, because
// growing a vector while walking through it would invalidate the iterators.
void shadeSolid(Iso& iso, std::vector<Vec> base, double height, const std::vector<Vec>& peaks) {
    for (const Vec point : std::vector(base)) base.push_back(point.raised(height));
    base.insert(base.end(), peaks.begin(), peaks.end());
    iso.castShadow(base);
}

// `at` is the middle of the base, below the top and behind both walls, so it serves as the inner
// point for all three faces.
void drawBox(Iso& iso, Vec at, double du, double dv, double height, const Material& material) {
    drawWalls(iso, at, du, dv, height, material);
    const auto top = cornersOf(at.raised(height), du, dv);
    // Corners 3 and 2 change places because `lay` takes the upper pair in the same direction as
    // the lower pair, not around the edge.
    iso.lay(top[0], top[1], top[3], top[2], at, material);
    iso.line({top[1], top[2], top[3]}, material.color.lighter(0.6), 0.8, 0.6);
}

// Sorts by u + v, which grows toward the viewer, so that nearer merlons cover those behind them.
// The list is taken by value to be sorted here.
void drawMerlons(Iso& iso, std::vector<Vec> places, Color color) {
    std::stable_sort(places.begin(), places.end(), [](Vec a, Vec b) { return a.u + a.v < b.u + b.v; });
    for (const Vec place : places) drawMerlon(iso, place, color);
}

// `x` is the middle and `z` the sill of the glass. The trim reaches 0.11 paces past it on each
// side, 0.1 below and 0.12 above. Unlike the trim, the glass is not passed through `Iso::lit`, so
// it has the same colour on the shaded wall.
void drawWindow(Iso& iso, const Face& face, double x, double z, Color glow) {
    iso.polygon(face.opening(x, z - 0.1, 0.34, 1.12), Iso::lit(TRIM, face.normal).hex(),
                stroke(Iso::INK.hex(), 0.5, 0.5));
    iso.polygon(face.opening(x, z, 0.23, 0.9), glow.hex(), stroke(Iso::INK.hex(), 0.9));
    iso.line({face.at(x, z), face.at(x, z + 0.9)}, Iso::INK, 0.7);
    iso.line({face.at(x - 0.23, z + 0.45), face.at(x + 0.23, z + 0.45)}, Iso::INK, 0.7);
}

// A `glow` option settles the colour without a roll. Otherwise one result in three gives a dark
// window and the others a lamplit one.
Color windowColor(Iso& iso, const Part& part) {
    if (part.is("glow")) return part.art.color(part.option("glow"), part.where);
    return iso.dice.below(3) == 0 ? Color{0x3c5878} : Color{0xffcf6b};
}

// The flag clip is fastened 1.65 paces up, just under the tip of its pole. A part may carry both a
// flag and a clip, and the clip sits at `top` itself.
void crown(Iso& iso, const Part& part, Vec top) {
    if (part.is("flag")) {
        iso.beam(top, top.raised(1.7), TIMBER, 1.8);
        iso.line({top.raised(1.75), top.raised(1.8)}, GOLD, 3);
        iso.attach("flag_" + part.option("flag"), top.raised(1.65));
    }
    if (part.is("clip")) iso.attach(part.option("clip"), top);
}

// `across` 0.5 falls on `FRONT`, and 0 and 1 meet half a turn away from it. The inner point lies
// on the axis, a little below the base.
void turn(Iso& iso, Vec at, double height, const Material& material, const std::function<double(double)>& radius) {
    // From the back round to the back, so that the seam is hidden.
    const auto surface = [&](double across, double up) {
        return at.raised(height * up).around(radius(up), FRONT + FULL_TURN * (across - 0.5));
    };
    auto pieces = material;
    // Narrows the pieces on thin shapes so that the curve still looks round: a radius of 1 allows
    // 0.42 paces, about fifteen pieces to a turn. The floor of 0.2 stops them from shrinking
    // further, yet a material with narrower pieces keeps its own.
    pieces.piece = std::min(material.piece, std::max(0.2, radius(0) * 0.42));
    iso.lay(surface, at.raised(-0.1), pieces);
}

} // namespace masonry

using namespace masonry;

// The first point is not repeated at the end; whoever draws a closed line must add it.
std::vector<Vec> circle(Vec centre, double radius, int count) {
    std::vector<Vec> points;
    for (int i = 0; i < count; ++i) points.push_back(centre.around(radius, FULL_TURN * i / count));
    return points;
}

// The sizes are u, v and height.
void parts::block(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        shadeSolid(iso, cornersOf(part.at, part.size(0), part.size(1)), part.size(2));
        drawBox(iso, part.at, part.size(0), part.size(1), part.size(2), part.material(0));
        crown(iso, part, part.at.raised(part.size(2)));
    });
}

// The longer of the first two sizes gives the direction, and a square one runs along v. The shadow
// is cast at once for the whole length, which is possible because shadows have their own layer.
void parts::rampart(Iso& iso, const Part& part) {
    // In short lengths, so that each takes its own place among its neighbours.
    const bool alongU = part.size(0) > part.size(1);
    const Vec along = alongU ? U : V;
    const Vec side = alongU ? V : U;
    const double length = std::max(part.size(0), part.size(1));
    const double thickness = std::min(part.size(0), part.size(1));
    // Lengths are at most 2 paces: a wall of 5 becomes three of 1.67, centred at -1.67, 0 and
    // 1.67.
    const double count = std::ceil(length / 2);
    const double step = length / count;
    shadeSolid(iso, cornersOf(part.at, part.size(0), part.size(1)), part.size(2) + 0.3);
    for (int i = 0; i < count; ++i) {
        const Vec at = part.at + along * ((i + 0.5) * step - length / 2);
        // The job runs after this function has returned, so `at`, `step` and the other locals must
        // be copied. Only `iso` and `part` live long enough to be held by reference.
        iso.queue(at, [=, &iso, &part] {
            drawBox(iso, at, alongU ? step : thickness, alongU ? thickness : step, part.size(2), part.material(0));
            // The walkway is narrowed across the wall but not along it, so that it joins up
            // between lengths.
            iso.polygon(
                cornersOf(at.raised(part.size(2)), alongU ? step : thickness - 0.4, alongU ? thickness - 0.4 : step),
                "#3a2c30", opacity(0.4));
            // A quarter of a step to each side of the middle keeps the merlons evenly spaced
            // across the joints too. They stand on the side nearer the viewer, flush with its
            // edge.
            for (const double share : {-0.25, 0.25}) {
                const Vec place = at + along * (share * step) + side * (thickness / 2 - 0.25);
                drawMerlon(iso, place.raised(part.size(2)), part.material(0).color);
            }
        });
    }
}

void parts::hall(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        const double du = part.size(0);
        const double dv = part.size(1);
        const double height = part.size(2);
        const Vec top = part.at.raised(height);
        if (part.is("open")) {
            for (const Vec corner : cornersOf(part.at, du, dv)) iso.beam(corner, corner.raised(height), DOOR, 3.4);
        } else {
            drawWalls(iso, part.at, du, dv, height, part.material(0));
            // A rubble footing that stands out 0.06 paces covers the foot of a wall on the ground.
            // It must come before `dressWall`, whose door is drawn over it.
            if (part.at.z == 0) drawWalls(iso, part.at, du + 0.12, dv + 0.12, 0.45, part.material("rubble"));
            const auto faces = facesOf(part.at, du, dv);
            for (const auto& face : faces) {
                // The sunny wall is known by its address, so the loop has to go by reference; a
                // copied `face` would never match.
                dressWall(iso, part, face, height, &face == &faces[1]);
                shadeUnderEaves(iso, face, height);
            }
            const auto foot = cornersOf(part.at, du, dv);
            iso.line({foot[1].raised(height), foot[1], foot[2], foot[3], foot[3].raised(height)}, Iso::INK, 1, 0.5);
        }
        // A second name under `of` means a roof, and `drawRoof` then does the rest. Otherwise the
        // hall ends in battlements 0.25 paces wider on each side, and its shadow is made 0.8
        // higher to allow for them.
        if (part.names.size() > 1) return drawRoof(iso, part, top);
        shadeSolid(iso, cornersOf(part.at, du, dv), height + 0.8);
        drawBattlements(iso, top, du + 0.5, dv + 0.5, part.material(0));
        crown(iso, part, top.raised(0.45));
    });
}

// The sizes are the radius at the foot and the height. With the default taper a radius of 2
// shrinks to 1.88 at the top.
void parts::tower(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        const double height = part.size(1);
        const auto radius = [&](double up) { return part.size(0) * (1 - part.number("taper", 0.06) * up); };
        // A flat plane that touches the round wall at `angle`. `z` only picks the radius at that
        // height; the foot stays at the base, so the same `z` must be given again when something
        // is drawn on the plane.
        const auto faceAt = [&](double angle, double z) {
            return Face{part.at.around(radius(z / height), angle), Vec{}.around(1, angle + FULL_TURN / 4),
                        Vec{}.around(1, angle)};
        };
        shadeSolid(iso, circle(part.at, part.size(0)), height);
        auto wall = part.material(0);
        wall.course = std::min(wall.course, 0.8);
        turn(iso, part.at, height, wall, radius);
        const double door = part.number("door", 0);
        // Works down from the top and stops above the door or the foot: a height of 7 gives
        // windows at 5.1, 3 and 0.9, or only the first two over a door. `blind` also leaves out
        // the banner.
        for (double z = height - 1.9; z > (door > 0 ? 1.9 : 0.7) && !part.is("blind"); z -= STOREY) {
            // True only on the first pass. The banner takes the place of the top windows, and the
            // extra half pace lowers the next row to 4.5 below the top, clear of its tail.
            if (part.is("banner") && z > height - 2) {
                drawBanner(iso, faceAt(FRONT - 0.3, z), 0, z + 1.2, part.art.color(part.option("banner"), part.where));
                z -= 0.5;
                continue;
            }
            drawWindow(iso, faceAt(FRONT - 0.5, z), 0, z, windowColor(iso, part));
            if (part.size(0) > 1.3) drawWindow(iso, faceAt(FRONT + 0.55, z), 0, z, windowColor(iso, part));
        }
        if (door > 0) drawDoor(iso, faceAt(FRONT - 0.45, 0), door);
        drawTowerTop(iso, part, part.at.raised(height), radius(1));
    });
}

// The sizes are the width and height of the opening, which looks along u. `rim` is both the depth
// of the arch and the breadth of its stones.
void parts::arch(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        const double half = part.size(0) / 2;
        const double height = part.size(1);
        const double rim = part.number("rim", 0.7);
        const Face back{part.at - U * (rim / 2), V, U};
        const Face front{part.at + U * (rim / 2), V, U};
        // Along the arch from its far foot to its near one, `out` beyond the opening.
        const auto curve = [=](const Face& face, double along, double out) {
            // The first and last quarters of `along` are the upright legs and the middle half is
            // the round. An opening 3 wide and 4 high has legs of 2.5, and at 0.5 the curve passes
            // 4 paces up, or 4.7 with `out` 0.7.
            const double angle = FULL_TURN / 2 * std::clamp(along * 2 - 0.5, 0.0, 1.0);
            const double leg = std::min(1.0, 4 * std::min(along, 1 - along)) * (height - half);
            return face.at(-(half + out) * std::cos(angle), leg + (half + out) * std::sin(angle));
        };
        iso.castShadow(front.opening(0, 0, half + rim, height + rim));
        if (part.is("glow")) {
            const Color glow = part.art.color(part.option("glow"), part.where);
            // The sketch has no reach because it is opened only to define the gradient.
            const auto paint = iso.sketch(part.at, {})
                                   .radial({{0, glow.lighter(0.5)}, {0.5, glow}, {1, glow.darker(0.6)}}, 0.5, 0.5, 0.6);
            // Drawn 0.1 larger than the opening and before the stones, which then cover its edge
            // and leave no gap.
            iso.polygon(front.opening(0, 0, half + 0.1, height + 0.1),
                        part.option("glow") == "black" ? "#140e14" : paint);
        }
        const auto& stone = part.material(0);
        // First the outer side, from the back edge to the front one, then the front ring from the
        // opening outward. The inner points differ so that the one faces away from the opening and
        // the other toward u.
        iso.lay([&](double a, double b) { return curve(back, a, rim).toward(curve(front, a, rim), b); },
                part.at.raised(1), stone);
        iso.lay([&](double a, double b) { return curve(front, a, rim * b); }, back.foot, stone);
        if (part.is("clip")) iso.attach(part.option("clip"), front.at(0, height / 2));
    });
}

void parts::steps(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        // Steps rise at most 0.25: a height of 1.1 gives five of 0.22. Each is a box standing on
        // the ground, the tallest at the far end, so going down toward the viewer lets nearer ones
        // cover the rest.
        const double count = std::ceil(part.size(2) / 0.25);
        const double tread = part.size(0) / count;
        for (int i = 0; i < count; ++i) {
            drawBox(iso, part.at + U * ((i + 0.5) * tread - part.size(0) / 2), tread, part.size(1),
                    part.size(2) * (1 - i / count), part.material(0));
        }
    });
}

void parts::pole(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        const Vec top = part.at.raised(part.size(0));
        shadeSolid(iso, circle(part.at, 0.12, 6), part.size(0));
        iso.beam(part.at, top, TIMBER.lighter(0.1), 2.6);
        // A pole with a clip gets an iron basket that widens from 0.15 to 0.35 around its tip.
        // `crown` fastens the clip there afterwards.
        if (part.is("clip"))
            turn(iso, top.raised(-0.2), 0.3, part.material("iron"), [](double up) { return 0.15 + 0.2 * up; });
        crown(iso, part, top);
    });
}

} // namespace qm::pack
