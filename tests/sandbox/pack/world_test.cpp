#include <pugixml.hpp>

#include <set>

#include "game/rules/location_data.hpp"
#include "platform/base/bitmap.hpp"
#include "platform/base/json.hpp"
#include "sandbox/pack/places.hpp"
#include "sandbox/pack/rules/rulebook.hpp"
#include "sandbox/server/features/map_layout.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "view/scenes/alliance/alliance_map_constants.hpp"
#include "view/scenes/world/world_constants_2d.hpp"

namespace qm::pack {
namespace {

using test::samplePack;

struct Region {
    int width = 0;
    int height = 0;
    /// The first row from the top that is not clear: a picture that shares its frame with a larger one may begin low.
    int drawnTop = 0;
};

int drawnTop(const Bitmap& texture, int x, int y, int width, int height) {
    constexpr int SEEN = 40;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (texture.pixel(x + column, y + row).a > SEEN) return row;
        }
    }
    return height;
}

/// The regions of an atlas and of its further pages ("_2", "_3" ...), by name.
std::map<std::string, Region> regionsOf(const std::string& base) {
    std::map<std::string, Region> regions;
    for (int page = 1; samplePack().contains(page == 1 ? base + ".xml" : fmt::format("{}_{}.xml", base, page));
         ++page) {
        const auto stem = page == 1 ? base : fmt::format("{}_{}", base, page);
        for (const auto* extension : {".atf", ".jxr", ".png"}) EXPECT_TRUE(samplePack().contains(stem + extension));
        const auto texture = Bitmap::decode(samplePack().read(stem + ".png"));
        EXPECT_LE(std::max(texture.width(), texture.height()), 2048) << stem;
        pugi::xml_document xml;
        const auto text = samplePack().read(stem + ".xml");
        EXPECT_TRUE(xml.load_buffer(text.data(), text.size())) << stem;
        for (const auto node : xml.document_element().children("SubTexture")) {
            const int x = node.attribute("x").as_int();
            const int y = node.attribute("y").as_int();
            const int width = node.attribute("width").as_int();
            const int height = node.attribute("height").as_int();
            // A frame only adds clear room beside a picture and below it, which the client takes for that much
            // larger; never above it.
            const int framedWidth = node.attribute("frameWidth").as_int(width);
            const int framedHeight = node.attribute("frameHeight").as_int(height);
            EXPECT_LE(node.attribute("frameX").as_int(), 0);
            EXPECT_LE(width - node.attribute("frameX").as_int(), framedWidth);
            EXPECT_EQ(node.attribute("frameY").as_int(), 0);
            EXPECT_GE(framedHeight, height);
            const Region region{framedWidth, framedHeight, drawnTop(texture, x, y, width, height)};
            EXPECT_LE(x + width, texture.width());
            EXPECT_LE(y + height, texture.height());
            EXPECT_TRUE(regions.emplace(node.attribute("name").value(), region).second)
                << node.attribute("name").value() << " is on two pages";
        }
    }
    return regions;
}

std::map<int, Json> byId(const Json& list) {
    std::map<int, Json> entries;
    for (const auto& entry : list.items()) entries[entry["id"].toInt()] = entry;
    return entries;
}

Json readJson(const std::string& path) {
    return Json::parse(samplePack().read(path));
}

std::vector<std::string> numbered(std::string_view prefix, int from, int to, std::string_view suffix = "") {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back(fmt::format("{}{}{}", prefix, i, suffix));
    return names;
}

class SampleWorld : public testing::Test {
protected:
    const std::map<std::string, Region> world = regionsOf("assets/world/2d/world_atlas");
    const std::map<std::string, Region> alliance = regionsOf("assets/alliance_world/atlas/alliance_world");
    const std::map<int, Json> clips = byId(readJson("assets/animations/animations.jex")["list"]);
    const std::map<int, Json> effects = byId(readJson("assets/animations/effects.jex")["list"]);
};

