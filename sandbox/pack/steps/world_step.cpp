/*
 * Builds the world map's pictures and the realm's loose ones. `buildWorld` collects sprites in one
 * vector, from the world's models, from tables, from the title rules and from painting functions,
 * and only then lays them out on atlas pages. Skins, illustrations, emblems and portraits bypass
 * that vector and go to the pack as files of their own. Each sprite carries the place in the
 * sources it came from.
 */
#include "sandbox/pack/rules/rulebook.hpp"
#include "sandbox/pack/steps/steps.hpp"
#include "sandbox/pack/world/world_art.hpp"
#include "sandbox/pack/world/world_sprites.hpp"

namespace qm::pack {
namespace {

constexpr auto SOURCE = "scenes/world.tbl";
constexpr auto ATLAS = "assets/world/2d/world_atlas";
constexpr auto SKINS = "assets/world/skins/";
constexpr int SECTOR_SIZE = 670;
// A fixed seed gives the same ground at every build. It shares its number with the sector's size,
// but the two are used separately.
constexpr unsigned MOOR_SEED = 670;
constexpr int ARROW_LENGTH = 60;
constexpr int ARROW_HEIGHT = 12;
constexpr int HINT_ICON_SIZE = 38;
constexpr int POPUP_PICTURE_SIZE = 120;

/// The first page is the atlas that the world map names; further pages take "_2", "_3" ... after it.
std::string pageBase(std::size_t page) {
    return page == 0 ? std::string(ATLAS) : fmt::format("{}_{}", ATLAS, page + 1);
}

/// A picture in a gold ring, small enough for the info hint.
Svg roundel(const Svg& picture, int size) {
    Svg svg(size, size);
    const Box disc = svg.box().inset(1);
    const auto inside = svg.clip(fmt::format(R"(<circle cx="{0}" cy="{0}" r="{1}"/>)", size / 2.0, disc.width / 2));
    // Only the picture is clipped; the rings come after `close`, so the clip does not cut their
    // outer halves.
    svg.open(fmt::format(R"(clip-path="{}")", inside)).place(picture, svg.box()).close();
    svg.ellipse(disc, "none", stroke(Color{0x2a1a12}.hex(), 2.2));
    // The gold ring lies over the dark one but a little further in. At size 38 the dark stroke
    // covers radii 16.9 to 19.1 and the gold one 16.6 to 18.2, which leaves a thin dark rim
    // outside the gold.
    svg.ellipse(disc.inset(0.6), "none", stroke(Color{0xedbb45}.hex(), 1.6));
    return svg;
}

/// The badge's digits and plate are the city's.
void addDigits(std::vector<Sprite>& sprites, const Build& build) {
    for (const auto& row : build.sources.table("art/textures/digits.tbl")) {
        // Rows that are neither a digit nor the plate are passed over. The plate goes in under
        // another name, which `withCell` sets on a copy of the row.
        if (row.text("name").starts_with("digit_")) {
            addSprites(sprites, build.art, row);
        } else if (row.text("name") == "levelBg") {
            addSprites(sprites, build.art, row.withCell("name", "levelLocation"));
        }
    }
}

/// A title's icon on the map, from the titles of the rules.
void addTitles(std::vector<Sprite>& sprites, const Build& build) {
    const Rulebook book(build.sources);
    // Each entry gives the kind of record, the start of the sprite's name and the ground's colour.
    // A good title with id 7 becomes "positiv_7", a bad one "negativ_7".
    for (const auto& [kind, prefix, back] :
         {std::tuple{"good_titles", "positiv_", "blue"}, {"bad_titles", "negativ_", "red"}}) {
        for (const auto& title : book.records(kind)) {
            // `back` is a plain character pointer, so it is wrapped in a `string_view` to compare
            // the text and not the address.
            const auto recipe = fmt::format("roundel {} gold; icon {} {} size=0.6", back, title.text("icon"),
                                            std::string_view(back) == "blue" ? "gold" : "bone");
            Svg picture(40, 40);
            build.art.draw(picture, picture.box(), recipe, title.where());
            sprites.push_back({prefix + std::to_string(title.id), picture, title.where()});
        }
    }
}

void addSkins(const Build& build, const WorldArt& world) {
    for (const auto& skin : world.skins()) {
        // The texture, its placements and its size come from one skin and share its folder, so a
        // skin's name decides where all three lie.
        const auto folder = SKINS + skin.name + "/";
        build.pack.addTexture(folder + "model", skin.picture);
        build.pack.addFile(folder + "model.anim", Json::object({{"list", skin.placements}}).dump());
        build.pack.addFile(folder + "size.json", Json::object({{"width", skin.width}, {"height", skin.height}}).dump());
    }
}

/// The wonder dialog's pictures: the models of the map at the info tab's size, and the moor behind and before them.
void addIllustrations(const Build& build, const WorldArt& world) {
    for (const auto& row : build.sources.table(SOURCE, "illustrations")) {
        const int width = row.integer("width");
        const int height = row.integer("height");
        const auto model = row.text("model");
        const auto path = fmt::format("assets/illustration/{}.jxr", row.text("name"));
        // Two words in the model column stand for painted ground instead of a model. Those rows
        // need a seed, the others a stage; each number is read only in its own branch, so the cell
        // that a row does not use may stay empty.
        if (model == "moor") {
            build.pack.addPicture(path, paintMoorAtDawn(width, height, static_cast<unsigned>(row.integer("seed"))));
            continue;
        }
        if (model == "moor_foreground") {
            build.pack.addPicture(path, paintMoorForeground(width, height, static_cast<unsigned>(row.integer("seed"))));
            continue;
        }
        // The model stands on its own shadow, a little above the foot, which the page's strip covers.
        Svg picture(width, height);
        // At a height of 200 the foot is 12. The shadow then runs from 168.8 down to 197.6, and
        // the figure, moved up by 12, ends at 188, within the shadow.
        const double foot = height * 0.06;
        picture.ellipse({width * 0.12, height - foot * 2.6, width * 0.76, foot * 2.4},
                        picture.radial({{0, Color{0x1a1f10}, 0.55}, {1, Color{0x1a1f10}, 0}}));
        const auto figure = world.icon(model, row.integer("stage"), width, height, row.where());
        picture.place(figure, {0, -foot, static_cast<double>(width), static_cast<double>(height)});
        build.pack.addPicture(path, picture);
    }
}

/// The realm's emblems and rulers' portraits, which its web server hands out by name.
void addRealmPictures(const Build& build) {
    for (const auto& row : build.sources.table(SOURCE, "emblems")) {
        Svg picture(128, 128);
        build.art.draw(picture, picture.box(),
                       fmt::format("crest {} {} {}", row.text("icon"), row.text("colour"), row.text("field")),
                       row.where());
        build.pack.addLoosePicture(fmt::format("arms/{}.png", row.text("name")), picture);
    }
    for (const auto& row : build.sources.table(SOURCE, "portraits")) {
        Svg picture(128, 128);
        // The ground reaches past the picture, so that its rim is cut off: a client frames a photo its own way.
        build.art.draw(picture, picture.box(),
                       fmt::format("badge {} bronze motif=banners at=-6%,-6%,112%,112%; bust {} at=4%,7%,92%,92%; crop",
                                   row.text("ground"), row.text("bust")),
                       row.where());
        // The id is read as a number, so "07" gives "photos/7.png" and a word fails.
        build.pack.addLoosePicture(fmt::format("photos/{}.png", row.integer("id")), picture);
    }
}

} // namespace

void buildWorld(const Build& build) {
    // `clips` goes into `world`, and being declared first it is also destroyed after it.
    Clips clips(build.sources, build.art);
    const WorldArt world(build.sources, build.art, clips);

    std::vector<Sprite> sprites;
    // These sprites bring their own left edge, width and height; the ones added further down leave
    // those fields at their defaults.
    for (const auto& picture : world.pictures())
        sprites.push_back({picture.name, picture.picture, picture.where, picture.left, picture.width, picture.height});
    for (const auto& row : build.sources.table(SOURCE, "sprites")) addSprites(sprites, build.art, row);
    for (const auto& row : build.sources.table(SOURCE, "location_icons")) {
        // Only the exact word "yes" sets a model on fire; an empty cell or another word does not.
        const bool burning = row.text("burning") == "yes";
        const auto model = row.text("model");
        const int stage = row.integer("stage");
        // One portrait serves twice under the same name: shrunk from 120 to 38 pixels in a ring
        // for the atlas, and at full size as a file.
        const auto portrait = world.portrait(model, stage, POPUP_PICTURE_SIZE, row.where(), burning);
        sprites.push_back({row.text("name"), roundel(portrait, HINT_ICON_SIZE), row.where()});
        build.pack.addPicture(fmt::format("assets/world/{}.jxr", row.text("name")), portrait);
    }
    addDigits(sprites, build);
    addTitles(sprites, build);
    // The sprites below are painted by code and have no row, so their place names just the table's
    // file.
    const Where here{SOURCE};
    sprites.push_back({"main_tail", paintMoor(SECTOR_SIZE, MOOR_SEED), here});
    sprites.push_back({"invisible_rectangle", paintNothing(16), here});
    sprites.push_back({"mask_ava_marshal", paintPortraitMask(), here});
    sprites.push_back({"btnMarshal_standart", paintPin(PinState::UP), here});
    sprites.push_back({"btnMarshal_ower", paintPin(PinState::OVER), here});
    sprites.push_back({"btnMarshal_down", paintPin(PinState::DOWN), here});
    sprites.push_back({"strelka1", paintArrowTile(ARROW_LENGTH, ARROW_HEIGHT, Color{0xf0b93a}, false), here});
    sprites.push_back({"strelka2", paintArrowTile(ARROW_LENGTH, ARROW_HEIGHT, Color{0xaab4c4}, true), here});

    // All sprites must be in the vector by now: it is moved from here and must not be used again.
    auto pages = layOutPages(std::move(sprites));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        build.pack.addAtlas(pageBase(i), std::move(pages[i]), AtlasLayout::MAX_SIZE, Encoding::PACKED);
    }
    addSkins(build, world);
    addIllustrations(build, world);
    addRealmPictures(build);
}

} // namespace qm::pack
