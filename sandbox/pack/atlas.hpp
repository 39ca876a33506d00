#pragma once

#include <string>
#include <vector>

#include "sandbox/pack/svg.hpp"
#include "sandbox/pack/table.hpp"

namespace qm::pack {

struct Sprite {
    std::string name;
    Svg picture;
    Where where;
    /// The size that its users take it for, when more than the picture's, with the picture `frameLeft` in from its
    /// left edge and at its top: the rest is clear and takes no room in the atlas.
    int frameLeft = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};

/// Where the sprites of an atlas lie. Sprites that look the same share a place.
struct AtlasLayout {
    struct Place {
        int x = 0;
        int y = 0;
    };

    /// Each sprite's edge pixels are repeated this far outward, so that stretching or tiling it shows no seam.
    static constexpr int BLEED = 1;
    /// The largest texture that every phone takes.
    static constexpr int MAX_SIZE = 2048;

    int width = 0;
    int height = 0;
    std::vector<Place> places; ///< in the order of the sprites
};

/// Throws a `SourceError` at the first sprite that does not fit or whose name is taken.
AtlasLayout layOutAtlas(const std::vector<Sprite>& sprites, int maxSize = AtlasLayout::MAX_SIZE);

/// Shares the sprites out among as many atlases as they need, the largest first, each on the first with room for it.
/// Throws a `SourceError` at a sprite that fits none, or whose name is taken.
std::vector<std::vector<Sprite>> layOutPages(std::vector<Sprite> sprites, int maxSize = AtlasLayout::MAX_SIZE);

/// The atlas's description: one `SubTexture` for each sprite, with its frame where it is taken for larger.
std::string describeAtlas(const std::vector<Sprite>& sprites, const AtlasLayout& layout, const std::string& imageName);

} // namespace qm::pack
