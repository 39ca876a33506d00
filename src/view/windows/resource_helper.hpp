#pragma once

#include "view/widgets/fitted_text.hpp"
#include "view/widgets/texturized.hpp"

#include <array>
#include <optional>

namespace qm {

/// The icons and figures of a strip of resources, made where the GUI textures are in. The first four cells are food,
/// wood, iron and stone, whose figures are red while the city loses that resource by the hour.
class ResourceCells : public View {
public:
    explicit ResourceCells(Color color) : _color(color) {}

    void addCell(std::string_view iconName, const Rect& area);
    /// A picture over the icons so far.
    Ref<Image> addMark(std::string_view name, Point position);
    /// An index without a cell does nothing.
    void showValue(int index, double value);
    /// Of the city on screen.
    void showStock();

private:
    /// What a cell shows: given again, it is not written, fitted and placed anew.
    struct Shown {
        double value;
        Color color;
        bool operator==(const Shown&) const = default;
    };

    Color _color;
    std::vector<Ref<FittedText>> _figures;
    std::vector<std::optional<Shown>> _shown; ///< of each figure
};

/// The strip of food, wood, iron and stone under a dialog's header.
class ResourceHelper : public TexturizedSprite {
public:
    static constexpr std::array<std::string_view, 4> RESOURCES{"food_icon", "wood_icon", "iron_icon", "stone_icon"};
    static constexpr int DEFAULT_FONT_SIZE = 25;
    static constexpr Color DEFAULT_TEXT_COLOR = 0xC59845;
    static constexpr Color DEFAULT_TEXT_COLOR_RED = 0xE21212;

    /// It follows the city's stock, unless it is self-updated: then its owner writes the cells.
    explicit ResourceHelper(std::string captionText = {}, bool isSelfUpdated = false)
        : _captionText(std::move(captionText)), _isSelfUpdated(isSelfUpdated) {}

    void showSeparator(bool visible);
    /// `index` is the resource's id less one; a locked cell is marked as lacking. Before the build it does nothing.
    void updateSingleByKey(int index, double value, bool isLocked = false);

protected:
    void visualize() override;

private:
    std::string _captionText;
    bool _isSelfUpdated;
    bool _showSeparator = false;
    Ref<ResourceCells> _cells;
    std::vector<Ref<Image>> _locks;
    Ref<Image> _separator;
};

} // namespace qm