TEST_F(SampleWorld, TheWorldAtlasHoldsEveryPictureThatTheMapNames) {
    using namespace WorldConstants2D;
    std::vector<std::string_view> names = locationPictures();
    names.insert(names.end(),
                 {MAP_GROUND, EMPTY, FLAG_MY_LOCATION, LOCATION_LEVEL, BACK_INFO_TOWN, DIGIT_INF, LINE_REINFORSE,
                  LINE_REINFORSE_B, MASK_MARSHAL_TEXTURE, BTN_MARSHAL_UP, BTN_MARSHAL_OWER, BTN_MARSHAL_DOWN,
                  ALLIANCE_MEMBER, ALLIANCE_STATUS[1], ALLIANCE_STATUS[2], DECOR_BOTTOM_1});
    for (const auto* table : {&BOOKMARK_FLAGS}) names.insert(names.end(), table->begin(), table->end());
    names.insert(names.end(), DIGITS.begin(), DIGITS.end());
    names.insert(names.end(), DECOR.begin(), DECOR.end());
    for (const auto& name : names) EXPECT_TRUE(world.contains(std::string(name))) << name;

    // Titles and the hint's icons are named by the rules' records.
    for (const auto& name : numbered("positiv_", 1, 5)) EXPECT_TRUE(world.contains(name)) << name;
    for (const auto& name : numbered("negativ_", 1, 5)) EXPECT_TRUE(world.contains(name)) << name;
    for (const auto& [type, level] :
         {std::pair{3, 0}, {4, 0}, {5, 0}, {8, 0}, {9, 3}, {9, 15}, {11, 1}, {12, 3}, {13, 2}}) {
        const auto name = LocationData::iconNameWorldMap(type, level);
        EXPECT_TRUE(world.contains(name)) << name;
        EXPECT_TRUE(samplePack().contains("assets/world/" + name + ".jxr")) << name;
    }

    // The pop-ups' pictures, by every kind of path that the rules make. A city's variant is its skin, a wonder's its
    // level of the rules.
    for (int type = 0; type <= 14; ++type) {
        const LocationData location(Json::object({{"type", type}}));
        std::vector<int> levels = {0, 1, 6, 15};
        if (type == 3) levels = {0, 1, 4, 8};
        if (type == 12) levels = {0, 1, 3, 5};
        for (const int level : levels) {
            for (const bool fire : {false, true}) {
                const auto path = location.getIconSource(level, {fire});
                EXPECT_TRUE(samplePack().contains(path)) << path;
            }
            EXPECT_TRUE(samplePack().contains(LocationData::iconSourceByType(type, level))) << type;
        }
    }
    for (int event = 1; event <= 3; ++event) {
        EXPECT_TRUE(samplePack().contains(LocationData::iconSourceByType(10, 1, event))) << event;
    }

    // The ground of a sector is drawn once at its corner, so it is exactly a sector.
    EXPECT_EQ(world.at("main_tail").width, 670);
    EXPECT_EQ(world.at("main_tail").height, 670);
    EXPECT_EQ(world.at("mask_ava_marshal").width, 62);
    EXPECT_EQ(world.at("strelka1").width, 60);
    EXPECT_EQ(world.at(std::string(ALLIANCE_MEMBER)).width, world.at(std::string(LOCATION_LEVEL)).width + 12);
}

/// The map centres a picture on its place and stands the device's badge, "levelLocation", 10 pixels above the height
/// of its kind: the badge sits on the picture when the picture's drawn top lies under the badge's top but over the
/// lower part of the badge, and when the middle of the badge lies within the picture, which then takes its taps.
void expectSeatedBadge(int hintY, int height, int drawnTop, int badgeHeight, const std::string& name) {
    constexpr int DEVICE_RISE = 10;
    constexpr int OVERLAP = 14;
    const int badgeTop = hintY - DEVICE_RISE;
    const int top = -height / 2;
    EXPECT_GE(top + drawnTop, badgeTop - 4) << name << " rises above its badge at " << badgeTop;
    EXPECT_LE(top + drawnTop, badgeTop + badgeHeight - OVERLAP) << name << " lies below its badge at " << badgeTop;
    EXPECT_LE(top, badgeTop + badgeHeight / 2) << name << " leaves the middle of its badge to the place behind";
    EXPECT_GT(height / 2, 0) << name << " stands above its place";
}

