#pragma once

#include "view/widgets/texturized.hpp"

#include <array>

namespace qm {

/// The strip of food, wood, iron and stone under a dialog's header. A number is red while the city loses that
/// resource by the hour.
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
    struct Cell {
        Ref<Image> lock;
        Ref<BitmapText> number;
        double room = 0; ///< for the number
    };

    void showStock();

    std::string _captionText;
    bool _isSelfUpdated;
    bool _showSeparator = false;
    std::vector<Cell> _cells;
    Ref<Image> _separator;
};

} // namespace qm
