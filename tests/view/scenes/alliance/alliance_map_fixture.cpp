/*
 * Fills a texture atlas with plain coloured pictures under the names the alliance map asks for, so
 * that its tests can draw without the real art. The atlas is handed over whole at the end, under
 * high priority.
 */
#include "view/scenes/alliance/alliance_map_fixture.hpp"

#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"

namespace qm::test {
namespace {

void addPicture(TextureAtlas& atlas, const std::string& name, int width, int height, std::uint32_t colour,
                std::uint8_t alpha = 255) {
    Bitmap bitmap(width, height, Rgba::fromRgb(colour, alpha));
    atlas.add(name, Texture::fromBitmap(bitmap));
}

} // namespace

void AllianceMapTest::installAtlas() {
    using namespace AllianceMapConstants;
    TextureAtlas atlas;
    std::uint32_t shade = 0x203040;
    // Each colour follows from the one before, so every run paints alike, but a picture put in
    // between changes the colours of those after it. The mask keeps 24 bits.
    const auto next = [&] { return shade = (shade * 2654435761u + 0x1F2F3F) & 0xFFFFFF; };
    for (const auto name : NAME_GROUND) addPicture(atlas, std::string(name), 510, 368, next());
    // Alpha 110, and 60 for the borders, lets what lies beneath show through.
    for (const auto name : COLOR_GEX) addPicture(atlas, std::string(name), 128, 92, next(), 110);
    for (const auto& name : borderNames()) addPicture(atlas, name, 128, 92, next(), 60);
    addPicture(atlas, std::string(TEMPLE_ICON), 110, 150, next());
    // Levels 0 to 15 with four subtypes make 64 wonders, and 16 obelisks.
    for (int level = 0; level <= 15; ++level) {
        for (int subtype = 0; subtype <= 3; ++subtype) addPicture(atlas, wonderIcon(subtype, level), 90, 100, next());
        addPicture(atlas, obeliskIcon(level), 60, 110, next());
    }
    addPicture(atlas, std::string(HINT_TEXTURE), 240, 92, 0xE8D9B0);
    addPicture(atlas, std::string(SELECT_TEXTURE), 100, 60, 0xFFE080, 120);
    addPicture(atlas, std::string(MARCH_ARROW_FORWARD), 36, 10, 0xE0B020);
    addPicture(atlas, std::string(MARCH_ARROW_BACKWARD), 36, 10, 0x8090A0);
    addPicture(atlas, std::string(POINTER), 22, 22, 0xC03020);
    addPicture(atlas, std::string(TARGET), 30, 30, 0x902020);
    // Entry 0 gets no picture; type 1 is 40 pixels wide, the others 32.
    for (std::size_t type = 1; type < CITIES_TEXTUERES.size(); ++type) {
        addPicture(atlas, std::string(CITIES_TEXTUERES[type]), 32 + 8 * int(type == 1), 32 + 8 * int(type == 1),
                   next());
    }
    TextureManager::addTextureAtlas(atlasTexture, std::move(atlas), TextureManager::PRIORITY_HIGH);
}

} // namespace qm::test
