#pragma once

#include "game/protocol/records/present_data.hpp"
#include "view/widgets/view.hpp"

namespace qm {

/// One part of a reward, as it is worded and drawn.
struct Award {
    std::string amount;
    std::string name;
    std::string icon; ///< a content path, or empty
};

/// The pictures that an award is drawn with: those of the reward tiles, or the small ones of a line of text.
enum class AwardIcons { FULL, MINI };

/// Crystals, experience, items in the shop's order, resources, units, materials. What the rules lack is left out.
std::vector<Award> awardsOf(const PresentData& present, AwardIcons icons = AwardIcons::FULL);

/// A framed icon over its name and amount.
class AwardTile : public View {
public:
    static constexpr int WIDTH = 144;
    static constexpr int HEIGHT = 260;

    AwardTile(Award award, Color textColor) : _award(std::move(award)), _textColor(textColor) {}

protected:
    void onCreate() override;

private:
    Award _award;
    Color _textColor;
};

/// A reward's tiles side by side across a width, one step apart. It is made where the GUI textures are in.
class AwardRow : public View {
public:
    static constexpr int BETWEEN_TILES = 2;
    static constexpr int STEP = AwardTile::WIDTH + BETWEEN_TILES;

    /// Where the first tile stands: the row centred, or, as the award pop-ups have it, half of what the steps leave
    /// free less the space between two tiles, which puts the row 3 px left of the middle.
    enum class Start { CENTRED, POP_UP };

    AwardRow(const PresentData& present, int width, Color textColor, Start start = Start::CENTRED)
        : _awards(awardsOf(present)), _width(width), _textColor(textColor), _start(start) {}

    /// The left edge of the first of so many tiles across the width; below 0 where they are wider than it.
    static int firstTileX(int width, int tiles, Start start);

    /// The same however many tiles it has, so that what follows it stays in place.
    Rect localBounds() const override { return {0, 0, _width, AwardTile::HEIGHT}; }

protected:
    void onCreate() override;

private:
    std::vector<Award> _awards;
    int _width;
    Color _textColor;
    Start _start;
};

using QuestAwardTile = AwardTile;
using AwardsScrollContainer = AwardRow;

} // namespace qm