TEST_F(SampleWorld, EachPictureTakesItsBadgeOnItsTop) {
    using namespace WorldConstants2D;
    struct Case {
        int type, level, subtype, event;
        std::string_view picture;
    };
    std::vector<Case> cases;
    for (const int level : {1, 6, 11, 15}) {
        cases.push_back({3, level, 0, 0, CITY[level]});
        cases.push_back({3, level, 0, 0, CITY_USERS[level]});
    }
    for (const int type : {5, 6, 7, 8, 9}) {
        const LevelTable* tables[] = {&FOOD, &METAL, &WOOD, &STONE, &ENEMY_DENTRITI};
        for (const int level : {1, 6, 11, 15}) cases.push_back({type, level, 0, 0, (*tables[type - 5])[level]});
    }
    for (int subtype = 1; subtype <= 3; ++subtype) {
        for (const int level : {0, 1}) cases.push_back({12, level, subtype, 0, WONDER[subtype - 1][level]});
    }
    cases.push_back({13, 1, 0, 0, OBELUS[1]});
    for (int event = 1; event <= 4; ++event) cases.push_back({10, 1, 0, event, ENEMY_EVENTS[event]});

    const int badge = world.at(std::string(LOCATION_LEVEL)).height;
    for (const auto& [type, level, subtype, event, picture] : cases) {
        const Region& drawn = world.at(std::string(picture));
        expectSeatedBadge(getLevelHintY(type, 0, level, subtype, event), drawn.height, drawn.drawnTop, badge,
                          std::string(picture));
    }
    const auto expectSkin = [&](const std::string& folder, int hintY) {
        const auto size = readJson(fmt::format("assets/world/skins/{}/size.json", folder));
        const auto model = Bitmap::decode(samplePack().read(fmt::format("assets/world/skins/{}/model.png", folder)));
        expectSeatedBadge(hintY, size["height"].toInt(), drawnTop(model, 0, 0, model.width(), model.height()), badge,
                          "skin " + folder);
    };
    for (int skin = 1; skin <= 8; ++skin) expectSkin(std::to_string(skin), getLevelHintY(3, skin, 1, 0));
    expectSkin(fmt::format("{}1", TEMPLE_POWER), getLevelHintY(11, 0, 1, 0));
}

/// The realm keeps a city from being drawn over by the room that each kind of place takes on the map: every picture
/// of the kind, at each level, variant and event, centred on its point, and the top of its badge, 10 pixels above its
/// kind's height. A picture drawn larger than that room would reach over a city again.
TEST_F(SampleWorld, EachKindsPicturesFitTheRoomThatTheRealmKeepsForThem) {
    using namespace WorldConstants2D;
    constexpr int DEVICE_RISE = 10;
    struct Drawn {
        int type;
        std::string name;
        int width;
        int height;
        int hintY;
    };
    std::vector<Drawn> drawn;
    const auto add = [&](int type, std::string_view picture, int hintY) {
        if (picture.empty()) return;
        const Region& region = world.at(std::string(picture));
        drawn.push_back({type, std::string(picture), region.width, region.height, hintY});
    };
    for (int level = 1; level < 16; ++level) {
        add(sandbox::CITY_CELL, CITY[level], getLevelHintY(3, 0, level, 0, 0));
        add(sandbox::CITY_CELL, CITY_USERS[level], getLevelHintY(3, 0, level, 0, 0));
        const LevelTable* tables[] = {&FOOD, &METAL, &WOOD, &STONE, &ENEMY_DENTRITI};
        for (int type = sandbox::FOOD_FIELD; type <= sandbox::CAMP; ++type)
            add(type, (*tables[type - sandbox::FOOD_FIELD])[level], getLevelHintY(type, 0, level, 0, 0));
    }
    for (int subtype = 1; subtype <= 3; ++subtype) {
        for (const int level : {0, 1})
            add(sandbox::WONDER, WONDER[subtype - 1][level], getLevelHintY(12, 0, level, subtype, 0));
    }
    add(sandbox::OBELISK, OBELUS[1], getLevelHintY(13, 0, 1, 0, 0));
    for (int event = 1; event <= 4; ++event)
        add(sandbox::EVENT_CAMP, ENEMY_EVENTS[event], getLevelHintY(10, 0, 1, 0, event));
    // The temple stands as a model of its own. A city wears a skin only once its owner has chosen one, long after the
    // realm has placed it and its neighbours, so the skins are not held to its room.
    const auto temple = readJson(fmt::format("assets/world/skins/{}1/size.json", TEMPLE_POWER));
    drawn.push_back({sandbox::TEMPLE, "the temple", temple["width"].toInt(), temple["height"].toInt(),
                     getLevelHintY(11, 0, 1, 0, 0)});

    const sandbox::Site origin{0, 0};
    const Point point = sandbox::mapPointOf(origin);
    for (const Drawn& each : drawn) {
        const auto room = sandbox::pictureOf(each.type, origin);
        ASSERT_TRUE(room.has_value()) << each.name;
        const Rect picture(point.x - each.width / 2.0, point.y - each.height / 2.0, each.width, each.height);
        EXPECT_TRUE(room->contains(picture))
            << each.name << " of type " << each.type << ", " << each.width << " x " << each.height;
        EXPECT_LE(room->y, point.y + each.hintY - DEVICE_RISE) << "the badge of " << each.name;
    }
}

