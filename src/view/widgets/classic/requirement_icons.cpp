/*
 * Builds small named sprites from GUI textures: a name is compared with the button's first, then
 * looked up in a fixed table, and the images found become named children.
 */
#include "view/widgets/classic/requirement_icons.hpp"

#include "platform/display/image.hpp"
#include "view/graphics/texture_manager.hpp"

#include <array>

namespace qm {

namespace {

struct Picture {
    std::string_view name;
    std::string_view texture;
};

// Names must match exactly, including case, and may differ from the texture's: "Metal" draws
// "iron_icon".
constexpr std::array<Picture, 7> PICTURES{{
    {"Food", "food_icon"},
    {"Wood", "wood_icon"},
    {"Metal", "iron_icon"},
    {"Stone", "stone_icon"},
    {"Population", "population"},
    {"RubinIcon", "battle_ruby_icon"},
    {"IconBuild", "quest_building_icon"},
}};

Ref<Image> imageOf(std::string_view texture, std::string_view name) {
    auto image = make<Image>(TextureManager::getGuiTexture(texture));
    image->setName(std::string(name));
    return image;
}

} // namespace

Ref<Sprite> requirementIconTemplate(std::string_view name) {
    auto sprite = make<Sprite>();
    sprite->setName(std::string(name));
    if (name == "BtnBuildingRequirementTemplate") {
        // The button gets two images under separate names; a table picture has one, named
        // "texture".
        sprite->addChild(imageOf("improve_icon_up", "skinUp"));
        sprite->addChild(imageOf("improve_icon_down", "skinDown"));
        return sprite;
    }
    for (const Picture& picture : PICTURES) {
        if (picture.name == name) {
            sprite->addChild(imageOf(picture.texture, "texture"));
            return sprite;
        }
    }
    // The sprite prepared above is dropped with its last reference.
    return nullptr;
}

} // namespace qm
