#include "view/scenes/world/map_tile.hpp"

#include "platform/base/numbers.hpp"
#include "view/scenes/world/map_atlas.hpp"
#include "view/scenes/world/world_constants_2d.hpp"
#include "view/scenes/world/world_dictionary.hpp"

namespace qm {
namespace {

constexpr std::string_view TEXTURE_NOT_FOUND = "texture not found, name = ";

bool isOdd(int value) {
    return value % 2 != 0;
}

} // namespace

int MapTile::sectorOf(int coordinate) {
    return coordinate >= 0 ? (coordinate + 1) / SECTOR_SIZE : (coordinate - 1) / SECTOR_SIZE;
}

int MapTile::placeInSector(int coordinate) {
    return coordinate - (SECTOR_SIZE * sectorOf(coordinate) - 1);
}

Point MapTile::getPositionInSector(int x, int y) {
    return {placeInSector(x), placeInSector(y)};
}

Point MapTile::getTilePosition(Point location) {
    const int x = toInt(location.x);
    const int y = toInt(location.y);
    const int sectorX = sectorOf(x);
    const int sectorY = sectorOf(y);
    const auto& anchors = WorldDictionary::locations(isOdd(sectorX), isOdd(sectorY));
    const auto anchor = anchors[placeInSector(y) * SECTOR_SIZE + placeInSector(x)];
    return anchor + Point(toInt(sectorX * double(WIDTH_SIZE)), toInt(sectorY * double(HEIGHT_SIZE)));
}

Texture MapTile::getTexture(std::string_view name) {
    return atlasTexture(WorldConstants2D::worldAtlasTexture, name, TEXTURE_NOT_FOUND);
}

Ref<Image> MapTile::getImage(std::string_view name) {
    return make<Image>(getTexture(name));
}

} // namespace qm