TEST_F(SampleWorld, TheTimelinesOfTheMapExistAndPlaceKnownClips) {
    WorldConstants2D::buildAnimationDictionary();
    std::set<int> ids = {42, 51, 52, 53, 54, 55};
    for (const auto* objects : {&WorldConstants2D::ANIMATED_OBJECTS(), &WorldConstants2D::FIRE_OBJECTS()}) {
        EXPECT_FALSE(objects->empty());
        for (const auto& [picture, id] : *objects) {
            EXPECT_TRUE(world.contains(picture)) << picture;
            ids.insert(id);
        }
    }
    for (const int id : ids) {
        ASSERT_TRUE(effects.contains(id)) << id;
        const auto anims = effects.at(id)["frames"][0]["anims"];
        EXPECT_GT(anims.size(), 0u) << id;
        for (const auto& entry : anims.items()) EXPECT_TRUE(clips.contains(entry["animId"].toInt())) << id;
    }
    // Both maps put the pact's shield by its corner, at the place and in the hexagon's holder.
    for (const auto& entry : effects.at(42)["frames"][0]["anims"].items()) {
        EXPECT_EQ(entry["x"].toInt(), 0);
        EXPECT_EQ(entry["y"].toInt(), 0);
    }
    for (const auto& [picture, id] : WorldConstants2D::FIRE_OBJECTS()) {
        EXPECT_EQ(effects.at(id)["name"].text(), "fire_" + picture);
    }
}

// The men of an army step in time, so the map shows a whole column as one clip, a frame of which holds all of them.
TEST_F(SampleWorld, AnArmyMarchesAsOneClipOfItsWholeColumn) {
    const auto framesOf = [&](int clip) {
        const auto regions = regionsOf("assets/animations" + clips.at(clip)["pathTexture"].text());
        EXPECT_FALSE(regions.empty()) << clip;
        return regions;
    };
    const auto man = framesOf(1090).begin()->second; // the soldier walking toward the viewer, at full size
    for (const int id : {51, 52, 53, 54, 55}) {
        const auto anims = effects.at(id)["frames"][0]["anims"];
        ASSERT_EQ(anims.size(), 1u) << id;
        const int clip = anims.items()[0]["animId"].toInt();
        EXPECT_EQ(clips.at(clip)["fps"].toInt(), clips.at(1090)["fps"].toInt()) << id;
        const auto frames = framesOf(clip);
        EXPECT_EQ(frames.size(), 8u) << id;
        for (const auto& [name, frame] : frames) {
            // Two abreast in four ranks: wider than a man across the way, and far longer along it.
            EXPECT_GT(frame.width, man.width * 0.8) << name;
            EXPECT_GT(frame.height, man.height * 0.8) << name;
            EXPECT_GT(std::max(frame.width, frame.height), 2 * man.height * 0.8) << name;
        }
    }
}

