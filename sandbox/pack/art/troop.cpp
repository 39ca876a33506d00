#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "sandbox/pack/art/layer.hpp"

// A unit as a figure built of icons, each in its own colour: the body, and what it holds or rides.
//
//     troop CITY GROUP BODY:COLOUR [WEAPON:COLOUR [SHIELD:COLOUR]]
//
// stands on the land and under the sky of its city's season; with `upper=1` the upper half of the figure fills a
// plate in its group's colour that bears the group's sign.
namespace qm::pack {
namespace {

constexpr std::array<std::string_view, 3> SEASON_SKIES{"day", "dusk", "dawn"};

struct Group {
    Color back;
    std::string_view sign;
};

constexpr std::array<Group, 4> GROUPS{{
    {{0x34557e}, "broadsword"},
    {{0x7c3430}, "bow-arrow"},
    {{0x336b43}, "horse-head"},
    {{0x755423}, "spartan-helmet"},
}};

struct Piece {
    std::string icon;
    Color color;
};

/// Where each piece stands within the figure's square of side 1: the body, then a weapon at its right, then a shield
/// before its left side.
struct Placement {
    double x, y, size, rotate;
};
constexpr std::array<Placement, 3> PLACES{{{0.5, 0.5, 0.9, 0}, {0.8, 0.42, 0.55, 18}, {0.26, 0.62, 0.48, -6}}};

void drawFigure(Svg& svg, Layer& layer, const std::vector<Piece>& pieces, const Box& figure) {
    // The shield goes in front of the body and the weapon behind it.
    const std::array<std::size_t, 3> order{1, 0, 2};
    for (const std::size_t index : order) {
        if (index >= pieces.size()) continue;
        const Placement& place = PLACES[index];
        const double side = figure.width * place.size;
        const Box box{figure.x + figure.width * place.x - side / 2, figure.y + figure.height * place.y - side / 2, side,
                      side};
        svg.open(fmt::format(R"x(transform="rotate({} {:.1f} {:.1f})")x", place.rotate, box.centerX(), box.centerY()));
        const Piece& piece = pieces[index];
        drawIcon(svg, layer.art().icon(piece.icon, layer.where()), box, piece.color.lighter(0.12),
                 piece.color.darker(0.38));
        svg.close();
    }
}

void troop(Svg& svg, Layer& layer) {
    const Box& box = layer.box();
    const auto whole = [&](std::size_t index) {
        const std::string& word = layer.word(index);
        return !word.empty() && std::all_of(word.begin(), word.end(), ::isdigit) && word.size() < 3 ? std::stoi(word)
                                                                                                    : 0;
    };
    const int city = whole(0);
    const int group = whole(1);
    if (city < 1 || city > int(SEASON_SKIES.size())) layer.fail("the city is 1, 2 or 3");
    if (group < 1 || group > int(GROUPS.size())) layer.fail("the group is 1 to 4");
    std::vector<Piece> pieces;
    for (std::size_t index = 2; index < layer.count(); ++index) {
        const auto parts = splitList(layer.word(index), ':');
        if (parts.size() != 2) layer.fail("a piece is ICON:COLOUR");
        pieces.push_back({parts[0], layer.art().color(parts[1], layer.where())});
    }
    if (pieces.empty() || pieces.size() > PLACES.size()) layer.fail("a figure has one to three pieces");
    const bool upper = layer.number("upper", 0) != 0;
    if (box.side() < 1) return;

    svg.open(clippedTo(svg, box, 0));
    if (upper) {
        const Group& look = GROUPS[group - 1];
        svg.rect(box, 0, svg.radial({{0, look.back.lighter(0.35)}, {1, look.back.darker(0.35)}}, 0.5, 0.35, 0.8));
        // Half as large again, so that its upper half fills the plate.
        const double side = box.side() * 1.5;
        drawFigure(svg, layer, pieces, {box.centerX() - side / 2, box.y + box.height * 0.02, side, side});
        const double sign = box.side() * 0.3;
        const Box corner{box.right() - sign - box.width * 0.04, box.bottom() - sign - box.height * 0.04, sign, sign};
        svg.ellipse(corner.inset(-sign * 0.08), look.back.darker(0.5).hex());
        drawIcon(svg, layer.art().icon(look.sign, layer.where()), corner.inset(sign * 0.14), Color{0xf3e6c4},
                 Color{0xb79a62});
    } else {
        unsigned seed = 7;
        for (std::size_t index = 0; index < layer.count(); ++index) {
            for (const char letter : layer.word(index))
                seed = (seed * 31 + static_cast<unsigned char>(letter)) % 1000003;
        }
        const auto light = paintLandscape(svg, box, SEASON_SKIES[city - 1], seed);
        const double side = std::min(box.height * 0.78, box.width * 0.82);
        const Box figure{box.centerX() - side / 2, box.y + box.height * 0.95 - side, side, side};
        svg.ellipse(figure.inset(-side * 0.12), svg.radial({{0, *light, 0.55}, {1, *light, 0}}));
        svg.ellipse({figure.x + side * 0.1, figure.bottom() - side * 0.1, side * 0.8, side * 0.16},
                    svg.radial({{0, {}, 0.5}, {1, {}, 0}}));
        drawFigure(svg, layer, pieces, figure);
        svg.rect(box, 0, svg.radial({{0.6, {}, 0}, {1, {}, 0.35}}, 0.5, 0.5, 0.75));
    }
    svg.close();
}

} // namespace

std::span<const Style> troopStyles() {
    static constexpr Style STYLES[] = {{"troop", troop}};
    return STYLES;
}

} // namespace qm::pack
