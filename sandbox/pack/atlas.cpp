/*
 * Packs sprites into a texture atlas and writes the XML that tells where each one lies. Sprites go
 * through `layOutAtlas`, which checks them, merges those that look alike and asks a `FreeSpace`
 * for one place after another. `layOutPages` spreads sprites over several atlases by laying out a
 * whole page again for every sprite it tries there, and it reads a `SourceError` as "no room".
 * `describeAtlas` matches places to sprites by index, so it needs the very list, in the same
 * order, that the layout was made from.
 */
#include "sandbox/pack/atlas.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace qm::pack {
namespace {

/// The free part of an atlas, as the largest empty rectangles, which may overlap.
class FreeSpace {
public:
    FreeSpace(int width, int height) : _areas{{0, 0, width, height}} {}

    /// Takes the highest place that is large enough.
    std::optional<AtlasLayout::Place> take(int width, int height) {
        const Area* best = nullptr;
        for (const auto& area : _areas) {
            if (area.right - area.left < width || area.bottom - area.top < height) continue;
            // Compares top before left, so an area at top 0, left 50 beats one at top 3, left 0.
            // This keeps the atlas short.
            if (!best || std::pair(area.top, area.left) < std::pair(best->top, best->left)) best = &area;
        }
        if (!best) return std::nullopt;
        // Copied out before the cut, because `best` points into `_areas`, which `cutOut` changes.
        const Area taken{best->left, best->top, best->left + width, best->top + height};
        cutOut(taken);
        return AtlasLayout::Place{taken.left, taken.top};
    }

private:
    struct Area {
        // `right` and `bottom` lie just outside the area, so the width is `right - left` and areas
        // that only share an edge do not meet.
        int left, top, right, bottom;

        bool holds(const Area& a) const {
            return left <= a.left && top <= a.top && right >= a.right && bottom >= a.bottom;
        }
        bool meets(const Area& a) const { return left < a.right && top < a.bottom && right > a.left && bottom > a.top; }
    };

    // Replaces each area that meets the taken one with the up to four largest rectangles left
    // around it. Taking 30x20 at the corner of a free 100x100 leaves {30, 0, 100, 100} and {0, 20,
    // 100, 100}, which overlap in their common corner.
    void cutOut(const Area& taken) {
        std::vector<Area> pieces;
        for (const auto& area : _areas) {
            if (!area.meets(taken)) continue;
            if (area.left < taken.left) pieces.push_back({area.left, area.top, taken.left, area.bottom});
            if (area.right > taken.right) pieces.push_back({taken.right, area.top, area.right, area.bottom});
            if (area.top < taken.top) pieces.push_back({area.left, area.top, area.right, taken.top});
            if (area.bottom > taken.bottom) pieces.push_back({area.left, taken.bottom, area.right, area.bottom});
        }
        std::erase_if(_areas, [&](const Area& area) { return area.meets(taken); });
        for (const auto& piece : pieces) {
            // No area may lie within another, or the list would fill with useless ones. `holds` is
            // true for equal areas too, so a piece that was cut twice is kept once.
            if (std::any_of(_areas.begin(), _areas.end(), [&](const Area& area) { return area.holds(piece); }))
                continue;
            std::erase_if(_areas, [&](const Area& area) { return piece.holds(area); });
            _areas.push_back(piece);
        }
    }

    std::vector<Area> _areas;
};

constexpr int MARGINS = 2 * AtlasLayout::BLEED;

} // namespace

