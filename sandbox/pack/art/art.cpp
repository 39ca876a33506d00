/*
 * Turns recipes into SVG pictures. The constructor reads icons, palette, presets and drawings into
 * maps that later calls only look up. Both draw functions end in drawLayers, which splits the
 * recipe at ";" and paints layer upon layer: a style paints by its own function, while any other
 * name is taken for a preset, whose recipe is expanded and drawn by drawLayers again.
 */
#include "sandbox/pack/art/art.hpp"

#include <charconv>

#include "sandbox/pack/art/layer.hpp"
#include "sandbox/pack/files.hpp"

namespace qm::pack {
namespace {

// The recipe itself has depth 0, so eight presets may nest and the ninth throws. This ends a
// preset that leads back to itself, which would otherwise recurse without end.
constexpr int MAX_PRESET_DEPTH = 8;

template <typename Map>
const auto& lookUp(const Map& map, std::string_view name, std::string_view kind, const Where& where) {
    const auto found = map.find(name);
    if (found == map.end()) throw SourceError(where, fmt::format("unknown {} \"{}\"", kind, name));
    return found->second;
}

template <typename Map>
void define(Map& map, const Row& row, typename Map::mapped_type value) {
    // try_emplace leaves an existing entry alone, so a duplicate name is reported at its row and
    // never replaces the first.
    if (!map.try_emplace(row.text("name"), std::move(value)).second) row.fail("this name is taken");
}

/// The text between `before` and `after`, searching from `position`, which moves past it.
std::optional<std::string_view> between(std::string_view text, std::size_t& position, std::string_view before,
                                        std::string_view after) {
    const auto found = text.find(before, position);
    if (found == std::string_view::npos) return std::nullopt;
    const auto start = found + before.size();
    // The position stops at the start of `after`, not behind it. If `after` is missing it becomes
    // npos, and a further search from there finds nothing.
    position = text.find(after, start);
    if (position == std::string_view::npos) return std::nullopt;
    return text.substr(start, position - start);
}

const Style* findStyle(std::string_view name) {
    for (const auto styles :
         {surfaceStyles(), figureStyles(), bustStyles(), equipmentStyles(), troopStyles(), badgeStyles()}) {
        for (const auto& style : styles) {
            if (style.name == name) return &style;
        }
    }
    return nullptr;
}

/// The preset's recipe with "$1" to "$9" replaced by the layer's arguments.
std::string expand(std::string recipe, Layer& layer) {
    for (auto at = recipe.find('$'); at != std::string::npos; at = recipe.find('$', at)) {
        // Arguments count from 0 and the marks from 1: "$2" asks for word(1).
        const auto& argument =
            layer.word(static_cast<std::size_t>(parseInteger(recipe.substr(at + 1, 1), layer.where()) - 1));
        recipe.replace(at, 2, argument);
        // Steps over the inserted text, so a "$" within an argument is not expanded in its turn.
        at += argument.size();
    }
    return recipe;
}

} // namespace

Art::Art(const Sources& sources, const std::filesystem::path& iconFile) {
    // Six megabytes of one pinned shape, a single path for each icon: a scan reads that in no time in any build.
    const auto package = loadFile(iconFile);
    if (!package) throw SourceError({iconFile.string()}, "the icon package is missing; run scripts/setup");
    std::size_t position = 0;
    // Both searches move the same position, so a path is taken from behind its name. The path ends
    // at the backslash that escapes its closing quote in the JSON.
    while (const auto name = between(*package, position, "\n\t\t\"", "\"")) {
        if (const auto path = between(*package, position, " d=\\\"", "\\")) {
            _icons.emplace(*name, Icon{std::string(*path)});
        }
    }

    // Comes after the package's icons, so a shape that bears the name of one of them fails as a
    // duplicate.
    for (const auto& row : sources.table("art/shapes.tbl")) define(_icons, row, {row.text("path"), row.real("pen", 0)});
    // color() searches the palette as filled so far, so a row can refer to a colour defined above
    // it but not below.
    for (const auto& row : sources.table("art/palette.tbl"))
        define(_palette, row, color(row.text("color"), row.where()));
    for (const auto& row : sources.table("art/presets.tbl")) {
        // drawLayers looks for a style first, so a preset of the same name could never be reached.
        if (findStyle(row.text("name"))) row.fail("a style has this name");
        define(_presets, row, row.text("recipe"));
    }
    for (const auto& path : sources.list("art/drawings", ".svg")) {
        const auto text = sources.read(path);
        // Starting at the tag skips the ">" of an XML header. Without the tag the position is
        // npos, and the search below fails as it should.
        position = text.find("<svg");
        const auto markup = between(text, position, ">", "</svg>");
        if (!markup) throw SourceError({path}, "is not an SVG file");
        _drawings.emplace(std::filesystem::path(path).stem().string(), *markup);
    }
}

Color Art::color(std::string_view name, const Where& where) const {
    if (name.size() == 7 && name.front() == '#') {
        Color color;
        const auto* end = name.data() + name.size();
        // All six digits must be read: "#12345g" stops early, goes on to the palette as a name and
        // is reported as unknown there.
        if (std::from_chars(name.data() + 1, end, color.rgb, 16).ptr == end) return color;
    }
    return lookUp(_palette, name, "colour", where);
}

const Art::Icon& Art::icon(std::string_view name, const Where& where) const {
    return lookUp(_icons, name, "icon", where);
}

const std::string& Art::drawing(std::string_view name, const Where& where) const {
    return lookUp(_drawings, name, "drawing", where);
}

Svg Art::draw(int width, int height, std::string_view recipe, const Where& where) const {
    Svg svg(width, height);
    drawLayers(svg, svg.box(), recipe, where, 0, 0);
    return svg;
}

void Art::draw(Svg& svg, const Box& box, std::string_view recipe, const Where& where, double time) const {
    // Drawn apart first, so that a style which alters the layers below it cannot touch what `svg`
    // already holds.
    Svg own(svg.width(), svg.height());
    drawLayers(own, box, recipe, where, time, 0);
    svg.place(own, svg.box());
}

void Art::drawLayers(Svg& svg, const Box& box, std::string_view recipe, const Where& where, double time,
                     int depth) const {
    if (depth > MAX_PRESET_DEPTH) throw SourceError(where, "a preset uses itself");
    for (const auto& text : splitList(recipe, ';')) {
        Layer layer(*this, text, box, where, time);
        const auto group = layer.groupAttributes();
        const auto* style = findStyle(layer.style());
        // Only a style without group attributes paints straight onto the picture, where it can
        // reach the layers below it.
        if (style && group.empty()) {
            style->draw(svg, layer);
        } else {
            // A picture of its own, so that a style which alters the layers below it stops at this one's edge.
            Svg own(svg.width(), svg.height());
            if (style) {
                style->draw(own, layer);
            } else {
                const auto& preset = lookUp(_presets, layer.style(), "style", where);
                // The preset fills this layer's box, so its inner layers are placed within that
                // and not within the whole picture.
                drawLayers(own, layer.box(), expand(preset, layer), where, time, depth + 1);
            }
            svg.place(group.empty() ? own : own.enclose(group), svg.box());
        }
        layer.finish();
    }
}

} // namespace qm::pack
