#include <algorithm>

#include "sandbox/pack/city/part.hpp"

namespace qm::pack {
namespace {

constexpr Color LEAF_SHADE{0x0f2a2c};
constexpr Color LEAF_LIGHT{0xf4f29a};
constexpr int TREE_SHAPES = 4;
/// Trees are drawn this many pixels high, and scaled where they stand.
constexpr double TREE_PIXELS = 100;

/// `light` runs from -1, deep in the crown, to 1.
Color foliage(Color leaves, double light) {
    return light < 0 ? leaves.mixed(LEAF_SHADE, std::min(0.85, -light * 0.75)) : leaves.mixed(LEAF_LIGHT, light * 0.5);
}

std::string broadleafMarkup(Color leaves, Dice dice) {
    std::string markup = R"(<path d="M-7 1q4 -8 3 -38h8q-1 30 4 38q-7 4 -15 0z" fill="#46301f"/>)"
                         R"(<path d="M1 -34h3q-1 27 4 35l-5 1z" fill="#86603a"/>)";
    // Boughs from the lowest up, each a dark mass with ever smaller and brighter dabs toward the sun.
    for (const Point place :
         {Point{-20, -44}, {19, -43}, {0, -38}, {-23, -62}, {22, -62}, {-9, -80}, {11, -79}, {2, -59}}) {
        const Point bough = place + Point{dice.spread(5), dice.spread(4)};
        const double sun = (bough.x - bough.y - 62) / 75;
        for (int layer = 0; layer < 4; ++layer) {
            std::string dabs;
            for (int i = 0; i < 8; ++i) {
                const double angle = dice.between(0, FULL_TURN);
                const double reach = dice.between(4, 12.5 - layer);
                const double radius = 9.5 - layer * 2.4;
                const Point at =
                    bough + Point{std::cos(angle) * reach + layer * 1.7, std::sin(angle) * reach * 0.8 - layer * 2.4};
                dabs += fmt::format("M{0:.0f} {1:.0f}a{2:.1f} {3:.1f} 0 1 0 .1 0z", at.x, at.y - radius * 0.8, radius,
                                    radius * 0.8);
            }
            markup += fmt::format(R"(<path d="{}" fill="{}"/>)", dabs, foliage(leaves, sun - 0.62 + layer * 0.34));
        }
    }
    return markup;
}

std::string coniferMarkup(Color leaves, Dice dice) {
    std::string markup = R"(<path d="M-3 1v-20h6v20z" fill="#46301f"/>)";
    constexpr int TIERS = 6;
    for (int tier = 0; tier < TIERS; ++tier) {
        const double hem = -17 - tier * 12.5;
        const double half = 27 - tier * 4;
        constexpr int FRONDS = 7;
        for (int i = 0; i < FRONDS; ++i) {
            const auto rim = [&](double share, double droop) {
                return Point{-half * std::cos(share * FULL_TURN / 2),
                             hem + half * 0.3 * std::sin(share * FULL_TURN / 2) + droop};
            };
            const auto frond = pathThrough({{0, hem - 26 + tier},
                                            rim(1.0 * i / FRONDS, -2),
                                            rim((i + 0.5) / FRONDS, dice.between(2, 5)),
                                            rim((i + 1.0) / FRONDS, -2)});
            const Color color = foliage(leaves, -0.85 + 0.19 * i + tier * 0.05 + dice.spread(0.08));
            markup += fmt::format(R"(<path d="{}z" fill="{}" stroke="{}" stroke-width=".7"/>)", frond, color,
                                  color.darker(0.2));
        }
    }
    return markup;
}

} // namespace

void plantTree(Iso& iso, Vec at, double height, Color leaves, bool conifer) {
    iso.queue(at, [=, &iso] {
        const auto shape = static_cast<unsigned>(iso.dice.below(TREE_SHAPES));
        const double scale = height * 16 / TREE_PIXELS;
        auto shadow = circle(at.raised(height * (conifer ? 0.15 : 0.45)), height * (conifer ? 0.2 : 0.3), 10);
        shadow.insert(shadow.end(), {at, at.raised(height)});
        iso.castShadow(shadow);

        // A forest has a thousand trees of a dozen looks.
        static thread_local std::map<std::tuple<std::uint32_t, bool, std::size_t>, std::string> looks;
        auto& markup = looks[{leaves.rgb, conifer, shape}];
        if (markup.empty())
            markup = conifer ? coniferMarkup(leaves, Dice(shape)) : broadleafMarkup(leaves, Dice(shape));
        auto& svg = iso.sketch(at, {-46 * scale, -104 * scale, 92 * scale, 108 * scale});
        svg.add(R"svg(<use href="{}" transform="translate({:.0f} {:.0f}) scale({:.2f})"/>)svg",
                svg.symbol("g", "", markup), at.onScreen().x, at.onScreen().y, scale);
    });
}

void placeRock(Iso& iso, Vec at, double radius, double height, Color stone, Color cap) {
    iso.queue(at, [=, &iso] {
        const bool mountain = radius > 6;
        const int sides = std::clamp(static_cast<int>(radius * 3.2), 7, 34);
        const int levels = std::clamp(static_cast<int>(height * 1.1), 2, 11);
        std::vector<double> ridges;
        for (int i = 0; i < sides; ++i) ridges.push_back(iso.dice.between(0.82, 1.1));

        std::vector<std::vector<Vec>> rings;
        std::vector<Vec> all;
        for (int level = 0; level <= levels; ++level) {
            const double up = 1.0 * level / levels;
            const double girth = mountain ? std::pow(1 - up, 1.1) : std::sqrt(1 - std::pow(up, 1.6));
            auto& ring = rings.emplace_back();
            for (int i = 0; i < sides; ++i) {
                const double lift = level % levels == 0 ? 0 : iso.dice.spread(0.35 * height / levels);
                const double reach = radius * girth * (ridges[i] + iso.dice.spread(0.06));
                ring.push_back(
                    at.raised(height * up + lift).around(reach, FULL_TURN * (i + iso.dice.spread(0.3)) / sides));
            }
            all.insert(all.end(), ring.begin(), ring.end());
        }
        iso.castShadow(all);

        std::vector<std::vector<Vec>> facets;
        for (int level = 0; level < levels; ++level) {
            for (int i = 0; i < sides; ++i) {
                const int next = (i + 1) % sides;
                facets.push_back({rings[level][i], rings[level][next], rings[level + 1][i]});
                facets.push_back({rings[level][next], rings[level + 1][next], rings[level + 1][i]});
            }
        }
        const auto depth = [](const std::vector<Vec>& f) { return (f[0] + f[1] + f[2]).dot({1, 1, 0}); };
        std::stable_sort(facets.begin(), facets.end(),
                         [&](const auto& a, const auto& b) { return depth(a) < depth(b); });
        for (const auto& facet : facets) {
            const bool capped = (facet[0].z + facet[2].z) / 2 - at.z > height * iso.dice.between(0.52, 0.75);
            iso.facet(facet, at.raised(-0.1), (capped ? cap : stone).darker(iso.dice.between(0, 0.12)));
        }
    });
}

void parts::tree(Iso& iso, const Part& part) {
    plantTree(iso, part.at, part.size(0), part.material(0).color, false);
}

void parts::pine(Iso& iso, const Part& part) {
    plantTree(iso, part.at, part.size(0), part.material(0).color, true);
}

void parts::rock(Iso& iso, const Part& part) {
    placeRock(iso, part.at, part.size(0), part.size(1), part.material(0).color, part.material(0).second);
}

void parts::sheep(Iso& iso, const Part& part) {
    iso.queue(part.at, [&] {
        const Point at = part.at.onScreen();
        iso.castShadow(circle(part.at.raised(0.2), 0.5, 8));
        auto& svg = iso.sketch(part.at, {-14, -16, 28, 18});
        svg.open(fmt::format(R"svg(transform="translate({:.0f} {:.0f}) scale({} 1)")svg", at.x, at.y,
                             iso.dice.below(2) ? 1 : -1));
        svg.path("M-5 0v-5m3 6v-5m5 4v-5m3 6v-5", "none", stroke("#332a28", 1.5));
        svg.ellipse({-9, -14, 18, 11.5}, svg.linear({{0.3, Color{0xfffcf0}}, {1, Color{0xb5ad9f}}}),
                    stroke("#6d655a", 0.6));
        svg.ellipse({7, -10, 6, 6.5}, "#3d3330").close();
    });
}

} // namespace qm::pack
