#include <cmath>

#include "platform/base/bitmap.hpp"
#include "sandbox/pack/dice.hpp"
#include "sandbox/pack/steps/steps.hpp"
#include "sandbox/pack/world/world_art.hpp"
#include "sandbox/pack/world/world_sprites.hpp"

namespace qm::pack {
namespace {

constexpr auto SOURCE = "scenes/alliance.tbl";
constexpr auto ATLAS = "assets/alliance_world/atlas/alliance_world";
constexpr auto BIT_BUFFER = "assets/alliance_world/atlas/bit_buffer.png";
constexpr int TILE_WIDTH = 510;
constexpr int TILE_HEIGHT = 368;
constexpr int HEX_WIDTH = 128;
constexpr int HEX_HEIGHT = 92;
/// The ground bitmap is this many pixels square; the map reads its pixels mirrored about row and column 0.
constexpr int BITMAP_SIZE = 100;
constexpr int EDGES = 6;
/// The share of a ground tile at each edge over which its land fades into the parchment.
constexpr double RIM = 0.11;
constexpr int ARROW_LENGTH = 36;
constexpr int ARROW_HEIGHT = 10;
constexpr Color INK{0x3a2514};

/// The corners of a hexagon with its points up, clockwise from the top, inset by `by`.
std::vector<Point> hexCorners(double by) {
    const double w = HEX_WIDTH;
    const double h = HEX_HEIGHT;
    const double side = h / 4;
    const double slope = by * std::sqrt(5.0) / 2;
    return {{w / 2, by * 1.12},     {w - by, side + slope * 0.5}, {w - by, h - side - slope * 0.5},
            {w / 2, h - by * 1.12}, {by, h - side - slope * 0.5}, {by, side + slope * 0.5}};
}

std::string hexPath(double by) {
    const auto corners = hexCorners(by);
    std::string path = fmt::format("M{} {}", corners[0].x, corners[0].y);
    for (std::size_t i = 1; i < corners.size(); ++i) path += fmt::format("L{} {}", corners[i].x, corners[i].y);
    return path + "z";
}

/// The hexagon's edge toward neighbour `edge`, counted clockwise from the upper left as the border codes count them.
std::pair<Point, Point> edgeOf(int edge, double by) {
    const auto corners = hexCorners(by);
    // The upper left edge runs from the left corner above the middle to the top.
    const int from = (edge + 5) % EDGES;
    return {corners[from], corners[(from + 1) % EDGES]};
}

/// A border: the edges of `code` that read "1", drawn as one inset line each.
Svg paintBorder(const std::string& code) {
    Svg svg(HEX_WIDTH, HEX_HEIGHT);
    for (int edge = 0; edge < EDGES; ++edge) {
        if (code[edge] != '1') continue;
        const auto [a, b] = edgeOf(edge, 4);
        const auto line = fmt::format("M{} {}L{} {}", a.x, a.y, b.x, b.y);
        svg.path(line, "none", stroke(INK.hex(), 3.6, 0.42));
        svg.path(line, "none", stroke(Color{0xf4d68a}.hex(), 1.7, 0.9));
    }
    return svg;
}

Svg paintFill(std::optional<Color> color) {
    Svg svg(HEX_WIDTH, HEX_HEIGHT);
    if (!color) {
        svg.path(hexPath(1), "none", stroke(INK.hex(), 1, 0.18));
        return svg;
    }
    svg.path(hexPath(1), svg.radial({{0.3, *color, 0.22}, {1, *color, 0.5}}));
    svg.path(hexPath(4), "none", stroke(color->lighter(0.3).hex(), 3, 0.35));
    return svg;
}

/// Parchment that meets any other tile at its rim, with land painted inside.
Svg paintGround(const Art& art, const Row& row) {
    Svg svg(TILE_WIDTH, TILE_HEIGHT);
    const Box box = svg.box();
    art.draw(svg, box, "paper parchment tiling=1", row.where());
    const Color wash = art.color(row.text("wash"), row.where());
    // The wash fades out toward each edge, so that the rim is bare parchment and any two tiles meet.
    const auto fade = [&](bool across) {
        const Color white{0xffffff};
        const auto gradient = svg.linear({{0, white, 0}, {RIM, white, 1}, {1 - RIM, white, 1}, {1, white, 0}}, 0, 0,
                                         across ? 1 : 0, across ? 0 : 1);
        return svg.define("mask", R"(maskContentUnits="objectBoundingBox")",
                          fmt::format(R"(<rect width="1" height="1" fill="{}"/>)", gradient));
    };
    svg.open(fmt::format(R"(mask="{}")", fade(true))).open(fmt::format(R"(mask="{}")", fade(false)));
    svg.rect(box, 0, svg.radial({{0, wash, 0.55}, {1, wash, 0.38}}, 0.5, 0.5, 0.7)).close().close();
    Dice dice(static_cast<unsigned>(row.integer("index") * 7919));
    const int count = row.integer("count");
    const Box inner = box.inset(48);
    for (int i = 0; i < count; ++i) {
        const double x = dice.between(inner.x, inner.right());
        const double y = dice.between(inner.y, inner.bottom());
        // The farther from the middle, the smaller and paler, so that the land fades into the rim.
        const double away = std::hypot((x - box.centerX()) / box.width, (y - box.centerY()) / box.height) * 2;
        const double size = row.real("size") * (1.1 - 0.45 * away) * dice.between(0.8, 1.2);
        Svg mark(64, 64);
        art.draw(mark, mark.box(), row.text("mark"), row.where());
        svg.open(opacity(std::clamp(1.15 - away, 0.25, 1.0)));
        svg.place(mark, {x - size / 2, y - size / 2, size, size});
        svg.close();
    }
    return svg;
}

/// Kind k of land is red 32k: the map divides a pixel's colour, red x 65536 + green x 256 + blue, by 2097151 and so
/// reads k. Rings lie around the temple at pixel (0, 0).
std::string paintBitBuffer(const Table& rings) {
    std::vector<std::pair<double, int>> bands;
    for (const auto& row : rings) bands.emplace_back(row.real("to"), row.integer("kind"));
    Bitmap bitmap(BITMAP_SIZE, BITMAP_SIZE);
    Dice dice(5);
    std::vector<double> wobble(BITMAP_SIZE * BITMAP_SIZE);
    for (auto& value : wobble) value = dice.spread(1);
    for (int y = 0; y < BITMAP_SIZE; ++y) {
        for (int x = 0; x < BITMAP_SIZE; ++x) {
            // In pixels of the map, so that a ring is as wide across as down; the edges wander a little.
            const double reach = std::hypot(x * TILE_WIDTH, y * TILE_HEIGHT) + 160 * wobble[y * BITMAP_SIZE + x];
            int kind = bands.back().second;
            for (const auto& [to, bandKind] : bands) {
                if (reach <= to) {
                    kind = bandKind;
                    break;
                }
            }
            const auto red = static_cast<std::uint8_t>(32 * kind);
            bitmap.setPixel(x, y, Rgba{red, 0, 0, 255});
        }
    }
    const auto bytes = bitmap.encodePng();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

void buildAllianceMap(const Build& build) {
    std::vector<Sprite> sprites;
    const Where here{SOURCE};
    for (const auto& row : build.sources.table(SOURCE, "grounds")) {
        sprites.push_back({fmt::format("bg_{}", row.integer("index")), paintGround(build.art, row), row.where()});
    }
    sprites.push_back({"gex_default", paintFill(std::nullopt), here});
    for (const auto& row : build.sources.table(SOURCE, "fills")) {
        sprites.push_back({fmt::format("gex_{}", row.integer("colour")),
                           paintFill(build.art.color(row.text("color"), row.where())), row.where()});
    }
    for (int bits = 1; bits < (1 << EDGES); ++bits) {
        std::string code;
        for (int edge = 0; edge < EDGES; ++edge) code += bits & (1 << (EDGES - 1 - edge)) ? '1' : '0';
        sprites.push_back({code, paintBorder(code), here});
    }

    Clips clips(build.sources, build.art);
    const WorldArt world(build.sources, build.art, clips);
    for (const auto& row : build.sources.table(SOURCE, "icons")) {
        const auto size = row.list("size", 'x');
        if (size.size() != 2) row.fail("a size reads WIDTHxHEIGHT");
        sprites.push_back({row.text("name"),
                           world.icon(row.text("model"), row.integer("stage"), parseInteger(size[0], row.where()),
                                      parseInteger(size[1], row.where()), row.where()),
                           row.where()});
    }
    for (const auto& row : build.sources.table(SOURCE, "sprites")) addSprites(sprites, build.art, row);
    sprites.push_back({"arrow_f", paintArrowTile(ARROW_LENGTH, ARROW_HEIGHT, Color{0xf0b93a}, false), here});
    sprites.push_back({"arrow_b", paintArrowTile(ARROW_LENGTH, ARROW_HEIGHT, Color{0xaab4c4}, true), here});
    build.pack.addAtlas(ATLAS, std::move(sprites), AtlasLayout::MAX_SIZE, Encoding::PACKED);

    const auto rings = build.sources.table(SOURCE, "rings");
    build.pack.addCached(BIT_BUFFER, "bit buffer 1 " + build.sources.read(SOURCE),
                         [rings] { return paintBitBuffer(rings); });
}

} // namespace qm::pack