AtlasLayout layOutAtlas(const std::vector<Sprite>& sprites, int maxSize) {
    std::set<std::string> names;
    // Maps a picture's document to the index of the first sprite that has it. For looks A, B, A,
    // `twins` becomes 0, 1, 0 and `distinct` 0, 1.
    std::map<std::string, std::size_t> firstByLook;
    std::vector<std::size_t> twins;
    std::vector<std::size_t> distinct;
    double area = 0;
    int widest = 1;
    for (const auto& [name, picture, where, frameLeft, frameWidth, frameHeight] : sprites) {
        if (!names.insert(name).second) throw SourceError(where, fmt::format("\"{}\" is in its atlas twice", name));
        // `describeAtlas` writes names into XML attributes as they are, without escaping.
        if (name.find_first_of("<&\"") != std::string::npos) throw SourceError(where, "a name cannot hold <, & or \"");
        // Only the width is checked here. A picture that is too tall finds no place in `take` and
        // fails there.
        if (picture.width() + MARGINS > maxSize) throw SourceError(where, "wider than its atlas");
        const auto [first, isNew] = firstByLook.try_emplace(picture.document(), twins.size());
        twins.push_back(first->second);
        if (!isNew) continue;
        distinct.push_back(first->second);
        area += (picture.width() + MARGINS) * (picture.height() + MARGINS);
        widest = std::max(widest, picture.width() + MARGINS);
    }

    // Wide ones first, so that the small ones fill the gaps between them.
    std::stable_sort(distinct.begin(), distinct.end(), [&](std::size_t a, std::size_t b) {
        return std::pair(sprites[a].picture.width(), sprites[a].picture.height()) >
               std::pair(sprites[b].picture.width(), sprites[b].picture.height());
    });

    AtlasLayout layout;
    // The side of a square with the sprites' area, plus a tenth for gaps. An area of 90000 wants
    // 330, which rounds up to a width of 512. With no sprites the layout is 1 by 1.
    const int wanted = std::max(widest, static_cast<int>(std::sqrt(area) * 1.1));
    layout.width = std::min(maxSize, static_cast<int>(std::bit_ceil(static_cast<unsigned>(wanted))));
    layout.places.resize(sprites.size());
    layout.height = 1;
    // The height is open up to the limit. `layout.height` then grows only as far as the sprites
    // reach and is not rounded to a power of two.
    FreeSpace space(layout.width, maxSize);
    for (const auto index : distinct) {
        const auto& sprite = sprites[index];
        const auto place = space.take(sprite.picture.width() + MARGINS, sprite.picture.height() + MARGINS);
        if (!place) {
            throw SourceError(sprite.where,
                              fmt::format("the atlas overflows {0}x{0} at \"{1}\"; its sprites fill {2:.0f}% of that",
                                          maxSize, sprite.name, 100 * area / maxSize / maxSize));
        }
        // The place is that of the picture itself, inside its margin: a rectangle taken at (0, 0)
        // puts the picture at (1, 1).
        layout.places[index] = {place->x + AtlasLayout::BLEED, place->y + AtlasLayout::BLEED};
        layout.height = std::max(layout.height, place->y + sprite.picture.height() + MARGINS);
    }
    // A twin's index is never above its own, and the first of each look was placed in the loop
    // before, so each copy reads a finished place.
    for (std::size_t i = 0; i < sprites.size(); ++i) layout.places[i] = layout.places[twins[i]];
    return layout;
}

std::vector<std::vector<Sprite>> layOutPages(std::vector<Sprite> sprites, int maxSize) {
    // Names must be unique across all pages. `layOutAtlas` sees one page at a time, and below its
    // complaint about a repeated name would pass for a lack of room.
    std::set<std::string> names;
    for (const auto& sprite : sprites) {
        if (!names.insert(sprite.name).second) {
            throw SourceError(sprite.where, fmt::format("\"{}\" is drawn twice", sprite.name));
        }
    }
    std::stable_sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) {
        return a.picture.width() * a.picture.height() > b.picture.width() * b.picture.height();
    });
    std::vector<std::vector<Sprite>> pages;
    for (auto& sprite : sprites) {
        bool placed = false;
        for (auto& page : pages) {
            // A copy, as the sprite may still have to be tried on the next page. It is moved only
            // once every page has refused it.
            page.push_back(sprite);
            try {
                layOutAtlas(page, maxSize);
                placed = true;
                break;
            } catch (const SourceError&) {
                page.pop_back();
            }
        }
        if (!placed) {
            pages.push_back({std::move(sprite)});
            // Nothing catches the error here, so a sprite that does not fit even on an empty page,
            // or has a forbidden name, is reported to the caller.
            layOutAtlas(pages.back(), maxSize);
        }
    }
    return pages;
}

std::string describeAtlas(const std::vector<Sprite>& sprites, const AtlasLayout& layout, const std::string& imageName) {
    auto xml = fmt::format("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"{}\">\n", imageName);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& sprite = sprites[i];
        // Frame sizes left at 0 yield to the picture's, and then no frame is written. A picture 20
        // wide with `frameLeft` 6 and `frameWidth` 32 gets frameX="-6" and frameWidth="32".
        const int width = std::max(sprite.frameWidth, sprite.picture.width());
        const int height = std::max(sprite.frameHeight, sprite.picture.height());
        const std::string frame = width > sprite.picture.width() || height > sprite.picture.height()
                                      ? fmt::format(" frameX=\"{}\" frameY=\"0\" frameWidth=\"{}\" frameHeight=\"{}\"",
                                                    -sprite.frameLeft, width, height)
                                      : "";
        xml +=
            fmt::format("  <SubTexture name=\"{}\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"{}/>\n", sprite.name,
                        layout.places[i].x, layout.places[i].y, sprite.picture.width(), sprite.picture.height(), frame);
    }
    return xml + "</TextureAtlas>\n";
}

} // namespace qm::pack
