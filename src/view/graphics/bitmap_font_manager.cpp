/*
 * Keeps one table of bitmap fonts by name, filled with the built-in fonts on the first `getFont`
 * and with others through `registerFont`. Only `getFont` fills it by itself: until then
 * `isFontRegistered` gives false for a built-in name.
 */
#include "view/graphics/bitmap_font_manager.hpp"

#include "view/graphics/texture_manager.hpp"

#include <fmt/format.h>

namespace qm::BitmapFontManager {

namespace {

std::map<std::string, BitmapFont::Shared, std::less<>> fonts;
bool initialized = false;

void reportUnknown(std::string_view name) {
    reportNotice(fmt::format("Font '{}' was not registered!", name));
}

} // namespace

void initialize() {
    if (!TextureManager::isTextureAtlas(ATLAS_NAME)) {
        TextureManager::addTextureAtlas(std::string(ATLAS_NAME), BitmapFont::builtInAtlas(),
                                        TextureManager::PRIORITY_HIGH);
    }
    TextureManager::getTextureAtlas(ATLAS_NAME); // a use that is never given back
    // `emplace` keeps what is there, so a font registered earlier under a built-in name stays in
    // place.
    for (const auto name : BitmapFont::builtInNames()) fonts.emplace(name, BitmapFont::builtIn(name));
    initialized = true;
}

BitmapFont::Shared registerFont(const std::string& name, Texture texture, std::string_view xml) {
    if (!isFontRegistered(name)) fonts.emplace(name, BitmapFont::parse(std::move(texture), xml, name));
    return fonts.at(name);
}

BitmapFont::Shared getFont(std::string_view name) {
    if (!initialized) initialize();
    if (const auto found = fonts.find(name); found != fonts.end()) return found->second;
    reportUnknown(name);
    return nullptr;
}

bool isFontRegistered(std::string_view name) {
    return fonts.contains(name);
}

void unregisterFont(std::string_view name) {
    if (fonts.erase(std::string(name)) == 0) reportUnknown(name);
}

void reset() {
    // The built-in atlas stays in the texture cache, which is why `initialize` looks for it before
    // adding it.
    fonts.clear();
    initialized = false;
}

} // namespace qm::BitmapFontManager
