#pragma once

#include <string>
#include <vector>

#include "sandbox/pack/city/clips.hpp"
#include "sandbox/pack/city/models.hpp"

namespace qm::pack {

/// A picture of the world map: a model of scenes/models/ drawn small, the clips that it shows painted in, and those
/// that move listed apart.
struct WorldPicture {
    std::string name;
    Svg picture{1, 1};
    Json placements = Json::array(); ///< the clips that move, from the picture's top-left corner
    Json blazes = Json::array();     ///< the flames of a beaten camp, likewise
    int timeline = 0;                ///< the id of its location animation, or 0
    int fire = 0;                    ///< the id of its fire, or 0
    /// The size by which the map centres it, and where the picture lies in that: a place's picture is taken for as
    /// wide as keeps the middle of its plot on its place, with clear room `left` of it and right of it, and for as
    /// high as seats its place's badge on its top, with clear room below it.
    int left = 0;
    int width = 0;
    int height = 0;
    Where where;
};

/// The world map's pictures, skins and timelines, from scenes/world.tbl and the models it names. The animations step
/// and the world step both make one, and get the same clip ids, since each makes its scaled clips in the same order.
class WorldArt {
public:
    WorldArt(const Sources& sources, const Art& art, Clips& clips);

    /// The pictures of the world atlas that models draw.
    const std::vector<WorldPicture>& pictures() const { return _pictures; }
    /// Each downloaded skin, under the name of its folder, with its clips in `placements`.
    const std::vector<WorldPicture>& skins() const { return _skins; }
    /// The location animations, the fires and the marching armies.
    const std::vector<Timeline>& timelines() const { return _timelines; }

    /// One model drawn to fit a box, on nothing, with its clips painted in, the blaze of a beaten camp too if
    /// `burning`: an icon of a place.
    Svg icon(const std::string& model, int stage, int width, int height, const Where& where,
             bool burning = false) const;

    /// One model on a landscape under the sky, filling a square: the picture of a pop-up.
    Svg portrait(const std::string& model, int stage, int size, const Where& where, bool burning = false) const;

private:
    void addArmies(const Sources& sources);

    Clips& _clips;
    Models _models;
    std::vector<WorldPicture> _pictures;
    std::vector<WorldPicture> _skins;
    std::vector<Timeline> _timelines;
};

} // namespace qm::pack