TEST_F(SampleWorld, EverySkinHasAModelItsClipsAndItsSize) {
    std::vector<std::string> folders = numbered("", 1, 8);
    folders.push_back("temple_power_1");
    for (const auto& folder : folders) {
        const auto base = "assets/world/skins/" + folder + "/";
        for (const auto* extension : {".atf", ".jxr", ".png"})
            EXPECT_TRUE(samplePack().contains(base + "model" + extension));
        const auto model = Bitmap::decode(samplePack().read(base + "model.png"));
        const auto size = readJson(base + "size.json");
        // The map centres the model by its size, which may add clear room below it.
        EXPECT_EQ(size["width"].toInt(), model.width()) << folder;
        EXPECT_GE(size["height"].toInt(), model.height()) << folder;
        const auto list = readJson(base + "model.anim")["list"];
        EXPECT_GT(list.size(), 0u) << folder;
        for (const auto& entry : list.items()) {
            EXPECT_TRUE(clips.contains(entry["animId"].toInt())) << folder;
            EXPECT_TRUE(entry["layerUp"].toBool()) << folder;
        }
    }
}

TEST_F(SampleWorld, TheAllianceAtlasHoldsGroundsFillsEveryBorderAndTheIcons) {
    using namespace AllianceMapConstants;
    std::vector<std::string> names = borderNames();
    EXPECT_EQ(names.size(), 63u);
    for (const auto name : {HINT_TEXTURE, SELECT_TEXTURE, MARCH_ARROW_FORWARD, MARCH_ARROW_BACKWARD, POINTER, TARGET,
                            MEMBER, FREND, ENEMY, SCREEN_GROUND, TEMPLE_ICON}) {
        names.emplace_back(name);
    }
    for (const auto name : NAME_GROUND) names.emplace_back(name);
    for (const auto name : COLOR_GEX) names.emplace_back(name);
    for (std::size_t type = 1; type < CITIES_TEXTUERES.size(); ++type) names.emplace_back(CITIES_TEXTUERES[type]);
    // Every level of the rules, and level 0 of a place that no alliance has built up.
    const Rulebook book{Sources(places::sources())};
    const auto levels = [&](int type) {
        for (const auto& location : book.records("locations")) {
            if (location.id == type) return location.integer("levels");
        }
        return -1;
    };
    for (int subtype = 1; subtype <= 3; ++subtype) {
        for (int level = 0; level <= levels(12); ++level) names.push_back(wonderIcon(subtype, level));
    }
    for (int level = 0; level <= levels(13); ++level) names.push_back(obeliskIcon(level));
    for (const auto& name : names) EXPECT_TRUE(alliance.contains(name)) << name;
    EXPECT_FALSE(alliance.contains(std::string(NO_BORDER)));
    for (const auto name : NAME_GROUND) {
        EXPECT_EQ(alliance.at(std::string(name)).width, 510);
        EXPECT_EQ(alliance.at(std::string(name)).height, 368);
    }
}

TEST_F(SampleWorld, TheGroundBitmapNamesAKindAPixelInRingsAroundTheTemple) {
    const auto bitmap = Bitmap::decode(samplePack().read("assets/alliance_world/atlas/bit_buffer.png"));
    ASSERT_EQ(bitmap.width(), 100);
    ASSERT_EQ(bitmap.height(), 100);
    std::set<int> kinds;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const auto pixel = bitmap.pixel(x, y);
            // The map divides the colour by 2097151: red 32k gives kind k.
            const int kind = static_cast<int>(pixel.rgb() / 2097151);
            EXPECT_EQ(pixel.r % 32, 0);
            EXPECT_LE(kind, 7);
            kinds.insert(kind);
        }
    }
    EXPECT_GE(kinds.size(), 6u);
    // The temple's land lies only about it.
    EXPECT_NE(bitmap.pixel(6, 6).r, bitmap.pixel(0, 0).r);
    EXPECT_NE(bitmap.pixel(0, 9).r, bitmap.pixel(0, 0).r);
}

TEST(SampleRealm, EmblemsAndPortraitsLieBesideTheIndexes) {
    const auto& folder = samplePack().folder();
    for (const auto& name : numbered("arms/emblem_", 1, 6, ".png")) {
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
        EXPECT_FALSE(samplePack().contains(name)) << name;
    }
    for (const auto& name : numbered("photos/", 1, 24, ".png")) EXPECT_TRUE(std::filesystem::exists(folder / name));
}

} // namespace
} // namespace qm::pack
