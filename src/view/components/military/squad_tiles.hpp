#pragma once

#include "game/model/troops.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

class LevelTextUI;

/// What a squad's line shows on each side, worked out from its record before anything is drawn.
struct SquadSides {
    struct Side {
        std::string name;
        std::optional<std::string> level; ///< none hides the badge
        std::string place;
        std::optional<std::string> placeLevel;
        Point position;
        std::string link;
    };
    Side left, right;
    int total = 0;
    double distance = 0;

    /// An ally's squad at one of the player's places: the ally and his city on the left, the place on the right.
    static SquadSides ofDefence(const model::DefenceInfo& defence);
    /// The player's squad elsewhere: its own city on the left, where it stands on the right.
    static SquadSides ofReinforce(const model::ReinforceInfo& reinforce);
};

/// A blue band edged in gold at its top and bottom, with a white caption in its middle: a group's or a page's title.
class BlueTitleBand : public TexturizedSprite {
public:
    static constexpr double HEIGHT = 44;

    BlueTitleBand(std::string caption, double width) : _caption(std::move(caption)), _width(width) {}

    Label* caption() const { return _label.get(); }
    Rect localBounds() const override;

protected:
    void visualize() override;

private:
    std::string _caption;
    double _width;
    Ref<Label> _label;
    /// Of its parts, which stand as they are once made: a list that it heads asks at each layout.
    std::optional<Rect> _bounds;
};

/// The layout of a squad's line: a strip with the units and the distance, the two sides with an arrow between them,
/// and a mark that the line opens more.
class AlliesTileUI : public TexturizedSprite {
public:
    static constexpr double WIDTH = 720;

    explicit AlliesTileUI(bool reinforce = false) : _reinforce(reinforce) {}

    void fill(const SquadSides& sides);

    Ref<Label> textTroopsNumber, distance;
    Ref<MeasurableLabel> textName, textEnemyName;
    Ref<Label> textCityName, textEnemyCity;
    Ref<LevelTextUI> levelLeft, levelLeftLocation, levelRight, levelRightLocation;
    Ref<HyperLinkEX> leftLink, rightLink;
    Ref<Image> directionArrow, arrowIcon, separator;

protected:
    void visualize() override;

private:
    bool _reinforce;
};

/// One squad in a list. A still tap raises TAPPED with its record; a coordinates link goes to the map and closes every
/// dialog.
template <class Info>
class SquadTile : public Sprite {
public:
    using Record = Info;

    static constexpr LocalEvent<std::shared_ptr<Info>> TAPPED{
        std::is_same_v<Info, model::DefenceInfo> ? "infoAlliesClick" : "infoReinforceClick"};

    static constexpr double HEIGHT = 216;

    explicit SquadTile(std::shared_ptr<Info> info) : _info(std::move(info)) {}

    /// A long list builds only the lines in sight: such a line waits for `build` and meanwhile keeps its room.
    void setLazy(bool lazy) { _lazy = lazy; }
    bool built() const { return _layout != nullptr; }
    void build();

    const std::shared_ptr<Info>& info() const { return _info; }
    /// Set once the tile stands on a stage.
    bool separatorVisible() const;
    void setSeparatorVisible(bool visible);
    AlliesTileUI* layout() const { return _layout.get(); }

protected:
    void onAddedToStage() override;
    Rect localBounds() const override { return {0, 0, AlliesTileUI::WIDTH, HEIGHT}; }

private:
    std::shared_ptr<Info> _info;
    Ref<AlliesTileUI> _layout;
    bool _separator = true;
    bool _lazy = false;
};

using AlliesTile = SquadTile<model::DefenceInfo>;
using ReinforcementTile = SquadTile<model::ReinforceInfo>;

extern template class SquadTile<model::DefenceInfo>;
extern template class SquadTile<model::ReinforceInfo>;

} // namespace qm
