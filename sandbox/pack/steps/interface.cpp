/*
 * Turns rows of the art tables into pictures. Each row is painted by drawRow at the size it
 * states; texture rows become sprites, gathered by atlas and packed together, and picture rows are
 * added one by one after them.
 */
#include <map>

#include "sandbox/pack/steps/steps.hpp"

namespace qm::pack {

Svg drawRow(const Art& art, const Row& row, double time) {
    const auto size = row.list("size", 'x');
    if (size.size() != 2) row.fail("a size reads WIDTHxHEIGHT");
    Svg picture(parseInteger(size[0], row.where()), parseInteger(size[1], row.where()));
    if (picture.box().side() < 1 || std::max(picture.width(), picture.height()) > AtlasLayout::MAX_SIZE) {
        row.fail(fmt::format("each side is 1 to {} pixels", AtlasLayout::MAX_SIZE));
    }
    art.draw(picture, picture.box(), row.text("recipe"), row.where(), time);
    return picture;
}

void addSprites(std::vector<Sprite>& sprites, const Art& art, const Row& row) {
    const auto name = row.list("name", '*');
    if (name.empty()) row.fail("a texture needs a name");
    if (name.size() == 1) {
        sprites.push_back({name[0], drawRow(art, row), row.where()});
        return;
    }
    // A name such as glow*4 asks for an animation of four frames.
    const int frames = parseInteger(name[1], row.where());
    for (int i = 0; i < frames; ++i) {
        // For glow*4 this gives glow0001 to glow0004 at times 0, 0.25, 0.5 and 0.75. Time 1 is
        // never drawn.
        sprites.push_back({fmt::format("{}{:04}", name[0], i + 1), drawRow(art, row, 1.0 * i / frames), row.where()});
    }
}

void buildInterface(const Build& build) {
    std::map<std::string, std::string> atlasPaths;
    for (const auto& row : build.sources.table("art/atlases.tbl")) atlasPaths[row.text("atlas")] = row.text("path");

    std::map<std::string, std::vector<Sprite>> atlases;
    for (const auto& row : build.sources.rows("art/textures")) {
        const auto path = atlasPaths.find(row.text("atlas"));
        if (path == atlasPaths.end()) row.fail("art/atlases.tbl has no such atlas");
        // Sprites are grouped by path, so atlas names that share a path end up in one atlas.
        addSprites(atlases[path->second], build.art, row);
    }
    // Every screen waits for these, so they are packed for a quick start.
    for (auto& [path, sprites] : atlases) {
        build.pack.addAtlas("assets/" + path, std::move(sprites), AtlasLayout::MAX_SIZE, Encoding::PACKED);
    }

    for (const auto& row : build.sources.rows("art/pictures")) {
        const auto path = "assets/" + row.text("path");
        // Catches a path repeated in these tables as well as one added to the pack before.
        if (build.pack.contains(path)) row.fail("the pack already has this path");
        build.pack.addPicture(path, drawRow(build.art, row), path.ends_with(".png") ? Encoding::PNG : Encoding::AUTO);
    }
}

} // namespace qm::pack
