#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "sandbox/pack/svg.hpp"
#include "sandbox/pack/table.hpp"

namespace qm::pack {

/// The palette, the icon set and the styles that give every picture one look.
///
/// A *recipe* is a stack of layers, bottom first, separated by ";". A layer is a style and its arguments:
///
///     plate blue; icon broadsword steel size=0.8; icon padlock gold at=70,70,44,44
///
/// docs/content.md lists the styles. Those meant for the pictures of records fill any size:
///
///     emblem ICON MATERIAL BACK        an icon on a ground of that colour, lit from the upper left, in a bronze rim
///     coin BACK METAL                  the same ground, round: under the small icons of the kinds of work
///     scene SKY ICON [ICON ICON]       a landscape (day, dawn, dusk, night, storm) with the icons standing in it,
///                                      the first in the middle; "castle:gold" colours one
///     icon ICON MATERIAL               the icon alone, outlined and shaded, on nothing
///     locked                           greys and dims the layers below it and adds a padlock
///
/// MATERIAL and BACK are colours: a name of art/palette.tbl (gold, steel, iron, bronze, wood, leather, stone, bone,
/// red, orange, yellow, green, teal, blue, navy, purple, pink, grey, white, ...) or "#rrggbb".
class Art {
public:
    /// `iconFile` is the icons.json of the icon package.
    Art(const Sources& sources, const std::filesystem::path& iconFile);

    /// An unknown colour, icon, style or argument throws a `SourceError` that points at `where`.
    Color color(std::string_view name, const Where& where) const;

    /// One of the icon package's, or of art/shapes.tbl.
    struct Icon {
        std::string path; ///< SVG path data, in a square of `ICON_SIZE`
        double pen = 0;   ///< above 0 the path is a line of this width, not an outline
    };
    const Icon& icon(std::string_view name, const Where& where) const;
    const std::string& iconPath(std::string_view name, const Where& where) const { return icon(name, where).path; }
    static constexpr double ICON_SIZE = 512;

    /// The markup inside art/drawings/`name`.svg, a square of `DRAWING_SIZE`.
    const std::string& drawing(std::string_view name, const Where& where) const;
    static constexpr double DRAWING_SIZE = 100;

    Svg draw(int width, int height, std::string_view recipe, const Where& where) const;

    /// Draws over what `svg` holds. `time`, 0 to 1, is the moment of an animation that the picture shows.
    void draw(Svg& svg, const Box& box, std::string_view recipe, const Where& where, double time = 0) const;

private:
    void drawLayers(Svg& svg, const Box& box, std::string_view recipe, const Where& where, double time,
                    int depth) const;

    std::map<std::string, Color, std::less<>> _palette;
    std::map<std::string, std::string, std::less<>> _presets;
    std::map<std::string, std::string, std::less<>> _drawings;
    std::map<std::string, Icon, std::less<>> _icons;
};

} // namespace qm::pack
