#pragma once

#include <span>
#include <string_view>

#include "sandbox/pack/art/art.hpp"
#include "sandbox/pack/pack.hpp"
#include "sandbox/pack/table.hpp"
#include "sandbox/pack/texts.hpp"

namespace qm::pack {

/// What a step works with.
struct Build {
    const Sources& sources;
    const Art& art;
    Pack& pack;
};

/// One family of content: reads its sources and adds its files to the pack. Steps do not depend on each other, and
/// the same sources must give the same files: no clocks, no unseeded chance, no walking of unordered maps.
struct Step {
    std::string_view name; ///< for `--only`
    void (*run)(const Build& build);
};

/// The picture of a row of name, size and recipe, at the moment `time` of an animation.
Svg drawRow(const Art& art, const Row& row, double time = 0);

/// The sprite of such a row; its name "chip*15" stands for the frames "chip0001" to "chip0015".
void addSprites(std::vector<Sprite>& sprites, const Art& art, const Row& row);

/// Every step. A new one is declared below and gets a row in steps.cpp.
std::span<const Step> steps();

/// The GUI atlases, the other small atlases and the loose pictures of art/.
void buildInterface(const Build& build);

/// Every text of the game in all its languages, from texts/ and the rules, its translations checked.
Texts gameTexts(const Sources& sources);

/// The six language files and the list of bad words, from texts/.
void buildTexts(const Build& build);

/// config.bin, daily_bonus.txt, and the pictures of records and quests, from rules/.
void buildRules(const Build& build);

/// The catalogues of animations and effects, their atlases, the walkers and their paths, from scenes/.
void buildAnimations(const Build& build);

/// The models, icons and previews of every building and level, from scenes/.
void buildBuildings(const Build& build);

/// Every sound and the ambient loop, from sounds/.
void buildSounds(const Build& build);

/// The ground and the slots of each city, from scenes/.
void buildCity(const Build& build);

/// The world map's atlas, its downloaded skins, and the realm's emblems and portraits, from scenes/world.tbl.
void buildWorld(const Build& build);

/// The help site's pages, stylesheet and pictures, which the realm's web server hands out, from help/.
void buildHelp(const Build& build);

/// The parts of alliance emblems: forms in every tincture, frames and logos, from scenes/arms.tbl.
void buildArms(const Build& build);

/// The alliance map's atlas and the bitmap of its ground, from scenes/alliance.tbl.
void buildAllianceMap(const Build& build);

} // namespace qm::pack
