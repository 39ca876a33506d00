#include "sandbox/pack/city/window_decorations.hpp"

#include <cmath>
#include <numbers>

namespace qm::pack {
namespace {

constexpr double TURN = 2 * std::numbers::pi;
constexpr Color FLAME{0xf08a24};
constexpr Color FLAME_CORE{0xffd45a};
constexpr Color EMBER{0xffe9a8};
constexpr Color IRON{0x3a302a};
constexpr Color IRON_LIGHT{0x7a6a5a};
constexpr Color WOOD{0x6b3f1f};
constexpr Color BRASS{0xc59845};
const Where WHERE{"sandbox/pack/city/window_decorations.cpp"};

/// A sheet of `frames` frames of one size, each named with the prefix that the client looks for.
void addSheet(Pack& pack, std::string_view name, int width, int height, int frames,
              const std::function<void(Svg&, double)>& paint) {
    std::vector<Sprite> sprites;
    for (int i = 0; i < frames; ++i) {
        Svg svg(width, height);
        paint(svg, 1.0 * i / frames);
        sprites.push_back({fmt::format("anim_{:04}", i), std::move(svg), WHERE});
    }
    pack.addAtlas(fmt::format("assets/animations/window/{}", name), std::move(sprites));
}

/// Tongues of fire on a bed of embers, in 28 by 44, burning upwards from the bottom middle.
void fire(Svg& svg, double time) {
    svg.ellipse({2, 26, 24, 18}, svg.radial({{0, FLAME_CORE, 0.8}, {1, FLAME, 0}}));
    struct Tongue {
        double size, phase;
        Color color;
    };
    for (const auto& [size, phase, color] : {Tongue{1.0, 0, FLAME}, Tongue{0.72, 1.7, FLAME.lighter(0.2)},
                                             Tongue{0.5, 3.1, FLAME_CORE}, Tongue{0.24, 4.2, EMBER}}) {
        const double sway = 3.2 * size * std::sin(time * TURN + phase);
        const double lick = 0.12 * std::sin(2 * time * TURN + phase);
        const double height = size * (36 + 5 * std::cos(2 * time * TURN + phase)) * (1 + lick);
        const double base = 41, middle = 14;
        svg.path(fmt::format("M{0} {1}C{2} {1} {3} {4} {5} {6}C{7} {4} {8} {1} {0} {1}z", middle, base,
                             middle - 11 * size, middle - 6 * size + sway * 0.4, base - height * 0.55, middle + sway,
                             base - height, middle + 6 * size + sway * 0.4, middle + 11 * size),
                 color.hex(), opacity(0.92));
    }
}

/// The warm light that the fire throws on the wall, in 64 by 80, breathing with the flames.
void reflex(Svg& svg, double time) {
    const double breath = 0.5 + 0.5 * std::sin(time * TURN) * std::cos(2 * time * TURN + 1);
    svg.ellipse({2 - 2 * breath, 4 - 2 * breath, 60 + 4 * breath, 72 + 4 * breath},
                svg.radial({{0, FLAME_CORE, 0.5 + 0.15 * breath}, {0.45, FLAME, 0.22 + 0.08 * breath}, {1, FLAME, 0}}));
}

/// Sparks that rise from the fire and die, in 28 by 48.
void sparks(Svg& svg, double time) {
    constexpr int SPARKS = 7;
    for (int i = 0; i < SPARKS; ++i) {
        const double age = std::fmod(time + 1.0 * i / SPARKS + 0.37 * i * i, 1.0);
        const double x = 14 + 7 * std::sin(i * 2.3 + age * 5) * age;
        const double y = 40 - 38 * age;
        const double radius = 1.7 - 0.9 * age;
        svg.ellipse({x - radius * 2, y - radius * 2, radius * 4, radius * 4},
                    svg.radial({{0, EMBER, 1}, {0.4, FLAME_CORE, 0.8}, {1, FLAME, 0}}), opacity(1 - age));
    }
}

/// A lantern on its chain, in 56 by 110, swaying a little while its candle flickers.
void lantern(Svg& svg, double time) {
    const double swing = 3 * std::sin(time * TURN);
    svg.open(fmt::format(R"svg(transform="rotate({} 28 0)")svg", swing));
    for (int link = 0; link < 5; ++link) {
        svg.ellipse({25, 2.0 + link * 7, 6, 9}, "none", stroke(IRON_LIGHT.hex(), 1.6));
    }
    const double glow = 0.75 + 0.25 * std::sin(3 * time * TURN) * std::sin(5 * time * TURN + 1);
    svg.ellipse({0, 30, 56, 70}, svg.radial({{0, FLAME_CORE, 0.55 * glow}, {1, FLAME, 0}}));
    svg.path("M18 38h20l6 10H12z", BRASS.darker(0.25).hex(), stroke(IRON.hex(), 1.2));
    svg.path("M16 46h24v6H16z", BRASS.hex());
    svg.rect({14, 52, 28, 34}, 3, svg.linear({{0, FLAME_CORE, 0.85 * glow}, {1, FLAME, 0.75 * glow}}),
             stroke(IRON.hex(), 2.4));
    svg.path("M28 52v34M14 69h28", "none", stroke(IRON.hex(), 1.6));
    svg.ellipse({24, 60, 8, 14}, svg.radial({{0, EMBER, glow}, {1, FLAME_CORE, 0}}));
    svg.path("M12 86h32l-5 8H17z", BRASS.darker(0.25).hex(), stroke(IRON.hex(), 1.2));
    svg.path("M25 94h6l-3 8z", BRASS.darker(0.4).hex());
    svg.close();
}

/// A torch in an iron sconce, in 60 by 150: the cup at the top, whose middle is 30 from the left, and the bracket
/// that holds it to the wall below.
Svg torch() {
    Svg svg(60, 150);
    svg.path("M26 24L22 120h16l-4-96z", svg.linear({{0, WOOD.lighter(0.2)}, {1, WOOD.darker(0.3)}}, 0, 0, 1, 0),
             stroke(WOOD.darker(0.5).hex(), 1));
    for (const double y : {40.0, 62.0, 84.0}) svg.path(fmt::format("M24 {}h12", y), "none", stroke(IRON.hex(), 3));
    svg.path("M14 12h32l-6 16H20z", svg.linear({{0, IRON_LIGHT}, {1, IRON}}), stroke(IRON.darker(0.4).hex(), 1.5));
    svg.path("M16 10h28", "none", stroke(IRON_LIGHT.lighter(0.3).hex(), 3));
    svg.ellipse({20, 6, 20, 8}, svg.radial({{0, EMBER, 0.9}, {1, FLAME, 0.2}}));
    svg.rect({18, 100, 24, 40}, 4, svg.linear({{0, IRON_LIGHT}, {1, IRON}}), stroke(IRON.darker(0.4).hex(), 1.5));
    svg.path("M22 112h16M22 128h16", "none", stroke(IRON.darker(0.3).hex(), 2));
    for (const double y : {106.0, 134.0}) svg.ellipse({28, y - 2, 4, 4}, BRASS.hex());
    return svg;
}

} // namespace

void addWindowDecorations(Pack& pack) {
    addSheet(pack, "fire", 28, 44, 12, fire);
    addSheet(pack, "fr_reflex", 64, 80, 12, reflex);
    addSheet(pack, "iskry", 28, 48, 16, sparks);
    addSheet(pack, "fonarik", 56, 110, 16, lantern);
    pack.addPicture("assets/illustration/torch.jxr", torch());
}

} // namespace qm::pack
