#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/pack/art/art.hpp"

namespace qm::pack {

/// One layer of a recipe, as its style reads it: arguments by position and `name=value` options.
///
/// A number may move with the animation's time: "0>360" runs from the first to the second, "0~-8" swings there and
/// back.
class Layer {
public:
    Layer(const Art& art, std::string_view text, const Box& box, const Where& where, double time);

    const Art& art() const { return _art; }
    const Where& where() const { return _where; }
    const std::string& style() const { return _style; }
    double time() const { return _time; }

    /// Where to draw, after the options `at`, `pad` and `size`.
    const Box& box() const { return _box; }

    std::size_t count() const { return _arguments.size(); }
    const std::string& word(std::size_t index);
    Color color(std::size_t index);
    Color color(std::size_t index, Color fallback);

    std::optional<std::string> option(std::string_view name);
    double number(std::string_view name, double fallback);

    /// The attributes of a group that does what `dx`, `dy`, `rotate`, `sx`, `sy` and `alpha` ask; empty for none.
    std::string groupAttributes();

    /// Fails if the style left an argument or option unread, which is how a misspelt one is caught.
    void finish() const;

    [[noreturn]] void fail(std::string_view message) const;

private:
    double evaluate(std::string_view text) const;
    double length(std::string_view text, double whole) const;
    void placeBox();

    const Art& _art;
    const Where& _where;
    double _time;
    Box _box;
    std::string _style;
    std::vector<std::string> _arguments;
    std::size_t _argumentsRead = 0;
    std::map<std::string, std::string, std::less<>> _unreadOptions;
};

struct Style {
    std::string_view name;
    void (*draw)(Svg& svg, Layer& layer);
};

/// Panels, frames, buttons and bars.
std::span<const Style> surfaceStyles();
/// Icons, drawings and light.
std::span<const Style> figureStyles();
/// Marshals' busts.
std::span<const Style> bustStyles();
/// Equipment by its parts, heaps of material, and studies.
std::span<const Style> equipmentStyles();

/// Units' figures on their ground.
std::span<const Style> troopStyles();
/// The grounds of records' pictures, by family.
std::span<const Style> badgeStyles();

void drawScene(Svg& svg, Layer& layer);
/// The sky and land of a scene, without figures; the sky's light, or nothing for an unknown sky.
std::optional<Color> paintLandscape(Svg& svg, const Box& box, std::string_view sky, unsigned seed);

/// A head as the marshals' busts draw it, in their square of 100: the face spans 35 to 65 across and 34 to 69 down,
/// and headgear reaches up to the top. HEADGEAR and SKIN are the bust style's words; an unknown one fails the layer.
struct HeadLook {
    std::string_view headgear;
    std::string_view skin;
    Color colour;
    std::optional<Color> hair;
    std::optional<Color> beard;
    bool elf = false;
    bool bald = false;
};
/// What goes behind the shoulders (long hair, the back of a hood), then the face and what covers it.
void drawHeadBehind(Svg& svg, Layer& layer, const HeadLook& look);
void drawHeadFront(Svg& svg, Layer& layer, const HeadLook& look);

/// An icon with its outline, shading and shadow, as large as fits in `box`.
void drawIcon(Svg& svg, const Art::Icon& icon, const Box& box, Color top, Color bottom);

/// The attribute that confines a group to a rounded box.
std::string clippedTo(Svg& svg, const Box& box, double radius);

} // namespace qm::pack
